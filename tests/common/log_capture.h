#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVector>

// Routes write_log into a file of its own for the object's lifetime and
// reads the messages back.
class LogCapture
{
public:
    struct Entry {
        QString level;  // as written: "debug", "info", "warning", "error", "critical"
        QString text;
    };

    LogCapture();
    // Messages written since construction or the last clear().
    QVector<Entry> entries() const;
    int count(const QString& level, const QString& text) const;
    bool contains(const QString& level, const QString& text) const { return count(level, text) > 0; }
    // Messages containing the fragment, at any level.
    int count_containing(const QString& fragment) const;
    void clear();

private:
    QByteArray read() const;
    QTemporaryDir dir;
    QString path;
    qint64 start = 0;
};
