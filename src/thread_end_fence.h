#pragma once

#include <atomic>

// Orders everything a thread did in run() before what follows a successful
// QThread::wait(). Qt's wait gives that order through its own lock, which
// ThreadSanitizer cannot see in Debian's Qt; this release/acquire pair makes
// it visible.
class ThreadEndFence
{
public:
    // Last statement of run().
    void mark_ended() { ended.store(true, std::memory_order_release); }
    // After wait() has returned true.
    void observe_end() const { (void)ended.load(std::memory_order_acquire); }

private:
    std::atomic<bool> ended{false};
};
