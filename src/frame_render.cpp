/*
 * Turns one frame into a displayable picture in two steps. make_grey reduces the raw image to
 * 8-bit grey and leaves it in a member buffer; colour then stretches that grey, applies the
 * palette and finally the isotherm. make_grey therefore has to run first for each frame, as colour
 * works on whatever grey image was made last.
 */
#include "frame_render.h"

#include "color_bar.h"
#include "image_processor.h"
#include "isothermcolor.h"
#include "palette_selector.h"

#include <algorithm>
#include <cstring>

void FrameRender::make_grey(const QString& format, const uint8_t* image, int image_bytes, int pixels)
{
    const int n = std::max(pixels, 0);
    const int bytes = std::max(image_bytes, 0);
    // Sized for the larger of the two counts: 4 YUYV pixels in 8 bytes give a buffer of 8, with 4
    // grey values followed by 4 zeros.
    grey_bytes.resize(size_t(std::max(n, bytes)));
    int written = 0;
    if (image && n > 0) {
        if (format == QLatin1String("YUYV")) {
            // Two bytes per pixel, so a short part limits the count: 100 pixels with 150 bytes
            // yield 75, and the other 25 become 0.
            written = std::min(n, bytes / 2);
            if (written > 0)
                ImageProcessor::yuyv2y8(image, written, grey_bytes.data());
        } else if (format == QLatin1String("Y16")) {
            written = std::min(n, bytes / 2);
            if (written > 0)
                ImageProcessor::y16_to_y8(image, written, grey_bytes.data());
        } else if (format == QLatin1String("Y8")) {
            written = std::min(n, bytes);
            std::memcpy(grey_bytes.data(), image, size_t(written));
        }
    }
    // resize keeps old elements, so without this fill the rest would show grey values of an
    // earlier frame.
    std::fill(grey_bytes.begin() + written, grey_bytes.end(), uint8_t(0));
}

QImage FrameRender::colour(ColorBar& color_bar, const PaletteSelector& palette, const IsothermColor& isotherm,
                           const uint16_t* temp, int temp_values, int width, int height)
{
    const int n = width * height;
    if (width <= 0 || height <= 0 || int(grey_bytes.size()) < n)
        return QImage();
    QImage out(width, height, QImage::Format_RGB888);
    if (out.isNull())
        return out;

    const bool has_temp = temp && temp_values >= n;
    stretched.resize(size_t(n));
    if (has_temp && color_bar.is_enabled() && color_bar.pixel_count() == n)
        color_bar.image_colorbar(temp, temp_values, grey_bytes.data(), stretched.data());
    else
        std::memcpy(stretched.data(), grey_bytes.data(), size_t(n));

    const size_t row_bytes = size_t(width) * 3;
    // QImage aligns rows to 4 bytes. A width of 384 gives 1152 bytes and no padding; 382 gives
    // 1146, padded to 1148, so the rows have to be copied one by one.
    const bool packed = size_t(out.bytesPerLine()) == row_bytes;
    coloured.resize(size_t(n) * 3);
    // Rows without padding are coloured straight into the image.
    uint8_t* rgb = packed ? out.bits() : coloured.data();
    // If the palette fails, the picture turns black instead of showing uninitialised or earlier
    // pixels.
    if (!palette.apply(stretched.data(), n, rgb))
        std::memset(rgb, 0, size_t(n) * 3);
    // Works in place on the palette's output, so it must come after it.
    if (has_temp && isotherm.is_enabled() && isotherm.pixel_count() == n)
        isotherm.isotherm_color(temp, temp_values, stretched.data(), rgb, rgb);
    if (!packed)
        for (int y = 0; y < height; ++y)
            std::memcpy(out.scanLine(y), coloured.data() + size_t(y) * row_bytes, row_bytes);
    return out;
}
