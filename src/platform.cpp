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
    if (logical_width <= 0)
        return "1.0";
    const double r = double(physical_width) / double(logical_width);
    return (2.0 - r < 0.9) ? "0.5" : "1.0";
}

namespace {

std::atomic<bool> crash_in_progress{false};
char alt_stack[64 * 1024];

// Async-signal-safe text helpers: no allocation, no stdio.
struct Out {
    int fd;
    void str(const char* s) { (void)!::write(fd, s, std::strlen(s)); }
    void num(uint64_t v, int base = 10, int min_digits = 1)
    {
        char buf[32];
        int n = 0;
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

void put_digits(char*& p, long v, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        p[i] = char('0' + v % 10);
        v /= 10;
    }
    p += digits;
}

void crash_handler(int sig, siginfo_t* info, void*)
{
    if (crash_in_progress.exchange(true)) {
        // Another thread is writing the dump; wait for it to end the process.
        for (;;)
            pause();
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);

    char name[64] = "crash_";
    char* p = name + 6;
    put_digits(p, local.tm_year + 1900, 4);
    put_digits(p, local.tm_mon + 1, 2);
    put_digits(p, local.tm_mday, 2);
    *p++ = '_';
    put_digits(p, local.tm_hour, 2);
    put_digits(p, local.tm_min, 2);
    put_digits(p, local.tm_sec, 2);
    *p++ = '_';
    put_digits(p, now.tv_nsec / 1000000, 3);
    std::memcpy(p, ".dmp", 5);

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
        out.num(uint64_t(uint32_t(info ? info->si_code : 0)));
        out.str("\naddress 0x");
        out.num(uint64_t(reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr)), 16);
        out.str("\n\nbacktrace\n");
        void* frames[64];
        const int n = backtrace(frames, 64);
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
    _exit(128 + sig);
}

} // namespace

void install_crash_handler()
{
    tzset();
    // backtrace() loads libgcc on first use; do it now, not inside the handler.
    void* prime[1];
    backtrace(prime, 1);

    stack_t ss{};
    ss.ss_sp = alt_stack;
    ss.ss_size = sizeof alt_stack;
    sigaltstack(&ss, nullptr);

    struct sigaction sa{};
    sa.sa_sigaction = crash_handler;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(sig, &sa, nullptr);
}
