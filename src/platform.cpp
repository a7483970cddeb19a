/*
 * Turns screen widths into a scale factor text and writes a text dump when a fatal signal arrives.
 * install_crash_handler does beforehand what the handler could not do reliably: it fixes the UTC
 * offset, loads libgcc and registers an alternate stack. crash_handler then builds the file name
 * with crash_dump_name, writes through Out and raw system calls, and ends the process.
 * crash_in_progress lets one thread write while others wait.
 */
#include "platform.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>

screen_facts_t read_screen_facts()
{
    // Without a display connection there is no reliable size yet; equal
    // logical and physical sizes give the unscaled decision.
    return screen_facts_t{0, 0, 0, 0};
}

const char* scale_factor_text(int physical_width, int logical_width)
{
    // The zero widths of read_screen_facts must not reach the division.
    if (logical_width <= 0)
        return "1.0";
    const double r = double(physical_width) / double(logical_width);
    // True for a ratio above about 1.1: 1920 / 1280 is 1.5, and 2.0 - 1.5 = 0.5 is below 0.9, so
    // "0.5". Equal widths leave 1.0, so "1.0".
    return (2.0 - r < 0.9) ? "0.5" : "1.0";
}

namespace {

std::atomic<bool> crash_in_progress{false};
char alt_stack[64 * 1024];
// Offset of local time from UTC, taken when the handler is installed: the
// time-zone functions are not safe inside a signal handler.
long local_offset_s = 0;

// Async-signal-safe text helpers: no allocation, no stdio.
struct Out {
    int fd;
    void str(const char* s) { (void)!::write(fd, s, std::strlen(s)); }
    void num(uint64_t v, int base = 10, int min_digits = 1)
    {
        char buf[32];
        int n = 0;
        // Digits come out lowest first (139 gives 9, 3, 1) and are reversed below. The do-while
        // makes zero print one digit.
        do {
            buf[n++] = "0123456789abcdef"[v % unsigned(base)];
            v /= unsigned(base);
        } while (v && n < 30);
        while (n < min_digits && n < 30)
            buf[n++] = '0';
        char rev[32];
        for (int i = 0; i < n; ++i)
            rev[i] = buf[n - 1 - i];
        (void)!::write(fd, rev, size_t(n));
    }
};

// Writes exactly `digits` characters from the right and moves p past them: 7 in 3 digits is "007".
// Higher digits are dropped and no terminator is added.
void put_digits(char*& p, long v, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        p[i] = char('0' + v % 10);
        v /= 10;
    }
    p += digits;
}

} // namespace

void crash_dump_name(int64_t local_seconds, int milliseconds, char* name)
{
    // Days since 1970-01-01 to the proleptic Gregorian date (H. Hinnant's
    // civil_from_days), all in integers.
    int64_t days = local_seconds / 86400;
    int64_t secs = local_seconds % 86400;
    // Division truncates towards zero, so times before 1970 need a borrow: -1 becomes day -1,
    // second 86399, which is 23:59:59.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    // Counts days from 1 March of year 0, so that a leap day falls at the end of its year. For
    // local_seconds 0: days 719468, era 4, doe 135080, yoe 369, doy 306.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March: doy 306 gives mp 10, hence January, day 1, and the year rises by
    // one to 1970.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);

    std::memcpy(name, "crash_", 6);
    char* p = name + 6;
    put_digits(p, long(year), 4);
    put_digits(p, long(month), 2);
    put_digits(p, long(day), 2);
    *p++ = '_';
    put_digits(p, long(secs / 3600), 2);
    put_digits(p, long(secs / 60 % 60), 2);
    put_digits(p, long(secs % 60), 2);
    *p++ = '_';
    put_digits(p, milliseconds, 3);
    // Five bytes include the terminator, which brings the name to 30 bytes.
    std::memcpy(p, ".dmp", 5);
}

namespace {

void crash_handler(int sig, siginfo_t* info, void*)
{
    if (crash_in_progress.exchange(true)) {
        // Another thread is writing the dump; wait for it to end the process.
        for (;;)
            pause();
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char name[64];
    crash_dump_name(int64_t(now.tv_sec) + local_offset_s, int(now.tv_nsec / 1000000), name);

    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        Out out{fd};
        out.str("Zentiq crash dump\npid ");
        out.num(uint64_t(getpid()));
        out.str("\ntid ");
        out.num(uint64_t(syscall(SYS_gettid)));
        out.str("\nsignal ");
        out.num(uint64_t(sig));
        out.str("\ncode ");
        // num takes unsigned values, so a negative code appears as its 32-bit pattern: -6 is
        // written as 4294967290.
        out.num(uint64_t(uint32_t(info ? info->si_code : 0)));
        out.str("\naddress 0x");
        out.num(uint64_t(reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr)), 16);
        out.str("\n\nbacktrace\n");
        void* frames[64];
        const int n = backtrace(frames, 64);
        // Writes straight to the descriptor; backtrace_symbols would allocate, which can deadlock
        // after a fault inside malloc.
        backtrace_symbols_fd(frames, n, fd);
        out.str("\nmemory map\n");
        const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
        if (maps >= 0) {
            char buf[4096];
            ssize_t r;
            while ((r = ::read(maps, buf, sizeof buf)) > 0)
                (void)!::write(fd, buf, size_t(r));
            ::close(maps);
        }
        ::close(fd);
    }
    // Skips exit handlers and static destructors, which could fault again on damaged state. The
    // status follows the shell convention: signal 11 gives 139.
    _exit(128 + sig);
}

} // namespace

void install_crash_handler()
{
    tzset();
    const time_t start = time(nullptr);
    tm local{};
    if (localtime_r(&start, &local))
        local_offset_s = local.tm_gmtoff;
    // backtrace() loads libgcc on first use; do it now, not inside the handler.
    void* prime[1];
    backtrace(prime, 1);

    stack_t ss{};
    ss.ss_sp = alt_stack;
    ss.ss_size = sizeof alt_stack;
    sigaltstack(&ss, nullptr);

    struct sigaction sa{};
    sa.sa_sigaction = crash_handler;
    // SA_ONSTACK lets the handler run when the normal stack is exhausted; SA_SIGINFO supplies the
    // code and address.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(sig, &sa, nullptr);
}
