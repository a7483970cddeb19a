// The module camera binding against the simulated camera: library handles,
// scan, open, streams, frames, register transfers and vendor commands.
#include "camera_module_fixture.h"

#include "simcam.h"

#include <QElapsedTimer>

#include <cstring>

namespace {

// Temperatures of the simulated scene in 1/16 K.
const uint16_t kBackground = 4770;   // 25 C
// Each value is (Celsius + 273.15) * 16 cut to a whole number: 80 C is 353.15 K, times 16 is
// 5650.4, stored as 5650.
const uint16_t kDisc = 5650;         // 80 C
const uint16_t kRectangle = 4370;    // 0 C
const uint16_t kHighGainTop = 6770;  // 150 C: the 300 C spot clipped by high gain
const uint16_t kColdPixel = 4050;    // -20 C
const uint16_t kRampLeft = 4690;     // 20 C
const uint16_t kRampRight = 5010;    // 40 C

// Returns a snapshot of the transfer log. The log grows through a test, so a test must call this
// again to see later transfers, and it finds them at higher indices.
QJsonArray i2c_log() { return simcam_state()["i2c"].toArray(); }

} // namespace

// Each binding object owns one camera library handle: made with the object, given back when the
// object goes.
TEST_F(ModuleBinding, LibrariesLoadAndOneHandleLivesWithTheBinding)
{
    load_scenario(quick_scenario("one256"));
    module();
    EXPECT_TRUE(messages.contains("Kt552UvcTransferAsic_384_640 libcamlnik load success"));
    EXPECT_TRUE(messages.contains("Kt552UvcTransferAsic_384_640 libcamlink version:simcam-camlink 1.0"));
    EXPECT_TRUE(messages.contains("Kt552UvcTransferAsic_384_640 libdevctl load success"));
    EXPECT_TRUE(messages.contains("Kt552UvcTransferAsic_384_640 libdevctl version:simcam-devctl 1.0"));
    // The count goes 1, 2, 1: the second binding gets a handle of its own instead of sharing the
    // first, and leaving the inner scope gives back only that one.
    EXPECT_EQ(simcam_state()["handles"].toInt(), 1);
    {
        Kt552UvcTransferAsic_384_640 second;
        EXPECT_EQ(simcam_state()["handles"].toInt(), 2);
    }
    EXPECT_EQ(simcam_state()["handles"].toInt(), 1);
}

// The binding counts its log levels in the opposite direction from both libraries: level n arrives
// as 2 - n, so 0 becomes 2, 1 stays 1 and 2 becomes 0.
TEST_F(ModuleBinding, LogLevelsRunTheOtherWayRound)
{
    load_scenario(quick_scenario("one256"));
    for (int level : {0, 1, 2}) {
        EXPECT_TRUE(module().log_level_set(level));
        EXPECT_EQ(simcam_state()["camlink_log_level"].toInt(), 2 - level);
        EXPECT_EQ(simcam_state()["devctl_log_level"].toInt(), 2 - level);
    }
    // Levels outside 0 to 2 must not reach the libraries. The last accepted level was 2, which set
    // the library to 0, so 0 has to remain after both refusals.
    for (int level : {3, -1}) {
        // Without this, the text logged for level 3 would also satisfy the check for level -1.
        messages.clear();
        EXPECT_FALSE(module().log_level_set(level));
        EXPECT_TRUE(messages.contains("error level input"));
        EXPECT_EQ(simcam_state()["camlink_log_level"].toInt(), 0);
    }
}

TEST_F(ModuleBinding, ScanFillsRecordsAtTheListPositions)
{
    load_scenario(quick_scenario("aba"));
    ASSERT_TRUE(scan());
    const uint32_t pids[] = {0x5830, 0x5840, 0x5830};
    // Expected same_id_idx: the number of earlier cameras in the list with the same ids. The third
    // camera repeats 0x5830 of the first and gets 1; the 0x5840 between them starts at 0.
    const int same[] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].valid, 1);
        EXPECT_EQ(records[i].pid, pids[i]);
        EXPECT_EQ(records[i].vid, 0x0BDAu);
        EXPECT_EQ(records[i].same_id_idx, same[i]);
    }
    EXPECT_STREQ(records[1].name, "SimCam 384x288");
    // Three cameras are listed, so the record after them has to stay marked as unused.
    EXPECT_EQ(records[3].valid, 0);
}

// Both scans write into the same records, so the second one has to end the text properly in a
// field that the first one filled.
TEST_F(ModuleBinding, ShorterNameReplacesAnEarlierOne)
{
    load_scenario(quick_scenario("none", {{"cameras", QJsonArray{QJsonObject{{"name", QString(80, 'L')}}}}}));
    ASSERT_TRUE(scan());
    // Of the 80 characters 63 are kept, followed by the terminating zero.
    EXPECT_EQ(std::string(records[0].name), std::string(63, 'L'));
    load_scenario(quick_scenario("none", {{"cameras", QJsonArray{QJsonObject{{"name", "cam"}}}}}));
    ASSERT_TRUE(scan());
    // Passes only if the new name is terminated right after its third character; otherwise the
    // rest of the long name would show behind it.
    EXPECT_STREQ(records[0].name, "cam");
}

TEST_F(ModuleBinding, ScanFailures)
{
    load_scenario(quick_scenario("one256"));
    // The last argument limits the failure to one call. The next scan therefore gets past the init
    // and reaches the failure armed for the list call.
    simcam_fail("camlink_camera_init", -5, 1);
    EXPECT_FALSE(scan());
    EXPECT_TRUE(messages.contains("func_init error:-5"));
    simcam_fail("camlink_camera_list", -6, 1);
    EXPECT_FALSE(scan());
    EXPECT_TRUE(messages.contains("func_cam_list error:-6"));
    // Neither failed scan may leave a record that looks usable.
    EXPECT_EQ(records[0].valid, 0);
}

// Opening the second of two cameras with equal ids shows both the order of the library calls and
// that the right camera is picked.
TEST_F(ModuleBinding, OpenMakesTheCommandHandle)
{
    load_scenario(quick_scenario("two256"));
    ASSERT_TRUE(scan());
    records[1].stream_idx = 1;
    // Only calls after this mark are compared, which keeps those of the scan out of the list.
    const int mark = simcam_calls().size();
    ASSERT_TRUE(module().open(&records[1]));
    // The order matters: the command handle is created only after the camera is open, and the
    // camera information is read last.
    EXPECT_EQ(simcam_calls().mid(mark), (QStringList{"camlink_camera_init", "camlink_camera_open_same",
                                                     "devctl_create_handle", "camlink_camera_info_get"}));
    EXPECT_TRUE(messages.contains("Kt552UvcTransferAsic_384_640::open device_cfg:5830,bda,SimCam 256x192,1,0,1"));
    EXPECT_TRUE(messages.contains("Kt552UvcTransferAsic_384_640::open  func_cam_open_same rst:0"));
    // The first camera must stay untouched although it has the same ids as the one opened.
    EXPECT_EQ(camera_state(0)["open"].toString(), "none");
    EXPECT_EQ(camera_state(1)["open"].toString(), "module");
    EXPECT_EQ(simcam_state()["command_handles"].toInt(), 1);
    EXPECT_TRUE(module().shutter_update());   // the command handle reaches this camera
    EXPECT_TRUE(module().close());
    EXPECT_EQ(camera_state(1)["open"].toString(), "none");
    // The command handle belongs to the open camera, so a command after the close is refused with
    // -19 and does not reach the device.
    EXPECT_FALSE(module().shutter_update());   // stale once the camera is closed
    EXPECT_TRUE(messages.contains("basic_shutter_update failed:-19"));
}

// Makes each library call of an open fail in turn and checks how much is undone. All rounds use
// the same record, so a camera left open by one round would disturb the next.
TEST_F(ModuleBinding, EveryOpenFailureLeavesTheCameraClosed)
{
    struct Case {
        const char* failing;
        const char* text;
        // True when the failing step comes after the camera was opened. Then exactly one close and
        // one release are expected; an earlier failure has nothing to undo and must call neither.
        bool closes;
    };
    const Case cases[] = {
        {"camlink_camera_init", "func_init error:-5", false},
        {"camlink_camera_open_same", "Kt552UvcTransferAsic_384_640::open  func_cam_open_same error:-5", false},
        {"devctl_create_handle", "func_handle_create error", true},
        {"camlink_camera_info_get", "func_camlink_camera_info_get error:-5", true},
    };
    load_scenario(quick_scenario("one256"));
    ASSERT_TRUE(scan());
    for (const Case& c : cases) {
        simcam_fail(c.failing, -5, 1);
        // Call counts add up over the rounds, so each round compares with the counts taken just
        // before its own open.
        const int closes = call_count("camlink_camera_close");
        const int releases = call_count("camlink_camera_release");
        EXPECT_FALSE(module().open(&records[0])) << c.failing;
        EXPECT_TRUE(messages.contains(c.text)) << c.failing;
        EXPECT_EQ(call_count("camlink_camera_close"), closes + (c.closes ? 1 : 0)) << c.failing;
        EXPECT_EQ(call_count("camlink_camera_release"), releases + (c.closes ? 1 : 0)) << c.failing;
        EXPECT_EQ(camera_state(0)["open"].toString(), "none") << c.failing;
    }
    records[0].same_id_idx = 1;   // out of range
    // No failure is armed here. The scenario has a single camera, so index 1 finds none and the
    // library itself answers -19, not the -5 of the cases above.
    EXPECT_FALSE(module().open(&records[0]));
    EXPECT_TRUE(messages.contains("Kt552UvcTransferAsic_384_640::open  func_cam_open_same error:-19"));
}

// With temperature, the camera is asked for one picture of double height: the image rows and the
// temperature rows travel in the same frame.
TEST_F(ModuleBinding, StreamRequestSizes)
{
    struct Case {
        bool with_temp;
        int height_sent;
        int frame_size;
    };
    load_scenario(quick_scenario("one256"));
    // At 2 bytes a pixel, 256 * 384 * 2 = 196608 bytes with temperature and 256 * 192 * 2 = 98304
    // without.
    for (const Case c : {Case{true, 384, 196608}, Case{false, 192, 98304}}) {
        ASSERT_TRUE(open_streaming(256, 192, c.with_temp));
        const QJsonObject r = simcam_state()["stream"].toObject();
        EXPECT_EQ(r["pid"].toInt(), 0x5830);
        EXPECT_EQ(r["vid"].toInt(), 0x0BDA);
        EXPECT_EQ(r["name"].toString(), "SimCam 256x192");
        EXPECT_EQ(r["format"].toString(), "YUYV");
        EXPECT_EQ(r["width"].toInt(), 256);
        EXPECT_EQ(r["height"].toInt(), c.height_sent);
        EXPECT_EQ(r["frame_size"].toInt(), c.frame_size);
        EXPECT_EQ(r["fps"].toInt(), 25);
        EXPECT_EQ(r["last_value"].toInt(), 200);
        EXPECT_EQ(r["reserved"].toInt(), 0);
        EXPECT_TRUE(r["ctx_ok"].toBool());
        EXPECT_TRUE(camera_state(0)["streaming"].toBool());
        EXPECT_TRUE(messages.contains(QString("Kt552UvcTransferAsic_384_640::stream_start:YUYV,256,%1,25,%2,200")
                                          .arg(c.height_sent)
                                          .arg(c.frame_size)));
        // Stream first, then camera, so that the next round can open the same camera again.
        EXPECT_TRUE(module().stream_close(KEEP_CAM_SIDE_PREVIEW));
        module().close();
    }
}

// Walks through requests that must be refused, then shows that the refusals leave the camera ready
// to stream.
TEST_F(ModuleBinding, RefusedStreamRequests)
{
    load_scenario(quick_scenario("one256"));
    ASSERT_TRUE(open());
    stream_start_param_t p = request(320, 240, false);   // not offered
    EXPECT_FALSE(module().stream_start(&p));
    p = request(256, 192, true, 30);   // rate not offered
    EXPECT_FALSE(module().stream_start(&p));
    p = request(256, 192, true);
    // A 256x192 frame with temperature takes 196608 bytes in all, which a temperature part of 1000
    // bytes cannot make up.
    p.temp_frame_size = 1000;   // size does not match the rows
    EXPECT_FALSE(module().stream_start(&p));
    EXPECT_FALSE(module().stream_start(nullptr));
    // Built anew because p still carries the spoiled size. The start succeeds after four refusals,
    // so none of them left a stream half started.
    p = request(256, 192, true);
    EXPECT_TRUE(module().stream_start(&p));
    EXPECT_FALSE(module().stream_start(&p));   // already streaming
}

// Probes points on both sides of the edges in the simulated scene. A swapped row and column, a
// shifted part or a wrong byte order would put other values there.
TEST_F(ModuleBinding, FramesCarryTheSceneAndASequenceNumber)
{
    load_scenario(quick_scenario("one256"));
    ASSERT_TRUE(open_streaming());
    // The numbering starts at 0 with the first frame of the stream and rises by one for each frame
    // read.
    for (uint32_t n = 0; n < 3; ++n) {
        ASSERT_TRUE(read_frame(image, temp));
        EXPECT_EQ(sequence(), n);
    }
    EXPECT_EQ(temp_at(0, 0), kBackground);
    EXPECT_EQ(temp_at(255, 0), kBackground);
    // The disc is centred at column 64, row 96 with radius 20: row 116 is still inside, row 117
    // already background.
    EXPECT_EQ(temp_at(64, 96), kDisc);
    EXPECT_EQ(temp_at(64, 96 + 20), kDisc);
    EXPECT_EQ(temp_at(64, 96 + 21), kBackground);
    // The next three checks touch the rectangle at (160, 48) and (223, 95), then step one column
    // past its right edge to 224.
    EXPECT_EQ(temp_at(160, 48), kRectangle);
    EXPECT_EQ(temp_at(223, 95), kRectangle);
    EXPECT_EQ(temp_at(224, 95), kBackground);
    // The spot covers at least these 2 by 2 pixels. Unclipped, 300 C would read 573.15 * 16, about
    // 9170.
    EXPECT_EQ(temp_at(200, 150), kHighGainTop);
    EXPECT_EQ(temp_at(201, 151), kHighGainTop);
    EXPECT_EQ(temp_at(10, 10), kColdPixel);
    // Left end of the ramp in the last row, then its right end in row 176, so the ramp runs from
    // left to right and not downwards.
    EXPECT_EQ(temp_at(0, 191), kRampLeft);
    EXPECT_EQ(temp_at(255, 176), kRampRight);
    // Y is a linear grey over -20..150 C; chroma 0x80 after the sequence bytes.
    EXPECT_EQ(image[2 * 10 * 256 + 2 * 10], 0);
    // A pixel takes two bytes with the grey first, so the pixel at column x and row y has its grey
    // at 2 * (y * 256 + x).
    EXPECT_EQ(image[2 * (150 * 256 + 200)], 255);
    // The background gives (4770 - 4050) * 255 / (6770 - 4050) = 183600 / 2720 = 67.5, cut to 67.
    EXPECT_EQ(image[0], (kBackground - kColdPixel) * 255 / (kHighGainTop - kColdPixel));
    // Chroma lies at the odd offsets: 9 belongs to pixel 4, and the last byte of the image, 98303,
    // is chroma too.
    EXPECT_EQ(image[9], 0x80);
    EXPECT_EQ(image[2 * 256 * 192 - 1], 0x80);
}

TEST_F(ModuleBinding, StreamWithoutTemperatureAndLargerSensors)
{
    load_scenario(quick_scenario("one256"));
    ASSERT_TRUE(open_streaming(256, 192, false));
    ASSERT_TRUE(read_frame(image, temp));
    EXPECT_EQ(image.size(), 98304u);
    // A stream without temperature must leave no values behind that could be taken for a
    // measurement.
    EXPECT_TRUE(temp.empty());
    module().stream_close(KEEP_CAM_SIDE_PREVIEW);
    module().close();

    load_scenario(quick_scenario("t8"));
    ASSERT_TRUE(open_streaming(640, 512, true));
    ASSERT_TRUE(read_frame(image, temp));
    // One 16-bit value for each pixel, 327680 in all; the length of the vector counts values, not
    // bytes.
    EXPECT_EQ(temp.size(), 640u * 512u);
    EXPECT_EQ(temp_at(0, 0), kBackground);
    // The scene is scaled to the sensor: the disc centre (64, 96) of the 256x192 picture moves to
    // (160, 256) at 640x512.
    EXPECT_EQ(temp_at(64 * 640 / 256, 96 * 512 / 192), kDisc);
    EXPECT_EQ(temp_at(639, 511), kRampRight);
}

// The error code tells the two states apart: -19 with no camera open, -32 with an open camera that
// is not streaming.
TEST_F(ModuleBinding, ReadsWithoutARunningStreamFailAtOnce)
{
    load_scenario(quick_scenario("one256"));
    // Room for a full frame with temperature, 256 * 384 * 2 bytes, since one read below succeeds
    // and fills it.
    std::vector<uint8_t> raw(196608);
    EXPECT_FALSE(module().frame_get(raw.data()));   // no camera open
    EXPECT_TRUE(messages.contains("camlink_frame_get failed! error code = -19"));
    ASSERT_TRUE(open());
    EXPECT_FALSE(module().frame_get(raw.data()));
    EXPECT_TRUE(messages.contains("camlink_frame_get failed! error code = -32"));
    const stream_start_param_t p = request(256, 192, true);
    ASSERT_TRUE(module().stream_start(&p));
    // A successful read in between shows that the later failure comes from the closed stream and
    // not from the buffer.
    EXPECT_TRUE(module().frame_get(raw.data()));
    ASSERT_TRUE(module().stream_close(KEEP_CAM_SIDE_PREVIEW));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(module().frame_get(raw.data()));
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST_F(ModuleBinding, StalledCameraAnswersAfterTheFrameTimeout)
{
    // Three frames arrive, then the camera stays silent; a read then gives up after 150 ms.
    load_scenario(quick_scenario("stall", {{"stop_after", 3}, {"frame_timeout_ms", 150}}));
    ASSERT_TRUE(open_streaming());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(read_frame(image, temp));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(read_frame(image, temp));
    // The floor lies 10 ms under the timeout and shows that the read really waited; the ceiling
    // shows that the wait ended.
    EXPECT_GE(timer.elapsed(), 140);
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_TRUE(messages.contains("camlink_frame_get failed! error code = -110"));
}

TEST_F(ModuleBinding, FailingCameraAnswersAtOnce)
{
    // The setting counts good frames: with 2, the third read is the first to fail. It reports -5,
    // where a silent camera would give -110.
    load_scenario(quick_scenario("one256", {{"fail_after", 2}}));
    ASSERT_TRUE(open_streaming());
    ASSERT_TRUE(read_frame(image, temp));
    ASSERT_TRUE(read_frame(image, temp));
    EXPECT_FALSE(read_frame(image, temp));
    EXPECT_TRUE(messages.contains("camlink_frame_get failed! error code = -5"));
}

// Covers both ways of closing a stream: one leaves the camera's own preview running, the other
// also switches it off through a register write.
TEST_F(ModuleBinding, StreamCloseKeepsTheCameraSidePreview)
{
    load_scenario(quick_scenario("one256"));
    ASSERT_TRUE(open_streaming());
    EXPECT_TRUE(module().stream_close(KEEP_CAM_SIDE_PREVIEW));
    // Keeping the preview means sending the camera nothing at all, so the log must still be empty.
    EXPECT_TRUE(i2c_log().isEmpty());
    EXPECT_TRUE(camera_state(0)["cam_side_preview"].toBool());

    const stream_start_param_t p = request(256, 192, true);
    // The stream restarts without a new open, so closing a stream leaves the camera open.
    ASSERT_TRUE(module().stream_start(&p));
    EXPECT_TRUE(module().stream_close(CLOSE_CAM_SIDE_PREVIEW));
    const QJsonArray log = i2c_log();
    // The first close logged nothing, so the single entry belongs to the second one.
    ASSERT_EQ(log.size(), 1);
    const QJsonObject w = log[0].toObject();
    EXPECT_TRUE(w["write"].toBool());
    EXPECT_EQ(w["dev"].toInt(), 0x78);
    EXPECT_EQ(w["reg"].toInt(), 0x1D00);
    EXPECT_EQ(w["timeout"].toInt(), 2000);
    EXPECT_EQ(w["data"].toString(), "0f 02 00 00 00 00 00 00");
    EXPECT_FALSE(camera_state(0)["cam_side_preview"].toBool());

    simcam_fail("camlink_camera_stream_close", -5, 1);
    EXPECT_FALSE(module().stream_close(KEEP_CAM_SIDE_PREVIEW));
    EXPECT_TRUE(messages.contains("camlink_camera_stream_close(KEEP_CAM_SIDE_PREVIEW) failed! Error code = -5"));
}

// A vendor read takes three transfers: the command bytes to 0x9D00, the rest of the packet with
// the answer length to 0x1D08, then the answer from 0x1D10.
TEST_F(ModuleBinding, VendorRead8611Packet)
{
    load_scenario(quick_scenario("one256"));
    ASSERT_TRUE(open());
    simcam_vendor_set(0x1234, 0xBEEF);
    vdcmd_read1_t read = {0x1234, 0};
    EXPECT_TRUE(module().vdcmd_read_8611(&read));
    EXPECT_EQ(read.value, 0xBEEF);
    const QJsonArray log = i2c_log();
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].toObject()["reg"].toInt(), 0x9D00);
    // Two code bytes, two zero bytes, then the address 0x00001234 with its halves exchanged, hence
    // 12 34 before 00 00.
    EXPECT_EQ(log[0].toObject()["data"].toString(), "11 86 00 00 12 34 00 00");
    EXPECT_EQ(log[1].toObject()["reg"].toInt(), 0x1D08);
    // The last four bytes are the answer length, high byte first: 2, for one 16-bit value.
    EXPECT_EQ(log[1].toObject()["data"].toString(), "00 00 00 00 00 00 00 02");
    EXPECT_FALSE(log[2].toObject()["write"].toBool());
    EXPECT_EQ(log[2].toObject()["reg"].toInt(), 0x1D10);
    EXPECT_EQ(log[2].toObject()["length"].toInt(), 2);
    for (const QJsonValue& x : log) {
        EXPECT_EQ(x.toObject()["dev"].toInt(), 0x78);
        EXPECT_EQ(x.toObject()["timeout"].toInt(), 2000);
    }
}

// Both commands take the same two addresses, but 8911 answers from the first and 8c11 from the
// second.
TEST_F(ModuleBinding, VendorReadsOfSevenValues)
{
    load_scenario(quick_scenario("one256"));
    ASSERT_TRUE(open());
    for (uint16_t i = 0; i < 7; ++i) {
        // The two runs hold different values, 0x0100 to 0x0106 and 0x0A00 to 0x0A06, so an answer
        // shows which address it came from.
        simcam_vendor_set(0x12345678u + i, uint16_t(0x0100 + i));
        simcam_vendor_set(0x0000ABCDu + i, uint16_t(0x0A00 + i));
    }
    vdcmd_read7_t read = {0x12345678u, 0x0000ABCDu, {}};
    EXPECT_TRUE(module().vdcmd_read_8911(&read));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(read.values[i], 0x0100 + i);
    QJsonArray log = i2c_log();
    // Each address with its halves exchanged, each half high byte first.
    EXPECT_EQ(log[0].toObject()["data"].toString(), "11 89 00 00 56 78 12 34");
    // The second address leads this packet, followed by the length 0x0e: seven values of two bytes
    // are 14.
    EXPECT_EQ(log[1].toObject()["data"].toString(), "ab cd 00 00 00 00 00 0e");
    EXPECT_TRUE(module().vdcmd_read_8c11(&read));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(read.values[i], 0x0A00 + i);
    log = i2c_log();
    // The first read used entries 0 to 2, so the second one begins at 3. Only the code differs
    // from the first packet.
    EXPECT_EQ(log[3].toObject()["data"].toString(), "11 8c 00 00 56 78 12 34");

    simcam_fail("i2c_usb_data_read", -5, 1);
    EXPECT_FALSE(module().vdcmd_read_8911(&read));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(read.values[i], 0) << "values are stored whatever the result";
}

// An answer may be 248 bytes long at most; one byte more is refused before anything is sent.
TEST_F(ModuleBinding, VendorTransferLengthLimit)
{
    load_scenario(quick_scenario("one256"));
    ASSERT_TRUE(open());
    // One byte longer than the largest answer and filled with 0xEE, so that a write past byte 247
    // would show.
    std::vector<uint8_t> answer(249, 0xEE);
    vdcmd_packet_t packet = {};
    packet.code[0] = 0x11;
    packet.code[1] = 0x86;
    EXPECT_FALSE(module().vdcmd_transfer(&packet, 0, 0, 0, 249, answer.data()));
    EXPECT_TRUE(messages.contains("data length out of the limitation"));
    EXPECT_TRUE(i2c_log().isEmpty());
    EXPECT_TRUE(module().vdcmd_transfer(&packet, 0, 0, 0, 248, answer.data()));
    QJsonArray log = i2c_log();
    ASSERT_EQ(log.size(), 3);
    // 248 is 0xf8, placed in the last byte of the length.
    EXPECT_EQ(log[1].toObject()["data"].toString(), "00 00 00 00 00 00 00 f8");
    EXPECT_EQ(log[2].toObject()["length"].toInt(), 248);
    EXPECT_EQ(answer[0], 0);      // the value, zero in an empty memory
    EXPECT_EQ(answer[247], 0);    // padding of the answer
    EXPECT_EQ(answer[248], 0xEE); // beyond the answer

    // With no answer the length bytes stay as the caller left them (here
    // garbage, which the camera refuses as a length).
    std::memset(packet.answer_len, 0x77, 4);
    EXPECT_FALSE(module().vdcmd_transfer(&packet, 0x0102, 0x0A0B0C0D, 0, 0, nullptr));
    log = i2c_log();
    // The entries follow the three of the accepted transfer. Here both numbers go out high byte
    // first as given; the exchange of halves seen in the vendor reads does not take place.
    EXPECT_EQ(log[3].toObject()["data"].toString(), "11 86 01 02 0a 0b 0c 0d");
    EXPECT_EQ(log[4].toObject()["data"].toString(), "00 00 00 00 77 77 77 77");

    EXPECT_FALSE(module().vdcmd_transfer(nullptr, 0, 0, 0, 2, answer.data()));
    EXPECT_TRUE(messages.contains("parameter error"));
}

TEST_F(ModuleBinding, NoCameraHandleRefusesVendorCommands)
{
    load_scenario(quick_scenario("one256"));
    // Must be armed before module(), because the handle is created along with the binding.
    simcam_fail("camlink_create_handle", -1, 1);
    module();
    EXPECT_TRUE(messages.contains("func_handle_create error"));
    vdcmd_packet_t packet = {};
    uint8_t answer[2];
    // Only one creation was set to fail, yet later calls are still refused: the binding does not
    // try again to get a handle.
    EXPECT_FALSE(module().vdcmd_transfer(&packet, 0, 0, 0, 2, answer));
    EXPECT_TRUE(messages.contains("handle is empty"));
    EXPECT_FALSE(scan());   // the library refuses a null handle
}

TEST_F(ModuleBinding, RegisterWriteAndRead)
{
    load_scenario(quick_scenario("one256"));
    ASSERT_TRUE(open());
    uint8_t out[3] = {1, 2, 3};
    i2c_usb_xfer_t w = {0x78, 0, 0x2000, 3, {}, out, 2000, {}};
    EXPECT_TRUE(module().register_write(&w));
    // Zeroed first, so equal bytes can only have come from the camera.
    uint8_t in[3] = {};
    i2c_usb_xfer_t r = {0x78, 0, 0x2000, 3, {}, in, 2000, {}};
    EXPECT_TRUE(module().register_read(&r));
    EXPECT_EQ(std::memcmp(in, out, 3), 0);
    // Differs from the good request only in the device, 0x50 for 0x78, so that alone causes the
    // refusal.
    i2c_usb_xfer_t bad = {0x50, 0, 0x2000, 3, {}, in, 2000, {}};
    EXPECT_FALSE(module().register_read(&bad));
}

TEST_F(ModuleBinding, PaletteNamesInOrder)
{
    // The entry already in the list must survive, since names are appended. Comparing the whole
    // list also fixes the position of each of the eleven names.
    QStringList names{"kept"};
    EXPECT_TRUE(module().palette_names(names));
    EXPECT_EQ(names, (QStringList{"kept", "白热", "辉金", "铁红", "彩虹", "微光", "极光", "红热", "丛林", "医疗",
                                  "黑热", "金红"}));
}

TEST_F(ModuleBinding, VersionTexts)
{
    // The getters return the bare library text, without the class name and prefix of the lines
    // logged at load.
    QString camlink, devctl;
    EXPECT_TRUE(module().camlink_version_get(camlink));
    EXPECT_TRUE(module().devctl_version_get(devctl));
    EXPECT_EQ(camlink, "simcam-camlink 1.0");
    EXPECT_EQ(devctl, "simcam-devctl 1.0");
}
