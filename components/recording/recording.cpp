#include "recording.h"

#include "free_space.h"
#include "letterbox.h"
#include "log_both.h"
#include "logger.h"
#include "thread_signal_stack.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <malloc.h>

namespace {

bool refuse(const char* text)
{
    log_both("error", "%s", text);
    return false;
}

} // namespace

Recording::Recording(QObject* parent) : QThread(parent)
{
    connect(this, &Recording::sig_recording_finished, this, &Recording::stopRecord);
    connect(this, &Recording::sig_recording_failed, this, &Recording::stopRecord);
}

// The thread writes what is still queued and closes the file first.
Recording::~Recording()
{
    recording = false;
    thumbnail_made = false;
    queued.notify_all();
    if (isRunning())
        wait();
    if (thread_ended.exchange(false) && !file_saved)
        QFile::remove(thumbnail_file);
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
    const qint64 free = free_bytes_check ? free_bytes_check(dir) : folder_free_bytes(dir);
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

void Recording::set_write_hook(WriteHook hook) { write_hook = std::move(hook); }

// The end of a previous recording may still be queued for this object:
// take it now, before a new file is opened.
void Recording::settle_previous()
{
    if (thread_ended)
        stopRecord();
}

bool Recording::startRecord()
{
    if (recording)
        return true;
    // The GUI thread never waits for the previous file's last frames.
    if (isRunning() && !thread_ended)
        return refuse("recording still finishing the previous video");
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
    // About one second of frames, within the byte limit.
    const qint64 frame_bytes = std::max<qint64>(1, qint64(3) * width * height);
    max_queued = int(std::max<qint64>(2, std::min<qint64>(fps, queue_bytes_limit / frame_bytes)));
    peak_queued = 0;
    dropped = 0;
    clock_started = false;
    file_saved = false;
    timed_out = false;
    recording = true;
    file_open = true;
    start(QThread::InheritPriority);
    return true;
}

int64_t Recording::arrival_time_stamp(std::chrono::steady_clock::time_point now)
{
    if (!clock_started) {
        clock_start = now;
        clock_started = true;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - clock_start).count();
    return int64_t(elapsed) * 9 / 100;
}

void Recording::addFrame(const QImage& frame)
{
    const auto arrived = std::chrono::steady_clock::now();
    last = frame.convertToFormat(QImage::Format_RGB888);
    if (!recording)
        return;
    if (!thumbnail_made) {
        write_log("debug", "capture thumbnail_img:%s", thumbnail_file.toUtf8().constData());
        last.scaled(256, 192, Qt::KeepAspectRatio, Qt::FastTransformation)
            .save(thumbnail_file, "JPG", 100);
        thumbnail_made = true;
    }
    if (timed_out)
        return;
    const int64_t pts = arrival_time_stamp(arrived);
    {
        // Only the recording thread takes frames off: a queue found with
        // room keeps it until this frame is appended.
        std::lock_guard<std::mutex> lock(mutex);
        if (int(queue.size()) >= max_queued) {
            ++dropped;
            return;
        }
    }
    // The writer reads exactly its own frame size, whatever the resolution
    // set since the start.
    const QImage exact = letterbox(last, frame_size.width(), frame_size.height());
    std::lock_guard<std::mutex> lock(mutex);
    queue.push_back({exact, pts});
    peak_queued = std::max(peak_queued.load(), int(queue.size()));
    queued.notify_one();
}

void Recording::run()
{
    install_thread_signal_stack();
    int failures = 0;
    bool failed = false;
    for (;;) {
        if (failures > 10) {
            refuse("recording error!");
            failed = true;
            break;
        }
        queued_frame_t item;
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (queue.empty()) {
                if (timed_out || !recording)
                    break;
                queued.wait_for(lock, std::chrono::milliseconds(5));
                continue;
            }
            item = std::move(queue.front());
            queue.pop_front();
        }
        if (write_hook)
            write_hook();
        bool limit = false;
        // The picture is let go once converted, while the frame is encoded.
        const bool ok = writer.write_image_at(std::move(item.image), item.pts, limit);
        // Frames are far larger than the allocator's trimming threshold and
        // are let go on this thread at the frame rate: hand their pages back.
        malloc_trim(0);
        if (writer.failed()) {
            refuse("recording file write fail");
            failed = true;
            break;
        }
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
    // Closed here, so that the GUI thread never waits for the file's end.
    file_saved = writer.close();
    const int frames = writer.frames_written();
    write_log(dropped > 0 ? "warn" : "info", "recording ended: %d frames written, %d dropped, %s", frames,
              dropped.load(), file_saved ? "saved" : "not saved");
    thread_ended = true;
    if (failed)
        emit sig_recording_failed();
    else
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
    // While the thread runs it closes the file itself.
    if (thread_ended.exchange(false))
        end_file();
}

// The thread has closed the file and is returning.
void Recording::end_file()
{
    wait();
    // Its end is taken now: a queued call for it must not stop a later
    // recording.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    file_open = false;
    if (!file_saved)
        QFile::remove(thumbnail_file);
    emit sig_recording_ended(file_saved);
}
