#pragma once

#include "dev_cmd_table.h"

#include <QVariant>

class Transfer;

// The three steps of one camera command. What an entry reads and writes
// through the argument is done on a copy owned by the command, so that a
// command still running after its caller gave up never touches the caller's
// memory; the outcome is copied back only while the caller still waits.
struct cmd_adapter_t
{
    // Caller's thread: converts the argument into the command's own work
    // value; false when it does not convert cleanly (the command is refused).
    bool (*prepare)(const QVariant& argument, QVariant& work);
    // Command thread: fetches the owner's command table and calls the
    // command's entry with the handle and the work value; its result.
    bool (*run)(Transfer* owner, dev_cmd_handle_t* handle, QVariant& work);
    // Caller's thread, after the command finished in time: copies the work
    // value to where the argument points (nothing for commands without output).
    void (*finish)(const QVariant& argument, const QVariant& work);
};

// The adapter of a command number; null for numbers without a command.
const cmd_adapter_t* cmd_adapter(int type);
