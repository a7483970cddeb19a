#pragma once

#include "frame_reader.h"
#include "thread_clock.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>

// A clock that the frame source sets at every read; sleeps only count.
class SteppedClock : public ThreadClock
{
public:
    qint64 now_ms() override { return now.load(); }
    void sleep_ms(int ms) override
    {
        ++sleeps;
        slept_ms += ms;
    }
    std::atomic<qint64> now{0};
    std::atomic<int> sleeps{0};
    std::atomic<int> slept_ms{0};
};

// One scripted read: its result and the clock reading it leaves behind. A
// good read writes its sequence number into the first four image bytes.
struct scripted_read_t
{
    bool ok;
    qint64 at_ms;
    uint32_t sequence = 0;
};

// Replays a script of reads; once it is used up every read fails far in the
// future, which ends the poller's loop.
class ScriptedSource : public FrameReader
{
public:
    ScriptedSource(SteppedClock& clock, std::deque<scripted_read_t> script, int image_size = 64, int temp_size = 32)
        : clock(clock), script(std::move(script)), image_size(image_size), temp_size(temp_size)
    {
    }

    bool stream_get(uint8_t* image_frame, uint16_t* temp_frame) override
    {
        ++reads;
        seen_temp = temp_frame;
        if (script.empty()) {
            clock.now = clock.now + 100000;
            return false;
        }
        const scripted_read_t step = script.front();
        script.pop_front();
        clock.now = step.at_ms;
        if (step.ok && image_size >= 4)
            std::memcpy(image_frame, &step.sequence, 4);
        return step.ok;
    }
    int image_frame_size() override { return image_size; }
    int temp_frame_size() override { return temp_size; }

    std::atomic<int> reads{0};
    uint16_t* seen_temp = nullptr;

private:
    SteppedClock& clock;
    std::deque<scripted_read_t> script;
    int image_size;
    int temp_size;
};

// A read that blocks until released, to observe a stop during a read.
class BlockingSource : public FrameReader
{
public:
    bool stream_get(uint8_t*, uint16_t*) override
    {
        std::unique_lock<std::mutex> guard(lock);
        entered = true;
        changed.notify_all();
        while (!released)
            changed.wait(guard);
        return true;
    }
    int image_frame_size() override { return 16; }
    int temp_frame_size() override { return 16; }

    void wait_entered()
    {
        std::unique_lock<std::mutex> guard(lock);
        while (!entered)
            changed.wait(guard);
    }
    void release()
    {
        std::unique_lock<std::mutex> guard(lock);
        released = true;
        changed.notify_all();
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
};

// Delivers a new numbered frame at every read, as fast as it is asked.
class CountingSource : public FrameReader
{
public:
    explicit CountingSource(int image_size = 4096) : image_size(image_size) {}
    bool stream_get(uint8_t* image_frame, uint16_t*) override
    {
        const uint32_t n = ++sequence;
        if (on_read)
            on_read(image_frame);
        // Fill the whole image so that a torn pair shows.
        for (int i = 0; i + 4 <= image_size; i += 4)
            std::memcpy(image_frame + i, &n, 4);
        return true;
    }
    int image_frame_size() override { return image_size; }
    int temp_frame_size() override { return 0; }

    std::atomic<uint32_t> sequence{0};
    std::function<void(uint8_t*)> on_read;

private:
    int image_size;
};
