#include "log_limiter.h"

bool LogLimiter::pass(qint64 now_ms, int* held_back, bool force)
{
    if (!force && written && now_ms - last < interval) {
        ++held;
        return false;
    }
    if (held_back)
        *held_back = held;
    held = 0;
    last = now_ms;
    written = true;
    return true;
}
