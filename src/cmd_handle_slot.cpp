/*
 * Swaps camera-command handles without freeing the old one at once: replace parks it in a list,
 * which release_superseded empties when no command is pending.
 */
#include "cmd_handle_slot.h"

#include <cstdlib>

CmdHandleSlot::~CmdHandleSlot()
{
    release_superseded(false);
    std::free(current);
}

void CmdHandleSlot::replace(dev_cmd_handle_t* handle)
{
    // Setting the same handle again would otherwise park it and later free it while it is still
    // current.
    if (handle == current)
        return;
    if (current)
        superseded.push_back(current);
    current = handle;
}

void CmdHandleSlot::release_superseded(bool command_pending)
{
    if (command_pending)
        return;
    for (dev_cmd_handle_t* handle : superseded)
        std::free(handle);
    superseded.clear();
}
