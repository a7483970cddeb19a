#pragma once

#include <QStringList>

// Collects the warnings Qt writes while the object lives (and still passes
// them on), and picks out those of the QML engine and the documents.
class QmlWarnings
{
public:
    QmlWarnings();
    ~QmlWarnings();
    QmlWarnings(const QmlWarnings&) = delete;
    QmlWarnings& operator=(const QmlWarnings&) = delete;

    QStringList qml() const;
};
