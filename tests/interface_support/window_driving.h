#pragma once

#include <QStringList>
#include <QTest>

class QQuickItem;
class QQuickWindow;

// Collects the warnings Qt reports from installation until remove(), and
// passes every message on to the previous handler.
class QmlWarnings
{
public:
    QmlWarnings();
    ~QmlWarnings();
    QmlWarnings(const QmlWarnings&) = delete;
    QmlWarnings& operator=(const QmlWarnings&) = delete;
    void remove();
    // The warnings of the QML engine and the documents.
    QStringList qml() const;
};

// The warnings of the QML engine and of the documents among Qt's warnings.
QStringList qml_warnings(const QStringList& warnings);

// A left click in the middle of the item.
void click(QQuickWindow* window, QQuickItem* item);

// The first visible item of the window whose "text" property begins with
// `prefix`; null when there is none.
QQuickItem* item_with_text(QQuickWindow* window, const QString& prefix);

// Waits until `done` holds, for `ms` milliseconds scaled by the build's
// ZQ_TEST_TIME_SCALE: a sanitizer build runs the interface several times
// slower, a normal build keeps the given time.
template <typename Predicate>
bool wait_for(Predicate done, int ms)
{
    return QTest::qWaitFor(done, ms * ZQ_TEST_TIME_SCALE);
}
