// Frame-format conversions of ImageProcessor.
#include "image_processor.h"

#include "log_both.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Fixed-size inner loops let the compiler vectorise at the default
// optimisation level; the tail is done one value at a time.
constexpr size_t kBlock = 32;

// dst[i] = src[2i]
void take_even_bytes(const uint8_t* __restrict src, size_t count, uint8_t* __restrict dst)
{
    // The index carries over from the block loop to the tail: with count 70 the blocks cover 0 to
    // 63 and the tail 64 to 69.
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock)
        for (size_t j = 0; j < kBlock; ++j)
            dst[i + j] = src[2 * (i + j)];
    for (; i < count; ++i)
        dst[i] = src[2 * i];
}

// __restrict promises the compiler that the buffers are disjoint, so y16_to_y14 calls this only
// after overlap() has returned false.
void shift_right_2_disjoint(const uint16_t* __restrict src, size_t count, uint16_t* __restrict dst)
{
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock)
        for (size_t j = 0; j < kBlock; ++j)
            dst[i + j] = uint16_t(src[i + j] >> 2);
    for (; i < count; ++i)
        dst[i] = uint16_t(src[i] >> 2);
}

// Treats both buffers as half-open ranges, so buffers that merely touch do not overlap. The
// addresses are compared as integers because ordering pointers into different arrays is
// unspecified.
bool overlap(const void* a, size_t a_bytes, const void* b, size_t b_bytes)
{
    const auto pa = reinterpret_cast<uintptr_t>(a);
    const auto pb = reinterpret_cast<uintptr_t>(b);
    return pa < pb + b_bytes && pb < pa + a_bytes;
}

// The cast truncates before the clamp: 141.9 becomes 141 and 314.0 becomes 255.
uint8_t clamp_byte(double v)
{
    return uint8_t(std::clamp(int(v), 0, 255));
}

} // namespace

bool ImageProcessor::yuyv2y8(const uint8_t src[], int count, uint8_t dst[])
{
    if (!src || !dst) {
        log_both("error", "ImageProcessor::yuyv2y8 data is NULL");
        return false;
    }
    if (count <= 0) {
        log_both("error", "ImageProcessor::yuyv2y8 pixel number is 0");
        return false;
    }
    // Reads up to src[2 * count - 2]. The helper's __restrict means that src and dst must not
    // overlap.
    take_even_bytes(src, size_t(count), dst);
    return true;
}

bool ImageProcessor::y16_to_y8(const uint8_t src[], int count, uint8_t dst[])
{
    if (!src || !dst) {
        log_both("error", "ImageProcessor::y16_to_y8 data is NULL");
        return false;
    }
    if (count <= 0) {
        log_both("error", "ImageProcessor::y16_to_y8 pixel number is 0");
        return false;
    }
    // The value is cut, not scaled: 0x1234 is stored as 34 12 and yields 0x34. Here too the
    // buffers must be disjoint.
    take_even_bytes(src, size_t(count), dst);
    return true;
}

bool ImageProcessor::y16_to_y14(const uint16_t src[], int count, uint16_t dst[])
{
    if (!src || !dst) {
        log_both("error", "ImageProcessor::y16_to_y14 data is NULL");
        return false;
    }
    if (count <= 0) {
        log_both("error", "ImageProcessor::y16_to_y14 pixel number is 0");
        return false;
    }
    const size_t bytes = size_t(count) * sizeof(uint16_t);
    if (!overlap(src, bytes, dst, bytes)) {
        shift_right_2_disjoint(src, size_t(count), dst);
    } else if (dst <= src) {
        // With dst below src, ascending order reads each source value before a write reaches it.
        for (int i = 0; i < count; ++i)
            dst[i] = uint16_t(src[i] >> 2);
    } else {
        // With dst above src the order must be descending: for dst = src + 1, an ascending loop
        // would overwrite src[1] before reading it.
        for (int i = count - 1; i >= 0; --i)
            dst[i] = uint16_t(src[i] >> 2);
    }
    return true;
}

bool ImageProcessor::y16_to_gray_rgb(const uint16_t src[], int count, uint8_t rgb[])
{
    if (!src || !rgb || count < 1)
        return false;
    const auto [lo, hi] = std::minmax_element(src, src + count);
    const uint16_t min = *lo;
    const float range = float(*hi - min);
    for (int i = 0; i < count; ++i) {
        // The range test avoids dividing by zero on a uniform frame. With a minimum of 1000 and a
        // maximum of 3000, the value 2000 gives 127.5, floored to 127, and the maximum gives 255.
        const uint8_t g = range > 0.0f ? uint8_t(std::floor(float(src[i] - min) / range * 255.0f)) : 0;
        uint8_t* p = rgb + 3 * size_t(i);
        p[0] = p[1] = p[2] = g;
    }
    return true;
}

bool ImageProcessor::yuyv_to_rgb(const uint8_t src[], int count, uint8_t rgb[])
{
    // Two neighbouring pixels share one four-byte group, so an odd count would leave half a group.
    if (!src || !rgb || count < 1 || count % 2)
        return false;
    for (int pair = 0; pair < count / 2; ++pair) {
        const uint8_t* s = src + 4 * size_t(pair);
        // Both chroma bytes are centred on 128 and serve both pixels of the pair; only the
        // luminance at s[0] and s[2] differs. Luminance 200 with chroma bytes 128 and 228 gives
        // green 200 - 58.1, stored as 141.
        const double u = s[1] - 128;
        const double v = s[3] - 128;
        for (int k = 0; k < 2; ++k) {
            const double y = s[2 * k];
            uint8_t* p = rgb + 3 * (2 * size_t(pair) + size_t(k));
            p[0] = clamp_byte(y + 1.14 * v);
            p[1] = clamp_byte(y - 0.394 * u - 0.581 * v);
            p[2] = clamp_byte(y + 2.032 * u);
        }
    }
    return true;
}

bool ImageProcessor::rgba_to_rgb(const uint8_t src[], int count, uint8_t rgb[])
{
    if (!src || !rgb || count < 1)
        return false;
    // Ascending order also allows rgb to be src itself, since the write position 3i never passes
    // the read position 4i.
    for (size_t i = 0; i < size_t(count); ++i) {
        rgb[3 * i] = src[4 * i];
        rgb[3 * i + 1] = src[4 * i + 1];
        rgb[3 * i + 2] = src[4 * i + 2];
    }
    return true;
}
