// The whole application with a camera that is unplugged while it streams:
// within 3 s of the unplug the window tells why and the camera bar shows
// "Not connected"; the screenshot stays in the build folder.
#include "app_window.h"
#include "camera_test_support.h"

#include <QElapsedTimer>
#include <QTest>

TEST_F(LiveWindowTest, UnpluggedCameraIsShownNotConnected)
{
    load_scenario("unplug"); // unplugged during the 101st frame read, from the scan on
    ASSERT_TRUE(app->select_first_camera());
    QObject* bar = app->window->findChild<QObject*>("connect_device_menu");
    QObject* toast = app->window->findChild<QObject*>("toast");
    QObject* toast_text = app->window->findChild<QObject*>("toast_text");
    ASSERT_TRUE(bar && toast && toast_text);
    EXPECT_EQ(bar->property("connected_device_text").toString(), "Thermal Camera ZQ-P256-SIM");

    // Every read is displayed (the poller waits for the display), so the
    // 100th frame shown is the last before the unplug.
    ASSERT_TRUE(wait_for([&] { return app->frames >= 100; }, 120000));
    QElapsedTimer since_unplug;
    since_unplug.start();
    const QString told = "The camera stopped sending images and was disconnected";
    ASSERT_TRUE(wait_for(
        [&] {
            return toast_text->property("text").toString() == told && toast->property("opacity").toDouble() > 0.5
                && bar->property("connected_device_text").toString() == "Not connected";
        },
        30000));
    EXPECT_LT(since_unplug.elapsed(), ZQ_CAMERA_LOST_WITHIN_MS);
    EXPECT_EQ(app->last_answer["10"], QVariant(true));
    EXPECT_EQ(camera_state(0)["open"].toString(), "none");
    // Nothing to capture or record from any more.
    for (const char* button : {"btn_cap", "btn_record", "btn_ffc", "btn_set_gain"}) {
        QQuickItem* item = app->item(button);
        ASSERT_TRUE(item) << button;
        EXPECT_FALSE(item->isEnabled()) << button;
    }
    // The frames have stopped.
    const int frames = app->frames;
    QTest::qWait(300);
    EXPECT_EQ(app->frames, frames);

    const QImage shot = app->window->grabWindow();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(ZQ_CAMERA_LOST_SCREENSHOT_PNG)));
}
