/*
 * Drives the application's window over the real core and records what passes between the two. The
 * constructor connects handlers that fill `answers`, `last_answer`, `requests` and `frames`, then
 * loads the interface; the selection methods click real buttons and wait until those records or
 * the documents' properties show the effect. The fixture builds a fresh window for each test and
 * stops in SetUp() when `window` is null, so test bodies can use it unchecked.
 */
#include "app_window.h"

#include "app_main.h"
#include "camera_test_support.h"
#include "header_constants.h"
#include "recording_core.h"

#include <QTest>

#include "simcam.h"

AppWindow::AppWindow()
{
    // Connected before the load, so messages sent while the documents are created are recorded
    // too. The engine as context object makes the lambda run in the engine's thread.
    QObject::connect(center.interation_object(), &UiInteration::sig_to_ui, &engine,
                     [this](UiInteration::UiSigType_e type, QVariant data) {
                         answers << int(type);
                         last_answer[QString::number(int(type))] = data;
                     });
    QObject::connect(center.interation_object(), &UiInteration::sig_from_ui_to_center, &engine,
                     [this](UiInteration::UiSigType_e type, QVariant data) {
                         // The outer QVariant keeps [type, payload] as one element; streaming the
                         // bare list would append its two values separately.
                         requests << QVariant(QVariantList{int(type), RecordingCore::plain(data)});
                     });
    QObject::connect(center.display_area_provider(), &ShowImage::callQmlRefreshImg, &engine, [this] { ++frames; });
    if (!load_interface(center, engine, QUrl("qrc:/main.qml")))
        return;
    auto* root = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (root && QTest::qWaitForWindowExposed(root))
        window = root;
}

AppWindow::~AppWindow()
{
    // Members are destroyed in reverse order of declaration, so the records go before the engine.
    // Naming the engine as receiver removes the lambdas, whose context object it is.
    QObject::disconnect(center.interation_object(), nullptr, &engine, nullptr);
    QObject::disconnect(center.display_area_provider(), nullptr, &engine, nullptr);
}

QQuickItem* AppWindow::item(const char* object_name) const
{
    return window ? window->findChild<QQuickItem*>(object_name) : nullptr;
}

QPoint AppWindow::centre_of(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void AppWindow::click(const QQuickItem* item)
{
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre_of(item));
}

void AppWindow::double_click(const QQuickItem* item)
{
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre_of(item));
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, centre_of(item));
}

// Depth-first search that does not test `root` itself; the first match in childItems() order wins.
QQuickItem* AppWindow::visual_item(const QString& object_name, QQuickItem* root) const
{
    if (!root)
        root = window ? window->contentItem() : nullptr;
    if (!root)
        return nullptr;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == object_name)
            return child;
        if (QQuickItem* found = visual_item(object_name, child))
            return found;
    }
    return nullptr;
}

::testing::AssertionResult AppWindow::select_first_camera()
{
    QQuickItem* camera_view = item("btn_camera_view");
    if (!camera_view)
        return ::testing::AssertionFailure() << "no camera view button";
    click(camera_view);
    // `answers` is not emptied between steps, so a scan answer from before the click also meets
    // this wait; call this on a window where nothing was scanned yet.
    if (!wait_for([&] { return answers.contains(UiInteration::UI_DEV_SIG_SCAN); }, 5000))
        return ::testing::AssertionFailure() << "no answer to the scan";
    QObject* menu = window->findChild<QObject*>("device_menu");
    if (!menu || !wait_for([&] { return menu->property("opened").toBool(); }, 5000))
        return ::testing::AssertionFailure() << "the device list did not open";
    QQuickItem* entry = nullptr;
    // `entry` stays null when the call fails as well as when there is no item 0.
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, 0));
    if (!entry)
        return ::testing::AssertionFailure() << "the device list is empty";
    QTest::qWait(300);   // the menu's opening transition
    click(entry);
    if (!wait_for([&] { return answers.contains(UiInteration::UI_CMD_SIG_GET_GAIN); }, 10000))
        return ::testing::AssertionFailure() << "the camera was not selected";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AppWindow::show_live_image()
{
    // Passed on unchanged, so the message names the selection step that failed.
    const ::testing::AssertionResult selected = select_first_camera();
    if (!selected)
        return selected;
    QQuickItem* image = item("display_image");
    if (!image || !wait_for([&] { return image->property("status").toInt() == 1; }, 10000))
        return ::testing::AssertionFailure() << "no live image";
    return ::testing::AssertionSuccess();
}

void AppWindow::set_tool(const char* type)
{
    QMetaObject::invokeMethod(item("painter_items"), "drawItem", Q_ARG(QVariant, QString::fromLatin1(type)));
}

QPoint AppWindow::at_sensor(double x, double y) const
{
    const QQuickItem* painter = item("painter_items");
    // On a painter of 512 x 384, sensor (64.5, 96.5) becomes local (129, 193).
    return painter->mapToScene(QPointF(x * painter->width() / 256.0, y * painter->height() / 192.0)).toPoint();
}

QVariantList AppWindow::requests_of(int type) const
{
    QVariantList out;
    // With [[3, a], [7, b], [3, c]] recorded, type 3 gives [a, c].
    for (const QVariant& r : requests) {
        const QVariantList message = r.toList();
        if (message[0].toInt() == type)
            out << message[1];
    }
    return out;
}

void LiveWindowTest::SetUp()
{
    simcam_reset();
    load_scenario(scenario());
    workdir = std::make_unique<TestWorkdir>(true);
    QCoreApplication::setOrganizationName(app_name);
    app = std::make_unique<AppWindow>();
    ASSERT_TRUE(app->window);
}

void LiveWindowTest::TearDown()
{
    // The window goes first, so that warnings from its teardown are counted and the directory and
    // camera outlast the core.
    app.reset();
    const QStringList warnings = qml_warnings(log.warnings());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    workdir.reset();
    simcam_reset();
}
