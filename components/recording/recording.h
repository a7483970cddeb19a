#pragma once

#include "header_constants.h"
#include "video_encoder.h"

#include <QImage>
#include <QString>
#include <QThread>
#include <QTime>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

// Records the displayed view into "Rec_<time>.mp4" on a thread of its own,
// with a JPEG thumbnail of the first frame in the folder's "thumbnail".
// Frames are stamped with the time they arrive; about one second of them
// (at most queue_bytes_limit) waits for the writer, further ones are dropped
// and counted.
class Recording : public QThread
{
    Q_OBJECT
public:
    using FreeBytesCheck = std::function<qint64(const QString& folder)>;
    using WritableCheck = std::function<bool(const QString& folder)>;
    using WriteHook = std::function<void()>;

    // Queued frames hold at most this many bytes, whatever the frame rate:
    // two frames of the largest recording size (1920 x 1536), beside the
    // encoder's own memory.
    static constexpr qint64 queue_bytes_limit = qint64(24) << 20;

    explicit Recording(QObject* parent = nullptr);
    ~Recording() override;

    bool setResolution(int width, int height);
    bool setFps(int fps);
    bool setMaxTime(const QTime& time);
    bool setPath(const QString& folder);
    bool setRecord(bool on);
    void addFrame(const QImage& frame);
    bool isRecording() const { return recording; }
    bool takeStopRequest() { return stop_requested.exchange(false); }

    static bool makePath(const QString& folder);
    static QString makeFileName();
    bool hasEnoughRoom(const QString& dir) const;
    bool isWritableDir(const QString& folder) const;

    QString path() const { return folder; }
    QString video_path() const { return video_file; }
    QString thumbnail_path() const { return thumbnail_file; }
    QImage last_frame() const { return last; }
    // From a successful start until sig_recording_ended.
    bool has_open_file() const { return file_open; }
    // Of the current or latest recording.
    int queue_limit() const { return max_queued; }
    int peak_queue_length() const { return peak_queued; }
    int dropped_frames() const { return dropped; }
    // Replace the volume checks (free bytes, writability), for tests.
    void set_storage_checks(FreeBytesCheck free_bytes, WritableCheck writable);
    // Runs on the recording thread before each frame is written (set it
    // before a start); tests slow the writer with it.
    void set_write_hook(WriteHook hook);

signals:
    void sig_recording_finished();
    void sig_recording_failed();
    void sig_recording_timeout();
    // On the owner's thread once the recording's file is closed: saved when
    // it is a complete video holding at least one frame (otherwise no video
    // file and no thumbnail are left).
    void sig_recording_ended(bool saved);

public slots:
    void stopRecord();

protected:
    void run() override;

private:
    struct queued_frame_t {
        QImage image;
        int64_t pts; // 1/90000 s since the recording's first frame
    };

    bool startRecord();
    void settle_previous();
    void end_file();
    int64_t arrival_time_stamp(std::chrono::steady_clock::time_point now);

    std::atomic<bool> recording{false};
    QString folder = album_dir;
    int max_seconds = 1;
    int width = 0;
    int height = 0;
    int fps = 25;
    QSize frame_size; // the writer's frame size, fixed at the start
    QImage last;
    std::deque<queued_frame_t> queue;
    int max_queued = 1;
    std::atomic<int> peak_queued{0};
    std::atomic<int> dropped{0};
    bool clock_started = false;
    std::chrono::steady_clock::time_point clock_start;
    // A standard mutex, so that the sanitizers see the hand-off of frames.
    std::mutex mutex;
    std::condition_variable queued;
    std::atomic<bool> timed_out{false};
    std::atomic<bool> stop_requested{false};
    bool thumbnail_made = false;
    bool file_open = false;
    std::atomic<bool> thread_ended{false}; // the thread has closed the file
    std::atomic<bool> file_saved{false};
    QString thumbnail_file;
    QString video_file;
    VideoEncoder writer;
    FreeBytesCheck free_bytes_check;
    WritableCheck writable_check;
    WriteHook write_hook;
};
