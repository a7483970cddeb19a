/*
 * Drives the real QML interface for tests. The constructor publishes the core's objects to the
 * engine and starts recording the core's messages, open() loads the root document and sets the
 * window, and connect_first_camera() then clicks through the interface, using the recorded
 * messages to know when each step is done. open() must succeed before item(), object() or
 * connect_first_camera(), because they dereference the window.
 */
#include "app_window.h"

#include "app_main.h"
#include "interface_objects.h"

#include <QTest>

AppWindow::AppWindow()
{
    register_qml_types();
    publish_interface_objects(engine, {center.interation_object(), center.display_area_provider(),
                                       center.thumbnail_area_provider(), center.thumbnail_video_provider(),
                                       center.picture_in_picture_provider()});
    QObject::connect(center.interation_object(), &UiInteration::sig_to_ui, &engine,
                     [this](UiInteration::UiSigType_e type, QVariant data) {
                         answers << int(type);
                         last_answer[int(type)] = data;
                     });
}

bool AppWindow::open()
{
    engine.load(QUrl("qrc:/main.qml"));
    if (engine.rootObjects().isEmpty())
        return false;
    center.qml_init(&engine);
    // The cast gives null when the root object is not a QQuickWindow, and open() then returns
    // false.
    window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    return window && QTest::qWaitForWindowExposed(window);
}

bool AppWindow::connect_first_camera()
{
    QQuickItem* camera_view = item("btn_camera_view");
    if (!camera_view)
        return false;
    click(window, camera_view);
    // Recorded answers are not cleared here, so a scan answered earlier satisfies this wait at
    // once.
    if (!QTest::qWaitFor([&] { return answered(UiInteration::UI_DEV_SIG_SCAN); }, 5000))
        return false;
    QObject* menu = object("device_menu");
    if (!menu || !QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 5000))
        return false;
    // Stays null when the call fails or the menu has no entry 0.
    QQuickItem* entry = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, 0));
    if (!entry)
        return false;
    QTest::qWait(300); // the menu's opening transition
    click(window, entry);
    // The start result is read only after the gain message has arrived; without a recorded start
    // message the invalid QVariant converts to false.
    return QTest::qWaitFor([&] { return answered(UiInteration::UI_CMD_SIG_GET_GAIN); }, 10000)
        && answer(UiInteration::UI_DEV_SIG_START).toBool();
}

QQuickItem* AppWindow::item(const char* name) const { return window->findChild<QQuickItem*>(name); }

QObject* AppWindow::object(const char* name) const { return window->findChild<QObject*>(name); }

QQuickItem* visual_item(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    // Depth first: a child's whole subtree is searched before its next sibling, and the root
    // itself is not tested.
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = visual_item(child, name))
            return found;
    }
    return nullptr;
}

namespace {

QPoint centre_of(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

void click(QQuickWindow* window, QQuickItem* item)
{
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre_of(item));
}

void double_click(QQuickWindow* window, QQuickItem* item)
{
    // Computed once, so both calls hit the same point even if the first click moves the item.
    const QPoint at = centre_of(item);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
}
