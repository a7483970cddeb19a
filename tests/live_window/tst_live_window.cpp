// The whole application with the simulated camera at its own frame rate:
// the user scans, selects the camera, sees the live image beside the colour
// bar and stops, without any QML warning.
#include "app_main.h"
#include "camera_test_support.h"
#include "centermodule.h"
#include "header_constants.h"
#include "interface_objects.h"
#include "palette_selector.h"
#include "simcam.h"
#include "test_workdir.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include "screenshot_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

namespace {

std::mutex warnings_lock;
QStringList warnings;
QtMessageHandler previous_handler = nullptr;

void collect_warnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        std::lock_guard<std::mutex> guard(warnings_lock);
        warnings << QString::fromLatin1(context.category ? context.category : "") + ": " + text;
    }
    previous_handler(type, context, text);
}

// Warnings of the QML engine and the documents.
QStringList qml_warnings()
{
    std::lock_guard<std::mutex> guard(warnings_lock);
    QStringList out;
    for (const QString& w : warnings)
        if (w.startsWith("qml:") || w.startsWith("js:") || w.contains("qrc:/") || w.contains("QQml")
            || w.contains("Error:"))
            out << w;
    return out;
}

void click(QQuickWindow* window, QQuickItem* item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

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

TEST(LiveWindow, ScanSelectShowLiveImageAndStop)
{
    simcam_reset();
    load_scenario("one256");
    TestWorkdir wd(true);
    QCoreApplication::setOrganizationName(app_name);
    previous_handler = qInstallMessageHandler(collect_warnings);
    {
        CenterModule center;
        register_qml_types();
        QQmlApplicationEngine engine;
        publish_interface_objects(engine, {center.interation_object(), center.display_area_provider(),
                                           center.thumbnail_area_provider(), center.thumbnail_video_provider(),
                                           center.picture_in_picture_provider()});
        QList<int> answers;
        QVariantMap last_answer;
        QObject::connect(center.interation_object(), &UiInteration::sig_to_ui, &engine,
                         [&](UiInteration::UiSigType_e type, QVariant data) {
                             answers << int(type);
                             last_answer[QString::number(int(type))] = data;
                         });
        int frames = 0;
        QObject::connect(center.display_area_provider(), &ShowImage::callQmlRefreshImg, &engine,
                         [&] { ++frames; });

        engine.load(QUrl("qrc:/main.qml"));
        ASSERT_FALSE(engine.rootObjects().isEmpty());
        center.qml_init(&engine);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

        // Connecting device: the camera view and a scan that finds one camera.
        auto* camera_view = window->findChild<QQuickItem*>("btn_camera_view");
        ASSERT_TRUE(camera_view);
        click(window, camera_view);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.contains(UiInteration::UI_DEV_SIG_SCAN); }, 5000));
        EXPECT_EQ(last_answer["5"].toInt(), 1);

        // The list of cameras opens; the user picks the first.
        QObject* menu = window->findChild<QObject*>("device_menu");
        ASSERT_TRUE(menu);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 5000));
        QQuickItem* entry = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, 0));
        ASSERT_TRUE(entry);
        QTest::qWait(300);   // the menu's opening transition
        click(window, entry);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.contains(UiInteration::UI_CMD_SIG_GET_GAIN); }, 10000));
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
        click(window, album_view);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.contains(UiInteration::UI_DEV_SIG_STOP); }, 5000));
        EXPECT_EQ(last_answer["10"], QVariant(true));
        const int stopped_at = frames;
        QTest::qWait(300);
        EXPECT_EQ(frames, stopped_at);
        EXPECT_EQ(camera_state(0)["open"].toString(), "none");
    }
    qInstallMessageHandler(previous_handler);
    EXPECT_TRUE(qml_warnings().isEmpty()) << qml_warnings().join('\n').toStdString();
    simcam_reset();
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
