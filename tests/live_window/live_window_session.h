#pragma once
// The whole application window with the real core over the simulated
// camera, for the tests that drive it as a user does: the QML warnings of
// the run collected, every answer of the core recorded, the displayed frames
// counted.

#include "centermodule.h"

#include <QList>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// Collects the warnings of the QML engine and the documents for the
// object's lifetime.
class QmlWarnings
{
public:
    QmlWarnings();
    ~QmlWarnings();
    QStringList list() const;
};

// A left click in the middle of the item.
void click(QQuickWindow* window, QQuickItem* item);

class LiveWindowSession
{
public:
    // Loads "qrc:/main.qml" over a new core; `window` is null when it failed.
    LiveWindowSession();
    ~LiveWindowSession();

    // The camera view, a scan finding one camera, the first entry of the
    // list picked and the selection finished; false (with the reason added
    // as a test failure) when a step did not happen.
    bool select_first_camera();
    QQuickItem* item(const char* object_name) const;

    std::unique_ptr<CenterModule> center;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
    QList<int> answers;
    QVariantMap last_answer; // by the type's number
    int frames = 0;
};
