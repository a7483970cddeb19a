/*
 * Routes Qt messages through a handler that stores them in two lists shared by the whole process,
 * then passes them on to the handler installed before. A mutex guards the lists, since messages
 * can come from any thread. Just one MessageLog may live at a time, because a second would replace
 * the lists of the first.
 */
#include "message_log.h"

#include <mutex>

namespace {

std::mutex log_lock;
QStringList* log_lines = nullptr;
QStringList* log_warnings = nullptr;
QtMessageHandler previous_handler = nullptr;

// The lock is released before the previous handler runs, so a slow or logging handler does not
// block on it. Everything but debug and info counts as a warning.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        std::lock_guard<std::mutex> guard(log_lock);
        if (log_lines)
            log_lines->append(text);
        if (log_warnings && type != QtDebugMsg && type != QtInfoMsg)
            log_warnings->append(QString::fromLatin1(context.category ? context.category : "") + ": " + text);
    }
    if (previous_handler)
        previous_handler(type, context, text);
}

} // namespace

MessageLog::MessageLog()
{
    std::lock_guard<std::mutex> guard(log_lock);
    log_lines = new QStringList;
    log_warnings = new QStringList;
    // Installed after the lists exist, so no message is lost in between.
    previous_handler = qInstallMessageHandler(collect);
}

MessageLog::~MessageLog()
{
    // Restored before the lists are deleted; a call already inside collect() then finds null
    // pointers and skips storing.
    qInstallMessageHandler(previous_handler);
    std::lock_guard<std::mutex> guard(log_lock);
    delete log_lines;
    log_lines = nullptr;
    delete log_warnings;
    log_warnings = nullptr;
}

QStringList MessageLog::lines() const
{
    std::lock_guard<std::mutex> guard(log_lock);
    return *log_lines;
}

bool MessageLog::contains(const QString& text) const { return count(text) > 0; }

// Compares whole lines, not substrings. It takes no lock itself because lines() does, and the
// mutex is not recursive.
int MessageLog::count(const QString& text) const { return lines().count(text); }

QStringList MessageLog::warnings() const
{
    std::lock_guard<std::mutex> guard(log_lock);
    return *log_warnings;
}

void MessageLog::clear()
{
    std::lock_guard<std::mutex> guard(log_lock);
    log_lines->clear();
    log_warnings->clear();
}
