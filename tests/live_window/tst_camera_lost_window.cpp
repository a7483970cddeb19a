// The whole application with a camera that is unplugged while it streams:
// within 3 s of the unplug the window tells why and the camera bar shows
// "Not connected"; the screenshot stays in the build folder.
#include "camera_test_support.h"
#include "live_window_session.h"
#include "simcam.h"
#include "test_workdir.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

TEST(LiveWindow, UnpluggedCameraIsShownNotConnected)
{
    simcam_reset();
    load_scenario("unplug"); // unplugged during the 101st frame read
    TestWorkdir wd(true);
    QmlWarnings warnings;
    {
        LiveWindowSession session;
        ASSERT_TRUE(session.window);
        ASSERT_TRUE(session.select_first_camera());
        QObject* bar = session.window->findChild<QObject*>("connect_device_menu");
        QObject* toast = session.window->findChild<QObject*>("toast");
        QObject* toast_text = session.window->findChild<QObject*>("toast_text");
        ASSERT_TRUE(bar && toast && toast_text);
        EXPECT_EQ(bar->property("connected_device_text").toString(), "Thermal Camera ZQ-P256-SIM");
        // Every read is displayed (the poller waits for the display), so the
        // 100th frame shown is the last before the unplug.
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.frames >= 100; }, 60000));
        QElapsedTimer since_unplug;
        since_unplug.start();
        const QString told = "The camera stopped sending images and was disconnected";
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return toast_text->property("text").toString() == told && toast->property("opacity").toDouble() > 0.5
                    && bar->property("connected_device_text").toString() == "Not connected";
            },
            10000));
        EXPECT_LT(since_unplug.elapsed(), ZQ_CAMERA_LOST_WITHIN_MS);
        EXPECT_EQ(session.last_answer["10"], QVariant(true));
        // Nothing to capture or record from any more.
        for (const char* button : {"btn_cap", "btn_record", "btn_ffc", "btn_set_gain"}) {
            QQuickItem* item = session.item(button);
            ASSERT_TRUE(item) << button;
            EXPECT_FALSE(item->isEnabled()) << button;
        }
        EXPECT_EQ(camera_state(0)["open"].toString(), "none");
        // The frames have stopped and the display is emptied.
        const int frames = session.frames;
        QTest::qWait(300);
        EXPECT_EQ(session.frames, frames);

        const QImage shot = session.window->grabWindow();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(QStringLiteral(ZQ_CAMERA_LOST_SCREENSHOT_PNG)));
    }
    EXPECT_TRUE(warnings.list().isEmpty()) << warnings.list().join('\n').toStdString();
    simcam_reset();
}
