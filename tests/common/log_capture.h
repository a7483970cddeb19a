#pragma once

#include <QString>
#include <QStringList>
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
    bool mentions(const QString& fragment) const { return count_containing(fragment) > 0; }
    // Messages equal to the text, at any level.
    int count_text(const QString& text) const;
    // The texts of entries().
    QStringList messages() const;
    void clear();

private:
    QByteArray read() const;
    QTemporaryDir dir;
    QString path;
    qint64 start = 0;
};
