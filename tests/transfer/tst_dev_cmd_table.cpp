/*
 * Checks the camera command entries end to end: a test calls an entry through a handle and then
 * looks at the simulated camera's settings or call log to see what arrived. The handle carries a
 * device class, a busy mark and a pointer to the mutex of the Transfer that made it, so the
 * entries wait on that lock. CommandHandle tests build their own Transfer to examine unbound and
 * refused handles. CommandTable tests start with a camera scanned, opened and streaming, and with
 * a handle created and bound after that.
 */
#include "devctl_abi.h"
#include "log_capture.h"
#include "camera_test_support.h"
#include "sim_camera.h"
#include "simcam.h"
#include "transfer.h"
#include "transfer_test_access.h"

#include <QFile>
#include <QJsonArray>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

using CommandHandle = SimcamTest;

namespace {

// Handles from create_cmd_handle are released with std::free, so they must not be given to delete.
struct HandleDeleter
{
    void operator()(dev_cmd_handle_t* h) const { std::free(h); }
};
using handle_ptr = std::unique_ptr<dev_cmd_handle_t, HandleDeleter>;

handle_ptr new_handle(Transfer& t)
{
    dev_cmd_handle_t* h = nullptr;
    EXPECT_TRUE(t.create_cmd_handle(&h));
    return handle_ptr(h);
}

// A camera open and streaming, with a bound handle and the table.
class CommandTable : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(t.scan(), 1);
        ASSERT_TRUE(t.open(0));
        ASSERT_TRUE(t.stream_start());
        handle = new_handle(t);
        // Binding gives the handle the class of the camera open at that moment, so open has to
        // come first; bound without a camera, it stays at class 0, which the entries refuse.
        ASSERT_TRUE(t.bind_cmd_handle(handle.get()));
        ASSERT_TRUE(t.get_cmd_table(handle.get(), &table));
    }
    QJsonObject settings() const { return camera_state(0).value("settings").toObject(); }

    // Members are destroyed in reverse order: the handle is freed while the Transfer owning its
    // mutex still exists, and the Transfer goes before the simulator is reset.
    SimCamera sim;
    Transfer t;
    handle_ptr handle;
    dev_cmd_table_t table{};
};

} // namespace

TEST_F(CommandHandle, CreatedUnboundAndBoundToTheOpenCamera)
{
    load_scenario("one256");
    Transfer t;
    handle_ptr h = new_handle(t);
    EXPECT_EQ(h->dev_class, 0);
    EXPECT_EQ(h->busy, 0);
    EXPECT_EQ(h->reserved, 0);
    EXPECT_EQ(h->flag, 1);
    EXPECT_NE(h->module_binding, nullptr);
    EXPECT_EQ(h->second_binding, nullptr);
    EXPECT_EQ(h->cmd_lock, &TransferTestAccess::cmd_lock(t));

    EXPECT_TRUE(t.bind_cmd_handle(h.get()));
    EXPECT_EQ(h->dev_class, 0); // no camera open
    t.scan();
    ASSERT_TRUE(t.open(0));
    h->busy = 1;
    h->reserved = 7;
    EXPECT_TRUE(t.bind_cmd_handle(h.get()));
    EXPECT_EQ(h->dev_class, 1);
    EXPECT_EQ(h->busy, 0);
    EXPECT_EQ(h->reserved, 0);

    // Class 9 is one that the bind does not accept; it must fail and leave the handle with the
    // class 1 it already had.
    TransferTestAccess::open_device(t).dev_class = 9;
    EXPECT_FALSE(t.bind_cmd_handle(h.get()));
    EXPECT_EQ(h->dev_class, 1);
    TransferTestAccess::open_device(t).dev_class = 1;
}

TEST_F(CommandHandle, TableFillsExactlyTheListedPositions)
{
    load_scenario("one256");
    Transfer t;
    dev_cmd_table_t table;
    // The non-zero fill makes an untouched slot look occupied, so a position passes as empty only
    // if get_cmd_table wrote null there. The null handle shows that filling the table needs no
    // bound camera.
    std::memset(&table, 0xA5, sizeof table);
    ASSERT_TRUE(t.get_cmd_table(nullptr, &table));
    // Reads the table as 47 consecutive pointers, so an entry that slips into a gap is noticed. 25
    // of them are filled and the other 22 must be null.
    void* positions[47];
    std::memcpy(positions, &table, sizeof positions);
    const std::set<int> used = {0, 1, 2, 3, 4, 7, 8, 10, 12, 14, 16, 21, 22, 25,
                                26, 31, 32, 39, 40, 41, 42, 43, 44, 45, 46};
    for (int i = 0; i < 47; ++i)
        EXPECT_EQ(positions[i] != nullptr, used.count(i) == 1) << i;
    EXPECT_EQ(table.dev_cmd_read_fw_ver, &dev_cmd_read_fw_ver);
    EXPECT_EQ(table.dev_cmd_get_tpd_prop, &dev_cmd_get_tpd_prop);
}

// All 25 table entries are tried with three handles: one left at class 0, one bound but marked
// busy, and a null pointer. A refusal must return false, leave the text, gain and palette outputs
// alone, and add nothing to the simulator's call list.
TEST_F(CommandHandle, UnboundOrBusyHandleRefusesEveryEntryWithoutACall)
{
    load_scenario("one256");
    Transfer t;
    handle_ptr unbound = new_handle(t); // no camera: class 0
    t.scan();
    ASSERT_TRUE(t.open(0));
    handle_ptr busy = new_handle(t);
    ASSERT_TRUE(t.bind_cmd_handle(busy.get()));
    busy->busy = 1;
    const int calls_before = simcam_calls().size();

    for (dev_cmd_handle_t* h : {unbound.get(), busy.get(), static_cast<dev_cmd_handle_t*>(nullptr)}) {
        QString text = "kept";
        gain_e gain = gain_e(7);
        int palette = 9;
        ffc_auto_params_t ffc{FFC_AUTO_MIN_INTERVAL, 3};
        image_level_t level{IMAGE_LEVEL_BRIGHTNESS, 1, 0, 0};
        tpd_prop_t prop{1, 0, 0, 0, 0, 0};
        vdcmd_read1_t read1{};
        vdcmd_read7_t read7{};
        tpd_frame_temp_info_t info{};
        EXPECT_FALSE(dev_cmd_firmware_download(h, "fw.bin"));
        EXPECT_FALSE(dev_cmd_set_ffc_auto(h, &ffc));
        EXPECT_FALSE(dev_cmd_get_ffc_auto(h, &ffc));
        EXPECT_FALSE(dev_cmd_ffc_manual(h));
        EXPECT_FALSE(dev_cmd_shutter_switch(h));
        EXPECT_FALSE(dev_cmd_save_params(h));
        EXPECT_FALSE(dev_cmd_restore_params(h));
        EXPECT_FALSE(dev_cmd_vdcmd_read_8611(h, &read1));
        EXPECT_FALSE(dev_cmd_vdcmd_read_8911(h, &read7));
        EXPECT_FALSE(dev_cmd_vdcmd_read_8c11(h, &read7));
        EXPECT_FALSE(dev_cmd_get_frame_temp_info(h, &info));
        EXPECT_FALSE(dev_cmd_set_image_level(h, &level));
        EXPECT_FALSE(dev_cmd_get_image_level(h, &level));
        EXPECT_FALSE(dev_cmd_set_palette(h, 1));
        EXPECT_FALSE(dev_cmd_get_palette(h, &palette));
        EXPECT_FALSE(dev_cmd_set_gain(h, HIGH_GAIN));
        EXPECT_FALSE(dev_cmd_get_gain(h, &gain));
        EXPECT_FALSE(dev_cmd_switch_stream_src(h, STREAM_SRC_TYPE_1));
        EXPECT_FALSE(dev_cmd_switch_stream_src(h, stream_src_type_e(5)));
        EXPECT_FALSE(dev_cmd_read_fw_ver(h, &text));
        EXPECT_FALSE(dev_cmd_read_sn(h, &text));
        EXPECT_FALSE(dev_cmd_read_pn(h, &text));
        EXPECT_FALSE(dev_cmd_read_sensor_id(h, &text));
        EXPECT_FALSE(dev_cmd_read_vtemp(h, &text));
        EXPECT_FALSE(dev_cmd_set_tpd_prop(h, &prop));
        EXPECT_FALSE(dev_cmd_get_tpd_prop(h, &prop));
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(gain, gain_e(7));
        EXPECT_EQ(palette, 9);
    }
    EXPECT_EQ(simcam_calls().size(), calls_before);
}

TEST_F(CommandTable, DeviceInformationReads)
{
    // Each entry is called through the table's pointer, so two swapped slots would return each
    // other's text. A null output must be answered with false rather than written to.
    struct read_case_t
    {
        bool (*entry)(dev_cmd_handle_t*, QString*);
        const char* expected;
    };
    const read_case_t cases[] = {
        {table.dev_cmd_read_fw_ver, "1.5"},
        {table.dev_cmd_read_sn, "SIM00000001"},
        {table.dev_cmd_read_pn, "ZQ-P256-SIM"},
        {table.dev_cmd_read_sensor_id, "1230255"},
        {table.dev_cmd_read_vtemp, "3012"},
    };
    for (const read_case_t& c : cases) {
        QString text;
        EXPECT_TRUE(c.entry(handle.get(), &text)) << c.expected;
        EXPECT_EQ(text, c.expected);
        EXPECT_FALSE(c.entry(handle.get(), nullptr)) << c.expected;
    }
    simcam_fail("basic_get_device_info", -5, 1);
    QString text;
    EXPECT_FALSE(table.dev_cmd_read_sn(handle.get(), &text));
}

TEST_F(CommandTable, GainAndPalette)
{
    // Starts at the opposite of the expected gain, so the check passes only if the entry wrote to
    // it.
    gain_e gain = LOW_GAIN;
    ASSERT_TRUE(table.dev_cmd_get_gain(handle.get(), &gain));
    EXPECT_EQ(gain, HIGH_GAIN);
    ASSERT_TRUE(table.dev_cmd_set_gain(handle.get(), LOW_GAIN));
    EXPECT_EQ(settings().value("gain").toInt(), 0);
    ASSERT_TRUE(table.dev_cmd_get_gain(handle.get(), &gain));
    EXPECT_EQ(gain, LOW_GAIN);
    EXPECT_FALSE(table.dev_cmd_get_gain(handle.get(), nullptr));

    // The camera's palette numbers are one higher than the table's: 4 is stored as 5 and read back
    // as 4.
    ASSERT_TRUE(table.dev_cmd_set_palette(handle.get(), 4));
    EXPECT_EQ(settings().value("palette").toInt(), 5);
    int palette = -1;
    ASSERT_TRUE(table.dev_cmd_get_palette(handle.get(), &palette));
    EXPECT_EQ(palette, 4);
}

TEST_F(CommandTable, ShutterAndSettingsActions)
{
    const int before = call_count("basic_shutter_update");
    EXPECT_TRUE(table.dev_cmd_ffc_manual(handle.get()));
    EXPECT_EQ(call_count("basic_shutter_update"), before + 1);
    EXPECT_TRUE(table.dev_cmd_shutter_switch(handle.get()));
    EXPECT_TRUE(camera_state(0).value("shutter_closed").toBool());
    ASSERT_TRUE(table.dev_cmd_set_palette(handle.get(), 2));
    EXPECT_TRUE(table.dev_cmd_save_params(handle.get()));
    EXPECT_EQ(camera_state(0).value("saved").toObject().value("palette").toInt(), 3);
    EXPECT_TRUE(table.dev_cmd_restore_params(handle.get()));
    EXPECT_EQ(call_count("basic_restore_def_algorithm_param"), 1);

    simcam_fail("basic_shutter_update", -5, 1);
    EXPECT_FALSE(table.dev_cmd_ffc_manual(handle.get()));
}

TEST_F(CommandTable, AutomaticShutterSettings)
{
    ffc_auto_params_t set{FFC_AUTO_MIN_INTERVAL, 30};
    ASSERT_TRUE(table.dev_cmd_set_ffc_auto(handle.get(), &set));
    EXPECT_EQ(settings().value("auto_shutter_min_interval").toInt(), 30);
    ffc_auto_params_t get{FFC_AUTO_MIN_INTERVAL, 0};
    ASSERT_TRUE(table.dev_cmd_get_ffc_auto(handle.get(), &get));
    EXPECT_EQ(get.value, 30);
    // Parameter 3 is refused before the library is reached, which the unchanged length of the call
    // list shows.
    const int before = simcam_calls().size();
    ffc_auto_params_t refused{3, 1};
    EXPECT_FALSE(table.dev_cmd_set_ffc_auto(handle.get(), &refused));
    EXPECT_EQ(simcam_calls().size(), before);
    EXPECT_FALSE(table.dev_cmd_get_ffc_auto(handle.get(), nullptr));
}

TEST_F(CommandTable, ImageLevelsByKind)
{
    struct level_case_t
    {
        int kind;
        const char* setting;
        uint32_t level;
        uint8_t enable;
    };
    const level_case_t cases[] = {
        {IMAGE_LEVEL_BRIGHTNESS, "brightness", 41, 0}, {IMAGE_LEVEL_CONTRAST, "contrast", 42, 0},
        {IMAGE_LEVEL_SNR, "snr", 43, 0},               {IMAGE_LEVEL_TNR, "tnr", 44, 0},
        {IMAGE_LEVEL_DDE, "dde", 45, 0},               {IMAGE_LEVEL_AGC_MODE, "agc_mode", 2, 0},
        {IMAGE_LEVEL_AGC_ONOFF, "agc_onoff", 0, 1},
    };
    for (const level_case_t& c : cases) {
        image_level_t set{c.kind, c.level, 0.0f, c.enable};
        ASSERT_TRUE(table.dev_cmd_set_image_level(handle.get(), &set)) << c.kind;
        // The expected setting is the level unless that is zero, then the enable flag: brightness
        // gives 41, while agc_onoff has level 0 and enable 1 and so gives 1.
        EXPECT_EQ(settings().value(c.setting).toInt(), int(c.level ? c.level : c.enable)) << c.kind;
        image_level_t get{c.kind, 0, 0.0f, 0};
        ASSERT_TRUE(table.dev_cmd_get_image_level(handle.get(), &get)) << c.kind;
        EXPECT_EQ(get.level, c.level) << c.kind;
        EXPECT_EQ(get.enable, c.enable) << c.kind;
    }
    image_level_t zoom{IMAGE_LEVEL_ZOOM, 0, 2.5f, 0};
    ASSERT_TRUE(table.dev_cmd_set_image_level(handle.get(), &zoom));
    EXPECT_DOUBLE_EQ(settings().value("zoom").toDouble(), 2.5);

    // Mirror is bit 1, flip bit 0 of the camera's value.
    image_level_t mirror{IMAGE_LEVEL_MIRROR, 0, 0.0f, 1};
    ASSERT_TRUE(table.dev_cmd_set_image_level(handle.get(), &mirror));
    EXPECT_EQ(settings().value("mirror_flip").toInt(), 2);
    // Setting flip must keep the mirror bit already in the camera: 2 combined with 1 gives 3,
    // where a plain overwrite would give 1.
    image_level_t flip{IMAGE_LEVEL_FLIP, 0, 0.0f, 1};
    ASSERT_TRUE(table.dev_cmd_set_image_level(handle.get(), &flip));
    EXPECT_EQ(settings().value("mirror_flip").toInt(), 3);
    image_level_t read_flip{IMAGE_LEVEL_FLIP, 0, 0.0f, 0};
    ASSERT_TRUE(table.dev_cmd_get_image_level(handle.get(), &read_flip));
    EXPECT_EQ(read_flip.enable, 1);
}

TEST_F(CommandTable, WrongImageLevelKindIsLoggedAndReleasesTheLock)
{
    LogCapture log;
    for (int kind : {0, 11, -1}) {
        image_level_t set{kind, 1, 1.0f, 1};
        EXPECT_FALSE(table.dev_cmd_set_image_level(handle.get(), &set)) << kind;
    }
    // Zoom can be set but not read back, so this is the fourth logged refusal after the three
    // wrong kinds.
    image_level_t zoom{IMAGE_LEVEL_ZOOM, 0, 0.0f, 0};
    EXPECT_FALSE(table.dev_cmd_get_image_level(handle.get(), &zoom));
    EXPECT_EQ(log.count_text("wrong parameter!"), 4);
    std::mutex& lock = TransferTestAccess::cmd_lock(t);
    ASSERT_TRUE(lock.try_lock());
    lock.unlock();
    EXPECT_TRUE(t.stream_stop());
    EXPECT_TRUE(t.close());
}

TEST_F(CommandTable, StreamSourceCodes)
{
    // The index is the source and the value is the camera's code: sources 1, 2 and 3 become 3, 1
    // and 2, while 0 and 4 stay the same.
    const int codes[] = {0, 3, 1, 2, 4};
    for (int source = 0; source <= 4; ++source) {
        ASSERT_TRUE(table.dev_cmd_switch_stream_src(handle.get(), stream_src_type_e(source))) << source;
        EXPECT_EQ(settings().value("stream_source").toInt(), codes[source]) << source;
    }
    // A wrong source is answered before the lock is taken.
    std::mutex& lock = TransferTestAccess::cmd_lock(t);
    lock.lock();
    LogCapture log;
    std::atomic<bool> answered{false};
    // Starts as true so that false can come only from the call; join makes the plain variable
    // readable here without a race.
    bool result = true;
    // The call runs on a second thread because this one holds the mutex, which is not recursive.
    // If the entry locked before checking the source, join would never return, so such a change
    // shows up as a hang and not as a failed check.
    std::thread caller([&] {
        result = table.dev_cmd_switch_stream_src(handle.get(), stream_src_type_e(5));
        answered = true;
    });
    caller.join();
    lock.unlock();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(result);
    EXPECT_EQ(log.count_text("wrong parameter"), 1);
}

TEST_F(CommandTable, EntriesWaitForTheCommandLock)
{
    std::mutex& lock = TransferTestAccess::cmd_lock(t);
    lock.lock();
    std::atomic<bool> done{false};
    std::thread caller([&] {
        QString text;
        EXPECT_TRUE(table.dev_cmd_read_pn(handle.get(), &text));
        done = true;
    });
    // The pause gives the thread time to reach the lock. If it starts late, done is still false,
    // so a slow machine cannot cause a false failure.
    QThread::msleep(50);
    EXPECT_FALSE(done.load());
    lock.unlock();
    caller.join();
    EXPECT_TRUE(done.load());
}

TEST_F(CommandTable, MeasurementProperties)
{
    // The first field selects the property and matches its index in the camera's tpd array.
    // Temperatures are kept there in whole kelvin: 298 reads as 298 - 273.15 = 24.85, and setting
    // 25.0 stores 298 again, without the 0.15.
    tpd_prop_t prop{1, 0, 0, 0, 0, 0};
    ASSERT_TRUE(table.dev_cmd_get_tpd_prop(handle.get(), &prop));
    EXPECT_FLOAT_EQ(prop.prop1, 24.85f);
    tpd_prop_t set{1, 0, 0, 25.0f, 0, 0};
    ASSERT_TRUE(table.dev_cmd_set_tpd_prop(handle.get(), &set));
    EXPECT_EQ(settings().value("tpd").toArray().at(1).toInt(), 298);
    tpd_prop_t fraction{3, 0.95, 0, 0, 0, 0};
    ASSERT_TRUE(table.dev_cmd_set_tpd_prop(handle.get(), &fraction));
    EXPECT_EQ(settings().value("tpd").toArray().at(3).toInt(), 121);
    tpd_prop_t read_only{0, 0, 0, 0, 0, 0.5};
    EXPECT_FALSE(table.dev_cmd_set_tpd_prop(handle.get(), &read_only));
    EXPECT_FALSE(table.dev_cmd_get_tpd_prop(handle.get(), nullptr));
}

TEST_F(CommandTable, VendorReadsAndFrameTemperatureInformation)
{
    simcam_vendor_set(0x1234, 0xABCD);
    // Fills two separate runs of seven values: 0x100 to 0x106 hold 1 to 7, and 0x200 to 0x206 hold
    // 11 to 17.
    for (uint32_t i = 0; i < 7; ++i) {
        simcam_vendor_set(0x100 + i, uint16_t(i + 1));
        simcam_vendor_set(0x200 + i, uint16_t(i + 11));
    }
    vdcmd_read1_t one{0x1234, 0};
    ASSERT_TRUE(table.dev_cmd_vdcmd_read_8611(handle.get(), &one));
    EXPECT_EQ(one.value, 0xABCD);
    vdcmd_read7_t seven{0x100, 0x200, {}};
    ASSERT_TRUE(table.dev_cmd_vdcmd_read_8911(handle.get(), &seven));
    EXPECT_EQ(seven.values[0], 1);
    EXPECT_EQ(seven.values[6], 7);
    // The same structure is used again: this entry reads from its second address, so 11 to 17 must
    // replace the values of the first read.
    ASSERT_TRUE(table.dev_cmd_vdcmd_read_8c11(handle.get(), &seven));
    EXPECT_EQ(seven.values[0], 11);
    EXPECT_EQ(seven.values[6], 17);

    tpd_frame_temp_info_t info{};
    ASSERT_TRUE(table.dev_cmd_get_frame_temp_info(handle.get(), &info));
    EXPECT_GT(info.max_temp, info.min_temp);
    EXPECT_FALSE(table.dev_cmd_get_frame_temp_info(handle.get(), nullptr));
}

TEST_F(CommandTable, FirmwareDownload)
{
    const uint8_t payload[64] = {1, 2, 3};
    std::vector<uint8_t> image(4096);
    // The arguments 7 and 2 end up as version 2.7, so the second one is the major part. The
    // returned size, not the buffer's 4096 bytes, is what gets written to the file.
    const int size = simcam_fw_image(payload, sizeof payload, 7, 2, image.data(), uint32_t(image.size()));
    ASSERT_GT(size, 0);
    QFile file("fw.bin");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(image.data()), size);
    file.close();
    EXPECT_FALSE(table.dev_cmd_firmware_download(handle.get(), "missing.bin"));
    ASSERT_TRUE(table.dev_cmd_firmware_download(handle.get(), "fw.bin"));
    // A fresh camera answers 1.5, so reading 2.7 shows that the image was applied and not merely
    // accepted.
    QString version;
    ASSERT_TRUE(table.dev_cmd_read_fw_ver(handle.get(), &version));
    EXPECT_EQ(version, "2.7");
}
