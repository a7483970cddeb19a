#pragma once

#include <QUrl>

// The whole start-up and event loop; returns the process exit code (-1 when
// the root document fails to load).
int run_app(int argc, char* argv[], const QUrl& root_url);

// Registers the QML types and metatypes the interface uses.
void register_qml_types();
