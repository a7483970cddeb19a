// The application window with the real core, grabbed from the X server of
// the test run into a PNG in the build tree and checked for its regions.
#include "app_main.h"
#include "centermodule.h"
#include "header_constants.h"
#include "test_workdir.h"

#include <QApplication>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include "screenshot_checks.h"
#include "window_driving.h"

#include <gtest/gtest.h>

namespace {

// A frame of four coloured quadrants.
QImage quadrant_frame()
{
    QImage frame(256, 192, QImage::Format_RGB888);
    QPainter p(&frame);
    p.fillRect(0, 0, 128, 96, QColor(255, 0, 0));
    p.fillRect(128, 0, 128, 96, QColor(0, 255, 0));
    p.fillRect(0, 96, 128, 96, QColor(0, 0, 255));
    p.fillRect(128, 96, 128, 96, QColor(255, 255, 255));
    return frame;
}


} // namespace

TEST(WindowScreenshot, CameraViewShowsMenusAndFrame)
{
    TestWorkdir wd(true);
    QCoreApplication::setOrganizationName(app_name);
    CenterModule center;
    QQmlApplicationEngine engine;
    ASSERT_TRUE(load_interface(center, engine, QUrl("qrc:/main.qml")));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    QMetaObject::invokeMethod(window, "switch_screen_disp_src", Q_ARG(QVariant, QVariant("camera")));
    center.display_area_provider()->send_image(quadrant_frame());
    // The colour bar in stretch mode with a palette strip.
    QObject* display = window->findChild<QObject*>("display_area");
    ASSERT_TRUE(display);
    auto* bar = display->property("pseudocolorbar").value<QQuickItem*>();
    ASSERT_TRUE(bar);
    bar->setProperty("gradient", QUrl("qrc:/image/palette/Ironbow.png"));
    bar->setVisible(true);
    QQuickItem* image = window->findChild<QQuickItem*>("display_image");
    ASSERT_TRUE(image);
    ASSERT_TRUE(wait_for([&] { return image->property("status").toInt() == 1; }, 5000));
    // Let the window draw the frame and the toast fade state settle.
    QTest::qWait(300);

    const QImage shot = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(ZQ_SCREENSHOT_PNG)));
    ASSERT_EQ(shot.size(), QSize(1020, 820) * window->devicePixelRatio());

    // Top menu along the top, the tool bar with its icons on the left, the
    // collapsed right panel.
    EXPECT_TRUE(near_colour(shot, QPointF(shot.width() - 30, 25), QColor("#535353"), 2));
    EXPECT_TRUE(near_colour(shot, QPointF(5, 400), QColor("#535353"), 2));
    EXPECT_GT(distinct_colours(shot, QRect(0, 50, 50, 600)), 10);
    EXPECT_TRUE(near_colour(shot, QPointF(shot.width() - 10, 100), QColor("#545454"), 2));
    // The camera bar below it, with its buttons.
    EXPECT_TRUE(near_colour(shot, QPointF(70, 60), QColor("#424242"), 2));
    EXPECT_GT(distinct_colours(shot, QRect(100, 50, 230, 50)), 10);
    // The logo is drawn.
    EXPECT_GT(distinct_colours(shot, QRect(0, 0, 50, 50)), 20);

    // The frame fills the display's image area, stretched, quadrant by quadrant.
    QQuickItem* area = window->findChild<QQuickItem*>("display_item");
    ASSERT_TRUE(area);
    const QRectF r = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    EXPECT_EQ(r.size(), QSizeF(768, 576));
    EXPECT_TRUE(near_colour(shot, r.topLeft() + QPointF(r.width() / 4, r.height() / 4), QColor(255, 0, 0)));
    EXPECT_TRUE(near_colour(shot, r.topLeft() + QPointF(r.width() * 3 / 4, r.height() / 4), QColor(0, 255, 0)));
    EXPECT_TRUE(near_colour(shot, r.topLeft() + QPointF(r.width() / 4, r.height() * 3 / 4), QColor(0, 0, 255)));
    EXPECT_TRUE(near_colour(shot, r.topLeft() + QPointF(r.width() * 3 / 4, r.height() * 3 / 4), QColor(255, 255, 255)));
    // The colour bar right of the image: the strip runs from the palette's
    // cold end at the bottom to its hot end at the top.
    const QRectF b = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
    EXPECT_GE(b.left(), r.right() + 19);
    EXPECT_GT(distinct_colours(shot, b.toRect().adjusted(20, 70, -20, -70)), 50);
    const QPointF strip_top(b.center().x(), b.top() + 100);
    const QPointF strip_bottom(b.center().x(), b.bottom() - 100);
    EXPECT_GT(qGray(shot.pixel(strip_top.toPoint())), qGray(shot.pixel(strip_bottom.toPoint())) + 60);
    // Outside the image area the window colour shows again.
    EXPECT_TRUE(near_colour(shot, r.topLeft() - QPointF(10, 10), QColor("#282828"), 2));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
