#pragma once

#include <QtGlobal>

// The millisecond clock and sleep the worker threads run on; tests replace
// it to step time without waiting.
class ThreadClock
{
public:
    virtual ~ThreadClock() = default;
    // Milliseconds since the process started.
    virtual qint64 now_ms() = 0;
    virtual void sleep_ms(int ms) = 0;

    // The real clock, shared by every thread.
    static ThreadClock& system();
};
