#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the desktop's place for "file" URLs while it exists and keeps what
// was asked to be opened.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    OpenedUrls();
    ~OpenedUrls() override;
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};
