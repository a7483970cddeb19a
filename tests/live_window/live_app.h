#pragma once

#include "centermodule.h"

#include <QList>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

// The whole application on the simulated camera: the real core, the root
// document loaded as the start-up does, and a record of the core's answers.
struct LiveApp {
    CenterModule center;
    QQmlApplicationEngine engine;
    QList<int> answers;
    QVariantMap last_answer;   // by message number as text
    int frames = 0;            // display refreshes

    LiveApp();
    // Loads the root document; null when it failed or never showed.
    QQuickWindow* load();
    QQuickWindow* window() const;
    template <typename T = QQuickItem> T* item(const char* name) const
    {
        return window()->findChild<T*>(name);
    }
    // The camera view, a scan and the pick of the first camera of the
    // list; true once the core has reported the camera's gain.
    bool select_first_camera();
    // Entry `index` of a menu (a BasicMenu) found by object name.
    QQuickItem* menu_entry(const char* menu, int index) const;
};
