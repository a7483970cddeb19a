#pragma once

#include <QString>
#include <QStringList>

// Collects the warnings Qt logs while the object lives (one at a time) and
// passes every message on to the handler that was installed before.
class QmlWarnings
{
public:
    QmlWarnings();
    ~QmlWarnings();
    QmlWarnings(const QmlWarnings&) = delete;
    QmlWarnings& operator=(const QmlWarnings&) = delete;

    // The collected warnings of the QML engine and the documents.
    QStringList list() const;
};
