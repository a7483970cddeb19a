/*
 * Collects Qt's warnings through a global message handler while a QmlWarningCollector lives, and
 * clicks items by their scene position. The handler writes to a file-scope list that
 * qml_warnings() filters under the same lock, so collectors must not overlap in time.
 */
#include "window_driver.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <mutex>

namespace {

std::mutex warnings_lock;
QStringList warnings;
QtMessageHandler previous_handler = nullptr;

void collect_warnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        std::lock_guard<std::mutex> guard(warnings_lock);
        // The category prefix is what the "qml:" and "js:" tests in qml_warnings() match; a null
        // category becomes an empty prefix.
        warnings << QString::fromLatin1(context.category ? context.category : "") + ": " + text;
    }
    previous_handler(type, context, text);
}

} // namespace

QmlWarningCollector::QmlWarningCollector()
{
    {
        std::lock_guard<std::mutex> guard(warnings_lock);
        warnings.clear();
    }
    previous_handler = qInstallMessageHandler(collect_warnings);
}

QmlWarningCollector::~QmlWarningCollector()
{
    // The messages stay in the list until the next collector's constructor clears it.
    qInstallMessageHandler(previous_handler);
}

QStringList QmlWarningCollector::qml_warnings() const
{
    std::lock_guard<std::mutex> guard(warnings_lock);
    QStringList out;
    for (const QString& w : warnings)
        if (w.startsWith("qml:") || w.startsWith("js:") || w.contains("qrc:/") || w.contains("QQml")
            || w.contains("Error:"))
            out << w;
    return out;
}

void click_item(QQuickWindow* window, QQuickItem* item)
{
    // mapToScene turns the item's local centre into the window coordinates that mouseClick
    // expects.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}
