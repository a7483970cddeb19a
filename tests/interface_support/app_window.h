#pragma once

#include "centermodule.h"

#include <QHash>
#include <QList>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

// The application's window on the real core, started as the application
// does; the interface objects are published before the root document loads.
class AppWindow
{
public:
    AppWindow();
    // Loads "qrc:/main.qml" and waits until the window is exposed.
    bool open();

    // Connecting device: the camera view, a scan, and the first camera of
    // the list picked; true once the camera streams.
    bool connect_first_camera();
    bool answered(UiInteration::UiSigType_e type) const { return answers.contains(int(type)); }
    QVariant answer(UiInteration::UiSigType_e type) const { return last_answer.value(int(type)); }

    CenterModule center;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    // The core's messages to the interface: every type, the latest payload
    // of each type.
    QList<int> answers;
    QHash<int, QVariant> last_answer;

    // The item of the window with that object name (null when none).
    QQuickItem* item(const char* name) const;
    QObject* object(const char* name) const;
};

// The item of that object name among the visual descendants of `root`
// (delegates of views and repeaters are found only this way).
QQuickItem* visual_item(QQuickItem* root, const QString& name);

// Mouse clicks at the centre of an item of the window.
void click(QQuickWindow* window, QQuickItem* item);
void double_click(QQuickWindow* window, QQuickItem* item);
