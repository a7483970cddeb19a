/*
 * Fills the launcher with the Qt calls that start real processes and open documents, passing on
 * their success flags.
 */
#include "system_launcher.h"

#include <QDesktopServices>
#include <QProcess>

system_launcher_t desktop_launcher()
{
    system_launcher_t launcher;
    launcher.start_detached = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    launcher.open_url = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return launcher;
}
