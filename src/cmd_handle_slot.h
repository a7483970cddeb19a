#pragma once

#include <vector>

struct dev_cmd_handle_t;

// The current camera-command handle and the ones it superseded. A handle is
// released (with free, as the frame source allocates it) only once no
// command can still be using it; all are released with the slot, which its
// owner destroys after the command thread has ended.
class CmdHandleSlot
{
public:
    CmdHandleSlot() = default;
    CmdHandleSlot(const CmdHandleSlot&) = delete;
    CmdHandleSlot& operator=(const CmdHandleSlot&) = delete;
    ~CmdHandleSlot();

    dev_cmd_handle_t* get() const { return current; }
    // Makes `handle` the current one; the previous one is kept until
    // release_superseded.
    void replace(dev_cmd_handle_t* handle);
    // Frees every superseded handle unless a command is pending.
    void release_superseded(bool command_pending);
    int superseded_count() const { return int(superseded.size()); }

private:
    dev_cmd_handle_t* current = nullptr;
    std::vector<dev_cmd_handle_t*> superseded;
};
