/*
 * Asks statvfs about the folder and multiplies free blocks by block size in 64 bits, so large
 * volumes fit.
 */
#include "free_space.h"

#include <QFile>

#include <sys/statvfs.h>

qint64 folder_free_bytes(const QString& folder)
{
    struct statvfs volume {};
    if (statvfs(QFile::encodeName(folder).constData(), &volume) != 0)
        return -1;
    return qint64(volume.f_bavail) * qint64(volume.f_frsize);
}
