#pragma once

#include <QStringList>

class QQuickItem;
class QQuickWindow;

// Collects the warnings of the QML engine and the documents from its
// construction to its destruction (every message still reaches the previous
// handler).
class QmlWarningCollector
{
public:
    QmlWarningCollector();
    ~QmlWarningCollector();
    QmlWarningCollector(const QmlWarningCollector&) = delete;
    QmlWarningCollector& operator=(const QmlWarningCollector&) = delete;

    // Warnings that come from QML, JavaScript or the documents.
    QStringList qml_warnings() const;
};

// A left click at the centre of the item.
void click_item(QQuickWindow* window, QQuickItem* item);
