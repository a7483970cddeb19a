/*
 * Points the logger at a file in a temporary directory and parses that file again on each query,
 * so the results follow what has been written so far. Counts and text lists all go through
 * entries(), which starts at a byte offset that clear() moves forward.
 */
#include "log_capture.h"

#include "logger.h"

#include <QFile>
#include <QRegularExpression>

LogCapture::LogCapture() : path(dir.filePath("capture.txt"))
{
    Logger::instance().initBasic(path, "capture");
}

QByteArray LogCapture::read() const
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(start))
        return {};
    return f.readAll();
}

QVector<LogCapture::Entry> LogCapture::entries() const
{
    // Dots match newlines too, so a message with a bare "\n" stays one entry. "[x] [capture]
    // [error] boom" gives "error" and "boom".
    static const QRegularExpression line(R"(^\[[^\]]*\] \[capture\] \[(\w+)\] (.*)$)",
                                         QRegularExpression::DotMatchesEverythingOption);
    QVector<Entry> out;
    for (const QString& l : QString::fromUtf8(read()).split("\r\n", Qt::SkipEmptyParts)) {
        const auto m = line.match(l);
        if (m.hasMatch())
            out.push_back({m.captured(1), m.captured(2)});
    }
    return out;
}

int LogCapture::count(const QString& level, const QString& text) const
{
    int n = 0;
    for (const Entry& e : entries())
        n += e.level == level && e.text == text;
    return n;
}

int LogCapture::count_containing(const QString& fragment) const
{
    int n = 0;
    for (const Entry& e : entries())
        n += e.text.contains(fragment);
    return n;
}

int LogCapture::count_text(const QString& text) const
{
    int n = 0;
    for (const Entry& e : entries())
        n += e.text == text;
    return n;
}

QStringList LogCapture::messages() const
{
    QStringList out;
    for (const Entry& e : entries())
        out << e.text;
    return out;
}

void LogCapture::clear()
{
    QFile f(path);
    // Nothing is deleted; later reads skip the present bytes.
    start = f.exists() ? f.size() : 0;
}
