#pragma once

#include <QObject>
#include <QString>

// Local files for the interface: URLs encoded as QUrl does (spaces, "#",
// "%" and non-ASCII names survive), their paths, and what is there.
class LocalFiles : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The URL of the path made absolute; empty for an empty path.
    Q_INVOKABLE QString from_path(const QString& path) const;
    // The local path of a "file:" URL; empty for any other text.
    Q_INVOKABLE QString to_path(const QString& url) const;
    Q_INVOKABLE bool is_file(const QString& path) const;
    Q_INVOKABLE bool is_folder(const QString& path) const;
};
