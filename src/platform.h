#pragma once

#include <cstdint>

// The few operating-system services the start-up needs: screen facts for the
// scale decision and a process-wide fault handler writing a crash dump.

struct screen_facts_t {
    int logical_width;
    int logical_height;
    int physical_width;
    int physical_height;
};

// Screen sizes before the application object exists. Linux has no
// system-scaled logical size at that point: logical equals physical.
screen_facts_t read_screen_facts();

// "0.5" when physical / logical width is 1.1 or more, else "1.0".
const char* scale_factor_text(int physical_width, int logical_width);

// The dump's name "crash_yyyyMMdd_hhmmss_zzz.dmp" for a local time given
// as seconds since 1970-01-01 00:00 (local) and milliseconds; `name` holds
// at least 30 bytes. Async-signal-safe.
void crash_dump_name(int64_t local_seconds, int milliseconds, char* name);

// Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT: it
// writes "crash_yyyyMMdd_hhmmss_zzz.dmp" (a text dump: signal, address,
// backtrace, memory map) into the working directory and ends the process.
// The time in the name is local time with the offset from UTC in force at
// installation. Threads started later need their own alternate stack
// (thread_signal_stack.h) for a dump of a stack overflow.
void install_crash_handler();
