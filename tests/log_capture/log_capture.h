#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Makes write_log write into a fresh file for the lifetime of the object.
// Messages written before stay elsewhere.
class LogCapture
{
public:
    LogCapture();
    // Every message line written so far, without the time and level prefix.
    QStringList messages() const;
    // Number of messages equal to text, or containing it when partial.
    int count(const QString& text, bool partial = false) const;
    bool contains(const QString& text) const { return count(text, true) > 0; }

private:
    QTemporaryDir dir;
    QString file;
};
