#include "recording.h"

#include "letterbox.h"
#include "logger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <chrono>

namespace {

bool refuse(const char* text)
{
    qDebug() << text;
    write_log("error", "%s", text);
    return false;
}

} // namespace

Recording::Recording(QObject* parent) : QThread(parent)
{
    connect(this, &Recording::sig_recording_finished, this, &Recording::stopRecord);
    connect(this, &Recording::sig_recording_failed, this, &Recording::stopRecord);
}

Recording::~Recording()
{
    recording = false;
    thumbnail_made = false;
    queued.notify_all();
    if (isRunning())
        wait();
    end_fence.observe_end();
    std::lock_guard<std::mutex> lock(mutex);
    queue.clear();
    writer.close();
}

bool Recording::setResolution(int w, int h)
{
    if (w < 0 || h < 0)
        return false;
    width = w;
    height = h;
    return true;
}

bool Recording::setFps(int frames_per_second)
{
    if (frames_per_second <= 0)
        return false;
    fps = frames_per_second;
    return true;
}

bool Recording::setMaxTime(const QTime& time)
{
    const int seconds = time.hour() * 3600 + time.minute() * 60 + time.second();
    max_seconds = seconds > 0 ? seconds : 1;
    return true;
}

bool Recording::setPath(const QString& new_folder)
{
    folder = new_folder;
    return true;
}

bool Recording::setRecord(bool on)
{
    if (on)
        return startRecord();
    stop_requested = true;
    recording = false;
    queued.notify_all();
    return true;
}

bool Recording::makePath(const QString& dir)
{
    return QDir(dir).exists() || QDir().mkpath(dir);
}

QString Recording::makeFileName()
{
    return QStringLiteral("Rec_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz"));
}

bool Recording::hasEnoughRoom(const QString& dir) const
{
    const qint64 free = free_bytes_check ? free_bytes_check(dir) : QStorageInfo(dir).bytesFree();
    return (free >> 20) > 1;
}

bool Recording::isWritableDir(const QString& dir) const
{
    if (writable_check)
        return writable_check(dir);
    const QFileInfo info(dir);
    return info.isDir() && info.isWritable();
}

void Recording::set_storage_checks(FreeBytesCheck free_bytes, WritableCheck writable)
{
    free_bytes_check = std::move(free_bytes);
    writable_check = std::move(writable);
}

// A previous recording may still be draining, or its end may still be queued
// for this thread's owner: finish it before a new writer is opened.
void Recording::settle_previous()
{
    if (isRunning())
        wait();
    end_fence.observe_end();
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    if (writer.is_open())
        stopRecord();
}

bool Recording::startRecord()
{
    if (recording)
        return true;
    settle_previous();

    if (!makePath(folder))
        return refuse("recording path make fail");
    const QString absolute = QDir(folder).absolutePath();
    if (!makePath(absolute + QStringLiteral("/thumbnail")))
        return refuse("recording thumbnail path make fail");
    if (!isWritableDir(absolute))
        return refuse("current folder is only read!");
    if (!hasEnoughRoom(absolute))
        return refuse("No enough room for recording!");

    const QString name = makeFileName() + QStringLiteral(".mp4");
    const QString file = absolute + QLatin1Char('/') + name;
    QFile probe(file);
    if (!probe.open(QIODevice::WriteOnly))
        return refuse("rec_file open fail!");
    thumbnail_file = absolute + QStringLiteral("/thumbnail/thumbnail_") + name + QStringLiteral(".jpg");

    if (!writer.open(QFile::encodeName(file).constData(), float(max_seconds), width, height, fps)) {
        probe.close();
        QFile::remove(file); // no empty video is left behind
        return false;
    }
    probe.close();
    video_file = file;
    frame_size = QSize(width, height);
    timed_out = false;
    recording = true;
    start(QThread::InheritPriority);
    return true;
}

void Recording::addFrame(const QImage& frame)
{
    last = frame.convertToFormat(QImage::Format_RGB888);
    if (!recording)
        return;
    if (!thumbnail_made) {
        write_log("debug", "capture thumbnail_img:%s", thumbnail_file.toUtf8().constData());
        last.scaled(256, 192, Qt::KeepAspectRatio, Qt::FastTransformation)
            .save(thumbnail_file, "JPG", 100);
        thumbnail_made = true;
    }
    if (!timed_out) {
        // The writer reads exactly its own frame size, whatever the
        // resolution set since the start.
        const QImage exact = letterbox(last, frame_size.width(), frame_size.height());
        std::lock_guard<std::mutex> lock(mutex);
        queue.append(exact);
        queued.notify_one();
    }
}

void Recording::run()
{
    drain();
    end_fence.mark_ended();
}

void Recording::drain()
{
    int failures = 0;
    for (;;) {
        if (failures > 10) {
            refuse("recording error!");
            emit sig_recording_failed();
            return;
        }
        QImage frame;
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (queue.isEmpty()) {
                if (timed_out || !recording)
                    break;
                queued.wait_for(lock, std::chrono::milliseconds(5));
                continue;
            }
            frame = queue.takeFirst();
        }
        bool limit = false;
        const bool ok = !frame.isNull() && writer.write_frame(frame.constBits(), limit, frame.bytesPerLine());
        if (limit) {
            timed_out = true;
            emit sig_recording_timeout();
            std::lock_guard<std::mutex> lock(mutex);
            queue.clear();
        }
        if (ok) {
            failures = 0;
        } else {
            write_log("error", "recording frame write fail");
            ++failures;
        }
    }
    emit sig_recording_finished();
}

void Recording::stopRecord()
{
    recording = false;
    thumbnail_made = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        queue.clear();
    }
    queued.notify_all();
    if (isRunning() && QThread::currentThread() != this)
        wait();
    if (QThread::currentThread() != this)
        end_fence.observe_end();
    std::lock_guard<std::mutex> lock(mutex);
    writer.close();
}
