/*
 * Records Qt's warnings through a global message handler until remove() or destruction, and finds
 * and clicks items of a window. The handler, its predecessor and the list are file-scope state, so
 * one QmlWarnings may be installed at a time. The filter is a free function, so it also works on
 * lists gathered elsewhere.
 */
#include "window_driving.h"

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
        warnings << QString::fromLatin1(context.category ? context.category : "") + ": " + text;
    }
    previous_handler(type, context, text);
}

} // namespace

QmlWarnings::QmlWarnings()
{
    // Held across the installation, so a warning from another thread waits in collect_warnings
    // until previous_handler is set.
    std::lock_guard<std::mutex> guard(warnings_lock);
    warnings.clear();
    previous_handler = qInstallMessageHandler(collect_warnings);
}

QmlWarnings::~QmlWarnings() { remove(); }

void QmlWarnings::remove()
{
    // Null marks the handler as already removed, so the destructor does nothing after an explicit
    // remove(). The collected list is kept, and qml() still works.
    if (previous_handler) {
        qInstallMessageHandler(previous_handler);
        previous_handler = nullptr;
    }
}

QStringList QmlWarnings::qml() const
{
    std::lock_guard<std::mutex> guard(warnings_lock);
    return qml_warnings(warnings);
}

QStringList qml_warnings(const QStringList& warnings)
{
    QStringList out;
    // A message such as "default: qrc:/main.qml:5: ..." is kept for its document path although its
    // category is not QML's.
    for (const QString& w : warnings)
        if (w.startsWith("qml:") || w.startsWith("js:") || w.contains("qrc:/") || w.contains("QQml")
            || w.contains("Error:"))
            out << w;
    return out;
}

void click(QQuickWindow* window, QQuickItem* item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

namespace {

QQuickItem* find_text(QQuickItem* item, const QString& prefix)
{
    // An invisible item ends the search of its whole subtree.
    if (!item->isVisible())
        return nullptr;
    const QVariant text = item->property("text");
    // Items without a "text" property give an invalid variant and are passed over, but their
    // children are still searched.
    if (text.isValid() && text.toString().startsWith(prefix))
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = find_text(child, prefix))
            return found;
    return nullptr;
}

} // namespace

QQuickItem* item_with_text(QQuickWindow* window, const QString& prefix)
{
    return find_text(window->contentItem(), prefix);
}
