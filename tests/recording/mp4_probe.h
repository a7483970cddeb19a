#pragma once

#include <QImage>
#include <QString>
#include <QVector>

// What a video file holds, read back with libavformat / libavcodec.
struct video_probe_t {
    bool opened = false;
    int width = 0;
    int height = 0;
    double frame_rate = 0;     // average frame rate of the stream
    double duration_s = 0;     // stream duration
    QVector<qint64> pts;       // packet time stamps in the stream's time base
    QVector<qint64> durations; // packet durations
    int time_base_den = 0;
    QImage first_frame;        // decoded, RGB888
};

video_probe_t probe_video(const QString& path);
