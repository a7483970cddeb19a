#pragma once
// Collects Qt's debug output while it lives.

#include <QString>
#include <QStringList>

class MessageLog
{
public:
    MessageLog();
    ~MessageLog();
    QStringList lines() const;
    bool contains(const QString& text) const;   // a line equal to text
    int count(const QString& text) const;
    void clear();
};
