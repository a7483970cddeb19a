#pragma once

#include <sys/resource.h>

#include <csignal>

// Limits the size of every file this process writes for the object's
// lifetime (RLIMIT_FSIZE), so that a write past the limit fails with EFBIG
// instead of raising SIGXFSZ. Works for root, unlike a read-only file.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    bool active() const { return applied; }

    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    struct sigaction saved_action{};
    bool applied = false;
};
