#pragma once

#include "header_constants.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class ThpixPacker;

// One radiometric picture per request, saved into the album folder, and the
// album's file actions (confined to the album folder).
class Capture : public QObject
{
    Q_OBJECT
public:
    Capture();

    bool ensure_album();
    QString album_path();
    bool set_album(const QString& path);
    void set_image(const QImage& image);
    void start(bool on);
    bool is_armed() const;
    // Drops a capture that waits for a frame (its camera stopped or was
    // replaced) and stops the timer; true when one was waiting.
    bool cancel();
    bool save_capture(ThpixPacker& packer);
    int captured_count() const;
    bool save_image(const QImage& image, const QString& path);
    bool remove_files(const QStringList& names);
    bool rename_file(const QString& from, const QString& to);
    bool open_file(const QString& path);
    bool set_interval(float seconds);
    bool set_count(int n);

    // The file written by the last successful capture.
    QString last_file() const { return last_capture; }

signals:
    void sig_capture_finished();

public slots:
    void on_timer();

private:
    QString in_album(const QString& name) const;
    void disarm();

    bool armed = false;
    QString album = album_dir;
    int count = 1;
    int remaining = 1;
    int interval = 0;
    QImage image;
    QTimer timer;
    QString last_capture;
};
