/*
 * Exercises the camera side of Transfer against simulator scenarios. A scan fills the device list,
 * open takes one entry, stream_start selects a stream and holds a raw frame buffer, stream_get
 * delivers each frame as an image part and a temperature part, and stream_stop and close undo this
 * in reverse. The tests compare answers, log texts and library calls, also for steps taken out of
 * order or made to fail once. Internal lists and the raw buffer are observed through
 * TransferTestAccess.
 */
#include "log_capture.h"
#include "camera_test_support.h"
#include "simcam.h"
#include "transfer.h"
#include "transfer_test_access.h"

#include <QJsonArray>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using A = TransferTestAccess;

using TransferCamera = SimcamTest;
using TransferPicture = SimcamTest;
using TransferScan = SimcamTest;

namespace {

// One frame pair of the running stream, in buffers of the stream's sizes.
struct frame_pair_t
{
    std::vector<uint8_t> image;
    std::vector<uint16_t> temp;
};

// The temperature buffer has one value more than the stream delivers and is filled with 0xBEEF, so
// an overrun shows in the last element. For 98304 bytes that is 49152 values plus one. A caller
// that passes no ok pointer does not learn of a failed read.
frame_pair_t read_pair(Transfer& t, bool* ok = nullptr)
{
    frame_pair_t pair{std::vector<uint8_t>(size_t(t.image_frame_size())),
                      std::vector<uint16_t>(size_t(t.temp_frame_size()) / 2 + 1, 0xBEEF)};
    const bool got = t.stream_get(pair.image.data(), pair.temp.data());
    if (ok)
        *ok = got;
    return pair;
}

// The frame counter sits in bytes 1, 3, 5 and 7, the colour bytes of the first four YUYV pixels,
// lowest byte first: 0x05, 0x01, 0, 0 gives 0x105, or 261. The image must have at least 8 bytes.
uint32_t sequence_of(const frame_pair_t& pair)
{
    uint32_t n = 0;
    for (int k = 0; k < 4; ++k)
        n |= uint32_t(pair.image[size_t(2 * k + 1)]) << (8 * k);
    return n;
}

// Converts Celsius to sixteenths of a kelvin, rounded: 25 gives 298.15 * 16 = 4770.4, so 4770.
uint16_t kelvin16(double celsius) { return uint16_t(std::lround((celsius + 273.15) * 16.0)); }

} // namespace

TEST_F(TransferScan, AcceptsOnlyTheListedIdentifierPairs)
{
    // The same_id values number devices that share an identifier pair: the second camera of
    // "two256" gets 1, while in "mixed" each is the first of its pair and gets 0.
    struct scan_case_t
    {
        const char* scenario;
        std::vector<int> record_index;
        std::vector<int> same_id;
    };
    const scan_case_t cases[] = {
        {"none", {}, {}},
        {"refused", {}, {}},            // (0x5841, 0x0BDA)
        {"two256", {0, 1}, {0, 1}},
        {"mixed", {0, 1, 2, 3}, {0, 0, 0, 0}},
        {"aba", {0, 1, 2}, {0, 0, 1}},  // same pair apart counts all of them
    };
    for (const scan_case_t& c : cases) {
        load_scenario(c.scenario);
        Transfer t;
        LogCapture log;
        const int n = t.scan();
        ASSERT_EQ(n, int(c.record_index.size())) << c.scenario;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(A::device(t, i).dev_class, 1) << c.scenario;
            EXPECT_EQ(A::device(t, i).record_index, c.record_index[size_t(i)]) << c.scenario;
            EXPECT_EQ(A::device(t, i).same_id_idx, c.same_id[size_t(i)]) << c.scenario;
            EXPECT_EQ(A::device(t, i).product_type, 0) << c.scenario;
            EXPECT_STRNE(A::device(t, i).name, "") << c.scenario;
        }
        // The entry after the last device has class 0, which marks it as empty and makes open
        // refuse that index.
        EXPECT_EQ(A::device(t, n).dev_class, 0) << c.scenario;
        EXPECT_EQ(log.count_text("Transfer::scan"), 1);
        EXPECT_EQ(log.count_text(QString("Transfer::scan,device num:%1").arg(n)), 1) << c.scenario;
    }
}

TEST_F(TransferScan, LibraryFailureLeavesAnEmptyList)
{
    load_scenario("two256");
    Transfer t;
    // A successful scan fills the list first, so the failing one has to clear old entries and not
    // just add none.
    ASSERT_EQ(t.scan(), 2);
    simcam_fail("uvc_camera_list", -5, 1);
    LogCapture log;
    EXPECT_EQ(t.scan(), 0);
    EXPECT_EQ(A::device(t, 0).dev_class, 0);
    EXPECT_TRUE(log.mentions("Transfer::scan kt552_uvc_trans_basic scan failed"));
    EXPECT_FALSE(t.open(0));
}

TEST_F(TransferCamera, StreamsExactSizesAndTheSceneTemperatures)
{
    load_scenario("one256");
    Transfer t;
    ASSERT_EQ(t.scan(), 1);
    ASSERT_TRUE(t.open(0));
    EXPECT_TRUE(t.is_connected());
    EXPECT_FALSE(t.is_streaming());
    EXPECT_EQ(t.product_type(), "Pico2X 256");
    ASSERT_TRUE(t.stream_start());
    EXPECT_TRUE(t.is_streaming());
    EXPECT_EQ(t.width(), 256);
    EXPECT_EQ(t.height(), 192);
    EXPECT_EQ(t.fps(), 25);
    EXPECT_EQ(t.image_frame_size(), 98304);
    EXPECT_EQ(t.temp_frame_size(), 98304);
    EXPECT_EQ(t.image_format(), "YUYV");
    EXPECT_EQ(t.temp_format(), "Y16");

    // Both parts arrive stacked in one raw frame: the library is asked for 384 lines, twice 192,
    // and 256 * 384 * 2 = 196608 bytes, which split into two parts of 98304.
    const QJsonObject request = simcam_state().value("stream").toObject();
    EXPECT_EQ(request.value("height").toInt(), 384);
    EXPECT_EQ(request.value("frame_size").toInt(), 196608);
    EXPECT_EQ(request.value("last_value").toInt(), 200);

    bool ok = false;
    const frame_pair_t first = read_pair(t, &ok);
    ASSERT_TRUE(ok);
    const frame_pair_t second = read_pair(t, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(sequence_of(second), sequence_of(first) + 1);
    // 1/16 kelvin: background 25 C, the cold pixel, the disc and the cold box.
    EXPECT_EQ(first.temp[30 * 256 + 30], 4770);
    // The literal 4770 above pins the unit independently of the helper, which the other points
    // rely on. Indices are row * 256 + column.
    EXPECT_EQ(first.temp[30 * 256 + 30], kelvin16(25.0));
    EXPECT_EQ(first.temp[10 * 256 + 10], kelvin16(-20.0));
    EXPECT_EQ(first.temp[96 * 256 + 64], kelvin16(80.0));
    EXPECT_EQ(first.temp[60 * 256 + 180], kelvin16(0.0));
    EXPECT_EQ(first.temp[256 * 192], 0xBEEF); // nothing written past the part
    EXPECT_EQ(first.image[2 * (30 * 256 + 30) + 1], 0x80);

    ASSERT_TRUE(t.stream_stop());
    EXPECT_FALSE(t.is_streaming());
    EXPECT_FALSE(A::has_raw_frame(t));
    read_pair(t, &ok);
    EXPECT_FALSE(ok);
    ASSERT_TRUE(t.close());
    EXPECT_FALSE(t.is_connected());
    // Comparing the list from the stream close to its end checks both the order and that nothing
    // follows the release.
    const QStringList calls = simcam_calls();
    EXPECT_EQ(calls.mid(calls.indexOf("camlink_camera_stream_close")),
              (QStringList{"camlink_camera_stream_close", "camlink_camera_close", "camlink_camera_release"}));
}

TEST_F(TransferCamera, SecondStartAnswersTrueWithoutASecondRequest)
{
    load_scenario("one256");
    Transfer t;
    t.scan();
    ASSERT_TRUE(t.open(0));
    ASSERT_TRUE(t.stream_start());
    LogCapture log;
    EXPECT_TRUE(t.stream_start());
    EXPECT_TRUE(log.mentions("Transfer::stream_start already streamed"));
    EXPECT_EQ(call_count("camlink_camera_stream_start"), 1);
}

TEST_F(TransferCamera, OpenWhileStreamingStopsAndClosesTheCurrentCameraFirst)
{
    load_scenario("two256");
    Transfer t;
    ASSERT_EQ(t.scan(), 2);
    ASSERT_TRUE(t.open(0));
    ASSERT_TRUE(t.stream_start());
    const int before = simcam_calls().size();
    LogCapture log;
    ASSERT_TRUE(t.open(1));
    EXPECT_TRUE(log.mentions("Transfer::open stop stream and close device first(1,0)"));
    EXPECT_FALSE(t.is_streaming());
    EXPECT_TRUE(t.is_connected());
    EXPECT_FALSE(A::has_raw_frame(t));
    const QStringList after = simcam_calls().mid(before);
    ASSERT_GE(after.size(), 3);
    EXPECT_EQ(after.mid(0, 3),
              (QStringList{"camlink_camera_stream_close", "camlink_camera_close", "camlink_camera_release"}));
    EXPECT_EQ(camera_state(0).value("open").toString(), "none");
    EXPECT_EQ(camera_state(1).value("open").toString(), "module");
    // The new camera starts without a selected stream.
    EXPECT_FALSE(t.stream_stop());
    EXPECT_EQ(t.width(), 0);
}

TEST_F(TransferCamera, OpenRefusesBadIndicesAndEmptyEntries)
{
    load_scenario("one256");
    Transfer t;
    ASSERT_EQ(t.scan(), 1);
    LogCapture log;
    EXPECT_FALSE(t.open(-1));
    EXPECT_TRUE(log.mentions("Transfer::open failed because dev_idx<0"));
    EXPECT_FALSE(t.open(32));
    EXPECT_TRUE(log.mentions("Transfer::open failed because dev_idx>=32"));
    // Index 1 is within the 32 entries but empty after a scan that found one camera. Counting
    // lines shows that this refusal adds no reason of its own, unlike the two range errors.
    const int lines = log.messages().size();
    EXPECT_FALSE(t.open(1)); // empty entry: no log beyond the call's own line
    EXPECT_EQ(log.messages().size(), lines + 1);
    EXPECT_EQ(log.messages().last(), "Transfer::open dev_idx:1");
    EXPECT_FALSE(t.is_connected());
}

TEST_F(TransferCamera, FailedModuleOpenLeavesNoCameraOpen)
{
    load_scenario("one256");
    Transfer t;
    ASSERT_EQ(t.scan(), 1);
    simcam_fail("camlink_camera_open_same", -5, 1);
    LogCapture log;
    // Whatever the open had taken must be given back: the camera ends up as "none", and a later
    // start finds no current device.
    EXPECT_FALSE(t.open(0));
    EXPECT_TRUE(log.mentions("Transfer::open kt552_uvc_trans_asic_384_640 open failed"));
    EXPECT_FALSE(t.is_connected());
    EXPECT_FALSE(t.stream_start());
    EXPECT_TRUE(log.mentions("Transfer::stream_start failed because cur_dev_idx<0"));
    EXPECT_EQ(camera_state(0).value("open").toString(), "none");
}

TEST_F(TransferCamera, UnknownProductHasNoStreamToStart)
{
    load_scenario("unknown");
    Transfer t;
    ASSERT_EQ(t.scan(), 1);
    ASSERT_TRUE(t.open(0));
    EXPECT_EQ(t.product_type(), "Unknown");
    LogCapture log;
    // The camera opens, but its stream list is empty, so the start has to fail without calling the
    // library or keeping a buffer.
    EXPECT_FALSE(t.stream_start());
    EXPECT_TRUE(log.mentions("Transfer::stream_start failed because stream_idx<0"));
    EXPECT_EQ(call_count("camlink_camera_stream_start"), 0);
    EXPECT_FALSE(A::has_raw_frame(t));
    EXPECT_EQ(A::stream(t, 0).dev_class, 0);
}

TEST_F(TransferCamera, DefaultStreamIndexWithoutSuchAStreamFailsWithoutBuffer)
{
    // A 256 x 192 product (default index 1) offering only the stream without temperature.
    load_scenario(R"({"cameras": [{"formats": [{"width": 256, "height": 192}]}]})");
    Transfer t;
    ASSERT_EQ(t.scan(), 1);
    // Only entry 0 exists, so the default index 1 points at an empty entry. The start must fail
    // and not fall back to stream 0.
    ASSERT_TRUE(t.open(0));
    EXPECT_EQ(A::stream(t, 0).dev_class, 1);
    EXPECT_EQ(A::stream(t, 1).dev_class, 0);
    LogCapture log;
    EXPECT_FALSE(t.stream_start());
    EXPECT_TRUE(log.mentions("Transfer::stream_start failed because stream_idx<0"));
    EXPECT_FALSE(A::has_raw_frame(t));
}

TEST_F(TransferCamera, FailedStreamStartReleasesTheBuffer)
{
    load_scenario("one256");
    Transfer t;
    t.scan();
    ASSERT_TRUE(t.open(0));
    // The fault lasts for one call, so the second start below can succeed and shows that the
    // failure left the Transfer usable.
    simcam_fail("camlink_camera_stream_start", -5, 1);
    LogCapture log;
    EXPECT_FALSE(t.stream_start());
    EXPECT_TRUE(log.mentions("Transfer::stream_start kt552_uvc_trans_asic_384_640.stream_start failed"));
    EXPECT_FALSE(t.is_streaming());
    EXPECT_FALSE(A::has_raw_frame(t));
    EXPECT_TRUE(t.stream_start());
}

TEST_F(TransferCamera, StreamWithoutTemperatureLeavesTheTemperatureBufferUntouched)
{
    load_scenario("t7");
    Transfer t;
    t.scan();
    ASSERT_TRUE(t.open(0));
    ASSERT_TRUE(t.stream_start());
    EXPECT_EQ(t.width(), 384);
    EXPECT_EQ(t.height(), 288);
    EXPECT_EQ(t.image_frame_size(), 384 * 288 * 2);
    EXPECT_EQ(t.temp_frame_size(), 0);
    std::vector<uint8_t> image(size_t(t.image_frame_size()));
    // Four sentinels are enough: a part size of 0 means that not even the first value may be
    // written. The read still succeeds, as the image part is delivered.
    uint16_t sentinel[4] = {0xBEEF, 0xBEEF, 0xBEEF, 0xBEEF};
    ASSERT_TRUE(t.stream_get(image.data(), sentinel));
    for (uint16_t v : sentinel)
        EXPECT_EQ(v, 0xBEEF);
}

TEST_F(TransferCamera, StatesWithoutCameraOrStream)
{
    load_scenario("one256");
    Transfer t;
    messages.clear();
    LogCapture log;
    // Stopping or closing without a camera counts as done and answers true. Once a camera is open
    // without a selected stream, stream_stop answers false.
    EXPECT_TRUE(t.stream_stop());
    EXPECT_TRUE(messages.contains("device is disconnect"));
    EXPECT_TRUE(t.close());
    EXPECT_TRUE(log.mentions("Transfer::close:no device connected"));
    EXPECT_EQ(t.product_type(), "No connected");
    EXPECT_TRUE(log.mentions("Transfer::product_type not connected"));
    EXPECT_EQ(t.fps(), 0);
    EXPECT_TRUE(log.mentions("Transfer::fps not connected or no stream index(0,-1)"));
    uint8_t image[4];
    uint16_t temp[4];
    EXPECT_FALSE(t.stream_get(image, temp));

    t.scan();
    ASSERT_TRUE(t.open(0));
    EXPECT_FALSE(t.stream_stop());
    // Member function pointers let one loop check five accessors, each of which logs its own name.
    // The logged pair goes from (0,-1) to (1,-1) once a camera is open; the -1 is the stream index
    // while none is selected.
    struct accessor_t
    {
        const char* name;
        int (Transfer::*get)();
    };
    const accessor_t accessors[] = {{"width", &Transfer::width},
                                    {"height", &Transfer::height},
                                    {"fps", &Transfer::fps},
                                    {"image_frame_size", &Transfer::image_frame_size},
                                    {"temp_frame_size", &Transfer::temp_frame_size}};
    for (const accessor_t& a : accessors) {
        EXPECT_EQ((t.*a.get)(), 0) << a.name;
        EXPECT_TRUE(log.mentions(QString("Transfer::%1 not connected or no stream index(1,-1)").arg(a.name)))
            << a.name;
    }
    EXPECT_FALSE(t.stream_get(image, temp));
}

TEST_F(TransferCamera, RescanWhileConnectedKeepsTheOpenCameraClosable)
{
    load_scenario("one256");
    Transfer t;
    ASSERT_EQ(t.scan(), 1);
    ASSERT_TRUE(t.open(0));
    ASSERT_TRUE(t.stream_start());
    // The rescan rewrites the device list under a running stream. Size queries, reading, stopping
    // and closing must go on working with the camera opened before it.
    ASSERT_EQ(t.scan(), 1);
    EXPECT_EQ(t.width(), 256);
    bool ok = false;
    read_pair(t, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(t.stream_stop());
    EXPECT_TRUE(t.close());
    EXPECT_EQ(camera_state(0).value("open").toString(), "none");
}

TEST_F(TransferCamera, StreamIndexCanBeChosenOnlyWhileOpenAndNotStreaming)
{
    load_scenario("one256");
    Transfer t;
    EXPECT_FALSE(t.set_stream_index(0));
    t.scan();
    ASSERT_TRUE(t.open(0));
    EXPECT_TRUE(t.set_stream_index(0));
    EXPECT_EQ(t.temp_frame_size(), 0); // the stream without temperature
    EXPECT_TRUE(t.set_stream_index(1));
    EXPECT_EQ(t.temp_frame_size(), 98304);
    EXPECT_FALSE(t.set_stream_index(2)); // no such stream
    EXPECT_FALSE(t.set_stream_index(-1));
    EXPECT_FALSE(t.set_stream_index(64));
    ASSERT_TRUE(t.stream_start());
    // Index 0 was accepted above, so this refusal comes from the running stream alone.
    EXPECT_FALSE(t.set_stream_index(0));
}

TEST_F(TransferCamera, LogLevelsGoToTheModuleBinding)
{
    load_scenario("one256");
    Transfer t;
    EXPECT_EQ(simcam_state().value("camlink_log_level").toInt(), 2); // level 0 at construction
    // Levels map in reverse: 0 to 2, 1 to 1 and 2 to 0. The refused levels come last, after 0 has
    // set both libraries to 2, so the value staying at 2 shows that they change nothing.
    const struct
    {
        int level;
        bool ok;
        int library_level;
    } cases[] = {{1, true, 1}, {2, true, 0}, {0, true, 2}, {3, false, 2}, {-1, false, 2}};
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_EQ(t.set_log_level(c.level), c.ok) << c.level;
        EXPECT_EQ(messages.contains("error level input"), !c.ok) << c.level;
        EXPECT_EQ(simcam_state().value("camlink_log_level").toInt(), c.library_level) << c.level;
        EXPECT_EQ(simcam_state().value("devctl_log_level").toInt(), c.library_level) << c.level;
    }
}

TEST_F(TransferCamera, PaletteNamesDependOnTheChip)
{
    {
        // Sub id 0x20 gives ten names with the black-hot one last; the camera of "one256" has
        // eleven and ends with another name.
        load_scenario(R"({"cameras": [{"sub_id": "0x20"}]})");
        Transfer t;
        t.scan();
        ASSERT_TRUE(t.open(0));
        EXPECT_EQ(t.palette_names(),
                  (QStringList{"白热", "色板3", "色板4", "色板5", "色板6", "色板7", "色板8", "色板9", "色板10", "黑热"}));
    }
    {
        load_scenario("one256");
        Transfer t;
        t.scan();
        ASSERT_TRUE(t.open(0));
        const QStringList names = t.palette_names();
        ASSERT_EQ(names.size(), 11);
        EXPECT_EQ(names.first(), "白热");
        EXPECT_EQ(names.last(), "金红");
    }
}

TEST(TransferFormats, DataFormatNames)
{
    // The position in the list is the format code. Code 11 is the first one past the known range
    // and, like 0 and 0xFFFF, must give "UNKNOWN".
    const char* const names[] = {"UNKNOWN", "YUV", "YUYV", "UYVY", "RGB", "Y8",
                                 "Y10",     "Y12", "Y14",  "Y16",  "RGBA", "UNKNOWN"};
    for (int code = 0; code <= 11; ++code)
        EXPECT_EQ(Transfer::data_format_name(uint16_t(code)), names[code]) << code;
    EXPECT_EQ(Transfer::data_format_name(0xFFFF), "UNKNOWN");
}

TEST_F(TransferPicture, CloseFileClearsOnlyTheFlag)
{
    load_scenario("one256");
    Transfer t;
    // The rotation goes into the record even with no picture open. Closing then still answers true
    // and must not reset the record.
    t.set_rotate(90);
    EXPECT_FALSE(t.is_file_opened());
    EXPECT_TRUE(t.close_file());
    EXPECT_FALSE(t.is_file_opened());
    EXPECT_EQ(t.picture_record().image_rotate, THPIX_ROTATE_90);
}
