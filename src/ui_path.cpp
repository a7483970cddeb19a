/*
 * Plain paths such as "/tmp/a" have no scheme and pass unchanged.
 */
#include "ui_path.h"

#include <QUrl>

QString local_path_from_ui(const QString& text)
{
    const QUrl url(text);
    return url.isLocalFile() ? url.toLocalFile() : text;
}
