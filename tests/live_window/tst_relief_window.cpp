// The 3-D page over the live image of the whole application: the relief is
// drawn for 256-, 384- and 640-wide sensors, the page opens and closes
// again and again, and on the software back end nothing is drawn and
// nothing breaks.
#include "app_window.h"
#include "center_test_access.h"
#include "relief_test_access.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Pixels of the relief area (right of the buttons, below the hint) that are
// clearly not black.
int relief_pixels(const QImage& shot)
{
    int count = 0;
    for (int y = 150; y < shot.height(); ++y)
        for (int x = 125; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            if (qRed(p) + qGreen(p) + qBlue(p) > 60)
                ++count;
        }
    return count;
}

} // namespace

class ReliefWindow : public LiveWindowTest
{
protected:
    QQuickWindow* page_window() const
    {
        return app->window->findChild<QQuickWindow*>(QStringLiteral("global_window"));
    }

    // The left tool bar's 3-D button shows the page in the modal window.
    ::testing::AssertionResult open_page()
    {
        QQuickWindow* host = page_window();
        QQuickItem* button = app->item("btn_hotmap");
        if (!host || !button)
            return ::testing::AssertionFailure() << "no modal window or no 3-D button";
        app->click(button);
        if (!QTest::qWaitForWindowExposed(host))
            return ::testing::AssertionFailure() << "the page did not show";
        if (!wait_for([&] { return CenterModuleTestAccess::render_item(app->center) != nullptr; }, 5000))
            return ::testing::AssertionFailure() << "the core did not find the relief item";
        return ::testing::AssertionSuccess();
    }

    void close_page()
    {
        QQuickWindow* host = page_window();
        auto* button = host->findChild<QQuickItem*>(QStringLiteral("close_button"));
        ASSERT_TRUE(button);
        QTest::mouseClick(host, Qt::LeftButton, Qt::NoModifier, AppWindow::centre_of(button));
        EXPECT_TRUE(wait_for([&] { return !host->isVisible(); }, 5000));
        EXPECT_EQ(CenterModuleTestAccess::render_item(app->center), nullptr);
    }

    DrawWindow* renderer() const
    {
        OpenGlRender* item = CenterModuleTestAccess::render_item(app->center);
        return item ? OpenGlRenderTestAccess::renderer(*item) : nullptr;
    }

    // Waits until the renderer has drawn frames with data, or has given up
    // for want of OpenGL 4.5 (the software rasteriser of the sanitizer runs
    // offers less); false when it gave up.
    bool wait_for_drawing()
    {
        EXPECT_TRUE(wait_for(
            [&] {
                DrawWindow* r = renderer();
                return r && (!r->usable() || (r->is_initialised() && r->drawn_frames() > 10));
            },
            20000));
        DrawWindow* r = renderer();
        return r && r->usable() && r->is_initialised();
    }

    // The page once it has drawn; a null image when it cannot draw here.
    QImage grab_relief()
    {
        const bool drawing = wait_for_drawing();
#ifdef ZQ_RELIEF_DRAWS
        EXPECT_TRUE(drawing) << "llvmpipe gives OpenGL 4.5 under the X server";
#endif
        if (!drawing)
            return QImage();
        QTest::qWait(500);
        return page_window()->grabWindow().convertToFormat(QImage::Format_RGB32);
    }
};

class ReliefSensors : public ReliefWindow, public testing::WithParamInterface<const char*>
{
protected:
    const char* scenario() const override { return GetParam(); }
};

TEST_P(ReliefSensors, PageShowsTheReliefOfTheLiveImage)
{
    ASSERT_TRUE(app->select_first_camera());
    const int width = app->last_answer["38"].toList().value(0).toInt();
    ASSERT_GT(width, 0);
    ASSERT_TRUE(open_page());
    const QImage shot = grab_relief();
    if (shot.isNull())
        GTEST_SKIP() << "no OpenGL 4.5 context here: the relief draws nothing";
    const QString path = QStringLiteral(ZQ_RELIEF_SCREENSHOT_DIR "/relief_%1.png").arg(width);
    EXPECT_TRUE(shot.save(path));
    EXPECT_GT(relief_pixels(shot), 5000) << path.toStdString();
    // The left column of buttons is drawn over the relief.
    EXPECT_EQ(QColor(shot.pixel(5, shot.height() - 5)), QColor("#3F3F3F"));

    // A drag over the relief turns the view.
    QQuickWindow* host = page_window();
    const QMatrix4x4 before = DrawWindowTestAccess::grid(*renderer()).view();
    QTest::mousePress(host, Qt::LeftButton, Qt::NoModifier, QPoint(500, 400));
    QTest::mouseMove(host, QPoint(560, 420));
    QTest::mouseRelease(host, Qt::LeftButton, Qt::NoModifier, QPoint(560, 420));
    EXPECT_NE(DrawWindowTestAccess::grid(*renderer()).view(), before);
    close_page();
}

INSTANTIATE_TEST_SUITE_P(Sensors, ReliefSensors, testing::Values("one256", "t6", "t8"));

TEST_F(ReliefWindow, OpensAndClosesThreeTimes)
{
    ASSERT_TRUE(app->select_first_camera());
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(open_page()) << "round " << round;
        const QImage shot = grab_relief();
        if (!shot.isNull()) {
            // Every opening starts again from the 3-D view.
            EXPECT_EQ(DrawWindowTestAccess::grid(*renderer()).eye(), QVector3D(2.5f, -2.5f, 2.5f));
            EXPECT_GT(relief_pixels(shot), 5000) << "round " << round;
        }
        close_page();
        QTest::qWait(200);
    }
    // The live view goes on behind the closed page.
    const int frames = app->frames;
    EXPECT_TRUE(wait_for([&] { return app->frames > frames + 3; }, 5000));
}

// The application ends with the page still open: the page's stop message
// and the renderer's release happen during the teardown.
TEST_F(ReliefWindow, ApplicationEndsWithThePageOpen)
{
    ASSERT_TRUE(app->select_first_camera());
    ASSERT_TRUE(open_page());
    const QImage shot = grab_relief();
    if (!shot.isNull()) {
        EXPECT_GT(relief_pixels(shot), 5000);
    }
    app.reset();
}

// Run with QT_QUICK_BACKEND=software: there is no OpenGL context, so the
// renderer draws nothing and the page still opens and closes.
TEST_F(ReliefWindow, SoftwareBackEndOpensAndClosesWithoutDrawing)
{
    if (qgetenv("QT_QUICK_BACKEND") != "software")
        GTEST_SKIP() << "run by the software back-end test entry";
    ASSERT_TRUE(app->select_first_camera());
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(open_page());
        QTest::qWait(1000);
        DrawWindow* r = renderer();
        if (r) {
            EXPECT_FALSE(r->is_initialised());
        }
        close_page();
    }
}
