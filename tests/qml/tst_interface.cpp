// Qt Quick Test runner for the interface documents: a real bridge with a
// recording stand-in for the core, published as the application does, in a
// fresh working directory (the documents write "./ui_settings.ini").
#include "app_main.h"
#include "header_constants.h"
#include "interface_objects.h"
#include "recording_core.h"
#include "test_workdir.h"
#include "workdir_files.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class InterfaceSetup : public QObject
{
    Q_OBJECT
public slots:
    // Called once for every test file, each with an engine of its own.
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        QCoreApplication::setOrganizationName(app_name);
        register_qml_types();
        auto* core = new RecordingCore(engine);
        publish_interface_objects(*engine, {core->bridge(), core->display_area(), core->thumbnail_area(),
                                            core->thumbnail_video(), core->picture_in_picture()});
        engine->rootContext()->setContextProperty("fake_core", core);
        engine->rootContext()->setContextProperty("workdir_files", new WorkdirFiles(engine));
    }

private:
    TestWorkdir workdir;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_interface, InterfaceSetup)

#include "tst_interface.moc"
