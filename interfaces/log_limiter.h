#pragma once

#include <QtGlobal>

// Lets a message that repeats (a failing frame read) through at most once
// per interval and counts the repetitions held back in between. Used by one
// thread at a time.
class LogLimiter
{
public:
    explicit LogLimiter(qint64 interval_ms = 1000) : interval(interval_ms) {}

    // True when the message is to be written at `now_ms` (always with
    // `force`); `held_back` then receives the number of repetitions not
    // written since the last one.
    bool pass(qint64 now_ms, int* held_back, bool force = false);

private:
    qint64 interval;
    qint64 last = 0;
    bool written = false;
    int held = 0;
};
