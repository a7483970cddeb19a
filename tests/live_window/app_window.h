#pragma once
// The application's root window over the real core, as the start-up builds
// it, for end-to-end tests under the X server of the test run.

#include "centermodule.h"
#include "message_log.h"
#include "test_workdir.h"
#include "window_driving.h"

#include <QList>
#include <QPointF>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>

class AppWindow
{
public:
    // Publishes the core's objects, loads "qrc:/main.qml" and waits until the
    // window is exposed (check `window`).
    AppWindow();
    // Stops recording before the records go: the engine's teardown still
    // runs the documents' destruction handlers, which send messages.
    ~AppWindow();

    QQuickItem* item(const char* object_name) const;
    // The object's centre in window coordinates.
    static QPoint centre_of(const QQuickItem* item);
    void click(const QQuickItem* item);
    void double_click(const QQuickItem* item);
    // The item of that object name among the visual descendants of `root`
    // (the window's content when null); delegates of views and repeaters
    // are found only this way.
    QQuickItem* visual_item(const QString& object_name, QQuickItem* root = nullptr) const;
    // Camera view, scan, the first camera of the list; true once the core
    // has reported the camera's gain (its last answer to a selection).
    ::testing::AssertionResult select_first_camera();
    // The first camera selected and its first image shown.
    ::testing::AssertionResult show_live_image();
    // The overlay's drawing tool ("none", "point", "line", "rect", "arc").
    void set_tool(const char* type);
    // A sensor position of a 256 x 192 frame as a window position.
    QPoint at_sensor(double x, double y) const;
    // Payloads the interface sent with `type` so far, oldest first, as plain
    // lists and maps.
    QVariantList requests_of(int type) const;

    CenterModule center;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    // Types of the core's answers in order, and the latest payload per type
    // number ("6", "9", ...).
    QList<int> answers;
    QVariantMap last_answer;
    // Messages of the interface in order, as [type, plain payload].
    QVariantList requests;
    // Frames handed to the display so far.
    int frames = 0;
};

// The warnings of the QML engine and of the documents among Qt's warnings.
QStringList qml_warnings(const QStringList& warnings);

// A fresh simulated camera (`scenario`, "one256" unless a test says
// otherwise), a working directory and the window; the test fails on any QML
// warning.
class LiveWindowTest : public testing::Test
{
protected:
    virtual const char* scenario() const { return "one256"; }
    void SetUp() override;
    void TearDown() override;

    MessageLog log;
    std::unique_ptr<TestWorkdir> workdir;
    std::unique_ptr<AppWindow> app;
};
