#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// How the core starts programs and opens documents; tests replace both.
struct system_launcher_t {
    // Starts a detached process; false when it could not be started.
    std::function<bool(const QString& program, const QStringList& arguments)> start_detached;
    // Opens a document with the desktop's handler.
    std::function<bool(const QUrl& url)> open_url;
};

// QProcess::startDetached and QDesktopServices::openUrl.
system_launcher_t desktop_launcher();
