#include "message_log.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex log_lock;
QStringList* log_lines = nullptr;
QtMessageHandler previous_handler = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        QMutexLocker guard(&log_lock);
        if (log_lines)
            log_lines->append(text);
    }
    if (previous_handler)
        previous_handler(type, context, text);
}

} // namespace

MessageLog::MessageLog()
{
    QMutexLocker guard(&log_lock);
    log_lines = new QStringList;
    previous_handler = qInstallMessageHandler(collect);
}

MessageLog::~MessageLog()
{
    qInstallMessageHandler(previous_handler);
    QMutexLocker guard(&log_lock);
    delete log_lines;
    log_lines = nullptr;
}

QStringList MessageLog::lines() const
{
    QMutexLocker guard(&log_lock);
    return *log_lines;
}

bool MessageLog::contains(const QString& text) const { return count(text) > 0; }

int MessageLog::count(const QString& text) const { return lines().count(text); }

void MessageLog::clear()
{
    QMutexLocker guard(&log_lock);
    log_lines->clear();
}
