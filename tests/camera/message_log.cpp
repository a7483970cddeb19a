#include "message_log.h"

#include <mutex>

namespace {

std::mutex log_lock;
QStringList* log_lines = nullptr;
QtMessageHandler previous_handler = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        std::lock_guard<std::mutex> guard(log_lock);
        if (log_lines)
            log_lines->append(text);
    }
    if (previous_handler)
        previous_handler(type, context, text);
}

} // namespace

MessageLog::MessageLog()
{
    std::lock_guard<std::mutex> guard(log_lock);
    log_lines = new QStringList;
    previous_handler = qInstallMessageHandler(collect);
}

MessageLog::~MessageLog()
{
    qInstallMessageHandler(previous_handler);
    std::lock_guard<std::mutex> guard(log_lock);
    delete log_lines;
    log_lines = nullptr;
}

QStringList MessageLog::lines() const
{
    std::lock_guard<std::mutex> guard(log_lock);
    return *log_lines;
}

bool MessageLog::contains(const QString& text) const { return count(text) > 0; }

int MessageLog::count(const QString& text) const { return lines().count(text); }

void MessageLog::clear()
{
    std::lock_guard<std::mutex> guard(log_lock);
    log_lines->clear();
}
