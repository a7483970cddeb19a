/*
 * One process-wide timer serves every caller of system(): now_ms() reads the time elapsed since
 * its start, and sleep_ms() blocks only the calling thread.
 */
#include "thread_clock.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

class SystemClock : public ThreadClock
{
public:
    SystemClock() { started.start(); }
    qint64 now_ms() override { return started.elapsed(); }
    void sleep_ms(int ms) override { QThread::msleep(static_cast<unsigned long>(ms)); }

private:
    QElapsedTimer started;
};

// Started during static initialisation, i.e. at process start.
SystemClock process_clock;

} // namespace

ThreadClock& ThreadClock::system() { return process_clock; }
