/*
 * File operations for QML tests that report failure through their return values; relative paths
 * resolve against the current working directory.
 */
#include "workdir_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

bool WorkdirFiles::remove(const QString& path) const
{
    // A file that is already absent counts as removed.
    return !QFile::exists(path) || QFile::remove(path);
}

QString WorkdirFiles::read(const QString& path) const
{
    QFile f(path);
    // A file that cannot be opened reads as an empty string, just like an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

bool WorkdirFiles::write(const QString& path, const QString& text) const
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = text.toUtf8();
    // Compares bytes, not characters: "°C" is two characters but three bytes in UTF-8.
    return f.write(bytes) == bytes.size();
}

bool WorkdirFiles::exists(const QString& path) const { return QFileInfo::exists(path); }

bool WorkdirFiles::copy(const QString& from, const QString& to) const
{
    // QFile::copy refuses to overwrite, so the target goes first and stays gone if the copy then
    // fails.
    QFile::remove(to);
    return QFile::copy(from, to);
}

QString WorkdirFiles::absolute(const QString& path) const { return QFileInfo(path).absoluteFilePath(); }

bool WorkdirFiles::touch(const QString& path, double modified_ms) const
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile f(path);
    // ReadWrite creates a missing file without truncating an existing one, so the content
    // survives.
    if (!f.open(QIODevice::ReadWrite))
        return false;
    return f.setFileTime(QDateTime::fromMSecsSinceEpoch(qint64(modified_ms)), QFileDevice::FileModificationTime);
}
