#include "log_capture.h"

#include "logger.h"

#include <QAtomicInt>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>

namespace {

QAtomicInt capture_number;

QMutex debug_lock;
QStringList debug_lines;
QtMessageHandler previous_handler = nullptr;

void collect_debug(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        QMutexLocker guard(&debug_lock);
        debug_lines << text;
    }
    if (previous_handler)
        previous_handler(type, context, text);
}

} // namespace

DebugCapture::DebugCapture()
{
    QMutexLocker guard(&debug_lock);
    debug_lines.clear();
    previous_handler = qInstallMessageHandler(collect_debug);
}

DebugCapture::~DebugCapture() { qInstallMessageHandler(previous_handler); }

QStringList DebugCapture::messages() const
{
    QMutexLocker guard(&debug_lock);
    return debug_lines;
}

bool DebugCapture::contains(const QString& text) const
{
    for (const QString& line : messages())
        if (line.contains(text))
            return true;
    return false;
}

LogCapture::LogCapture() : file(dir.filePath("capture.log"))
{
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
        if (m.hasMatch())
            result << line.mid(m.capturedLength());
        else if (!result.isEmpty())
            result.last() += "\r\n" + line;
    }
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
