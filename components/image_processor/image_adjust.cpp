// Contrast, sharpness and brightness of ImageProcessor. The pixels are read
// and written row by row in RGB888; every channel byte is treated alike.
#include "image_processor.h"

#include <algorithm>
#include <cstring>

namespace {

// Runs `process(src, out)` on an RGB888 version of the image into an image
// of the pool and returns the result in the image's own format.
template <typename Process>
QImage process_rgb888(const QImage& image, ImagePool& pool, Process process)
{
    if (image.isNull())
        return QImage();
    const bool native = image.format() == QImage::Format_RGB888;
    const QImage src = native ? image : image.convertToFormat(QImage::Format_RGB888);
    QImage& out = pool.acquire(src.size(), QImage::Format_RGB888);
    if (out.isNull())
        return QImage();
    process(src, out);
    return native ? out : out.convertToFormat(image.format());
}

void copy_rows(const QImage& src, QImage& out)
{
    const size_t row_bytes = size_t(src.width()) * 3;
    for (int y = 0; y < src.height(); ++y)
        std::memcpy(out.scanLine(y), src.constScanLine(y), row_bytes);
}

// Rewrites every channel byte through `map`.
template <typename Map>
void map_row(const uint8_t* __restrict s, size_t n, uint8_t* __restrict o, Map map)
{
    for (size_t i = 0; i < n; ++i)
        o[i] = map(s[i]);
}

template <typename Map>
QImage map_bytes(const QImage& image, ImagePool& pool, Map map)
{
    return process_rgb888(image, pool, [map](const QImage& src, QImage& out) {
        const size_t row_bytes = size_t(src.width()) * 3;
        for (int y = 0; y < src.height(); ++y)
            map_row(src.constScanLine(y), row_bytes, out.scanLine(y), map);
    });
}

uint8_t clamp_byte(int v)
{
    return uint8_t(std::clamp(v, 0, 255));
}

uint8_t clamp_byte16(int16_t v)
{
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

// One inner row of the sharpness filter for s > 128. The factor is k / 128,
// so p + (sum - p) * f truncated is p + floor(d * k / 128) with
// d = sum - p = 4p - (up + down + left + right), clamped; it is formed as the
// high half of (2d) * (256k), which fits 16-bit lanes.
void sharpen_row(const uint8_t* __restrict up, const uint8_t* __restrict row,
                 const uint8_t* __restrict down, size_t first, size_t end, int k, uint8_t* __restrict o)
{
    const int16_t k256 = int16_t(k << 8);
    for (size_t i = first; i < end; ++i) {
        const int16_t p = row[i];
        const int16_t d2 = int16_t(2 * (4 * p - (up[i] + down[i] + row[i - 3] + row[i + 3])));
        const int16_t q = int16_t((int32_t(d2) * k256) >> 16);
        o[i] = clamp_byte16(int16_t(p + q));
    }
}

// The same for s < 128: the factor is not a power-of-two fraction, so the
// value is computed in double as p + (sum - p) * f; the products are taken
// from a table over (sum - p), which lies in -1020 ... 1020.
void blur_row(const uint8_t* up, const uint8_t* row, const uint8_t* down, size_t first, size_t end,
              const double* scaled, uint8_t* o)
{
    for (size_t i = first; i < end; ++i) {
        const int p = row[i];
        const int d = 4 * p - (up[i] + down[i] + row[i - 3] + row[i + 3]);
        o[i] = clamp_byte(int(double(p) + scaled[d]));
    }
}

} // namespace

QImage ImageProcessor::adjust_contrast(QImage image)
{
    const int c = std::clamp(contrast, 0, 255);
    if (c == 0) {
        // Factor 0.1: (v - 128) * 0.1 + 128 truncated, from a table.
        uint8_t lut[256];
        for (int v = 0; v < 256; ++v)
            lut[v] = clamp_byte(int((v - 128) * 0.1 + 128));
        return map_bytes(image, result_pool, [&lut](uint8_t v) { return lut[v]; });
    }
    // Factor c / 128: (v - 128) * c / 128 + 128 truncated equals
    // floor((v - 128) * c / 128) + 128 wherever the result is not clamped
    // to 0; (v - 128) * c fits 16 bits.
    const int16_t c16 = int16_t(c);
    return map_bytes(image, result_pool, [c16](uint8_t v) {
        return clamp_byte16(int16_t(((int16_t(v - 128) * c16) >> 7) + 128));
    });
}

QImage ImageProcessor::adjust_brightness(QImage image)
{
    const int b = std::clamp(brightness, 0, 255);
    const int16_t d = int16_t(b == 0 ? -127 : b - 128);
    return map_bytes(image, result_pool, [d](uint8_t v) { return clamp_byte16(int16_t(v + d)); });
}

QImage ImageProcessor::adjust_sharpness(QImage image)
{
    const int s = sharpness;
    if (s == 128 || image.width() <= 2 || image.height() <= 2)
        return process_rgb888(image, result_pool, copy_rows);

    double blur[2041];
    if (s < 128) {
        const double f = (std::max(s, 0) - 128) / 128.0 * 0.3;
        for (int d = -1020; d <= 1020; ++d)
            blur[d + 1020] = double(d) * f;
    }
    const int k = std::min(s, 255) - 128;   // used when s > 128

    return process_rgb888(image, result_pool, [&](const QImage& src, QImage& out) {
        const int h = src.height();
        const size_t row_bytes = size_t(src.width()) * 3;
        std::memcpy(out.scanLine(0), src.constScanLine(0), row_bytes);
        std::memcpy(out.scanLine(h - 1), src.constScanLine(h - 1), row_bytes);
        for (int y = 1; y < h - 1; ++y) {
            const uint8_t* row = src.constScanLine(y);
            uint8_t* o = out.scanLine(y);
            // First and last pixel of the row are kept.
            std::memcpy(o, row, 3);
            std::memcpy(o + row_bytes - 3, row + row_bytes - 3, 3);
            if (s > 128)
                sharpen_row(src.constScanLine(y - 1), row, src.constScanLine(y + 1), 3, row_bytes - 3, k, o);
            else
                blur_row(src.constScanLine(y - 1), row, src.constScanLine(y + 1), 3, row_bytes - 3,
                         blur + 1020, o);
        }
    });
}
