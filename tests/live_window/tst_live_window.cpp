// The whole application with the simulated camera at its own frame rate:
// the user scans, selects the camera, sees the live image beside the colour
// bar and stops, without any QML warning.
#include "app_window.h"
#include "camera_test_support.h"
#include "palette_selector.h"
#include "screenshot_checks.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QRgb ironbow(double celsius)
{
    const int raw = int(std::lround((celsius + 273.15) * 16.0));
    const int bottom = int(std::lround((-20.0 + 273.15) * 16.0));
    const int top = int(std::lround((150.0 + 273.15) * 16.0));
    const uint8_t grey = uint8_t(std::clamp((raw - bottom) * 255 / (top - bottom), 0, 255));
    PaletteSelector palette;
    palette.set_palette(300);
    uint8_t rgb[3];
    palette.apply(&grey, 1, rgb);
    return qRgb(rgb[0], rgb[1], rgb[2]);
}

} // namespace

TEST_F(LiveWindowTest, ScanSelectShowLiveImageAndStop)
{
    AppWindow& app = *this->app;
    QQuickWindow* window = app.window;
    auto& answers = app.answers;
    auto& last_answer = app.last_answer;
    const int& frames = app.frames;

    // Connecting device: the camera view, a scan that finds one camera,
    // the first entry of the list.
    ASSERT_TRUE(app.select_first_camera());
    EXPECT_EQ(last_answer["5"].toInt(), 1);
    EXPECT_EQ(last_answer["6"], QVariant(true));
    EXPECT_EQ(last_answer["9"], QVariant(true));
    EXPECT_EQ(last_answer["118"].toString(), "ZQ-P256-SIM");

    // The live image arrives at the camera's rate, never faster.
    QQuickItem* image = window->findChild<QQuickItem*>("display_image");
    ASSERT_TRUE(image);
    const int first = frames;
    QTest::qWait(1000);
    EXPECT_LE(frames - first, 28);
    EXPECT_GT(frames, first);
    EXPECT_EQ(image->property("status").toInt(), 1);

    // The colour bar beside it with the live palette (its tool bar is a
    // document of its own).
    QObject* display = window->findChild<QObject*>("display_area");
    ASSERT_TRUE(display);
    auto* bar = display->property("pseudocolorbar").value<QQuickItem*>();
    ASSERT_TRUE(bar);
    // Shown, the bar fixes the span at the frame's range, which comes with
    // the first measurement result: wait for it.
    ASSERT_TRUE(wait_for([&] { return answers.contains(UiInteration::UI_CMD_SIG_SET_TEMP_POS); }, 5000));
    bar->setProperty("gradient", QUrl("qrc:/image/palette/Ironbow.png"));
    bar->setVisible(true);
    QTest::qWait(2500);   // the toasts fade

    const QImage shot = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(ZQ_LIVE_SCREENSHOT_PNG)));

    // The scene, stretched onto the display area: background, disc,
    // rectangle and the ramp along the bottom, in the live palette.
    QQuickItem* area = window->findChild<QQuickItem*>("display_item");
    ASSERT_TRUE(area);
    const QRectF r = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    const double sx = r.width() / 256.0, sy = r.height() / 192.0;
    auto at = [&](double x, double y) { return r.topLeft() + QPointF((x + 0.5) * sx, (y + 0.5) * sy); };
    EXPECT_TRUE(near_colour(shot, at(30, 30), ironbow(25.0), 6));
    EXPECT_TRUE(near_colour(shot, at(64, 96), ironbow(80.0), 6));
    EXPECT_TRUE(near_colour(shot, at(190, 70), ironbow(0.0), 6));
    EXPECT_TRUE(near_colour(shot, at(250, 186), ironbow(39.6), 10));
    // The colour bar right of it shows the palette strip.
    const QRectF b = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
    EXPECT_GE(b.left(), r.right());
    EXPECT_GT(distinct_colours(shot, b.toRect().adjusted(20, 70, -20, -70)), 50);

    // The album view stops the camera.
    auto* album_view = window->findChild<QQuickItem*>("btn_album_view");
    ASSERT_TRUE(album_view);
    answers.clear();
    app.click(album_view);
    ASSERT_TRUE(wait_for([&] { return answers.contains(UiInteration::UI_DEV_SIG_STOP); }, 5000));
    EXPECT_EQ(last_answer["10"], QVariant(true));
    const int stopped_at = frames;
    QTest::qWait(300);
    EXPECT_EQ(frames, stopped_at);
    EXPECT_EQ(camera_state(0)["open"].toString(), "none");
}
