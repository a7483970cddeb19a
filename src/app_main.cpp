/*
 * Starts the application and runs its event loop. run_app() settles scaling and the surface
 * format, creates the application object, then the central module, then the QML engine, and fills
 * the engine's context before the root document loads. The nesting of these objects matters: on
 * exit the engine goes first, then the module, then the application, so the engine does not
 * outlive the module's objects it refers to.
 */
#include "app_main.h"

#include "centermodule.h"
#include "local_files.h"
#include "playback_plugins.h"
#include "header_constants.h"
#include "opengl_render.h"
#include "platform.h"
#include "quit_signals.h"
#include "ui_interation.h"

#include <QApplication>
#include <QDebug>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSurfaceFormat>
#include <QtQml>

namespace {

void decide_scale()
{
    // Runs before the application object exists, because Qt reads QT_SCALE_FACTOR while starting
    // up.
    const screen_facts_t s = read_screen_facts();
    qDebug() << "screenW =" << s.logical_width << "screenH=" << s.logical_height;
    qDebug() << "width=" << s.physical_width << "height=" << s.physical_height;
    qputenv("QT_SCALE_FACTOR", scale_factor_text(s.physical_width, s.logical_width));
}

} // namespace

void register_qml_types()
{
    qmlRegisterType<UiInteration>("ui_interation_type", 1, 0, "UiInteration");
    qRegisterMetaType<UiInteration::UiSigType_e>("UiInteration:UiSigType_e");
    qmlRegisterType<OpenGlRender>("OpenGlRender", 1, 0, "OpenGlRender");
    qRegisterMetaType<OpenGlRender::Direction_e>("OpenGlRender:Direction_e");
    // The engine calls the factory on first use and owns the object from then on, so nothing here
    // deletes it.
    qmlRegisterSingletonType<LocalFiles>("album_support_type", 1, 0, "LocalFiles",
                                         [](QQmlEngine*, QJSEngine*) -> QObject* { return new LocalFiles; });
    qmlRegisterSingletonType<PlaybackPlugins>("album_support_type", 1, 0, "PlaybackPlugins",
                                              [](QQmlEngine*, QJSEngine*) -> QObject* { return new PlaybackPlugins; });
}

int run_app(int argc, char* argv[], const QUrl& root_url)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    decide_scale();

    // The 3-D relief draws with OpenGL 4.5 core functions.
    QSurfaceFormat format;
    format.setVersion(4, 5);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    // Must come before the first window is created, since windows and contexts take the default
    // format when they are made.
    QSurfaceFormat::setDefaultFormat(format);

    QCoreApplication::setOrganizationName(app_name);
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/image/app.ico")));
    install_crash_handler();
    install_quit_signals(&application);

    CenterModule center;
    center.set_application(&application);

    register_qml_types();

    int result;
    {
        const QUrl url = root_url;
        QQmlApplicationEngine engine;
        // A failed load can be reported before exec() runs, when exit() would have no effect; the
        // queued connection holds the call back until the loop is running. A null object means
        // failure, and the url test ignores other documents.
        QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &application,
            [url](QObject* object, const QUrl& created_url) {
                if (!object && created_url == url)
                    QCoreApplication::exit(-1);
            }, Qt::QueuedConnection);

        QQmlContext* context = engine.rootContext();
        // The names must be in the context before load(), or the document's bindings would be
        // evaluated without them.
        context->setContextProperty("display_area_provider", center.display_area_provider());
        context->setContextProperty("thumbnail_area_provider", center.thumbnail_area_provider());
        context->setContextProperty("thumbnail_video_provider", center.thumbnail_video_provider());
        context->setContextProperty("picture_in_picture_provider", center.picture_in_picture_provider());
        engine.addImageProvider("DisplayAreaProvider", center.display_area_provider()->hand_over_provider());
        engine.addImageProvider("ThumbnailAreaProvider", center.thumbnail_area_provider()->hand_over_provider());
        engine.addImageProvider("ThumbnailVideoProvider", center.thumbnail_video_provider()->hand_over_provider());
        engine.addImageProvider("PIPProvider", center.picture_in_picture_provider()->hand_over_provider());
        context->setContextProperty("ui_interation", center.interation_object());

        engine.load(url);
        // Comes after load(), so the language is sent once the document has had its chance to
        // connect.
        center.qml_init(&engine);
        result = application.exec();
    }
    return result;
}
