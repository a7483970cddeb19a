#pragma once
// Collects Qt's output while it lives: every text, and the warnings apart.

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
    // Warnings, critical and fatal messages, each as "category: text".
    QStringList warnings() const;
    void clear();
};
