// The scenario switch of the simulated camera: SIMCAM_SCENARIO with a
// built-in name, a JSON text or a JSON file, re-read at each camera init.
#include "camera_test_support.h"
#include "kt552uvctransferbasic.h"

#include "simcam.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstring>

namespace {

// Counts cameras through a real scan, because the environment is looked at only when the library
// initialises a camera.
class Scenarios : public SimcamTest
{
protected:
    void SetUp() override
    {
        SimcamTest::SetUp();
        binding = std::make_unique<Kt552UvcTransferBasic>();
    }
    void TearDown() override
    {
        // The variable belongs to the whole process and would otherwise carry over into the next
        // test.
        qunsetenv("SIMCAM_SCENARIO");
        SimcamTest::TearDown();
    }
    // Returns -1 for a failed scan, which keeps it apart from a scan that succeeds and finds no
    // camera. Otherwise it adds up the valid flags, 1 for each camera.
    int scanned()
    {
        device_cfg_t records[DEVICE_CFG_NUM] = {};
        if (!binding->scan(records))
            return -1;
        int n = 0;
        for (const device_cfg_t& r : records)
            n += r.valid;
        return n;
    }
    std::unique_ptr<Kt552UvcTransferBasic> binding;
};

} // namespace

TEST_F(Scenarios, DefaultIsOneCamera)
{
    qunsetenv("SIMCAM_SCENARIO");
    simcam_reset();
    EXPECT_EQ(scanned(), 1);
}

TEST_F(Scenarios, EnvironmentIsReadAgainAtEachInit)
{
    qputenv("SIMCAM_SCENARIO", "two256");
    simcam_reset();
    EXPECT_EQ(scanned(), 2);
    // No reset this time: the new value has to take effect through the init inside the scan.
    qputenv("SIMCAM_SCENARIO", "none");
    EXPECT_EQ(scanned(), 0);
    // A JSON text can build on a built-in scenario: the five cameras of the base remain and only
    // the pace changes.
    qputenv("SIMCAM_SCENARIO", R"({"base": "mixed", "pace_ms": 0})");
    EXPECT_EQ(scanned(), 5);
    const QString path = workdir->file("scenario.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each entry counts as a camera, even the empty one, which leaves every property at its
    // default.
    file.write(R"({"cameras": [{}, {"pid": "0x5831"}, {"sub_id": 49}]})");
    // Closing writes buffered text to disk; the simulator opens the file by its path during the
    // next scan.
    file.close();
    qputenv("SIMCAM_SCENARIO", path.toUtf8());
    EXPECT_EQ(scanned(), 3);
}

TEST_F(Scenarios, RejectedEnvironmentMeansNoCamera)
{
    // An unknown name, broken JSON, an unknown key, a negative id and an unknown base. Each gives
    // a successful scan with 0 cameras, not a failed one.
    for (const char* bad : {"no-such-scenario", "{not json", R"({"cameras": [{"colour": 1}]})",
                            R"({"cameras": [{"pid": -4}]})", R"({"base": "nothing"})"}) {
        qputenv("SIMCAM_SCENARIO", bad);
        simcam_reset();
        // The capture spans the scan because that is when the variable is read and the rejection
        // is printed.
        testing::internal::CaptureStderr();
        EXPECT_EQ(scanned(), 0) << bad;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("SIMCAM_SCENARIO rejected"), std::string::npos) << bad;
    }
}

// A scenario loaded by a call takes precedence over the environment until a reset: 0 cameras
// before it, the 2 of the variable after it.
TEST_F(Scenarios, LoadedScenarioHoldsUntilReset)
{
    qputenv("SIMCAM_SCENARIO", "two256");
    load_scenario(quick_scenario("none"));
    EXPECT_EQ(scanned(), 0);
    // A refused text returns -22 and changes nothing, so the next scan still finds no camera.
    EXPECT_EQ(simcam_load("{broken"), -22);   // the old one stays
    EXPECT_EQ(scanned(), 0);
    simcam_reset();
    EXPECT_EQ(scanned(), 2);
}

TEST_F(Scenarios, EveryBuiltInLoads)
{
    // Each name is paired with the number of cameras a scan must find. Scenarios whose trouble
    // comes later, such as the stalling one, still list theirs.
    const std::pair<const char*, int> builtins[] = {
        {"none", 0}, {"one256", 1}, {"two256", 2}, {"aba", 3}, {"mixed", 5}, {"refused", 1}, {"unknown", 1},
        {"t6", 1}, {"t7", 1}, {"t8", 1}, {"t10", 1}, {"t13", 1}, {"stall", 1}, {"unplug", 1}, {"failcmd", 1},
        {"slowcmd", 1}, {"fwfail", 1}};
    for (const auto& b : builtins) {
        ASSERT_EQ(simcam_load(b.first), 0) << b.first;
        EXPECT_EQ(scanned(), b.second) << b.first;
    }
}

TEST_F(Scenarios, FormatsFollowTheChip)
{
    struct Case {
        const char* scenario;
        int width, height;
        bool with_temp;
    };
    const Case cases[] = {{"one256", 256, 192, true}, {"t6", 384, 288, true}, {"t7", 384, 288, false},
                          {"t8", 640, 512, true}, {"t10", 640, 512, false}, {"t13", 1280, 1024, false}};
    for (const Case& c : cases) {
        load_scenario(quick_scenario(c.scenario));
        device_cfg_t records[DEVICE_CFG_NUM] = {};
        ASSERT_TRUE(binding->scan(records));
        stream_info_t streams[STREAM_INFO_NUM] = {};
        // Also stores the product type in the record, which the filter below needs, so the two
        // calls cannot change places.
        ASSERT_TRUE(binding->product_type_and_stream_info_get(&records[0], streams));
        EXPECT_EQ(streams[0].width, c.width) << c.scenario;
        EXPECT_EQ(streams[0].height, c.height) << c.scenario;
        EXPECT_EQ(bool(streams[1].valid), c.with_temp) << c.scenario;
        if (c.with_temp) {
            // The second stream carries image and temperature rows together, for example 384 rows
            // for a 192-row sensor.
            EXPECT_EQ(streams[1].height, 2 * c.height) << c.scenario;
        }
        // The filter keeps at least the image stream of every listed product.
        ASSERT_TRUE(binding->stream_info_filter(records[0].product_type, streams));
        EXPECT_EQ(streams[0].valid, 1) << c.scenario;
    }
}

TEST(SimcamFirmwareImage, HeaderAroundThePayload)
{
    const uint8_t payload[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    uint8_t image[25] = {};
    // With no buffer the call only returns the size needed: 16 header bytes and 9 of payload make
    // 25.
    EXPECT_EQ(simcam_fw_image(payload, 9, 3, 4, nullptr, 0), 25);
    ASSERT_EQ(simcam_fw_image(payload, 9, 3, 4, image, sizeof image), 25);
    EXPECT_EQ(std::memcmp(image, "ZQFW", 4), 0);
    EXPECT_EQ(image[4], 3);
    EXPECT_EQ(image[5], 4);
    // Low byte of the payload length, which does not count the header.
    EXPECT_EQ(image[8], 9);
    // The checksum is stored low byte first, so the bytes are put together by hand and the check
    // does not depend on the byte order of the machine.
    const uint32_t crc = uint32_t(image[12]) | uint32_t(image[13]) << 8 | uint32_t(image[14]) << 16 |
                         uint32_t(image[15]) << 24;
    EXPECT_EQ(crc, 0xCBF43926u);   // the CRC-32 check value of "123456789"
    EXPECT_EQ(std::memcmp(image + 16, payload, 9), 0);
}
