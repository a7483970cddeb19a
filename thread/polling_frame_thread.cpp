/*
 * A worker loop reads image and temperature frames into two alternating buffer pairs and queues
 * announcements to this object's own thread, where deliver() emits the frame signal and hands the
 * pair back. The two sides meet in the announcement counts and the generation number, both under
 * pair_lock: the loop refills a pair only at count zero, and a stop raises the generation so that
 * queued calls become void. The source, the buffers and the run flag must be set before the thread
 * starts, as the loop ends at once without them.
 */
#include "polling_frame_thread.h"

#include "camera_log.h"
#include "log_limiter.h"
#include "logger.h"
#include "thread_signal_stack.h"

#include <chrono>
#include <cstring>

PollingFrameThread::PollingFrameThread(QObject* parent) : QThread(parent) {}

PollingFrameThread::~PollingFrameThread()
{
    // The flag is cleared first so that the loop can leave; this wait has no time limit, because a
    // read in progress still writes into the buffers.
    set_running(false);
    wait();
    end_fence.observe_end();
    release_buffers();
}

void PollingFrameThread::set_transfer(FrameReader* source) { transfer = source; }

void PollingFrameThread::set_clock(ThreadClock* source_clock)
{
    clock = source_clock ? source_clock : &ThreadClock::system();
}

void PollingFrameThread::alloc_buffers()
{
    free_buffers();
    // free_buffers() may give up on a thread that outlasts its wait; the old buffers are then in
    // use and must not be replaced.
    if (isRunning() || !transfer)
        return;
    const int image_size = qMax(0, transfer->image_frame_size());
    // Bytes are rounded up to whole 16-bit values: 101 bytes give 51 values, and the source is
    // then told 102 bytes.
    const int temp_values = (qMax(0, transfer->temp_frame_size()) + 1) / 2;
    for (pair_t& pair : pairs) {
        pair.image.reset(new uint8_t[image_size]());
        pair.temp.reset(new uint16_t[temp_values]());
    }
    transfer->set_buffer_sizes(image_size, temp_values * 2);
}

void PollingFrameThread::free_buffers()
{
    if (isRunning()) {
        set_running(false);
        if (!wait(stop_wait_ms)) {
            camera_log("error", "PollingFrameThread::free_buffers thread still running, buffers kept");
            return;
        }
    }
    end_fence.observe_end();
    release_buffers();
}

void PollingFrameThread::release_buffers()
{
    drop_announcements();
    for (pair_t& pair : pairs) {
        pair.image.reset();
        pair.temp.reset();
    }
    if (transfer)
        transfer->set_buffer_sizes(0, 0);
}

void PollingFrameThread::set_running(bool run_flag)
{
    running.store(run_flag);
    if (!run_flag)
        drop_announcements();
}

bool PollingFrameThread::is_busy() const { return busy.load(); }

void PollingFrameThread::drop_announcements()
{
    std::lock_guard<std::mutex> guard(pair_lock);
    // Queued calls carry the old number and drop out in deliver(). They will not count back, so
    // the counts are zeroed here and a waiting loop is woken.
    ++generation;
    for (pair_t& pair : pairs)
        pair.announced = 0;
    pair_free.notify_all();
}

bool PollingFrameThread::wait_until_free(int index)
{
    std::unique_lock<std::mutex> guard(pair_lock);
    while (pairs[index].announced > 0 && running.load())
        pair_free.wait_for(guard, std::chrono::milliseconds(100));
    return running.load();
}

void PollingFrameThread::announce(int index)
{
    quint64 tag;
    {
        std::lock_guard<std::mutex> guard(pair_lock);
        // Counted before the call is queued, so the loop cannot take the pair for free in between.
        // The count can pass one, since failed reads announce the same pair again.
        ++pairs[index].announced;
        tag = generation;
    }
    QMetaObject::invokeMethod(this, [this, index, tag] { deliver(index, tag); }, Qt::QueuedConnection);
}

void PollingFrameThread::deliver(int index, quint64 tag)
{
    {
        std::lock_guard<std::mutex> guard(pair_lock);
        if (tag != generation)
            return; // announced before a stop: the buffers may be gone
    }
    // Emitted without the lock: a receiver that stops the flow from inside the signal takes
    // pair_lock itself and would deadlock otherwise.
    emit sig_one_frame_got(pairs[index].image.get(), reinterpret_cast<uint8_t*>(pairs[index].temp.get()));
    std::lock_guard<std::mutex> guard(pair_lock);
    // A stop during the emission has already zeroed the counts; without this second test, a late
    // return could lower a count of the next generation.
    if (tag == generation && pairs[index].announced > 0) {
        --pairs[index].announced;
        pair_free.notify_all();
    }
}

void PollingFrameThread::announce_end()
{
    quint64 tag;
    {
        std::lock_guard<std::mutex> guard(pair_lock);
        tag = generation;
    }
    QMetaObject::invokeMethod(
        this,
        [this, tag] {
            {
                std::lock_guard<std::mutex> guard(pair_lock);
                if (tag != generation)
                    return; // the flow was stopped meanwhile: not its end
            }
            emit sig_get_frames_fail();
        },
        Qt::QueuedConnection);
}

void PollingFrameThread::run()
{
    install_thread_signal_stack();
    poll();
    end_fence.mark_ended();
}

void PollingFrameThread::poll()
{
    LogLimiter fail_log;
    qint64 last_good = clock->now_ms();
    qint64 window_start = last_good;
    int fail_count = 0;
    int frame_count = 0;
    int shown = 0; // pair holding the last good frame (zero-filled at first)

    while (running.load()) {
        if (!transfer || !pairs[0].image) {
            camera_log("warn", "pointer parameter cannot be nullptr!" ZQ_LOG_WHERE_FMT,
                          ZQ_LOG_WHERE("PollingFrameThread::run"));
            return;
        }
        // The pair with the last good frame is not the read target, so a failed read cannot damage
        // it. The first read goes to pair 1.
        const int target = 1 - shown;
        if (!wait_until_free(target))
            break;

        busy.store(true);
        const bool got = transfer->stream_get(pairs[target].image.get(), pairs[target].temp.get());
        busy.store(false);

        if (got) {
            last_good = clock->now_ms();
            fail_count = 0;
            shown = target;
        } else {
            const qint64 now = clock->now_ms();
            ++fail_count;
            // Measured from the last good read, or from the loop's start if there was none: a gap
            // of 2000 ms goes on, 2001 ms ends the flow.
            const bool ends = now - last_good > frames_fail_ms;
            // A source that stops delivering fails every read: the first
            // failure, the last, and at most one line a second between them.
            int held_back = 0;
            if (fail_log.pass(now, &held_back, ends)) {
                if (held_back > 0)
                    camera_log("error", "stream_get failed:%d (%d more failed reads)", fail_count, held_back);
                else
                    camera_log("error", "stream_get failed:%d", fail_count);
                if (!ends)
                    camera_print("got new frame failed");
            }
            if (ends) {
                announce_end();
                // Cleared directly, because set_running(false) would raise the generation and void
                // the end announcement just queued.
                running.store(false);
                continue;
            }
        }

        // After a failed read this is still the last good pair, so the receiver gets the previous
        // frame once more.
        announce(shown);

        if (last_good - window_start >= fps_window_ms) {
            emit sig_current_fps(frame_count);
            frame_count = 0;
            window_start = last_good;
        } else {
            ++frame_count;
        }

        if (!got)
            clock->sleep_ms(fail_backoff_ms);
    }
}
