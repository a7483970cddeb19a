#include "qml_warnings.h"

#include <QtGlobal>

#include <mutex>

namespace {

std::mutex warnings_lock;
QStringList warnings;
QtMessageHandler previous_handler = nullptr;

void collect_warnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        std::lock_guard<std::mutex> guard(warnings_lock);
        warnings << QString::fromLatin1(context.category ? context.category : "") + ": " + text;
    }
    if (previous_handler)
        previous_handler(type, context, text);
}

} // namespace

QmlWarnings::QmlWarnings()
{
    {
        std::lock_guard<std::mutex> guard(warnings_lock);
        warnings.clear();
    }
    previous_handler = qInstallMessageHandler(collect_warnings);
}

QmlWarnings::~QmlWarnings()
{
    qInstallMessageHandler(previous_handler);
}

QStringList QmlWarnings::list() const
{
    std::lock_guard<std::mutex> guard(warnings_lock);
    QStringList out;
    for (const QString& w : warnings)
        if (w.startsWith("qml:") || w.startsWith("js:") || w.contains("qrc:/") || w.contains("QQml")
            || w.contains("Error:"))
            out << w;
    return out;
}
