// The whole application with the simulated camera: a capture is taken, then
// the user switches to the picture view, opens the capture from the File
// menu, sees it, changes the palette, saves it and leaves the view, without
// any QML warning.
#include "app_window.h"
#include "capture_test_support.h"
#include "screenshot_checks.h"
#include "window_driving.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using UI = UiInteration;

// The file dialog the File menu opened, once it shows.
QFileDialog* shown_file_dialog()
{
    QFileDialog* found = nullptr;
    (void)wait_for(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
                    found = dialog;
            return found != nullptr;
        },
        10000);
    return found;
}

QString key(int type) { return QString::number(type); }

} // namespace

TEST_F(LiveWindowTest, OpenCapturedPictureFromTheFileMenuChangePaletteSaveAndLeave)
{
    AppWindow& app = *this->app;
    QQuickWindow* window = app.window;
    const int& frames = app.frames;

    // A capture of the live camera (its button is a document of its own).
    ASSERT_TRUE(app.select_first_camera());
    UiInteration* bridge = app.center.interation_object();
    ASSERT_TRUE(wait_for([&] { return frames >= 2; }, 20000));
    bridge->slot_from_ui(UI::UI_CAP_START, solid_image(256, 192, Qt::gray));
    ASSERT_TRUE(wait_for([&] { return app.answers.contains(UI::UI_CAP_START); }, 20000));
    ASSERT_EQ(app.last_answer[key(UI::UI_CAP_START)], QVariant(true));
    const QStringList captures = QDir("album").entryList({"Cap_*.jpg"});
    ASSERT_EQ(captures.size(), 1);
    const QString capture = QDir("album").absoluteFilePath(captures[0]);

    // The picture view stops the camera.
    QQuickItem* photo_view = app.item("btn_photo_view");
    ASSERT_TRUE(photo_view);
    app.answers.clear();
    app.click(photo_view);
    ASSERT_TRUE(wait_for([&] { return app.answers.contains(UI::UI_DEV_SIG_STOP); }, 5000));

    // File, Open, the capture's name typed into the file dialog.
    QQuickItem* file_menu = item_with_text(window, "File");
    ASSERT_TRUE(file_menu);
    app.click(file_menu);
    QQuickItem* open_item = nullptr;
    ASSERT_TRUE(wait_for([&] { return (open_item = item_with_text(window, "Open(")) != nullptr; }, 5000));
    QTest::qWait(300);   // the menu's opening transition
    app.answers.clear();
    app.click(open_item);
    QFileDialog* dialog = shown_file_dialog();
    ASSERT_TRUE(dialog);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(name);
    name->setText(capture);
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(wait_for([&] { return app.answers.contains(UI::UI_SIG_OPEN_FILE); }, 10000));
    EXPECT_EQ(app.last_answer[key(UI::UI_SIG_OPEN_FILE)], QVariant(true));
    EXPECT_EQ(app.last_answer[key(UI::UI_OFFLINE_VL_EN)], QVariant(false));
    const int opened_at = frames;
    ASSERT_TRUE(wait_for([&] { return frames >= opened_at + 5; }, 10000));

    QQuickItem* area = app.item("display_item");
    ASSERT_TRUE(area);
    const QRectF r = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    const double sx = r.width() / 256.0, sy = r.height() / 192.0;
    auto at = [&](double x, double y) { return (r.topLeft() + QPointF((x + 0.5) * sx, (y + 0.5) * sy)).toPoint(); };
    QTest::qWait(2500);   // the toasts fade
    const QImage shot = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(ZQ_PICTURE_SCREENSHOT_PNG)));
    // The captured scene: the hot disc stands out of the background.
    const QColor background = shot.pixelColor(at(30, 30));
    const QColor disc = shot.pixelColor(at(64, 96));
    EXPECT_GT(std::abs(disc.lightness() - background.lightness()), 40);
    EXPECT_GT(distinct_colours(shot, r.toRect()), 8);

    // Another palette recolours the picture (its tool bar is a document of
    // its own).
    bridge->slot_from_ui(UI::UI_CMD_SIG_SET_PALETTE, 900);
    const int recoloured_at = frames;
    ASSERT_TRUE(wait_for([&] { return frames >= recoloured_at + 3; }, 10000));
    QTest::qWait(200);
    const QImage after = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(after.pixelColor(at(64, 96)), disc);

    // File, Save: written over the opened file, with the new palette.
    app.click(file_menu);
    QQuickItem* save_item = nullptr;
    ASSERT_TRUE(wait_for([&] { return (save_item = item_with_text(window, "Save(")) != nullptr; }, 5000));
    QTest::qWait(300);
    const QDateTime before_save = QFileInfo(capture).lastModified();
    app.click(save_item);
    ASSERT_TRUE(wait_for([&] { return QFileInfo(capture).lastModified() != before_save; }, 10000));
    QTest::qWait(500);
    {
        ReadBack saved(capture);
        ASSERT_EQ(saved.result, 0);
        EXPECT_EQ(+saved.r.image_cur_color, 900);
        EXPECT_EQ(+saved.r.ir_width, 256);
    }

    // The album view leaves the picture.
    QQuickItem* album_view = app.item("btn_album_view");
    ASSERT_TRUE(album_view);
    app.click(album_view);
    QTest::qWait(300);
    const int left_at = frames;
    QTest::qWait(300);
    EXPECT_EQ(frames, left_at);
}
