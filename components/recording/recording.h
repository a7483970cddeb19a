#pragma once

#include "thread_end_fence.h"
#include "video_encoder.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QThread>
#include <QTime>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

// Records the displayed view into "Rec_<time>.mp4" on a thread of its own,
// with a JPEG thumbnail of the first frame in the folder's "thumbnail".
class Recording : public QThread
{
    Q_OBJECT
public:
    using FreeBytesCheck = std::function<qint64(const QString& folder)>;
    using WritableCheck = std::function<bool(const QString& folder)>;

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
    // Replace the volume checks (free bytes, writability), for tests.
    void set_storage_checks(FreeBytesCheck free_bytes, WritableCheck writable);

signals:
    void sig_recording_finished();
    void sig_recording_failed();
    void sig_recording_timeout();

public slots:
    void stopRecord();

protected:
    void run() override;

private:
    // Writes queued frames until the recording ends or fails.
    void drain();
    bool startRecord();
    void settle_previous();

    std::atomic<bool> recording{false};
    QString folder = QStringLiteral("./album");
    int max_seconds = 1;
    int width = 0;
    int height = 0;
    int fps = 25;
    QSize frame_size; // the writer's frame size, fixed at the start
    QImage last;
    QList<QImage> queue;
    // A standard mutex, so that the sanitizers see the hand-off of frames.
    std::mutex mutex;
    std::condition_variable queued;
    ThreadEndFence end_fence;
    std::atomic<bool> timed_out{false};
    std::atomic<bool> stop_requested{false};
    bool thumbnail_made = false;
    QString thumbnail_file;
    QString video_file;
    VideoEncoder writer;
    FreeBytesCheck free_bytes_check;
    WritableCheck writable_check;
};
