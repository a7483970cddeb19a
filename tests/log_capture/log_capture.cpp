/*
 * Points the shared logger at a file in a temporary directory and answers queries by reading that
 * file again and splitting it into messages on each call.
 */
#include "log_capture.h"

#include "logger.h"

#include <QAtomicInt>
#include <QFile>
#include <QRegularExpression>

namespace {

QAtomicInt capture_number;

} // namespace

LogCapture::LogCapture() : file(dir.filePath("capture.log"))
{
    // The counter gives every capture in the process its own logger name.
    const QString name = QString("capture_%1").arg(capture_number.fetchAndAddOrdered(1));
    Logger::instance().initBasic(file, name);
}

QStringList LogCapture::messages() const
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Lines look like "[time] [logger] [level] text"; a message may span lines.
    static const QRegularExpression head(R"(^\[[^\]]*\] \[[^\]]*\] \[[^\]]*\] )");
    QStringList result;
    for (const QString& line : QString::fromUtf8(f.readAll()).split("\r\n")) {
        const QRegularExpressionMatch m = head.match(line);
        // Text without the prefix continues the message before it.
        if (m.hasMatch())
            result << line.mid(m.capturedLength());
        else if (!result.isEmpty())
            result.last() += "\r\n" + line;
    }
    // The file's final line break leaves an empty last piece, which the loop appended as a bare
    // break.
    if (!result.isEmpty() && result.last().endsWith("\r\n"))
        result.last().chop(2);
    return result;
}

int LogCapture::count(const QString& text, bool partial) const
{
    int n = 0;
    for (const QString& m : messages())
        if (partial ? m.contains(text) : m == text)
            ++n;
    return n;
}
