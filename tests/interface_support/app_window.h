#pragma once

class CenterModule;
class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

// Loads the root document into `engine` on the real core, as the
// application's start-up does, and waits until the window is exposed.
// Answers null when the document did not load.
QQuickWindow* load_app_window(CenterModule& center, QQmlApplicationEngine& engine);

// A left click at the centre of the item.
void click(QQuickWindow* window, QQuickItem* item);
