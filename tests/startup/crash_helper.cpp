// Faults on purpose after installing the crash handler.
// crash_helper main|thread|deleted-cwd|abort|thread-overflow|poller-overflow
#include "platform.h"
#include "polling_frame_thread.h"
#include "thread_signal_stack.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

// Both the pointer and the int it points to are volatile, so the optimiser can neither fold the
// null value nor drop the store.
void fault()
{
    volatile int* volatile p = nullptr;
    *p = 1;
}

// Recurses until the thread's stack is exhausted.
int overflow(int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (depth < 0) // never: the stack ends first
        return 0;
    // Adding frame[0] after the call returns keeps this from being a tail call, which could become
    // a loop that never uses up the stack.
    return overflow(depth + 1) + frame[0];
}

// A frame source whose read never returns: it overflows the polling
// thread's stack.
class OverflowingSource : public FrameReader
{
public:
    bool stream_get(uint8_t*, uint16_t*) override { return overflow(0) != 0; }
    int image_frame_size() override { return 16; }
    int temp_frame_size() override { return 16; }
};

} // namespace

// Returns 2 without a mode, and 3 when the mode is unknown or its fault did not end the process,
// so neither is mistaken for 128 plus a signal number.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    install_crash_handler();
    if (!std::strcmp(argv[1], "main")) {
        fault();
    } else if (!std::strcmp(argv[1], "thread")) {
        QThread* t = QThread::create([] { fault(); });
        t->start();
        t->wait();
    } else if (!std::strcmp(argv[1], "thread-overflow")) {
        QThread* t = QThread::create([] {
            // Must run on the thread that overflows: a signal stack belongs to the calling thread,
            // and the handler cannot run on an exhausted one.
            install_thread_signal_stack();
            overflow(0);
        });
        t->start();
        t->wait();
    } else if (!std::strcmp(argv[1], "poller-overflow")) {
        QCoreApplication app(argc, argv);
        OverflowingSource source;
        PollingFrameThread poller;
        poller.set_transfer(&source);
        poller.alloc_buffers();
        poller.set_running(true);
        poller.start();
        poller.wait();
    } else if (!std::strcmp(argv[1], "deleted-cwd")) {
        // Taken while the directory still exists, because rmdir needs the parent's path
        // afterwards.
        const QString here = QDir::currentPath();
        QDir().mkdir("gone");
        QDir::setCurrent("gone");
        QDir(here).rmdir("gone");
        fault();
    } else if (!std::strcmp(argv[1], "abort")) {
        std::abort();
    }
    return 3;
}
