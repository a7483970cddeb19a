#include "window_driving.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

QQuickItem* find_text(QQuickItem* item, const QString& prefix)
{
    if (!item->isVisible())
        return nullptr;
    const QVariant text = item->property("text");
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
    return window ? find_text(window->contentItem(), prefix) : nullptr;
}
