// A camera that stops delivering frames (unplugged): the core closes it as a
// stop does, tells the interface why, and logs the failing reads a few times
// instead of on every read.
#include "live_view_fixture.h"

#include "camera_test_support.h"
#include "simcam.h"

#include <QFile>

namespace {

using UI = UiInteration;

int lines_containing(const char* text)
{
    QFile f("logs/rotating-log.txt");
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count(text)) : 0;
}

} // namespace

TEST_F(LiveView, UnpluggedCameraIsClosedAndTheInterfaceTold)
{
    // As the "unplug" scenario, unplugged sooner: the sanitizer builds read
    // far below the camera's rate.
    start(R"({"cameras": [{"unplug_after": 20}]})");
    select_first();
    ASSERT_EQ(of_type(UI::UI_DEV_SIG_START).at(0).data, QVariant(true));
    // Unplugged at the 21st read, ended 2 s later.
    ASSERT_TRUE(wait_until([&] { return !of_type(UI::UI_SIG_COMMON_TOAST).empty(); }, 120000));
    const auto stops = of_type(UI::UI_DEV_SIG_STOP);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].data, QVariant(true));
    const auto toasts = of_type(UI::UI_SIG_COMMON_TOAST);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].data.toString(), "The camera stopped sending images and was disconnected");
    // The stop comes first, so the toast's text is the one the window keeps.
    EXPECT_EQ(types().back(), int(UI::UI_SIG_COMMON_TOAST));

    Transfer& trans = Access::trans(*center);
    EXPECT_FALSE(trans.is_streaming());
    EXPECT_FALSE(trans.is_connected());
    EXPECT_EQ(camera_state(0)["open"].toString(), "none");
    EXPECT_FALSE(Access::poller(*center).isRunning());

    // Two seconds of failing reads: a few lines, not one per read.
    const int read_failures = lines_containing("stream_get failed:");
    EXPECT_GE(read_failures, 2);
    EXPECT_LE(read_failures, 4);
    EXPECT_GE(lines_containing("camlink_frame_get failed!"), 1);
    EXPECT_LE(lines_containing("camlink_frame_get failed!"), 4);

    // Nothing streams any more: a capture is not armed, a new selection
    // starts afresh.
    clear();
    send(UI::UI_CAP_START, QImage(64, 48, QImage::Format_RGB32));
    EXPECT_TRUE(of_type(UI::UI_CAP_START).empty());
    EXPECT_FALSE(Access::capture(*center).is_armed());
}
