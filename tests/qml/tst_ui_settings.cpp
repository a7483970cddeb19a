// The interface settings file "./ui_settings.ini": written by one engine,
// restored by a new one; and the window's close confirmation.
#include "app_main.h"
#include "header_constants.h"
#include "interface_objects.h"
#include "recording_core.h"
#include "test_workdir.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One run of the window: a recording core and an engine that loaded the root document.
struct WindowRun {
    // Declared before the engine and so destroyed after it: the loaded document can still reach
    // the published objects while it is torn down.
    RecordingCore core;
    QQmlApplicationEngine engine;

    WindowRun()
    {
        // Name, types and objects must be in place before the load, because the document resolves
        // them while it is being created.
        QCoreApplication::setOrganizationName(app_name);
        register_qml_types();
        publish_interface_objects(engine, {core.bridge(), core.display_area(), core.thumbnail_area(),
                                           core.thumbnail_video(), core.picture_in_picture()});
        engine.load(QUrl("qrc:/main.qml"));
    }

    QQuickWindow* window() const
    {
        // A document that fails to load leaves no root object; the null returned then is what the
        // tests assert on.
        return engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    }

    // Dereferences window() unchecked, so call it only after the window was asserted. An unknown
    // object name gives null.
    QObject* item(const char* name) const { return window()->findChild<QObject*>(name); }
};

} // namespace

TEST(InterfaceSettings, DefaultsWithoutFile)
{
    // The directory is fresh and holds no settings file, so the values below are the document's
    // own defaults.
    TestWorkdir wd;
    WindowRun run;
    QQuickWindow* w = run.window();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->width(), 1020);
    EXPECT_EQ(w->height(), 820);
    EXPECT_EQ(w->property("temp_unit").toString(), QString::fromUtf8("℃"));
    EXPECT_EQ(run.item("display_area")->property("xScale").toInt(), 1);
    EXPECT_EQ(w->title(), "Zentiq View 0.6.3.rc");
}

TEST(InterfaceSettings, RoundTripThroughNewEngine)
{
    TestWorkdir wd;
    {
        // The scope ends the first run before the file is read, so that settings written as late
        // as the teardown are on disk too.
        WindowRun run;
        QQuickWindow* w = run.window();
        ASSERT_TRUE(w);
        w->setGeometry(40, 30, 900, 700);
        w->setProperty("last_temp_unit", QString::fromUtf8("℃"));
        w->setProperty("temp_unit", "K");
        w->setProperty("album_path", "file:///tmp/album");
        w->setProperty("report_path", "/tmp/report");
        QObject* display = run.item("display_area");
        // One mirror turns the scale from 1 to -1; two flips go from 1 to -1 and back to 1. The
        // file must hold the resulting state, not the fact that something was called.
        QMetaObject::invokeMethod(display, "mirror");
        QMetaObject::invokeMethod(display, "flip");
        QMetaObject::invokeMethod(display, "flip");
    }
    ASSERT_TRUE(QFile::exists("ui_settings.ini"));
    {
        QSettings ini("ui_settings.ini", QSettings::IniFormat);
        // The keys stand at the top level, with no group before their names.
        EXPECT_EQ(ini.childGroups(), QStringList());
        EXPECT_EQ(ini.value("temp_unit_value").toString(), "K");
        EXPECT_EQ(ini.value("display_mirror").toInt(), -1);
        EXPECT_EQ(ini.value("display_flip").toInt(), 1);
        EXPECT_EQ(ini.value("width").toInt(), 900);
        EXPECT_EQ(ini.value("height").toInt(), 700);
        // Only the presence of the position is checked, since the platform may place a window
        // elsewhere than asked.
        EXPECT_TRUE(ini.contains("x"));
        EXPECT_TRUE(ini.contains("y"));
        EXPECT_EQ(ini.value("album_path").toString(), "file:///tmp/album");
        EXPECT_EQ(ini.value("report_path").toString(), "/tmp/report");
    }

    // The second run shares the working directory and nothing else with the first, so what it
    // shows was read from the file.
    WindowRun run;
    QQuickWindow* w = run.window();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->width(), 900);
    EXPECT_EQ(w->height(), 700);
    EXPECT_EQ(w->property("temp_unit").toString(), "K");
    EXPECT_EQ(w->property("album_path").toString(), "file:///tmp/album");
    EXPECT_EQ(w->property("report_path").toString(), "/tmp/report");
    QObject* display = run.item("display_area");
    EXPECT_EQ(display->property("xScale").toInt(), -1);
    EXPECT_EQ(display->property("yScale").toInt(), 1);
    // The restored orientation is the core's first news.
    const QVariantList sent = run.core.sent();
    // Guards the two index accesses below. Each entry pairs a number with a value: 18 carries the
    // horizontal scale -1, 17 the vertical scale 1, in this order.
    ASSERT_GE(sent.size(), 2);
    EXPECT_EQ(sent[0].toList(), (QVariantList{18, -1}));
    EXPECT_EQ(sent[1].toList(), (QVariantList{17, 1}));
    // The colour bar's span follows the restored unit.
    QObject* bar = display->property("pseudocolorbar").value<QObject*>();
    ASSERT_TRUE(bar);
    // The span is -10 to 100 ℃ in kelvin: -10 + 273.15 = 263.15 and 100 + 273.15 = 373.15.
    EXPECT_NEAR(bar->property("lowest_temp").toDouble(), 263.15, 1e-9);
    EXPECT_NEAR(bar->property("high_temp").toDouble(), 373.15, 1e-9);
}

TEST(InterfaceSettings, RestoredGeometryIsKeptOnTheAvailableScreen)
{
    const struct { int x, y, width, height; } cases[] = {
        {3000, 30, 900, 700},       // right of the screen
        {40, 30, 99999999, 700},    // wider than any screen
        {-5000, -4000, 900, 700},   // above and left of it
        {40, 30, 10, 10},           // below the minimum size
        {1500, 900, 900, 700},      // partly off the bottom right corner
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
        // A new directory for each case keeps the geometry saved by one window from reaching the
        // next.
        TestWorkdir wd;
        {
            // The settings object must go out of scope before the window loads: its destructor
            // writes the pending values to the file.
            QSettings ini("ui_settings.ini", QSettings::IniFormat);
            ini.setValue("x", c.x);
            ini.setValue("y", c.y);
            ini.setValue("width", c.width);
            ini.setValue("height", c.height);
        }
        WindowRun run;
        QQuickWindow* w = run.window();
        ASSERT_TRUE(w);
        // Asks the screen the window ended up on, so the test does not depend on one display size.
        // It does need room for the minimum of 546 x 572, as both conditions must hold together.
        const QRect area = w->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(w->geometry())) << w->geometry().x() << "," << w->geometry().y() << " "
                                                   << w->width() << "x" << w->height();
        EXPECT_GE(w->width(), 546);
        EXPECT_GE(w->height(), 572);
    }

    // A geometry on the screen stays as it was.
    TestWorkdir wd;
    {
        QSettings ini("ui_settings.ini", QSettings::IniFormat);
        ini.setValue("x", 40);
        ini.setValue("y", 30);
        ini.setValue("width", 900);
        ini.setValue("height", 700);
    }
    WindowRun run;
    ASSERT_TRUE(run.window());
    // Needs an available area that reaches at least 940 x 730, from 40 + 900 and 30 + 700; on a
    // smaller one the window would have to be moved or shrunk.
    EXPECT_EQ(run.window()->geometry(), QRect(40, 30, 900, 700));
}

TEST(InterfaceWindow, CloseConfirmationQuits)
{
    TestWorkdir wd;
    WindowRun run;
    QQuickWindow* w = run.window();
    ASSERT_TRUE(w);
    // Watches the engine's quit signal, which lets the test see the request to quit without ending
    // the process.
    QSignalSpy quit(&run.engine, &QQmlEngine::quit);
    w->close();
    // The close request is held back: the window stays visible and the popup asks first.
    EXPECT_TRUE(w->isVisible());
    QObject* popup = run.item("closingConfirm");
    ASSERT_TRUE(popup);
    // The popup reports "opened" only after the event loop has run, hence the wait instead of a
    // direct check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 2000));
    QObject* confirm = popup->property("btn_confirm").value<QObject*>();
    ASSERT_TRUE(confirm);
    // Opening the popup alone must not quit; the single signal counted below then belongs to the
    // confirmation.
    EXPECT_EQ(quit.size(), 0);
    QMetaObject::invokeMethod(confirm, "clicked");
    EXPECT_EQ(quit.size(), 1);
    EXPECT_EQ(run.core.count_of(0), 0);
}
