// The tool bars of the live window with the simulated camera: every palette
// of the palette menu reaches the displayed image, the colour bar shows the
// frame's range, and each menu and dialog opens without a QML warning. The
// screenshots stay in this build folder.
#include "app_window.h"
#include "palette_selector.h"
#include "screenshot_checks.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

struct palette_entry_t {
    int code;
    const char* name;
};

const palette_entry_t palette_entries[] = {
    {100, "WhiteHot"}, {200, "BlackHot"}, {300, "Ironbow"}, {400, "RedHot"}, {500, "Rainbow"}, {600, "Jungle"},
    {700, "Aurora"},   {800, "City"},     {900, "Night"},   {1000, "Sepia"}, {1100, "Lava"},
};

QRgb palette_colour(int code, int grey)
{
    PaletteSelector palette;
    palette.set_palette(code);
    const uint8_t g = uint8_t(grey);
    uint8_t rgb[3];
    palette.apply(&g, 1, rgb);
    return qRgb(rgb[0], rgb[1], rgb[2]);
}

int colour_distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The grey value whose palette colour lies nearest to the colour seen.
int grey_of(int code, QRgb seen)
{
    int best = 0, best_distance = INT_MAX;
    for (int g = 0; g < 256; ++g) {
        const int d = colour_distance(palette_colour(code, g), seen);
        if (d < best_distance) {
            best_distance = d;
            best = g;
        }
    }
    return best;
}

QString shot_path(const QString& name)
{
    return QDir(QStringLiteral(ZQ_SCREENSHOT_DIR)).filePath("tool_bars_" + name + ".png");
}

class LiveToolBars : public LiveWindowTest
{
protected:
    // Entry `index` of a menu (a BasicMenu) found by object name.
    static QQuickItem* menu_entry(AppWindow& app, const char* menu, int index)
    {
        QObject* m = app.window->findChild<QObject*>(menu);
        QQuickItem* entry = nullptr;
        if (m)
            QMetaObject::invokeMethod(m, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
        return entry;
    }

    QImage grab(QQuickWindow* window) { return window->grabWindow().convertToFormat(QImage::Format_RGB32); }

    // Screen position of a scene pixel (256 x 192 coordinates) of the display.
    QPointF scene_pixel(AppWindow& app, double x, double y)
    {
        QQuickItem* area = app.item("display_item");
        const QRectF r = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
        return r.topLeft() + QPointF((x + 0.5) * r.width() / 256.0, (y + 0.5) * r.height() / 192.0);
    }

    void pick_palette(AppWindow& app, int index)
    {
        QObject* menu = app.window->findChild<QObject*>("palette_menu");
        ASSERT_TRUE(menu);
        app.click(app.item("btn_palette"));
        ASSERT_TRUE(wait_for([&] { return menu->property("opened").toBool(); }, 3000));
        QQuickItem* entry = menu_entry(app, "palette_menu", index);
        ASSERT_TRUE(entry);
        QTest::qWait(300);   // the menu's opening transition
        app.click(entry);
        ASSERT_TRUE(wait_for([&] { return !menu->property("visible").toBool(); }, 3000));
        // A few frames in the new palette.
        const int seen = app.frames;
        ASSERT_TRUE(wait_for([&] { return app.frames >= seen + 5; }, 3000));
    }

    // Opens a popup or menu by clicking its button, keeps the screenshot and
    // closes it again.
    void shoot_open(AppWindow& app, const char* button, const char* popup, const QString& name)
    {
        QObject* p = app.window->findChild<QObject*>(popup);
        ASSERT_TRUE(p) << popup;
        app.click(app.item(button));
        ASSERT_TRUE(wait_for([&] { return p->property("opened").toBool(); }, 3000)) << popup;
        QTest::qWait(400);
        EXPECT_TRUE(grab(app.window).save(shot_path(name)));
        QMetaObject::invokeMethod(p, "close");
        ASSERT_TRUE(wait_for([&] { return !p->property("visible").toBool(); }, 3000)) << popup;
    }
};

} // namespace

TEST_F(LiveToolBars, EveryPaletteReachesTheImage)
{
    AppWindow& app = *this->app;
    QQuickWindow* window = app.window;
    ASSERT_TRUE(app.select_first_camera());
    QTest::qWait(2500);   // the selection's toasts fade

    // The background (25 ℃) and the disc (80 ℃) in every palette. White
    // hot tells the grey value each pixel gets after the colour-bar
    // stretch; every other palette must show its own colour of it.
    int background_grey = -1, disc_grey = -1;
    std::set<QRgb> backgrounds;
    for (int i = 0; i < 11; ++i) {
        const palette_entry_t& p = palette_entries[i];
        SCOPED_TRACE(p.name);
        pick_palette(app, i);
        const QImage shot = grab(window);
        const QRgb background = shot.pixel(scene_pixel(app, 30, 30).toPoint());
        const QRgb disc = shot.pixel(scene_pixel(app, 64, 96).toPoint());
        if (i == 0) {
            background_grey = grey_of(p.code, background);
            disc_grey = grey_of(p.code, disc);
            EXPECT_LT(background_grey, disc_grey);
        }
        EXPECT_LE(colour_distance(background, palette_colour(p.code, background_grey)), 8)
            << QColor(background).name().toStdString();
        EXPECT_LE(colour_distance(disc, palette_colour(p.code, disc_grey)), 8) << QColor(disc).name().toStdString();
        EXPECT_TRUE(shot.save(shot_path(QString("palette_") + p.name)));
        backgrounds.insert(background);
    }
    EXPECT_GE(backgrounds.size(), 9u) << "the palettes look alike";
}

TEST_F(LiveToolBars, ColourBarShowsTheFrameRangeAndMenusOpen)
{
    AppWindow& app = *this->app;
    QQuickWindow* window = app.window;
    ASSERT_TRUE(app.select_first_camera());

    // Stretch mode from the colour-bar menu.
    QObject* menu = window->findChild<QObject*>("temp_bar_menu");
    ASSERT_TRUE(menu);
    app.click(app.item("btn_temp_bar"));
    ASSERT_TRUE(wait_for([&] { return menu->property("opened").toBool(); }, 3000));
    QTest::qWait(400);
    EXPECT_TRUE(grab(window).save(shot_path("temp_bar_menu")));
    app.click(menu_entry(app, "temp_bar_menu", 2));
    QObject* display = app.window->findChild<QObject*>("display_area");
    auto* bar = display->property("pseudocolorbar").value<QQuickItem*>();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(wait_for([&] { return bar->isVisible(); }, 3000));
    // The range follows the measurement results of the whole frame:
    // about the −20 ℃ pixel and the hottest pixel the high gain reaches,
    // as the default environment corrects them.
    const int answers = app.answers.count(UiInteration::UI_CMD_SIG_SET_TEMP_POS);
    ASSERT_TRUE(wait_for(
        [&] { return app.answers.count(UiInteration::UI_CMD_SIG_SET_TEMP_POS) > answers + 1; }, 5000));
    const QVariantList whole = app.last_answer["82"].toList().value(5).toList().value(0).toList();
    ASSERT_GE(whole.size(), 2);
    EXPECT_NEAR(bar->property("lowest_temp").toDouble(), whole[0].toDouble(), 1e-6);
    EXPECT_NEAR(bar->property("highest_temp").toDouble(), whole[1].toDouble(), 1e-6);
    EXPECT_NEAR(whole[0].toDouble(), -20.0, 5.0);
    EXPECT_NEAR(whole[1].toDouble(), 150.0, 8.0);
    EXPECT_FALSE(bar->property("pseudo_mode").toBool());
    QTest::qWait(2500);   // the toast fades
    const QImage with_bar = grab(window);
    EXPECT_TRUE(with_bar.save(shot_path("colour_bar")));
    const QRectF b = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
    EXPECT_GT(distinct_colours(with_bar, b.toRect().adjusted(20, 70, -20, -70)), 50);

    // Each menu and dialog of the tool bars open.
    shoot_open(app, "btn_palette", "palette_menu", "palette_menu");
    shoot_open(app, "btn_zoom", "zoom_menu", "zoom_menu");
    shoot_open(app, "btn_toobar_mirror", "mirror_menu", "mirror_menu");
    shoot_open(app, "btn_setting", "settings_dialog", "settings_dialog");
    shoot_open(app, "btn_delete", "delete_confirm", "delete_confirm");

    QObject* rotation = window->findChild<QObject*>("rotation_dialog");
    ASSERT_TRUE(rotation);
    QMetaObject::invokeMethod(rotation, "open");
    ASSERT_TRUE(wait_for([&] { return rotation->property("opened").toBool(); }, 3000));
    QTest::qWait(400);
    EXPECT_TRUE(grab(window).save(shot_path("rotation_dialog")));
    QMetaObject::invokeMethod(rotation, "close");

    // The right panel expanded, and the colour dialog of the alarm.
    app.click(app.item("btn_expand"));
    QQuickItem* right = app.item("right_menu");
    ASSERT_TRUE(wait_for([&] { return right->width() == 240; }, 3000));
    QTest::qWait(300);
    EXPECT_TRUE(grab(window).save(shot_path("right_panel")));
    app.click(app.item("alarm_switch"));
    shoot_open(app, "upper_square", "color_dialog", "color_dialog");

    // The recording badge while a recording runs.
    app.click(app.item("btn_record"));
    QQuickItem* badge = app.item("record_item");
    ASSERT_TRUE(wait_for([&] { return app.answers.contains(UiInteration::UI_REC_START); }, 5000));
    EXPECT_EQ(app.last_answer["51"], QVariant(true));
    ASSERT_TRUE(wait_for([&] {
        return app.window->findChild<QObject*>("record_time")->property("text").toString() == "0:00:02";
    }, 5000));
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(grab(window).save(shot_path("recording_badge")));
    app.click(app.item("item_record_btn"));
    ASSERT_TRUE(wait_for([&] { return app.answers.contains(UiInteration::UI_REC_STOP); }, 10000));
    ASSERT_TRUE(wait_for([&] { return !badge->isVisible(); }, 3000));
}
