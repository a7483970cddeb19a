/*
 * Converts between local paths and file URLs and tests what a path names, each call on its own
 * with no state kept; a relative path is resolved against the working directory.
 */
#include "local_files.h"

#include <QFileInfo>
#include <QUrl>

QString LocalFiles::from_path(const QString& path) const
{
    if (path.isEmpty())
        return QString();
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
}

QString LocalFiles::to_path(const QString& url) const
{
    const QUrl parsed(url);
    return parsed.isLocalFile() ? parsed.toLocalFile() : QString();
}

bool LocalFiles::is_file(const QString& path) const { return QFileInfo(path).isFile(); }

bool LocalFiles::is_folder(const QString& path) const { return QFileInfo(path).isDir(); }
