// Qt Quick Test runner for the interface documents: a real bridge with a
// recording stand-in for the core, published as the application does, in a
// fresh working directory (the documents write "./ui_settings.ini").
#include "app_main.h"
#include "interface_objects.h"
#include "recording_core.h"
#include "test_workdir.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class InterfaceSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        register_qml_types();
        publish_interface_objects(*engine, {core.bridge(), core.display_area(), core.thumbnail_area(),
                                            core.thumbnail_video(), core.picture_in_picture()});
        engine->rootContext()->setContextProperty("fake_core", &core);
    }

private:
    TestWorkdir workdir;
    RecordingCore core;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_interface, InterfaceSetup)

#include "tst_interface.moc"
