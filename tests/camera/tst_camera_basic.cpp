// The basic camera binding against the simulated camera: scan, product
// types, stream descriptions and the stream filter.
#include "camera_test_support.h"
#include "kt552uvctransferbasic.h"
#include "product_type.h"

#include "simcam.h"

#include <QJsonDocument>

#include <cstring>
#include <vector>

namespace {

// The part of a scan record that the scan tables compare.
struct Listed {
    uint32_t pid;
    uint32_t vid;
    int32_t same_id_idx;
};

const uint32_t A = 0x5830, B = 0x5840, REFUSED = 0x5841, VID = 0x0BDA;

// The default sub-identifier 0x22 makes the camera a Pico2X 256. The cast is needed because
// QJsonValue has no constructor for unsigned numbers.
QJsonObject camera(uint32_t pid, int sub_id = 0x22)
{
    return QJsonObject{{"pid", int(pid)}, {"sub_id", sub_id}};
}

// Starts from the empty base with instant timing and adds the given cameras, which replace any
// "cameras" key in extra.
std::string cameras_scenario(const QJsonArray& cameras, const QJsonObject& extra = QJsonObject())
{
    QJsonObject o = extra;
    o["cameras"] = cameras;
    return quick_scenario("none", o);
}

// Holds the binding under test with the arrays it fills. The records start uninitialised, so a
// test that calls scan() directly must clear them first; scan_ok() does so itself.
class BasicBinding : public SimcamTest
{
protected:
    // Scans into fresh records and returns the cameras found, in order.
    std::vector<Listed> scan_ok()
    {
        // scan() leaves entries without a camera untouched, so a valid flag from an earlier scan
        // would otherwise be counted again.
        std::memset(records, 0, sizeof records);
        // A fatal assertion cannot be used in a function that returns a value, so a failed scan is
        // recorded and the list is still returned.
        EXPECT_TRUE(basic().scan(records));
        std::vector<Listed> found;
        for (const device_cfg_t& r : records)
            if (r.valid)
                found.push_back({r.pid, r.vid, r.same_id_idx});
        return found;
    }
    Kt552UvcTransferBasic& basic()
    {
        // Made on first use, after SetUp() has prepared the working directory. The library is
        // loaded, and the load logged, at that moment.
        if (!binding)
            binding = std::make_unique<Kt552UvcTransferBasic>();
        return *binding;
    }
    device_cfg_t records[DEVICE_CFG_NUM];
    stream_info_t streams[STREAM_INFO_NUM] = {};
    std::unique_ptr<Kt552UvcTransferBasic> binding;
};

} // namespace

TEST(ProductType, NamesOfEveryNumber)
{
    // The position in this table is the product number, so the order matters: 8 must give
    // "Lyra640".
    const char* const names[] = {"Unknown", "Pico2X 256", "Pico2X 160", "Lyra256", "Z7 Module", "Z7", "Lyra384",
                                 "Lyra384 Image", "Lyra640", "Lyra640 Std", "Lyra640 Std Image", "Vx20 640",
                                 "Lyra1280", "Fz3 1280", "Drive1280"};
    for (int t = 0; t <= 14; ++t)
        EXPECT_STREQ(product_type_name(t), names[t]) << t;
    // Numbers just outside either end, and one far away, fall back to the name of number 0.
    for (int t : {-1, 15, 1000})
        EXPECT_STREQ(product_type_name(t), "Unknown") << t;
}

TEST(ProductType, ChipSubIdentifiers)
{
    // The last three rows have no product: zero, a gap right after 0x23, and the highest byte
    // value.
    const std::pair<int, product_type_e> table[] = {
        {0x22, PRODUCT_TYPE_PICO2X_256}, {0x23, PRODUCT_TYPE_PICO2X_160}, {0x21, PRODUCT_TYPE_LYRA256},
        {0x20, PRODUCT_TYPE_Z7_MODULE}, {0x2A, PRODUCT_TYPE_Z7}, {0x31, PRODUCT_TYPE_LYRA384},
        {0x35, PRODUCT_TYPE_LYRA384_IMAGE}, {0x61, PRODUCT_TYPE_LYRA640}, {0x63, PRODUCT_TYPE_LYRA640_STD},
        {0x65, PRODUCT_TYPE_LYRA640_STD_IMAGE}, {0x72, PRODUCT_TYPE_VX20_640}, {0xC0, PRODUCT_TYPE_FZ3_1280},
        {0xC3, PRODUCT_TYPE_DRIVE1280}, {0x00, PRODUCT_TYPE_UNKNOWN}, {0x24, PRODUCT_TYPE_UNKNOWN},
        {0xFF, PRODUCT_TYPE_UNKNOWN}};
    for (const auto& row : table)
        EXPECT_EQ(product_type_of_chip(row.first), row.second) << std::hex << row.first;
    // Lyra1280 has a number and a name, but no sub-identifier leads to it. Trying all 256 byte
    // values proves that.
    for (int sub = 0; sub < 256; ++sub)
        EXPECT_NE(product_type_of_chip(sub), PRODUCT_TYPE_LYRA1280) << sub;
}

TEST_F(BasicBinding, LoadIsLoggedWithTheLibraryVersion)
{
    // Creating the binding is what writes the two log lines checked next; the fixture's message
    // log already exists by then.
    basic();
    EXPECT_TRUE(messages.contains("Kt552UvcTransferBasic libcamlnik load success"));
    EXPECT_TRUE(messages.contains("Kt552UvcTransferBasic libcamlink version:simcam-camlink-basic 1.0"));
    QString version;
    EXPECT_TRUE(basic().version_get(version));
    EXPECT_EQ(version, "simcam-camlink-basic 1.0");
}

TEST_F(BasicBinding, ScanTables)
{
    struct Case {
        const char* what;
        std::string scenario;
        std::vector<Listed> expected;
    };
    // Expected lists are in scan order. In "A A B A" the last A has two earlier cameras with its
    // pair, so its index is 2, while B starts again at 0.
    const Case cases[] = {
        {"no camera", quick_scenario("none"), {}},
        {"one camera", quick_scenario("one256"), {{A, VID, 0}}},
        {"refused pair is still listed", quick_scenario("refused"), {{REFUSED, VID, 0}}},
        {"same pair twice", quick_scenario("two256"), {{A, VID, 0}, {A, VID, 1}}},
        // The same-id index counts every earlier camera with the pair, not only adjacent ones.
        {"A B A", quick_scenario("aba"), {{A, VID, 0}, {B, VID, 0}, {A, VID, 1}}},
        {"A A B A", cameras_scenario({camera(A), camera(A), camera(B), camera(A)}),
         {{A, VID, 0}, {A, VID, 1}, {B, VID, 0}, {A, VID, 2}}},
        {"mixed", quick_scenario("mixed"),
         {{A, VID, 0}, {0x5831, VID, 0}, {0x5840, VID, 0}, {0x10F9, 0x20B4, 0}, {REFUSED, VID, 0}}},
    };
    // All cases run on the same binding, so this also shows that a later scan is not affected by
    // the cameras of an earlier one.
    for (const Case& c : cases) {
        load_scenario(c.scenario);
        const std::vector<Listed> found = scan_ok();
        // Must be fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(found.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].pid, c.expected[i].pid) << c.what << " " << i;
            EXPECT_EQ(found[i].vid, c.expected[i].vid) << c.what << " " << i;
            EXPECT_EQ(found[i].same_id_idx, c.expected[i].same_id_idx) << c.what << " " << i;
        }
    }
    // The list's names were released again.
    EXPECT_EQ(call_count("devs_cfg_release"), int(sizeof cases / sizeof cases[0]));
}

TEST_F(BasicBinding, EntryWithoutOneIdentifierIsNoCamera)
{
    // The middle camera has product id 0 and so lacks half of its pair.
    load_scenario(cameras_scenario({camera(A), QJsonObject{{"pid", 0}}, camera(A)}));
    std::memset(records, 0, sizeof records);
    records[1].same_id_idx = 77;   // left untouched
    ASSERT_TRUE(basic().scan(records));
    EXPECT_EQ(records[0].valid, 1);
    EXPECT_EQ(records[1].valid, 0);
    EXPECT_EQ(records[1].same_id_idx, 77);
    EXPECT_EQ(records[2].valid, 1);
    // Records keep their place in the list rather than closing the gap, and the same-id count
    // reaches across it: record 2 is the second camera with this pair, so it gets 1.
    EXPECT_EQ(records[2].same_id_idx, 1);
}

TEST_F(BasicBinding, NamesAreCopiedAndCutToTheField)
{
    const QString long_name(100, QChar('n'));
    load_scenario(cameras_scenario({QJsonObject{{"name", long_name}}, QJsonObject{{"name", "short"}}}));
    // Filling with 'x' exposes a missing terminator: the 100-character name must end after 63
    // characters, and "short" must not run on into old bytes.
    std::memset(records, 'x', sizeof records);
    // The fill also made every valid flag non-zero. They are cleared by hand, as scan() does not
    // reset entries it finds no camera for.
    for (device_cfg_t& r : records)
        r.valid = 0;
    ASSERT_TRUE(basic().scan(records));
    EXPECT_EQ(std::string(records[0].name), std::string(63, 'n'));
    EXPECT_STREQ(records[1].name, "short");
}

TEST_F(BasicBinding, ScanFailuresAnswerFalseWithTheirText)
{
    // Each row pairs an export with the log text expected when it fails. The last one shows that a
    // failed release makes the scan answer false although the cameras were already listed.
    const std::pair<const char*, const char*> table[] = {
        {"devs_cfg_init", "func_devs_init error:-5"}, {"uvc_camera_init", "func_init error:-5"},
        {"vdcmd_init", "func_vdcmd_reg error:-5"}, {"uvc_camera_list", "func_cam_list error:-5"},
        {"devs_cfg_release", "func_devs_release error:-5"}};
    load_scenario(quick_scenario("one256"));
    for (const auto& row : table) {
        // The injected failure must be used up by one scan; if it lasted, the first row's error
        // would hide those of the later rows.
        simcam_fail(row.first, -5, 1);
        std::memset(records, 0, sizeof records);
        EXPECT_FALSE(basic().scan(records)) << row.first;
        EXPECT_TRUE(messages.contains(row.second)) << row.first;
    }
}

TEST_F(BasicBinding, ProductTypeAndStreamsOfA256Camera)
{
    load_scenario(quick_scenario("one256"));
    scan_ok();
    device_cfg_t& r = records[0];
    // A value other than zero, so that it can be recognised at the end of the logged record below.
    r.stream_idx = -1;
    // Remembers how many calls the scan has made, so that mid(mark) later leaves just those of the
    // product query.
    const int mark = simcam_calls().size();
    ASSERT_TRUE(basic().product_type_and_stream_info_get(&r, streams));
    EXPECT_EQ(r.product_type, PRODUCT_TYPE_PICO2X_256);
    EXPECT_EQ(basic().chip_sub_id(), 0x22);
    // Identifiers are logged in hexadecimal without a prefix: 0x22 appears as 22, and the vendor
    // 0x0BDA as bda in the next line.
    EXPECT_TRUE(messages.contains("main_id:10, sub_id:22"));
    EXPECT_TRUE(messages.contains("Kt552UvcTransferBasic::product_type_and_stream_info_get device_cfg:5830,bda,"
                                  "SimCam 256x192,SimCam 256x192,0,0,-1"));
    // The doubled height is still reported as one plain image of 256 * 384 * 2 = 196608 bytes.
    // Splitting it into image and temperature is left to stream_info_filter().
    const int heights[] = {192, 384};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(streams[i].valid, 1);
        EXPECT_EQ(streams[i].device, &r);
        EXPECT_STREQ(streams[i].format, "YUYV");
        EXPECT_EQ(streams[i].width, 256);
        EXPECT_EQ(streams[i].height, heights[i]);
        EXPECT_EQ(streams[i].has_temp, 0);
        EXPECT_EQ(streams[i].image_frame_size, 256 * heights[i] * 2);
        EXPECT_EQ(streams[i].temp_frame_size, 0);
        EXPECT_EQ(streams[i].fps, 25);
        EXPECT_EQ(streams[i].last_value, 200);
    }
    for (int i = 2; i < STREAM_INFO_NUM; ++i)
        EXPECT_EQ(streams[i].valid, 0) << i;
    // Opened, identified, read and closed again.
    EXPECT_EQ(simcam_calls().mid(mark), (QStringList{"uvc_camera_init", "uvc_camera_open_same", "standard_cmd_read",
                                           "uvc_camera_info_get_same", "uvc_camera_close", "uvc_camera_release"}));
    EXPECT_EQ(camera_state(0)["open"].toString(), "none");
    EXPECT_EQ(simcam_state()["last_open_name"].toString(), "SimCam 256x192");
}

TEST_F(BasicBinding, ProductTypeOfEveryChip)
{
    // Same pairs as in the ChipSubIdentifiers test, but here the value travels through the
    // simulated camera and the binding's chip read.
    const std::pair<int, product_type_e> table[] = {
        {0x22, PRODUCT_TYPE_PICO2X_256}, {0x23, PRODUCT_TYPE_PICO2X_160}, {0x21, PRODUCT_TYPE_LYRA256},
        {0x20, PRODUCT_TYPE_Z7_MODULE}, {0x2A, PRODUCT_TYPE_Z7}, {0x31, PRODUCT_TYPE_LYRA384},
        {0x35, PRODUCT_TYPE_LYRA384_IMAGE}, {0x61, PRODUCT_TYPE_LYRA640}, {0x63, PRODUCT_TYPE_LYRA640_STD},
        {0x65, PRODUCT_TYPE_LYRA640_STD_IMAGE}, {0x72, PRODUCT_TYPE_VX20_640}, {0xC0, PRODUCT_TYPE_FZ3_1280},
        {0xC3, PRODUCT_TYPE_DRIVE1280}, {0x00, PRODUCT_TYPE_UNKNOWN}, {0x7F, PRODUCT_TYPE_UNKNOWN}};
    QJsonArray cameras;
    for (const auto& row : table)
        cameras.append(QJsonObject{{"sub_id", row.first}});
    load_scenario(cameras_scenario(cameras));
    scan_ok();
    for (size_t i = 0; i < sizeof table / sizeof table[0]; ++i) {
        std::memset(streams, 0, sizeof streams);
        // The cameras share one pair, so the same-id index alone selects which is opened. Without
        // it, each row would read the first camera's chip.
        ASSERT_TRUE(basic().product_type_and_stream_info_get(&records[i], streams)) << i;
        EXPECT_EQ(records[i].product_type, table[i].second) << i;
        EXPECT_EQ(basic().chip_sub_id(), table[i].first) << i;
        EXPECT_EQ(records[i].same_id_idx, int(i)) << "all cameras share one pair";
    }
}

TEST_F(BasicBinding, EveryFormatAndRateBecomesOneEntry)
{
    QJsonArray formats{QJsonObject{{"width", 256}, {"height", 192}, {"fps", QJsonArray{25, 50}}},
                       QJsonObject{{"width", 256}, {"height", 384}, {"fps", QJsonArray{25, 50}}}};
    load_scenario(cameras_scenario({QJsonObject{{"formats", formats}}}));
    scan_ok();
    ASSERT_TRUE(basic().product_type_and_stream_info_get(&records[0], streams));
    // Entries are ordered by format first and rate second, so two formats with two rates give four
    // entries.
    const int expected[][2] = {{192, 25}, {192, 50}, {384, 25}, {384, 50}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(streams[i].height, expected[i][0]) << i;
        EXPECT_EQ(streams[i].fps, expected[i][1]) << i;
    }
    EXPECT_EQ(streams[4].valid, 0);
}

TEST_F(BasicBinding, TooManyFormatsAndLongNamesStayInTheirFields)
{
    QJsonArray formats;
    // 32 formats with three rates each ask for 96 entries, more than the array holds, and each
    // format name is 30 characters long.
    for (int f = 0; f < 32; ++f)
        formats.append(QJsonObject{{"format", QString(30, QChar('F'))}, {"width", 256}, {"height", 192 + f},
                                   {"fps", QJsonArray{10, 20, 30}}});
    load_scenario(cameras_scenario({QJsonObject{{"formats", formats}}}));
    scan_ok();
    stream_info_t guarded[STREAM_INFO_NUM + 1] = {};
    // One entry past the array's official end serves as a guard; a write beyond STREAM_INFO_NUM
    // would change its width or its valid flag.
    guarded[STREAM_INFO_NUM].width = 12345;
    ASSERT_TRUE(basic().product_type_and_stream_info_get(&records[0], guarded));
    for (int i = 0; i < STREAM_INFO_NUM; ++i) {
        EXPECT_EQ(guarded[i].valid, 1) << i;
        EXPECT_EQ(std::string(guarded[i].format), std::string(15, 'F')) << i;
        // Three entries share a format. Entry 5, for example, is format 1 at its third rate:
        // height 192 + 5 / 3 = 193 and 10 * (5 % 3 + 1) = 30 frames.
        EXPECT_EQ(guarded[i].height, 192 + i / 3) << i;
        EXPECT_EQ(guarded[i].fps, 10 * (i % 3 + 1)) << i;
    }
    EXPECT_EQ(guarded[STREAM_INFO_NUM].valid, 0);
    EXPECT_EQ(guarded[STREAM_INFO_NUM].width, 12345);
}

TEST_F(BasicBinding, FailuresAfterTheOpenCloseTheCamera)
{
    load_scenario(quick_scenario("one256"));
    scan_ok();
    struct Case {
        const char* failing;
        const char* text;
    };
    // Both calls come after the camera has been opened, so the binding has to undo the open before
    // it answers false.
    const Case cases[] = {
        {"standard_cmd_read", "Kt552UvcTransferBasic::device_info_get() standard_cmd_read fail! Error code:-5"},
        {"uvc_camera_info_get_same", "func_uvc_camera_info_get error:-5"},
    };
    for (const Case& c : cases) {
        simcam_fail(c.failing, -5, 1);
        // Counted anew for each case, so the check demands exactly one more close, neither none
        // nor two.
        const int closes = call_count("uvc_camera_close");
        EXPECT_FALSE(basic().product_type_and_stream_info_get(&records[0], streams)) << c.failing;
        EXPECT_TRUE(messages.contains(c.text)) << c.failing;
        EXPECT_EQ(call_count("uvc_camera_close"), closes + 1) << c.failing;
        EXPECT_EQ(camera_state(0)["open"].toString(), "none") << c.failing;
    }
    EXPECT_TRUE(messages.contains("read chip id failed!"));
}

TEST_F(BasicBinding, RefusedOpenClosesNothing)
{
    load_scenario(quick_scenario("one256"));
    scan_ok();
    records[0].same_id_idx = 5;   // no sixth camera with this pair
    EXPECT_FALSE(basic().product_type_and_stream_info_get(&records[0], streams));
    EXPECT_TRUE(messages.contains("func_cam_open_same error:-19"));
    // A failed open leaves nothing to close, and the chip must not be read either.
    EXPECT_EQ(call_count("uvc_camera_close"), 0);
    EXPECT_EQ(call_count("standard_cmd_read"), 0);

    // Fails one step earlier, before an open is even tried.
    simcam_fail("uvc_camera_init", -5, 1);
    EXPECT_FALSE(basic().product_type_and_stream_info_get(&records[0], streams));
    EXPECT_TRUE(messages.contains("func_init error:-5"));
}

TEST_F(BasicBinding, ProductTypeGetReadsTypeOnly)
{
    load_scenario(quick_scenario("t8"));
    scan_ok();
    ASSERT_TRUE(basic().product_type_get(&records[0]));
    EXPECT_EQ(records[0].product_type, PRODUCT_TYPE_LYRA640);
    EXPECT_EQ(camera_state(0)["open"].toString(), "none");
    EXPECT_TRUE(messages.contains("Kt552UvcTransferBasic::product_type_get device_cfg:5830,bda,SimCam 640x512,0,0,0"));

    // The type query reads the camera info as well, although it hands out no streams, so a failure
    // there makes it answer false and close the camera.
    simcam_fail("uvc_camera_info_get_same", -7, 1);
    const int closes = call_count("uvc_camera_close");
    EXPECT_FALSE(basic().product_type_get(&records[0]));
    EXPECT_TRUE(messages.contains("func_uvc_camera_info_get error:-7"));
    EXPECT_EQ(call_count("uvc_camera_close"), closes + 1);

    // The scenario has no fourth camera with this pair. The log text carries the method's name,
    // unlike that of product_type_and_stream_info_get().
    records[0].same_id_idx = 3;
    EXPECT_FALSE(basic().product_type_get(&records[0]));
    EXPECT_TRUE(messages.contains("Kt552UvcTransferBasic::product_type_get func_cam_open_same error:-19"));
}

TEST_F(BasicBinding, ChipIdentifierOfTheOpenCamera)
{
    load_scenario(cameras_scenario({QJsonObject{{"sub_id", "0x61"}, {"main_id", "0x42"}}}));
    // Preset to 9 so that a failed read can be seen to leave the buffer alone.
    uint8_t out[2] = {9, 9};
    EXPECT_FALSE(basic().custom_id_get(nullptr));
    EXPECT_TRUE(messages.contains("Kt552UvcTransferBasic::custom_id_get() error parameter"));
    // No camera open in the library yet.
    EXPECT_FALSE(basic().custom_id_get(out));
    EXPECT_EQ(out[0], 9);
    // No chip yields this type, so finding it unchanged proves that nothing was written. With the
    // library loaded a failed read answers false and keeps the type; with the export missing it
    // would become unknown.
    product_type_e type = PRODUCT_TYPE_LYRA1280;
    EXPECT_FALSE(basic().device_info_get(&type));
    EXPECT_EQ(type, PRODUCT_TYPE_LYRA1280);
    EXPECT_EQ(basic().chip_sub_id(), 0);

    // Open the camera through the library itself, as another user of it would.
    QLibrary library("kt552_basic/libcamlink");
    auto init = reinterpret_cast<decltype(&uvc_camera_init)>(library.resolve("uvc_camera_init"));
    auto open = reinterpret_cast<decltype(&uvc_camera_open_same)>(library.resolve("uvc_camera_open_same"));
    ASSERT_TRUE(init && open);
    ASSERT_EQ(init(), 0);
    char name[] = "SimCam 640x512";
    ASSERT_EQ(open(dev_cfg_t{0x5830, 0x0BDA, name}, 0), 0);
    EXPECT_TRUE(basic().custom_id_get(out));
    // The main identifier comes first and the sub-identifier second; the second decides the
    // product type, 0x61 being Lyra640.
    EXPECT_EQ(out[0], 0x42);
    EXPECT_EQ(out[1], 0x61);
    EXPECT_EQ(basic().chip_sub_id(), 0x61);
    EXPECT_TRUE(basic().device_info_get(&type));
    EXPECT_EQ(type, PRODUCT_TYPE_LYRA640);
    uint8_t bad_cmd[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t answer[8] = {};
    // The library's own error code is passed through unchanged, unlike the -1 given when the
    // export is missing.
    EXPECT_EQ(basic().standard_cmd_read(bad_cmd, 8, answer), -22);
    EXPECT_TRUE(basic().close());
    EXPECT_EQ(camera_state(0)["open"].toString(), "none");
}

TEST(StreamFilter, KeepsTheProductsStreams)
{
    struct Entry {
        int width, height;
    };
    // Expected state of the entry at the same position; height and has_temp are compared just for
    // entries that stay valid.
    struct Kept {
        bool valid;
        int height;
        bool has_temp;
    };
    struct Case {
        product_type_e type;
        std::vector<Entry> entries;
        std::vector<Kept> kept;
        int stream_idx;   // -7: not written
    };
    // A stream of double height is an image with temperature below the same width: 256x384 becomes
    // 256x192 with has_temp set. Entries of other sizes become invalid in place. The index depends
    // on the product, not on the entries: Lyra256 gives 1 even with a single entry. Products
    // without a rule lose all entries, and their index is not written.
    const Case cases[] = {
        {PRODUCT_TYPE_PICO2X_256, {{256, 192}, {256, 384}, {384, 288}}, {{true, 192, false}, {true, 192, true}, {false, 0, false}}, 1},
        {PRODUCT_TYPE_LYRA256, {{256, 384}}, {{true, 192, true}}, 1},
        {PRODUCT_TYPE_LYRA384, {{384, 288}, {384, 576}}, {{true, 288, false}, {true, 288, true}}, 1},
        {PRODUCT_TYPE_LYRA384_IMAGE, {{384, 288}, {384, 576}}, {{true, 288, false}, {false, 0, false}}, 0},
        {PRODUCT_TYPE_LYRA640, {{640, 512}, {640, 1024}}, {{true, 512, false}, {true, 512, true}}, 0},
        {PRODUCT_TYPE_VX20_640, {{640, 1024}}, {{true, 512, true}}, 0},
        {PRODUCT_TYPE_LYRA640_STD_IMAGE, {{640, 512}, {640, 1024}}, {{true, 512, false}, {false, 0, false}}, 0},
        {PRODUCT_TYPE_FZ3_1280, {{1280, 1024}, {1280, 2048}}, {{true, 1024, false}, {false, 0, false}}, 0},
        {PRODUCT_TYPE_LYRA1280, {{1280, 1024}}, {{false, 0, false}}, -7},
        {PRODUCT_TYPE_PICO2X_160, {{160, 120}, {160, 240}}, {{false, 0, false}, {false, 0, false}}, -7},
        {PRODUCT_TYPE_UNKNOWN, {{256, 192}}, {{false, 0, false}}, -7},
        {product_type_e(99), {{256, 192}}, {{false, 0, false}}, -7},
    };
    // No fixture is needed, since the filter makes no library calls.
    Kt552UvcTransferBasic basic;
    for (const Case& c : cases) {
        device_cfg_t device = {};
        device.stream_idx = -7;
        stream_info_t streams[STREAM_INFO_NUM] = {};
        for (size_t i = 0; i < c.entries.size(); ++i) {
            // The filter is given no device, just the type and the streams, so it reaches
            // stream_idx through this pointer.
            streams[i] = stream_info_t{1, &device, "YUYV", c.entries[i].width, c.entries[i].height, 0,
                                       c.entries[i].width * c.entries[i].height * 2, 0, 25, 200};
        }
        // Its size would fit a Pico2X 256, so it stays invalid only if the filter honours the
        // valid flag.
        streams[c.entries.size()].width = 256;   // an invalid entry stays as it is
        streams[c.entries.size()].height = 192;
        EXPECT_TRUE(basic.stream_info_filter(c.type, streams));
        for (size_t i = 0; i < c.kept.size(); ++i) {
            const stream_info_t& s = streams[i];
            EXPECT_EQ(bool(s.valid), c.kept[i].valid) << c.type << " " << i;
            if (!c.kept[i].valid)
                continue;
            EXPECT_EQ(s.height, c.kept[i].height) << c.type << " " << i;
            EXPECT_EQ(bool(s.has_temp), c.kept[i].has_temp) << c.type << " " << i;
            EXPECT_EQ(s.image_frame_size, s.width * s.height * 2) << c.type << " " << i;
            // For 640x1024 the height is halved to 512, which leaves 640 * 512 * 2 = 655360 bytes
            // for the image and as many for the temperature.
            EXPECT_EQ(s.temp_frame_size, c.kept[i].has_temp ? s.width * s.height * 2 : 0) << c.type << " " << i;
        }
        EXPECT_EQ(streams[c.entries.size()].valid, 0);
        EXPECT_EQ(streams[c.entries.size()].height, 192);
        EXPECT_EQ(device.stream_idx, c.stream_idx) << c.type;
    }
}

// Spells out the numbers for one product: the 196608 bytes of the 256x384 stream are divided into
// 98304 for the image and 98304 for the temperature, so the total per frame stays the same. The
// plain 256x192 stream passes through unchanged.
TEST(StreamFilter, SizesOfA256StreamWithTemperature)
{
    device_cfg_t device = {};
    stream_info_t streams[STREAM_INFO_NUM] = {};
    streams[0] = stream_info_t{1, &device, "YUYV", 256, 192, 0, 98304, 0, 25, 200};
    streams[1] = stream_info_t{1, &device, "YUYV", 256, 384, 0, 196608, 0, 25, 200};
    Kt552UvcTransferBasic basic;
    basic.stream_info_filter(PRODUCT_TYPE_PICO2X_256, streams);
    EXPECT_EQ(streams[0].image_frame_size, 98304);
    EXPECT_EQ(streams[0].temp_frame_size, 0);
    EXPECT_EQ(streams[1].height, 192);
    EXPECT_EQ(streams[1].image_frame_size, 98304);
    EXPECT_EQ(streams[1].temp_frame_size, 98304);
    EXPECT_EQ(device.stream_idx, 1);
}
