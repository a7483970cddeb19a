/*
 * Hooks Qt's global message handler while a QmlWarnings object lives, storing warnings and worse
 * as "category: text" and filtering them on request. The list and the previous handler are shared
 * at file scope, so objects must not overlap.
 */
#include "qml_warnings.h"

#include <QtGlobal>

#include <mutex>

namespace {

std::mutex lock;
QStringList warnings;
QtMessageHandler previous_handler = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Debug and info messages are forwarded but not stored.
    if (type != QtDebugMsg && type != QtInfoMsg) {
        std::lock_guard<std::mutex> guard(lock);
        warnings << QString::fromLatin1(context.category ? context.category : "") + ": " + text;
    }
    previous_handler(type, context, text);
}

} // namespace

QmlWarnings::QmlWarnings()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        warnings.clear();
    }
    previous_handler = qInstallMessageHandler(collect);
}

QmlWarnings::~QmlWarnings() { qInstallMessageHandler(previous_handler); }

QStringList QmlWarnings::qml() const
{
    // Messages may come from other threads, so the list is read under the lock.
    std::lock_guard<std::mutex> guard(lock);
    QStringList out;
    for (const QString& w : warnings)
        if (w.startsWith("qml:") || w.startsWith("js:") || w.contains("qrc:/") || w.contains("QQml")
            || w.contains("Error:"))
            out << w;
    return out;
}
