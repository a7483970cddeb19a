/*
 * Builds the core and the interface for a test, plays the user's selection of a camera, and
 * separately gathers the warnings logged meanwhile. The session's constructor only loads the
 * document; select_first_camera() is what waits for the window to be exposed, and it reports each
 * failed step to the test itself. QmlWarnings works through state shared by the whole process: a
 * message handler appends to one list, which list() filters.
 */
#include "live_window_session.h"

#include "app_main.h"
#include "header_constants.h"
#include "interface_objects.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A Qt message handler is a plain function without user data, so its state lives here. Messages
// can come from any thread, hence the lock.
QMutex warnings_lock;
QStringList warnings;
QtMessageHandler previous_handler = nullptr;

void collect_warnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        // The lock ends with this block, before the previous handler runs, so that handler may
        // itself take time or log.
        QMutexLocker guard(&warnings_lock);
        // The category leads the entry: "qml" with the text "x is undefined" is stored as "qml: x
        // is undefined", which list() finds by its prefix.
        warnings << QString::fromLatin1(context.category ? context.category : "") + ": " + text;
    }
    previous_handler(type, context, text);
}

} // namespace

// Keep one object at a time: a nested one would store collect_warnings as its own predecessor, and
// the handler would then call itself without end. Entries of an earlier object are dropped here.
QmlWarnings::QmlWarnings()
{
    QMutexLocker guard(&warnings_lock);
    warnings.clear();
    previous_handler = qInstallMessageHandler(collect_warnings);
}

QmlWarnings::~QmlWarnings() { qInstallMessageHandler(previous_handler); }

QStringList QmlWarnings::list() const
{
    QMutexLocker guard(&warnings_lock);
    QStringList out;
    // Besides the two categories, the text counts: "TypeError: ..." passes under another category
    // because it contains "Error:".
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

// When the load fails, the constructor returns before qml_init() and `window` stays null, which
// item() and select_first_camera() both check.
LiveWindowSession::LiveWindowSession()
{
    QCoreApplication::setOrganizationName(app_name);
    center = std::make_unique<CenterModule>();
    register_qml_types();
    engine = std::make_unique<QQmlApplicationEngine>();
    publish_interface_objects(*engine, {center->interation_object(), center->display_area_provider(),
                                        center->thumbnail_area_provider(), center->thumbnail_video_provider(),
                                        center->picture_in_picture_provider()});
    QObject::connect(center->interation_object(), &UiInteration::sig_to_ui, engine.get(),
                     [this](UiInteration::UiSigType_e type, QVariant data) {
                         answers << int(type);
                         last_answer[QString::number(int(type))] = data;
                     });
    QObject::connect(center->display_area_provider(), &ShowImage::callQmlRefreshImg, engine.get(),
                     [this] { ++frames; });
    engine->load(QUrl("qrc:/main.qml"));
    if (engine->rootObjects().isEmpty())
        return;
    center->qml_init(engine.get());
    window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
}

// Resetting in the body keeps `answers`, `last_answer` and `frames` alive while the engine is torn
// down; left to member destruction, they would go first. Once the engine is gone, so are the
// connections that use it as context.
LiveWindowSession::~LiveWindowSession()
{
    // The engine before the core, as at the end of the application.
    engine.reset();
    center.reset();
}

QQuickItem* LiveWindowSession::item(const char* object_name) const
{
    return window ? window->findChild<QQuickItem*>(object_name) : nullptr;
}

bool LiveWindowSession::select_first_camera()
{
    if (!window || !QTest::qWaitForWindowExposed(window)) {
        ADD_FAILURE() << "window not shown";
        return false;
    }
    // Connecting device: the camera view and a scan that finds one camera.
    QQuickItem* camera_view = item("btn_camera_view");
    if (!camera_view) {
        ADD_FAILURE() << "no camera view button";
        return false;
    }
    click(window, camera_view);
    // The count is read only after an answer has arrived; none or two cameras fail as well as a
    // timeout, so the entry picked below is the only camera found.
    if (!QTest::qWaitFor([&] { return answers.contains(UiInteration::UI_DEV_SIG_SCAN); }, 5000)
        || last_answer["5"].toInt() != 1) {
        ADD_FAILURE() << "the scan did not find one camera";
        return false;
    }
    // The list of cameras opens; the user picks the first.
    QObject* menu = window->findChild<QObject*>("device_menu");
    if (!menu || !QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 5000)) {
        ADD_FAILURE() << "the camera list did not open";
        return false;
    }
    QQuickItem* entry = nullptr;
    // `entry` keeps its null when the call fails, so that case also ends as a missing entry.
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, 0));
    if (!entry) {
        ADD_FAILURE() << "no camera entry";
        return false;
    }
    QTest::qWait(300); // the menu's opening transition
    click(window, entry);
    if (!QTest::qWaitFor([&] { return answers.contains(UiInteration::UI_CMD_SIG_GET_GAIN); }, 10000)) {
        ADD_FAILURE() << "the selection did not end";
        return false;
    }
    return true;
}
