/*
 * Under one lock, compares a message with the last written one; refusals leave that time
 * unchanged, so steady repeats still surface.
 */
#include "log_limiter.h"

bool LogLimiter::pass(qint64 now_ms, int* held_back, bool force, int code)
{
    std::lock_guard<std::mutex> guard(lock);
    if (!force && written && code == last_code && now_ms - last < interval) {
        ++held;
        return false;
    }
    if (held_back)
        *held_back = held;
    held = 0;
    last = now_ms;
    last_code = code;
    written = true;
    return true;
}
