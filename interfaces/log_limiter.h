#pragma once

#include <QtGlobal>

#include <mutex>

// Lets a message that repeats (a failing frame read) through at most once
// per interval and counts the repetitions held back in between. Callable
// from any thread.
class LogLimiter
{
public:
    explicit LogLimiter(qint64 interval_ms = 1000) : interval(interval_ms) {}

    // True when the message is to be written at `now_ms`: always with
    // `force` or when its `code` differs from the last written one;
    // `held_back` then receives the number of repetitions not written since
    // the last one.
    bool pass(qint64 now_ms, int* held_back, bool force = false, int code = 0);

private:
    std::mutex lock;
    qint64 interval;
    qint64 last = 0;
    bool written = false;
    int held = 0;
    int last_code = 0;
};
