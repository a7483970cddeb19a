#include "loop_wait.h"

LoopWait::LoopWait()
{
    reset();
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &LoopWait::time_out);
}

void LoopWait::exec_for(int ms)
{
    last_timeout_ms = ms;
    was_timed_out = false;
    if (quit_requested.exchange(false))
        return;
    timer.start(ms);
    loop.exec(QEventLoop::AllEvents);
    timer.stop();
    // A quit that raced with the time-out belonged to this wait.
    quit_requested.store(false);
}

void LoopWait::quit()
{
    quit_requested.store(true);
    // Queued to this object's thread: a quit issued before exec_for() has
    // started the loop would be lost if called on the loop directly.
    QMetaObject::invokeMethod(this, [this] { take_quit_request(); }, Qt::QueuedConnection);
}

void LoopWait::take_quit_request()
{
    if (loop.isRunning() && quit_requested.exchange(false))
        loop.quit();
}

bool LoopWait::is_running() const { return loop.isRunning(); }

bool LoopWait::timed_out() const { return was_timed_out; }

void LoopWait::reset()
{
    if (loop.isRunning())
        loop.quit();
    if (timer.isActive())
        timer.stop();
    was_timed_out = false;
    quit_requested.store(false);
}

void LoopWait::time_out()
{
    if (loop.isRunning()) {
        was_timed_out = true;
        loop.quit();
    }
}
