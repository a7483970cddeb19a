#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Writes every byte into the opened device and flushes it; false when the
// device took fewer bytes than given or reported an error.
bool write_whole(QIODevice& device, const QByteArray& bytes);

// Replaces the file at path by the bytes, atomically: on any failure no file
// is left behind (an existing one stays as it was) and error names the cause.
bool save_whole_file(const QString& path, const QByteArray& bytes, QString* error);
