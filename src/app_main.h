#pragma once

#include <QUrl>

// The whole start-up and event loop; returns the process exit code (-1 when
// the root document fails to load).
int run_app(int argc, char* argv[], const QUrl& root_url);

// Registers the QML types and metatypes the interface uses.
void register_qml_types();

class CenterModule;
class QQmlApplicationEngine;

// The interface's part of the start-up, shared by run_app and the window
// tests: registers the QML types, publishes the central module's bridge and
// image objects, loads the root document and hands the engine to the module.
// Returns whether the root document loaded.
bool load_interface(CenterModule& center, QQmlApplicationEngine& engine, const QUrl& root_url);
