/*
 * Maps an alternate signal stack on a thread's first call and lets a thread_local object release
 * it when the thread ends.
 */
#include "thread_signal_stack.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>

namespace {

constexpr size_t stack_bytes = 64 * 1024;

// The stack of one thread, with a guard page below it; taken down when the
// thread ends.
class AltStack
{
public:
    AltStack()
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        total = stack_bytes + page;
        void* p = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (p == MAP_FAILED)
            return;
        // Stacks grow downwards, so an overflow hits this lowest page and faults instead of
        // overwriting other memory. With 4096-byte pages the mapping is 69632 bytes.
        mprotect(p, page, PROT_NONE);
        stack_t ss{};
        ss.ss_sp = static_cast<char*>(p) + page;
        ss.ss_size = stack_bytes;
        if (sigaltstack(&ss, nullptr) != 0) {
            munmap(p, total);
            return;
        }
        // Set only after success, so the destructor skips a failed set-up.
        base = p;
    }
    ~AltStack()
    {
        if (!base)
            return;
        stack_t off{};
        // Disabled before unmapping, or a late signal would run on freed memory.
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        munmap(base, total);
    }
    AltStack(const AltStack&) = delete;
    AltStack& operator=(const AltStack&) = delete;

private:
    void* base = nullptr;
    size_t total = 0;
};

} // namespace

void install_thread_signal_stack()
{
    thread_local AltStack stack;
    (void)stack;
}
