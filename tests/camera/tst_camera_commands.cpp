// The camera commands of the module binding, each round-tripped through the
// simulated camera.
#include "camera_module_fixture.h"

#include "devctl_abi.h"
#include "simcam.h"

#include <QElapsedTimer>
#include <QFile>

#include <cmath>

namespace {

const uint16_t kBackground = 4770;   // 25 C in 1/16 K

// Fixture for the command tests: SetUp loads the simulated "one256" camera with the settings in
// extra, opens it and starts streaming. A test then sends a command through module() and checks it
// three ways: the return value and log lines of the binding, the settings the simulator now holds,
// and, where the picture is affected, the pixels of a later frame. Pixel values are in 1/16 K, so
// -20 C is 253.15 * 16 = 4050 after truncation.
class Commands : public ModuleBinding
{
protected:
    // Virtual dispatch matters here. The base set-up must run before the scenario is loaded, and
    // extra must already be filled by then, so derived fixtures set it in their constructor. A
    // failed ASSERT in SetUp makes GoogleTest skip the test body.
    void SetUp() override
    {
        ModuleBinding::SetUp();
        load_scenario(quick_scenario("one256", extra));
        ASSERT_TRUE(open_streaming());
    }
    // Asks the simulator afresh on each call, so the result is a snapshot taken after the
    // preceding command. A test must call it again after the next change.
    QJsonObject settings() { return camera_state(0)["settings"].toObject(); }
    // Reads frames until (and including) the frame with this sequence number.
    void read_until(uint32_t n)
    {
        // The loop tests at the end, so at least one new frame is read even when n has already
        // been reached; read_until(0) relies on this. A failed ASSERT leaves only this function,
        // and the calling test goes on with whatever image and temp then hold.
        do
            ASSERT_TRUE(read_frame(image, temp));
        while (sequence() < n);
    }
    // WriteOnly truncates an existing file, so a test may reuse one name for several images. The
    // QFile destructor closes and flushes the file on return, so the data is on disk before the
    // caller passes the path on.
    QString write_file(const QString& name, const QByteArray& data)
    {
        QFile f(workdir->file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    }
    // Builds an image in two passes: a call with a null buffer returns the size needed, the second
    // fills a buffer of that size. The version arguments run minor first, so firmware(5000, 7, 2)
    // is version 2.7.
    QByteArray firmware(int payload_size, uint8_t minor, uint8_t major)
    {
        QByteArray payload(payload_size, 0);
        // The pattern wraps at 256: byte 36 is 252 and byte 37 is 259 - 256 = 3.
        for (int i = 0; i < payload_size; ++i)
            payload[i] = char(i * 7);
        const int size = simcam_fw_image(reinterpret_cast<const uint8_t*>(payload.constData()), uint32_t(payload_size),
                                          minor, major, nullptr, 0);
        QByteArray image(size, 0);
        simcam_fw_image(reinterpret_cast<const uint8_t*>(payload.constData()), uint32_t(payload_size), minor, major,
                        reinterpret_cast<uint8_t*>(image.data()), uint32_t(size));
        return image;
    }
    QJsonObject extra;
};

// Starts the camera with both orientation bits set and palette value 1, so tests can see a bit
// being cleared and the offset between palette index and camera value.
class CommandsMirrored : public Commands
{
protected:
    CommandsMirrored() { extra = {{"mirror_flip", 3}, {"palette", 1}}; }
};

class CommandsBadMirror : public Commands
{
protected:
    // The valid values are 0 to 3, one bit for mirror and one for flip; 5 lies outside and
    // provokes the wrong data path.
    CommandsBadMirror() { extra = {{"mirror_flip", 5}}; }
};

} // namespace

TEST_F(Commands, GainSwitchesTheRange)
{
    // Starts from the value that is not expected, so a getter that reports success without writing
    // is caught.
    gain_e gain = LOW_GAIN;
    ASSERT_TRUE(module().tpd_sel_gain_get(&gain));
    EXPECT_EQ(gain, HIGH_GAIN);
    read_until(0);
    // High gain ends at 150 C: 423.15 * 16 = 6770 after truncation. The 300 C spot therefore reads
    // as the limit.
    EXPECT_EQ(temp_at(200, 150), 6770);   // 300 C clipped at 150 C

    ASSERT_TRUE(module().tpd_sel_gain_set(LOW_GAIN));
    ASSERT_TRUE(module().tpd_sel_gain_get(&gain));
    EXPECT_EQ(gain, LOW_GAIN);
    read_until(1);
    // 300 C is 573.15 * 16 = 9170. Clearing the low two bits leaves steps of 4/16 K, so 9168 is
    // expected here and 4768 for the background.
    EXPECT_EQ(temp_at(200, 150), 9170 & ~3);   // 300 C, resolved to 0.25 K
    EXPECT_EQ(temp_at(0, 0), kBackground & ~3);

    EXPECT_FALSE(module().tpd_sel_gain_set(gain_e(2)));
    EXPECT_TRUE(messages.contains("basic_prop_tpd_sel_gain(set) failed:-22"));
    // 0 is the LOW_GAIN set earlier; the refused value 2 must not reach the stored settings.
    EXPECT_EQ(settings()["gain"].toInt(), 0);
    // Makes the next call of this export return -5, once. The camera is at LOW_GAIN, so gain
    // keeping HIGH_GAIN shows that a failed read does not touch the output.
    simcam_fail("basic_prop_tpd_sel_gain", -5, 1);
    gain = HIGH_GAIN;
    EXPECT_FALSE(module().tpd_sel_gain_get(&gain));
    EXPECT_EQ(gain, HIGH_GAIN);
    EXPECT_TRUE(messages.contains("basic_prop_tpd_sel_gain(get) failed:-5"));
}

TEST_F(Commands, ShutterCalibrationResetsTheDrift)
{
    // The drift adds one unit for each 50 frames since the last calibration, so frame 49 is the
    // last one without an offset and frame 50 the first with one.
    read_until(49);
    EXPECT_EQ(temp_at(0, 0), kBackground);
    read_until(50);
    EXPECT_EQ(temp_at(0, 0), kBackground + 1);   // 1/16 K per 50 frames
    read_until(100);
    EXPECT_EQ(temp_at(0, 0), kBackground + 2);
    ASSERT_TRUE(module().shutter_update());
    read_until(101);
    EXPECT_EQ(temp_at(0, 0), kBackground);
    // 1000 frames after the calibration would give 1000 / 50 = 20 units; the cap holds the drift
    // at 16, which is 1 K.
    read_until(101 + 1000);
    EXPECT_EQ(temp_at(0, 0), kBackground + 16);   // at most 1 K
}

TEST_F(Commands, ManualShutterShowsAUniformScene)
{
    // With the shutter closed the cold pixel at (10, 10) must vanish into the uniform 4850. Its
    // return to 4050 further down proves that the shutter is open again.
    ASSERT_TRUE(module().shutter_manual_switch());
    read_until(0);
    EXPECT_EQ(temp_at(64, 96), 4850);   // 30 C
    EXPECT_EQ(temp_at(10, 10), 4850);
    ASSERT_TRUE(module().shutter_update());   // the calibration opens it again
    read_until(1);
    EXPECT_EQ(temp_at(10, 10), 4050);
}

TEST_F(Commands, AutomaticShutterSettings)
{
    const std::pair<int, int> defaults[] = {{FFC_AUTO_ONOFF, 1}, {FFC_AUTO_MIN_INTERVAL, 60},
                                            {FFC_AUTO_MAX_INTERVAL, 600}, {FFC_AUTO_VTEMP_THRESHOLD, 10}};
    for (const auto& d : defaults) {
        ffc_auto_params_t p = {d.first, 9999};
        ASSERT_TRUE(module().auto_shutter_get(&p)) << d.first;
        EXPECT_EQ(p.value, d.second) << d.first;
        // The switch accepts only 0 and 1, so it is turned off. The others move by 5, for example
        // 60 to 65, so the new value differs from the default.
        const uint16_t value = d.first == FFC_AUTO_ONOFF ? 0 : uint16_t(d.second + 5);
        ASSERT_TRUE(module().auto_shutter_set({d.first, value})) << d.first;
        // Overwrites p.value so that the second read cannot pass on a leftover.
        p.value = 9999;
        ASSERT_TRUE(module().auto_shutter_get(&p)) << d.first;
        EXPECT_EQ(p.value, value) << d.first;
    }
    // Unknown kinds must be turned down inside the binding: the number of simulator calls stays
    // the same, nothing is logged and p.value keeps its 7. A bad value for a known kind, as in the
    // onoff case below, does reach the camera and is logged.
    const int calls = simcam_calls().size();
    messages.clear();
    for (int kind : {3, 5, -1}) {
        ffc_auto_params_t p = {kind, 7};
        EXPECT_FALSE(module().auto_shutter_get(&p)) << kind;
        EXPECT_FALSE(module().auto_shutter_set(p)) << kind;
        EXPECT_EQ(p.value, 7);
    }
    EXPECT_EQ(simcam_calls().size(), calls);
    EXPECT_TRUE(messages.lines().isEmpty());

    EXPECT_FALSE(module().auto_shutter_set({FFC_AUTO_ONOFF, 2}));
    EXPECT_TRUE(messages.contains("basic_auto_shutter_onoff(set) failed:-22"));
    simcam_fail("basic_auto_shutter_max_interval", -5, 1);
    ffc_auto_params_t p = {FFC_AUTO_MAX_INTERVAL, 1234};
    EXPECT_FALSE(module().auto_shutter_get(&p));
    EXPECT_EQ(p.value, 1234);
    EXPECT_TRUE(messages.contains("basic_auto_shutter_max_interval(get) failed:-5"));
}

TEST_F(Commands, ImageParameters)
{
    using Get = bool (Kt552UvcTransferAsic_384_640::*)(uint32_t*);
    using Set = bool (Kt552UvcTransferAsic_384_640::*)(uint32_t);
    // One row per parameter. The key in the settings, the export that simcam_fail has to name and
    // the name used in the log are kept apart because they differ: snr fails through
    // test_image_params_snr but is logged as basic_test_image_params_snr.
    struct Case {
        Get get;
        Set set;
        const char* cell;
        const char* export_name;
        const char* label;
        uint32_t initial;
    };
    using B = Kt552UvcTransferAsic_384_640;
    const Case cases[] = {
        {&B::image_params_get_brightness, &B::image_params_set_brightness, "brightness",
         "basic_image_params_brightness", "basic_image_params_brightness", 50},
        {&B::image_params_get_contrast, &B::image_params_set_contrast, "contrast", "basic_image_params_contrast",
         "basic_image_params_contrast", 50},
        {&B::image_params_get_snr, &B::image_params_set_snr, "snr", "test_image_params_snr",
         "basic_test_image_params_snr", 50},
        {&B::image_params_get_tnr, &B::image_params_set_tnr, "tnr", "test_image_params_tnr",
         "basic_test_image_params_tnr", 50},
        {&B::image_params_get_dde, &B::image_params_set_dde, "dde", "basic_image_params_dde",
         "basic_basic_image_params_dde", 50},
        {&B::image_params_get_agc_mode, &B::image_params_set_agc_mode, "agc_mode", "adv_image_params_agc_mode",
         "basic_adv_image_params_agc_mode", 0},
    };
    for (const Case& c : cases) {
        uint32_t level = 12345;
        // The parentheses around module().*c.get are required, because a function call binds
        // tighter than the .* operator.
        ASSERT_TRUE((module().*c.get)(&level)) << c.cell;
        EXPECT_EQ(level, c.initial) << c.cell;
        ASSERT_TRUE((module().*c.set)(0x10000u + 77)) << c.cell;   // only the low 16 bits are sent
        EXPECT_EQ(settings()[c.cell].toInt(), 77) << c.cell;
        ASSERT_TRUE((module().*c.get)(&level)) << c.cell;
        EXPECT_EQ(level, 77u) << c.cell;
        // Two failures are armed, one for the get and one for the set that follow; both go through
        // the same export.
        simcam_fail(c.export_name, -5, 2);
        EXPECT_FALSE((module().*c.get)(&level)) << c.cell;
        EXPECT_FALSE((module().*c.set)(1)) << c.cell;
        EXPECT_TRUE(messages.contains(QString("%1(get) failed:-5").arg(c.label))) << c.cell;
        EXPECT_TRUE(messages.contains(QString("%1(set) failed:-5").arg(c.label))) << c.cell;
    }
}

TEST_F(Commands, AgcOnOff)
{
    uint8_t enable = 7;
    ASSERT_TRUE(module().image_params_get_agc_en(&enable));
    EXPECT_EQ(enable, 1);
    ASSERT_TRUE(module().image_params_set_agc_en(0));
    EXPECT_EQ(settings()["agc_onoff"].toInt(), 0);
    ASSERT_TRUE(module().image_params_get_agc_en(&enable));
    EXPECT_EQ(enable, 0);
    // Any nonzero argument must be stored as 1; 9 stands for such a value.
    ASSERT_TRUE(module().image_params_set_agc_en(9));
    EXPECT_EQ(settings()["agc_onoff"].toInt(), 1);
}

// Mirror is bit 1 and flip is bit 0 of a single camera value. Each setter has to read that value
// and write it back with only its own bit changed: from 3, mirror off gives 1; then mirror on
// gives 3 and flip off gives 2.
TEST_F(CommandsMirrored, MirrorAndFlipKeepTheOtherBit)
{
    uint8_t mirror = 0, flip = 0;
    ASSERT_TRUE(module().image_params_get_mirror_en(&mirror));
    ASSERT_TRUE(module().image_params_get_flip_en(&flip));
    EXPECT_EQ(mirror, 1);
    EXPECT_EQ(flip, 1);
    ASSERT_TRUE(module().image_params_set_mirror_en(0));
    EXPECT_EQ(settings()["mirror_flip"].toInt(), 1);
    ASSERT_TRUE(module().image_params_set_mirror_en(1));
    ASSERT_TRUE(module().image_params_set_flip_en(0));
    EXPECT_EQ(settings()["mirror_flip"].toInt(), 2);
    // The camera mirrors its frames: the cold pixel moves to the other side.
    read_until(0);
    // The frame is 256 pixels wide, so column 10 lands in column 255 - 10 = 245 while the row
    // stays the same, as flip is off at this point.
    EXPECT_EQ(temp_at(255 - 10, 10), 4050);
    EXPECT_EQ(temp_at(10, 10), kBackground);

    // Columns are camera value, mirror, flip. The rows cover the four combinations, with value = 2
    // * mirror + flip.
    const int table[][3] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 1, 1}};
    for (const auto& row : table) {
        ASSERT_TRUE(module().image_params_set_mirror_en(uint8_t(row[1])));
        ASSERT_TRUE(module().image_params_set_flip_en(uint8_t(row[2])));
        EXPECT_EQ(settings()["mirror_flip"].toInt(), row[0]);
        ASSERT_TRUE(module().image_params_get_mirror_en(&mirror));
        ASSERT_TRUE(module().image_params_get_flip_en(&flip));
        EXPECT_EQ(mirror, row[1]);
        EXPECT_EQ(flip, row[2]);
    }
}

TEST_F(CommandsBadMirror, WrongMirrorFlipValueWritesNothing)
{
    uint8_t mirror = 9;
    EXPECT_FALSE(module().image_params_get_mirror_en(&mirror));
    EXPECT_EQ(mirror, 9);
    EXPECT_TRUE(messages.contains("basic_image_mirror_flip(get) wrong data"));
    EXPECT_FALSE(module().image_params_set_mirror_en(1));
    EXPECT_TRUE(messages.contains("image_params_get_mirror_en() failed!"));
    EXPECT_FALSE(module().image_params_set_flip_en(1));
    EXPECT_TRUE(messages.contains("image_params_get_flip_en() failed!"));
    EXPECT_EQ(settings()["mirror_flip"].toInt(), 5);
    // One read comes from the getter and one from each setter. A setter stops when its read fails,
    // so no write is counted and the stored 5 survives.
    EXPECT_EQ(call_count("basic_image_mirror_flip"), 3);   // reads only
}

TEST_F(CommandsMirrored, PaletteIndexAndCameraValue)
{
    int index = 9;
    ASSERT_TRUE(module().pseudo_color_get(&index));
    EXPECT_EQ(index, 0);   // camera value 1 reads as index 0
    // Indexes above 0 are sent as index + 1, but index 0 is sent as 0. The index is cut to 16 bits
    // before that step, so 0x10000 becomes 0 and is stored as 0; adding first would have stored 1.
    const std::pair<int, int> table[] = {{4, 5}, {1, 2}, {0, 0}, {10, 11}, {0x10000, 0}};
    for (const auto& row : table) {
        ASSERT_TRUE(module().pseudo_color_set(row.first)) << row.first;
        EXPECT_EQ(settings()["palette"].toInt(), row.second) << row.first;
    }
    ASSERT_TRUE(module().pseudo_color_set(4));
    ASSERT_TRUE(module().pseudo_color_get(&index));
    EXPECT_EQ(index, 4);
    messages.clear();
    EXPECT_FALSE(module().pseudo_color_set(11));   // camera value 12 is not a palette
    // This refusal shows in the return value alone, with no log line.
    EXPECT_TRUE(messages.lines().isEmpty());
}

TEST_F(Commands, SensorTemperatureZoomAndStreamSource)
{
    QString text = "t=";
    // The getter appends to the text instead of replacing it, and a failed read further down
    // leaves the text as it was.
    ASSERT_TRUE(module().cur_vtemp_get(text));
    EXPECT_EQ(text, "t=3012");
    ASSERT_TRUE(module().zoom_center_factor_set(2.5f));
    EXPECT_DOUBLE_EQ(settings()["zoom"].toDouble(), 2.5);
    EXPECT_FALSE(module().zoom_center_factor_set(0.5f));
    EXPECT_TRUE(messages.contains("basic_basic_zoom_center_factor_set failed:-22"));
    ASSERT_TRUE(module().y16_preview(3));
    EXPECT_EQ(settings()["stream_source"].toInt(), 3);
    EXPECT_FALSE(module().y16_preview(9));
    EXPECT_TRUE(messages.contains("basic_y16_preview failed:-22"));
    simcam_fail("test_cur_vtemp_get", -5, 1);
    EXPECT_FALSE(module().cur_vtemp_get(text));
    EXPECT_EQ(text, "t=3012");
    EXPECT_TRUE(messages.contains("test_cur_vtemp_get() failed:-5"));
}

TEST_F(Commands, FrameTemperatureSummary)
{
    // The scene has one hot pixel at (200, 150) and one cold pixel at (10, 10). The maximum is
    // 6770, not 9170, because the summary is clipped by the high gain range just like the frames.
    tpd_frame_temp_info_t info = {};
    ASSERT_TRUE(module().tpd_get_frame_temp_info(&info));
    EXPECT_EQ(info.max_temp, 6770);
    EXPECT_EQ(info.max_x, 200);
    EXPECT_EQ(info.max_y, 150);
    EXPECT_EQ(info.min_temp, 4050);
    EXPECT_EQ(info.min_x, 10);
    EXPECT_EQ(info.min_y, 10);
    EXPECT_EQ(info.center_temp, kBackground);
    // The null pointer ends as an ordinary failed command with a log line.
    EXPECT_FALSE(module().tpd_get_frame_temp_info(nullptr));
    EXPECT_TRUE(messages.contains("basic_tpd_get_frame_temp_info(get) failed:-22"));
}

TEST_F(Commands, MeasurementProperties)
{
    // The members of tpd_prop_t are not in numeric order: prop3 comes right after id, prop1 is the
    // fourth initializer and prop4 the fifth. The id chooses which property is read or written.
    // Properties 1 and 2 are held by the camera in whole kelvins and shown in Celsius; 0, 3 and 4
    // are held in units of 1/128.
    tpd_prop_t p = {1, -1, -1, -1, -1, -1};
    ASSERT_TRUE(module().tpd_params_get(&p));
    EXPECT_FLOAT_EQ(p.prop1, 24.85f);   // 298 K
    EXPECT_EQ(p.prop3, -1);             // only the named property changes
    EXPECT_EQ(p.prop2, -1);
    p.prop1 = 25.0f;
    ASSERT_TRUE(module().tpd_params_set(p));
    // 25 + 273.15 = 298.15 is cut to 298, so reading it back gives 298 - 273.15 = 24.85 and not
    // 25.
    EXPECT_EQ(settings()["tpd"].toArray()[1].toInt(), 298);   // truncated
    ASSERT_TRUE(module().tpd_params_get(&p));
    EXPECT_FLOAT_EQ(p.prop1, 24.85f);

    p = {3, 0.95, 0, 0, 0, 0};
    ASSERT_TRUE(module().tpd_params_set(p));
    EXPECT_EQ(settings()["tpd"].toArray()[3].toInt(), 121);   // floor(121.6)
    p.prop3 = 0;
    ASSERT_TRUE(module().tpd_params_get(&p));
    // 121 / 128 = 0.9453125 is exact in binary, so a plain comparison works.
    EXPECT_EQ(p.prop3, 0.9453125);

    p = {4, -1, -1, -1, -1, -1};
    ASSERT_TRUE(module().tpd_params_get(&p));
    EXPECT_EQ(p.prop4, 0.5);
    EXPECT_EQ(p.prop0, -1);
    EXPECT_EQ(p.prop3, -1);
    p = {2, 0, 0, 0, 0, 0};
    ASSERT_TRUE(module().tpd_params_get(&p));
    EXPECT_FLOAT_EQ(p.prop2, 24.85f);
    p = {0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(module().tpd_params_get(&p));
    EXPECT_EQ(p.prop0, 0.953125);   // 122 / 128

    const int calls = simcam_calls().size();
    // Property 0 can be read but not written, so 0 is in this list and not in the one for the
    // getter.
    for (int id : {0, 5, -1})
        EXPECT_FALSE(module().tpd_params_set(tpd_prop_t{id, 1, 1, 1, 1, 1})) << id;
    for (int id : {5, -1}) {
        p.id = id;
        EXPECT_FALSE(module().tpd_params_get(&p)) << id;
    }
    // Neither 1e300 nor NaN can be converted to the integer the camera stores. They are refused
    // before the simulator is called, which the unchanged call count shows.
    EXPECT_FALSE(module().tpd_params_set(tpd_prop_t{3, 1e300, 0, 0, 0, 0}));   // not an integer
    EXPECT_FALSE(module().tpd_params_set(tpd_prop_t{3, std::nan(""), 0, 0, 0, 0}));
    EXPECT_EQ(simcam_calls().size(), calls);

    // The camera refuses values that do not fit its 16-bit store.
    EXPECT_FALSE(module().tpd_params_set(tpd_prop_t{1, 0, 0, -300.0f, 0, 0}));
    EXPECT_FALSE(module().tpd_params_set(tpd_prop_t{4, 0, 0, 0, 600.0, 0}));
    EXPECT_TRUE(messages.contains("test_set_prop_tpd_params(set) failed:-22"));
    EXPECT_EQ(settings()["tpd"].toArray()[1].toInt(), 298);

    // A failed read leaves the conversion of 0.
    simcam_fail("test_get_prop_tpd_params", -5, 1);
    p = {1, 0, 0, 0, 0, 0};
    EXPECT_FALSE(module().tpd_params_get(&p));
    // The output is written even though the call fails: a raw 0 turns into 0 - 273.15. Callers
    // must check the return value before using the property.
    EXPECT_FLOAT_EQ(p.prop1, -273.15f);
    EXPECT_TRUE(messages.contains("test_get_prop_tpd_params(get) failed:-5"));
}

TEST_F(Commands, DeviceTexts)
{
    QString fw = "old", pn = "old", sn = "SN:", id = "id:";
    ASSERT_TRUE(module().fw_ver_get(fw));
    EXPECT_EQ(fw, "1.5");
    // The raw version bytes come minor first: 5,1 is shown as "1.5".
    EXPECT_TRUE(messages.contains("Kt552UvcTransferAsic_384_640::fw_ver_get:5,1,0,0"));
    ASSERT_TRUE(module().pn_get(pn));
    EXPECT_EQ(pn, "ZQ-P256-SIM");   // replaces
    ASSERT_TRUE(module().sn_get(sn));
    EXPECT_EQ(sn, "SN:SIM00000001");   // appends
    ASSERT_TRUE(module().ir_read_id(id));
    EXPECT_EQ(id, "id:1230255");

    // The three text getters share this export, hence three failures. They treat their text
    // differently on failure: the version becomes "0.0", the part number is emptied and the serial
    // number is left alone.
    simcam_fail("basic_get_device_info", -5, 3);
    fw = "x";
    EXPECT_FALSE(module().fw_ver_get(fw));
    EXPECT_EQ(fw, "0.0");
    EXPECT_TRUE(messages.contains("basic_get_device_info(get_version) failed:-5"));
    pn = "x";
    EXPECT_FALSE(module().pn_get(pn));
    EXPECT_EQ(pn, "");
    EXPECT_TRUE(messages.contains("basic_get_device_info(get_pn) failed:-5"));
    EXPECT_FALSE(module().sn_get(sn));
    EXPECT_EQ(sn, "SN:SIM00000001");
    EXPECT_TRUE(messages.contains("basic_get_device_info(get_sn) failed:-5"));
    simcam_fail("test_ir_read_id", -5, 1);
    EXPECT_FALSE(module().ir_read_id(id));
    EXPECT_EQ(id, "id:1230255");
    EXPECT_TRUE(messages.contains("test_ir_read_id() failed:-5"));
}

TEST_F(Commands, LongSerialNumberIsCutAtTheBuffer)
{
    load_scenario(quick_scenario("one256", {{"sn", QString(120, 'S')}}));
    ASSERT_TRUE(open());
    QString sn = "<";
    ASSERT_TRUE(module().sn_get(sn));
    // Of the 120 characters 100 arrive, and the "<" already in the string is kept, since sn_get
    // appends.
    EXPECT_EQ(sn, "<" + QString(100, 'S'));
}

TEST_F(Commands, SettingsSaveAndRestore)
{
    ASSERT_TRUE(module().image_params_set_brightness(10));
    ASSERT_TRUE(module().algorithm_param_save());
    EXPECT_EQ(camera_state(0)["saved"].toObject()["brightness"].toInt(), 10);
    ASSERT_TRUE(module().image_params_set_brightness(20));
    ASSERT_TRUE(module().restore_def_algorithm_param());
    // Restoring changes the live settings only. The saved copy still holds 10, which is why the
    // brightness is 10 and not 50 after the power cycle.
    EXPECT_EQ(settings()["brightness"].toInt(), 50);   // factory value
    // A power cycle starts from the saved settings.
    module().close();
    // Closing comes first, then unplug and plug; the new open then finds a camera that has started
    // again from its saved settings.
    ASSERT_EQ(simcam_unplug(0), 0);
    ASSERT_EQ(simcam_plug(0), 0);
    ASSERT_TRUE(open());
    uint32_t level = 0;
    ASSERT_TRUE(module().image_params_get_brightness(&level));
    EXPECT_EQ(level, 10u);
    simcam_fail("basic_algorithm_param_save", -5, 1);
    EXPECT_FALSE(module().algorithm_param_save());
    EXPECT_TRUE(messages.contains("basic_algorithm_param_save failed:-5"));
    simcam_fail("basic_restore_def_algorithm_param", -5, 1);
    EXPECT_FALSE(module().restore_def_algorithm_param());
    EXPECT_TRUE(messages.contains("basic_restore_def_algorithm_param failed:-5"));
}

TEST_F(Commands, FirmwareDownloadAccepted)
{
    const QByteArray image = firmware(5000, 7, 2);
    ASSERT_TRUE(module().firmware_download(write_file("fw.bin", image)));
    EXPECT_EQ(simcam_state()["fw_received"].toInt(), image.size());
    EXPECT_EQ(simcam_fw_progress(), 100);
    QString fw;
    ASSERT_TRUE(module().fw_ver_get(fw));
    EXPECT_EQ(fw, "2.7");
}

TEST_F(Commands, FirmwareDownloadRefused)
{
    // Each image has one defect: a wrong first byte, a single flipped bit in byte 50, a cut after
    // 80 bytes, and a file of only four bytes. All must end in the same error, with no update
    // counted.
    QByteArray bad_magic = firmware(100, 7, 2);
    bad_magic[0] = 'X';
    QByteArray bad_crc = firmware(100, 7, 2);
    bad_crc[50] = char(bad_crc[50] ^ 1);
    const QByteArray truncated = firmware(100, 7, 2).left(80);
    for (const QByteArray& image : {bad_magic, bad_crc, truncated, QByteArray("tiny")}) {
        EXPECT_FALSE(module().firmware_download(write_file("fw.bin", image)));
        EXPECT_TRUE(messages.contains("basic_update_fw failed:-74"));
    }
    EXPECT_EQ(camera_state(0)["fw_updates"].toInt(), 0);

    // A file that cannot be opened or is empty must be rejected before the camera is involved, so
    // the count of update calls may not grow. The directory "missing" is not created by this test,
    // which makes the open fail.
    const int calls = call_count("basic_update_fw");
    const QString missing = workdir->file("missing/fw.bin");
    EXPECT_FALSE(module().firmware_download(missing));
    EXPECT_TRUE(messages.contains(
        QString("Kt552UvcTransferAsic_384_640::firmware_download fw_data file(%1)open failed").arg(missing)));
    EXPECT_FALSE(module().firmware_download(write_file("empty.bin", QByteArray())));
    EXPECT_TRUE(messages.contains("Kt552UvcTransferAsic_384_640::firmware_download fw_data is empty!"));
    EXPECT_EQ(call_count("basic_update_fw"), calls);
    QString fw;
    ASSERT_TRUE(module().fw_ver_get(fw));
    EXPECT_EQ(fw, "1.5");
}

TEST_F(Commands, FirmwareDownloadFailingHalfWayAndItsDuration)
{
    load_scenario(quick_scenario("fwfail", {{"fw_ms_per_kib", 1}}));
    ASSERT_TRUE(open());
    const QString path = write_file("fw.bin", firmware(100 * 1024, 0, 3));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(module().firmware_download(path));
    // The transfer stops at half, about 50 ms; the limit is a little lower to allow for timer
    // tolerance. The old version must still be reported afterwards.
    EXPECT_GE(timer.elapsed(), 45);   // half of 100 KiB at 1 ms per KiB
    EXPECT_TRUE(messages.contains("basic_update_fw failed:-5"));
    EXPECT_EQ(simcam_fw_progress(), 50);
    QString fw;
    ASSERT_TRUE(module().fw_ver_get(fw));
    EXPECT_EQ(fw, "1.5");

    load_scenario(quick_scenario("one256", {{"fw_ms_per_kib", 1}}));
    ASSERT_TRUE(open());
    timer.restart();
    EXPECT_TRUE(module().firmware_download(path));
    // The full transfer takes about 100 ms, twice the failed one, so the limit is 95.
    EXPECT_GE(timer.elapsed(), 95);
}

TEST_F(Commands, SlowAndFailingCommands)
{
    simcam_delay("basic_shutter_update", 150);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(module().shutter_update());
    EXPECT_GE(timer.elapsed(), 140);
    // Removes the delay again so that the later shutter call is not slowed as well.
    simcam_delay("basic_shutter_update", 0);

    load_scenario(quick_scenario("failcmd"));
    ASSERT_TRUE(open());
    EXPECT_FALSE(module().shutter_update());
    EXPECT_TRUE(messages.contains("basic_shutter_update failed:-5"));
    QString fw;
    EXPECT_FALSE(module().fw_ver_get(fw));
    // Left without a value on purpose of the check: the call has to fail, and only its result is
    // looked at.
    gain_e gain;
    EXPECT_FALSE(module().tpd_sel_gain_get(&gain));
    EXPECT_FALSE(module().shutter_manual_switch());
    EXPECT_TRUE(messages.contains("test_shutter_manual_switch failed:-5"));
}

TEST_F(Commands, GainSwitchTakesItsTime)
{
    load_scenario(quick_scenario("one256", {{"gain_ms", 200}}));
    ASSERT_TRUE(open());
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(module().tpd_sel_gain_set(LOW_GAIN));
    // The command blocks for the configured 200 ms, so the caller waits for the switch to finish.
    EXPECT_GE(timer.elapsed(), 190);
}

TEST_F(Commands, ClosedOrUnpluggedCameraAnswersErrors)
{
    module().stream_close(KEEP_CAM_SIDE_PREVIEW);
    ASSERT_TRUE(module().close());
    QString text;
    EXPECT_FALSE(module().fw_ver_get(text));
    EXPECT_TRUE(messages.contains("basic_get_device_info(get_version) failed:-19"));
    tpd_prop_t p = {1, 0, 0, 0, 0, 0};
    EXPECT_FALSE(module().tpd_params_get(&p));

    ASSERT_TRUE(open());
    ASSERT_EQ(simcam_unplug(0), 0);
    EXPECT_FALSE(module().shutter_update());
    EXPECT_TRUE(messages.contains("basic_shutter_update failed:-19"));
    // The chain stops at the first step that notices the missing camera, so open is tried only
    // with a record marked valid. The test accepts a refusal at any of the three steps.
    EXPECT_FALSE(scan() && records[0].valid && module().open(&records[0]));
}

// Uses plain TEST because the Commands fixture would already have opened a camera. The simulator
// keeps its state outside the module object, so it is reset at both ends to keep this test and
// others apart.
TEST(CommandsBeforeOpen, CommandHandleIsNullUntilTheFirstOpen)
{
    simcam_reset();
    TestWorkdir workdir(true);
    MessageLog messages;
    Kt552UvcTransferAsic_384_640 module;
    EXPECT_FALSE(module.shutter_update());
    EXPECT_TRUE(messages.contains("basic_shutter_update failed:-19"));
    simcam_reset();
}
