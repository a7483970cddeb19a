#pragma once

#include <QObject>
#include <QString>

// Lets QML tests read, write and remove files of the working directory
// (the interface settings file, album folders).
class WorkdirFiles : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE bool remove(const QString& path) const;
    Q_INVOKABLE QString read(const QString& path) const;
    Q_INVOKABLE bool write(const QString& path, const QString& text) const;
    Q_INVOKABLE bool exists(const QString& path) const;
    // Copies the file over any file of the target's name.
    Q_INVOKABLE bool copy(const QString& from, const QString& to) const;
    // The path made absolute against the working directory.
    Q_INVOKABLE QString absolute(const QString& path) const;
    // Creates the file (and its folders) when missing and sets its
    // modification time, in milliseconds since the epoch.
    Q_INVOKABLE bool touch(const QString& path, double modified_ms) const;
};
