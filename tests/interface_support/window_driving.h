#pragma once

#include <QString>

class QQuickItem;
class QQuickWindow;

// The first visible item of the window whose "text" property begins with
// `prefix`, searched through the item tree (menus and popups included); null
// when there is none.
QQuickItem* item_with_text(QQuickWindow* window, const QString& prefix);
