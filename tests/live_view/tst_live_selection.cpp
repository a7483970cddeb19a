// Scan, device selection, product type and stop through the interface
// bridge, against the simulated camera.
#include "live_view_fixture.h"

#include "camera_test_support.h"
#include "cmd_metatypes.h"
#include "simcam.h"

#include <QFile>
#include <QJsonObject>

namespace {

using UI = UiInteration;

// The path is relative to the working directory. A file that cannot be opened gives an empty text,
// so a search in it fails the expectation and nothing else.
QByteArray log_text()
{
    QFile f("logs/rotating-log.txt");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}


} // namespace

// Follows one complete selection: the answers, then what the module holds afterwards, then a
// repeat without a stop in between.
TEST_F(LiveView, SuccessfulSelectionAnswersInOrderAndReadsTheCamera)
{
    start();
    select_first();
    // The orientation messages are left out because they come with the first frame, which may
    // arrive at any point of this sequence.
    EXPECT_EQ(types_without_orientation(),
              (std::vector<int>{UI::UI_DEV_SIG_SCAN, UI::UI_DEV_SIG_SEL, UI::UI_DEV_SIG_START,
                                UI::UI_TEMP_SIG_SET_IMG_SIZE, UI::UI_CMD_SIG_READ_PN, UI::UI_CMD_SIG_GET_GAIN}));
    EXPECT_EQ(of_type(UI::UI_DEV_SIG_SCAN).at(0).data.toInt(), 1);
    EXPECT_EQ(of_type(UI::UI_DEV_SIG_SEL).at(0).data, QVariant(true));
    EXPECT_EQ(of_type(UI::UI_DEV_SIG_START).at(0).data, QVariant(true));
    EXPECT_EQ(of_type(UI::UI_TEMP_SIG_SET_IMG_SIZE).at(0).data.toList(), (QVariantList{256, 192}));
    EXPECT_EQ(of_type(UI::UI_CMD_SIG_READ_PN).at(0).data.toString(), "ZQ-P256-SIM");
    EXPECT_EQ(of_type(UI::UI_CMD_SIG_GET_GAIN).at(0).data.toInt(), 1);

    // The first frame since start-up reports the view orientation: rotation,
    // then mirror/flip, once.
    ASSERT_TRUE(wait_displayed(1));
    // One copy of the list is searched, so that begin, end and the iterators derived from them
    // belong to the same vector.
    const std::vector<int> all = types();
    const auto rotation = std::find(all.begin(), all.end(), int(UI::UI_SIG_IMAGE_ROTATE_ANGLE));
    ASSERT_NE(rotation, all.end());
    // Positions 0 to 3 are scan, selection, start and image size; the report needs a flowing
    // stream and so cannot come before them.
    EXPECT_GT(rotation - all.begin(), 3);
    // Makes sure there is a message after the rotation before it is dereferenced below.
    ASSERT_NE(rotation + 1, all.end());
    EXPECT_EQ(*(rotation + 1), int(UI::UI_SIG_IMAGE_FLIP_STATUS));
    EXPECT_EQ(of_type(UI::UI_SIG_IMAGE_ROTATE_ANGLE).size(), 1u);
    EXPECT_EQ(of_type(UI::UI_SIG_IMAGE_ROTATE_ANGLE).at(0).data.toInt(), 0);
    EXPECT_EQ(of_type(UI::UI_SIG_IMAGE_FLIP_STATUS).at(0).data.toInt(), 0);

    CenterModule& c = *center;
    // These are the module's own copies of the device texts, filled by the same reads that
    // produced the answers above.
    EXPECT_EQ(Access::dev_pn(c), "ZQ-P256-SIM");
    EXPECT_EQ(Access::dev_sn(c), "SIM00000001");
    EXPECT_FALSE(Access::dev_fw(c).isEmpty());
    EXPECT_EQ(Access::gain_byte(c), 1);
    EXPECT_TRUE(Access::trans(c).is_streaming());
    EXPECT_TRUE(Access::poller(c).isRunning());
    // The five measurement properties were read, ids 3, 2, 1, 0 and 4.
    EXPECT_EQ(call_count("test_get_prop_tpd_params"), 5);
    EXPECT_TRUE(log_text().contains("Temperature::get_correct_table gain_mode:1"));

    // A second selection of the same camera: no orientation report now.
    clear();
    send(UI::UI_DEV_SIG_SEL, 0);
    // The full list is compared here, orientation included, so a repeated report would fail the
    // test.
    EXPECT_EQ(types(), (std::vector<int>{UI::UI_DEV_SIG_SEL, UI::UI_DEV_SIG_START, UI::UI_TEMP_SIG_SET_IMG_SIZE,
                                         UI::UI_CMD_SIG_READ_PN, UI::UI_CMD_SIG_GET_GAIN}));
    EXPECT_TRUE(wait_displayed(displayed + 3));
}

// Each case ends with a false answer from the step that failed, and the steps after it stay
// silent. When the stream fails, the selection itself is still answered, followed by a false
// start.
TEST_F(LiveView, FailedSelectionsAnswerOnlyWhatHappened)
{
    struct case_t {
        const char* name;
        const char* fail_export;     // fails once, or null
        QVariant index;
        // Message types expected after the scan, whose own answer is cleared away first.
        std::vector<int> expected;
    } cases[] = {
        {"open fails", "camlink_camera_open_same", 0, {UI::UI_DEV_SIG_SEL}},
        {"stream fails", "camlink_camera_stream_start", 0, {UI::UI_DEV_SIG_SEL, UI::UI_DEV_SIG_START}},
        {"index without camera", nullptr, 3, {UI::UI_DEV_SIG_SEL}},
        {"negative index", nullptr, -1, {UI::UI_DEV_SIG_SEL}},
        {"index not a number", nullptr, "abc", {UI::UI_DEV_SIG_SEL}},
    };
    // Each case gets a fresh module and camera, so an injected failure or a half-opened device
    // cannot reach the next one.
    for (const case_t& k : cases) {
        SCOPED_TRACE(k.name);
        start(quick_scenario("one256"));
        send(UI::UI_DEV_SIG_SCAN, 0);
        clear();
        if (k.fail_export)
            simcam_fail(k.fail_export, -5, 1);
        // The index travels as a QVariant. Converting "abc" to int yields 0, a valid camera, so
        // the selection has to notice the failed conversion and not just use the number.
        send(UI::UI_DEV_SIG_SEL, k.index);
        // Nothing else follows, and no frame flows.
        wait_until([] { return false; }, 300);
        EXPECT_EQ(types(true), k.expected);
        // back() on an empty list is undefined, hence the assertion first.
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().data, QVariant(false));
        EXPECT_EQ(displayed, 0);
        EXPECT_FALSE(Access::poller(*center).isRunning());
        // Called by hand to end this round. The test framework calls it once more after the body,
        // so it has to cope with having run already.
        TearDown();
    }
}

TEST_F(LiveView, ProductTypeNamesTheOpenCamera)
{
    start(quick_scenario("one256"));
    // Asked once before and once after the selection; nothing is cleared in between, so both
    // answers are compared in order below.
    send(UI::UI_DEV_SIG_PRODUCT_TYPE, 0);
    select_first();
    send(UI::UI_DEV_SIG_PRODUCT_TYPE, 0);
    const auto answers = of_type(UI::UI_DEV_SIG_PRODUCT_TYPE);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].data.toString(), "No connected");
    EXPECT_EQ(answers[1].data.toString(), "Pico2X 256");
    EXPECT_TRUE(log_text().contains("UI_DEV_SIG_PRODUCT_TYPE: Pico2X 256"));
}

TEST_F(LiveView, StopWithoutCamera)
{
    // With no camera open, a stop for the photo view gets no answer, while the other two views are
    // told true. With a camera open all three are answered, as the next test shows.
    const struct { const char* view; bool answered; } cases[] = {
        {"photo", false}, {"video", true}, {"album", true},
    };
    start(quick_scenario("one256"));
    for (const auto& k : cases) {
        clear();
        send(UI::UI_DEV_SIG_STOP, k.view);
        if (k.answered) {
            // An assertion, because messages[0] is read next.
            ASSERT_EQ(types(true), std::vector<int>{UI::UI_DEV_SIG_STOP}) << k.view;
            EXPECT_EQ(messages[0].data, QVariant(true));
        } else {
            EXPECT_TRUE(messages.empty()) << k.view;
        }
    }
}

// The view name must make no difference once a camera is streaming: the flow, the stream, the
// connection and the command thread's access all end before the answer is checked.
TEST_F(LiveView, StopEndsFlowCameraAndCommands)
{
    for (const char* view : {"photo", "video", "album"}) {
        SCOPED_TRACE(view);
        start(quick_scenario("one256"));
        select_first();
        ASSERT_TRUE(wait_displayed(5));
        // Drops the selection's messages, so that the stop's answer must be the only one left.
        clear();
        send(UI::UI_DEV_SIG_STOP, view);
        ASSERT_EQ(types(true), std::vector<int>{UI::UI_DEV_SIG_STOP});
        EXPECT_EQ(messages[0].data, QVariant(true));
        CenterModule& c = *center;
        EXPECT_FALSE(Access::poller(c).isRunning());
        EXPECT_FALSE(Access::trans(c).is_connected());
        EXPECT_FALSE(Access::trans(c).is_streaming());
        EXPECT_EQ(camera_state(0)["open"].toString(), "none");
        // The command thread has no camera any more.
        QString text;
        // The command must be refused with false; text only serves as the place a serial number
        // would be written to.
        EXPECT_FALSE(Access::cmd_thread(c).do_cmd(CMD_READ_SN, QVariant::fromValue(&text)));
        // No frame arrives after the stop.
        const int shown = displayed;
        // The condition never holds, so the event loop runs for the full 200 ms and a frame still
        // queued would be displayed and counted.
        wait_until([] { return false; }, 200);
        EXPECT_EQ(displayed, shown);
        TearDown();
    }
}

TEST_F(LiveView, CameraCanBeSelectedAgainAfterStop)
{
    start(quick_scenario("one256"));
    select_first();
    send(UI::UI_DEV_SIG_STOP, "album");
    clear();
    // No new scan is sent: the camera list of the first scan must still serve after a stop. The
    // orientation was already reported, so it is missing from the expected answers.
    send(UI::UI_DEV_SIG_SEL, 0);
    EXPECT_EQ(types(), (std::vector<int>{UI::UI_DEV_SIG_SEL, UI::UI_DEV_SIG_START, UI::UI_TEMP_SIG_SET_IMG_SIZE,
                                         UI::UI_CMD_SIG_READ_PN, UI::UI_CMD_SIG_GET_GAIN}));
    const int shown = displayed;
    EXPECT_TRUE(wait_displayed(shown + 5));
}

// The stop runs nested inside the selection, which then resumes with its camera closed. It has to
// notice this and return without reading the device.
TEST_F(LiveView, StopDuringTheSelectionWaitEndsTheSelection)
{
    start();
    send(UI::UI_DEV_SIG_SCAN, 0);
    // The hook is set before the selection is sent, since it runs from within that call.
    during_selection_wait([this] { send(UI::UI_DEV_SIG_STOP, "album"); });
    send(UI::UI_DEV_SIG_SEL, 0);
    // The stop's answer is last: the resumed selection adds neither product name nor gain.
    EXPECT_EQ(types(), (std::vector<int>{UI::UI_DEV_SIG_SCAN, UI::UI_DEV_SIG_SEL, UI::UI_DEV_SIG_START,
                                         UI::UI_TEMP_SIG_SET_IMG_SIZE, UI::UI_DEV_SIG_STOP}));
    CenterModule& c = *center;
    EXPECT_FALSE(Access::trans(c).is_connected());
    EXPECT_FALSE(Access::poller(c).isRunning());
    EXPECT_EQ(displayed, 0);
    // The closed camera was not asked for its texts or gain.
    EXPECT_EQ(call_count("basic_get_device_info"), 0);
    EXPECT_EQ(call_count("basic_prop_tpd_sel_gain"), 0);
}

// The inner selection runs to its end inside the outer one's wait. The outer one then resumes
// while a camera is streaming, but not its own, so checking only for a running stream would not be
// enough.
TEST_F(LiveView, SecondSelectionDuringTheWaitTakesOver)
{
    start("two256");
    send(UI::UI_DEV_SIG_SCAN, 0);
    during_selection_wait([this] { send(UI::UI_DEV_SIG_SEL, 1); });
    send(UI::UI_DEV_SIG_SEL, 0);
    // Product name and gain appear once, after the second image size. A second pair would mean
    // that the outer selection had also gone on to read the device.
    EXPECT_EQ(types_without_orientation(),
              (std::vector<int>{UI::UI_DEV_SIG_SCAN, UI::UI_DEV_SIG_SEL, UI::UI_DEV_SIG_START,
                                UI::UI_TEMP_SIG_SET_IMG_SIZE, UI::UI_DEV_SIG_SEL, UI::UI_DEV_SIG_START,
                                UI::UI_TEMP_SIG_SET_IMG_SIZE, UI::UI_CMD_SIG_READ_PN, UI::UI_CMD_SIG_GET_GAIN}));
    // Camera 0, opened by the outer selection, must have been closed when camera 1 took over.
    EXPECT_EQ(camera_state(0)["open"].toString(), "none");
    EXPECT_TRUE(camera_state(1)["streaming"].toBool());
    EXPECT_EQ(Access::dev_sn(*center), "SIM00000002");
    // One reading of the device texts, by the selection that won.
    EXPECT_EQ(call_count("test_get_prop_tpd_params"), 5);
    const int shown = displayed;
    EXPECT_TRUE(wait_displayed(shown + 3));
}

// Unlike a stop from the interface, preview_stop() sends no message, so the answers simply end
// after the image size.
TEST_F(LiveView, FlowStoppedDuringTheSelectionWaitSkipsTheDeviceReads)
{
    // A picture open or a firmware upgrade stops the flow first.
    start();
    send(UI::UI_DEV_SIG_SCAN, 0);
    during_selection_wait([this] { center->preview_stop(); });
    send(UI::UI_DEV_SIG_SEL, 0);
    EXPECT_EQ(types(), (std::vector<int>{UI::UI_DEV_SIG_SCAN, UI::UI_DEV_SIG_SEL, UI::UI_DEV_SIG_START,
                                         UI::UI_TEMP_SIG_SET_IMG_SIZE}));
    EXPECT_EQ(call_count("basic_get_device_info"), 0);
    EXPECT_FALSE(Access::poller(*center).isRunning());
}

// Compares three things that can differ: the gain told to the interface, the byte kept by the
// module and the mode of the loaded table. The reported gain and the table agree in each case,
// even when the read fails.
TEST_F(LiveView, GainReadDecidesTheCorrectionTable)
{
    struct case_t {
        const char* name;
        std::string scenario;
        bool gain_read_fails;
        int reported;
        int gain_byte;
        const char* table_log;
    } cases[] = {
        {"high gain", quick_scenario("one256"), false, 1, 1, "get_correct_table gain_mode:1"},
        {"low gain", quick_scenario("one256", {{"gain", 0}}), false, 0, 0, "get_correct_table gain_mode:0"},
        {"gain read fails", quick_scenario("one256", {{"gain", 0}}), true, 1, 0, "get_correct_table gain_mode:1"},
    };
    for (const case_t& k : cases) {
        SCOPED_TRACE(k.name);
        start(k.scenario);
        // Set after start() and before the selection, whose gain read is the one that has to fail.
        if (k.gain_read_fails)
            simcam_fail("basic_prop_tpd_sel_gain", -5, -1);
        select_first();
        const auto gains = of_type(UI::UI_CMD_SIG_GET_GAIN);
        ASSERT_EQ(gains.size(), 1u);
        EXPECT_EQ(gains[0].data.toInt(), k.reported);
        EXPECT_EQ(Access::gain_byte(*center), k.gain_byte);
        EXPECT_TRUE(log_text().contains(k.table_log));
        TearDown();
    }
}

// A failed read is not an error to the interface: the sequence is that of a successful selection,
// with an empty product name and gain 1 as the fallback.
TEST_F(LiveView, FailedDeviceReadsLeaveEmptyTextsAndStillAnswer)
{
    start(quick_scenario("failcmd"));
    select_first();
    // Also guards the [0] accesses below, which need both answers to be present.
    ASSERT_EQ(types_without_orientation(),
              (std::vector<int>{UI::UI_DEV_SIG_SCAN, UI::UI_DEV_SIG_SEL, UI::UI_DEV_SIG_START,
                                UI::UI_TEMP_SIG_SET_IMG_SIZE, UI::UI_CMD_SIG_READ_PN, UI::UI_CMD_SIG_GET_GAIN}));
    EXPECT_EQ(of_type(UI::UI_CMD_SIG_READ_PN)[0].data.toString(), "");
    EXPECT_EQ(of_type(UI::UI_CMD_SIG_GET_GAIN)[0].data.toInt(), 1);
    EXPECT_TRUE(Access::dev_sn(*center).isEmpty());
    EXPECT_TRUE(Access::dev_pn(*center).isEmpty());
}

TEST_F(LiveView, OrientationOfTheSourceIsReportedWithTheFirstFrame)
{
    start(quick_scenario("one256"));
    Transfer& t = Access::trans(*center);
    // Set before the selection, because the first frame reports whatever the source holds at that
    // moment and no later frame repeats it.
    t.set_rotate(270);
    t.set_mirror(-1);
    t.set_flip(-1);
    select_first();
    ASSERT_TRUE(wait_displayed(1));
    const auto rotation = of_type(UI::UI_SIG_IMAGE_ROTATE_ANGLE);
    const auto mirror_flip = of_type(UI::UI_SIG_IMAGE_FLIP_STATUS);
    ASSERT_EQ(rotation.size(), 1u);
    ASSERT_EQ(mirror_flip.size(), 1u);
    EXPECT_EQ(rotation[0].data.toInt(), 270);
    // 3 stands for mirrored and flipped together; the plain orientation in the first test of this
    // file reports 0.
    EXPECT_EQ(mirror_flip[0].data.toInt(), 3);
    // Sent with the first frame, once it is displayed.
    EXPECT_EQ(rotation[0].displayed, 1);
    EXPECT_EQ(mirror_flip[0].displayed, 1);
}

// No stop is sent first, so the destructor itself has to end the running poller and the open
// stream.
TEST_F(LiveView, DestroyedWhileFramesFlow)
{
    start(quick_scenario("one256"));
    select_first();
    ASSERT_TRUE(wait_displayed(10));
    // The log is read only afterwards: the line is expected from the destruction, and the file
    // outlives the module.
    center.reset();
    EXPECT_TRUE(log_text().contains("[rotate] [debug] destruct application"));
}
