#pragma once

#include <QObject>
#include <QString>

// Lets QML tests read, write and remove files of the working directory
// (the interface settings file).
class WorkdirFiles : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE bool remove(const QString& path) const;
    Q_INVOKABLE QString read(const QString& path) const;
    Q_INVOKABLE bool write(const QString& path, const QString& text) const;
};
