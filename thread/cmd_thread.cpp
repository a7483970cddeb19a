/*
 * Passes one camera command at a time from do_cmd to the thread loop in run and brings its result
 * back. Both sides exchange the command under the lock and match it by number, so a command that
 * finishes after its time-out can't be taken for a later one.
 */
#include "cmd_thread.h"

#include "cmd_metatypes.h"
#include "camera_log.h"
#include "thread_signal_stack.h"

#include <chrono>

CmdThread::CmdThread() { register_cmd_metatypes(); }

CmdThread::~CmdThread()
{
    running = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        posted.notify_all();
    }
    quit();
    wait();
    end_fence.observe_end();
}

void CmdThread::set_handle(Transfer* new_owner, dev_cmd_handle_t* new_handle)
{
    owner = new_owner;
    handle = new_handle;
}

bool CmdThread::do_cmd(cmd_type_e type, QVariant command_argument)
{
    // The nested loop below handles events, and one of them may call do_cmd again.
    if (wait_loop.is_running())
        return false;
    if (!owner || !handle) {
        camera_log("error", "CmdThread::do_cmd() handle is empty!");
        return false;
    }
    const cmd_adapter_t* chosen = cmd_adapter(type);
    if (!chosen) {
        camera_log("error", "CmdThread::do_cmd() wrong cmd type!");
        return false;
    }
    if (pending.load()) {
        camera_log("error", "CmdThread::do_cmd() previous cmd still running!");
        return false;
    }
    QVariant work;
    if (!chosen->prepare(command_argument, work)) {
        camera_log("error", "CmdThread::do_cmd() wrong argument!");
        return false;
    }

    quint64 number;
    {
        std::lock_guard<std::mutex> guard(lock);
        // Reset before the command is visible to the thread, so a quick command's quit() can't be
        // wiped out.
        wait_loop.reset();
        adapter = chosen;
        argument = work;
        result = false;
        posted_owner = owner;
        posted_handle = handle;
        number = ++posted_number;
        waited_number = number;
        pending = true;
        posted.notify_all();
    }
    wait_loop.exec_for(cmd_timeout_ms(timeouts, type));

    std::lock_guard<std::mutex> guard(lock);
    // From here a late finish no longer calls quit() on the wait loop.
    waited_number = 0;
    if (finished_number != number) {
        if (wait_loop.timed_out())
            camera_log("error", "CmdThread::do_cmd() cmd stuck!");
        return false;
    }
    chosen->finish(command_argument, argument);
    return result;
}

void CmdThread::run()
{
    install_thread_signal_stack();
    while (running.load()) {
        std::unique_lock<std::mutex> guard(lock);
        if (!pending.load()) {
            posted.wait_for(guard, std::chrono::milliseconds(100));
            continue;
        }
        const cmd_adapter_t* run_adapter = adapter;
        QVariant work = argument;
        Transfer* run_owner = posted_owner;
        dev_cmd_handle_t* run_handle = posted_handle;
        const quint64 number = posted_number;
        // Unlocked during the camera call, so that do_cmd can take the lock when its time-out
        // expires.
        guard.unlock();

        const bool answer = run_adapter->run(run_owner, run_handle, work);

        guard.lock();
        result = answer;
        argument = work;
        finished_number = number;
        if (waited_number == number)
            wait_loop.quit();
        pending = false;
    }
    end_fence.mark_ended();
}
