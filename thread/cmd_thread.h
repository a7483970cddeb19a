#pragma once

#include "cmd_adapters.h"
#include "cmd_type.h"
#include "loop_wait.h"
#include "thread_end_fence.h"

#include <QThread>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <mutex>

class Transfer;

// Runs camera commands one at a time on its own thread. The GUI thread posts
// a command with do_cmd and waits for it in a nested event loop with the
// command's time-out. A command is refused while another one is still being
// waited for or, after a time-out, still running.
class CmdThread : public QThread
{
public:
    CmdThread();
    ~CmdThread() override;

    // The frame source whose command table runs the commands, and the handle
    // handed to the entries; nulls when the camera is stopped.
    void set_handle(Transfer* owner, dev_cmd_handle_t* handle);
    // Posts one command and waits for its result (GUI thread).
    bool do_cmd(cmd_type_e type, QVariant argument);
    // True from the posting of a command until the thread has run it; a
    // handle may be released only while no command is pending.
    bool is_pending() const { return pending.load(); }

    void set_timeouts(const cmd_timeouts_t& table) { timeouts = table; }

protected:
    void run() override;

private:
    std::atomic<bool> running{true};
    std::atomic<bool> pending{false};
    Transfer* owner = nullptr;
    dev_cmd_handle_t* handle = nullptr;
    const cmd_adapter_t* adapter = nullptr;
    QVariant argument; // the command's work value (see cmd_adapter_t)
    bool result = false;
    LoopWait wait_loop;
    ThreadEndFence end_fence;

    cmd_timeouts_t timeouts;
    // Guards the posted command and its result between the two threads.
    std::mutex lock;
    std::condition_variable posted;
    Transfer* posted_owner = nullptr;
    dev_cmd_handle_t* posted_handle = nullptr;
    quint64 posted_number = 0;
    quint64 waited_number = 0;  // the command the GUI thread waits for, 0 for none
    quint64 finished_number = 0;
};
