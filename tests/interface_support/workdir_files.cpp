#include "workdir_files.h"

#include <QFile>

bool WorkdirFiles::remove(const QString& path) const
{
    return !QFile::exists(path) || QFile::remove(path);
}

QString WorkdirFiles::read(const QString& path) const
{
    QFile f(path);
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
    return f.write(bytes) == bytes.size();
}
