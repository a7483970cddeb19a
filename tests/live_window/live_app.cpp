/*
 * Runs the application in a test in three stages: the constructor publishes the core's objects and
 * connects the records, load() creates the window, and select_first_camera() clicks through the
 * interface. Waiting runs the event loop, which lets the handlers fill `answers` while the
 * conditions poll it. Call load() first and go on only if it returned a window, because the
 * lookups and the selection use window() without a null check.
 */
#include "live_app.h"

#include "app_main.h"
#include "header_constants.h"
#include "interface_objects.h"
#include "window_driver.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

LiveApp::LiveApp()
{
    QCoreApplication::setOrganizationName(app_name);
    // Types and objects come before load(), since the document resolves them while it is created.
    register_qml_types();
    publish_interface_objects(engine, {center.interation_object(), center.display_area_provider(),
                                       center.thumbnail_area_provider(), center.thumbnail_video_provider(),
                                       center.picture_in_picture_provider()});
    QObject::connect(center.interation_object(), &UiInteration::sig_to_ui, &engine,
                     [this](UiInteration::UiSigType_e type, QVariant data) {
                         answers << int(type);
                         last_answer[QString::number(int(type))] = data;
                     });
    QObject::connect(center.display_area_provider(), &ShowImage::callQmlRefreshImg, &engine, [this] { ++frames; });
}

QQuickWindow* LiveApp::load()
{
    engine.load(QUrl("qrc:/main.qml"));
    if (engine.rootObjects().isEmpty())
        return nullptr;
    center.qml_init(&engine);
    QQuickWindow* w = window();
    // Null also when the root object is not a window or is not exposed in time.
    return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
}

QQuickWindow* LiveApp::window() const
{
    return engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
}

// Null when the menu is not found, the call fails or no item has that index.
QQuickItem* LiveApp::menu_entry(const char* menu, int index) const
{
    QObject* m = window()->findChild<QObject*>(menu);
    QQuickItem* entry = nullptr;
    if (m)
        QMetaObject::invokeMethod(m, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
    return entry;
}

bool LiveApp::select_first_camera()
{
    QQuickItem* camera_view = item("btn_camera_view");
    if (!camera_view)
        return false;
    click_item(window(), camera_view);
    if (!QTest::qWaitFor([&] { return answers.contains(UiInteration::UI_DEV_SIG_SCAN); }, 5000))
        return false;
    QObject* menu = window()->findChild<QObject*>("device_menu");
    if (!menu || !QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 5000))
        return false;
    QQuickItem* entry = menu_entry("device_menu", 0);
    if (!entry)
        return false;
    QTest::qWait(300);   // the menu's opening transition
    click_item(window(), entry);
    // The last wait decides the result; with the earlier ones the waits add up to at most about 5
    // + 5 + 0.3 + 10 = 20.3 s.
    return QTest::qWaitFor([&] { return answers.contains(UiInteration::UI_CMD_SIG_GET_GAIN); }, 10000);
}
