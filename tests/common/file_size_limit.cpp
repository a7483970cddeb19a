/*
 * Makes oversized writes fail with an error by ignoring SIGXFSZ before lowering only the soft
 * RLIMIT_FSIZE, so no write can meet the limit with the signal still active; destruction undoes
 * both in reverse.
 */
#include "file_size_limit.h"

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    if (sigaction(SIGXFSZ, &ignore, &saved_action) != 0)
        return;
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0) {
        sigaction(SIGXFSZ, &saved_action, nullptr);
        return;
    }
    rlimit limited = saved;
    limited.rlim_cur = bytes;
    applied = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    if (!applied)
        sigaction(SIGXFSZ, &saved_action, nullptr);
}

FileSizeLimit::~FileSizeLimit()
{
    if (!applied)
        return;
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &saved_action, nullptr);
}
