/*
 * Multiplies in 64 bits, so 65536 x 32768 (one above INT_MAX) gives 0 instead of overflowing.
 */
#include "frame_size.h"

#include <climits>
#include <cstdint>

int frame_pixel_count(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    const int64_t count = int64_t(width) * height;
    return count <= INT_MAX ? int(count) : 0;
}
