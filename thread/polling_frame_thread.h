#pragma once

#include "frame_reader.h"
#include "thread_clock.h"
#include "thread_end_fence.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

// Pulls frame pairs out of the frame source on its own thread and announces
// each one with sig_one_frame_got.
//
// Hand-over: the pairs live in two buffer pairs used in turn. An announcement
// is delivered through this object's own (GUI) thread and emitted there, so a
// receiver connected with the automatic or direct type runs inside the
// emission; the pair is handed back when the emission returns and is not
// refilled before. Announcements still queued when the flow stops are dropped;
// so is the end of flow (sig_get_frames_fail), which is emitted on the same
// thread after the loop has ended.
class PollingFrameThread : public QThread
{
    Q_OBJECT
public:
    explicit PollingFrameThread(QObject* parent = nullptr);
    ~PollingFrameThread() override;

    void set_transfer(FrameReader* transfer);
    // Sizes both buffer pairs from the frame source, zero-filled.
    void alloc_buffers();
    // Waits for the thread to end (bounded), drops pending announcements and
    // releases the buffers. Buffers of a thread that does not end are kept.
    void free_buffers();
    void set_running(bool running);
    bool is_busy() const;

    void set_clock(ThreadClock* clock);
    // Pause after a failed read, so that a source failing at once does not
    // flood the receiver and the log.
    static constexpr int fail_backoff_ms = 10;
    static constexpr qint64 frames_fail_ms = 2000;
    static constexpr qint64 fps_window_ms = 1000;
    static constexpr unsigned long stop_wait_ms = 3000;

signals:
    void sig_one_frame_got(uint8_t* image_frame, uint8_t* temp_frame);
    void sig_current_fps(int fps);
    void sig_get_frames_fail();

protected:
    void run() override;

private:
    struct pair_t
    {
        std::unique_ptr<uint8_t[]> image;
        std::unique_ptr<uint16_t[]> temp;
        int announced = 0; // deliveries not yet handed back; under pair_lock
    };

    bool wait_until_free(int index);
    void announce(int index);
    void announce_end();
    void deliver(int index, quint64 generation);
    void drop_announcements();
    void release_buffers();
    // Reads and announces frames until the flow stops or ends.
    void poll();

    FrameReader* transfer = nullptr;
    pair_t pairs[2];
    std::atomic<bool> running{false};
    std::atomic<bool> busy{false};
    ThreadClock* clock = &ThreadClock::system();

    std::mutex pair_lock;
    std::condition_variable pair_free;
    quint64 generation = 0; // under pair_lock
    ThreadEndFence end_fence;
};
