/*
 * Checks a raw visible-light block against its stated size and copies it into a QImage.
 */
#include "visible_image.h"

#include "logger.h"

#include <cstring>

QImage visible_image(const Thpix_AllData_t& r)
{
    if (!r.vl_data || r.vl_data_size == 0)
        return QImage();
    const uint64_t pixels = uint64_t(r.vl_width) * r.vl_height;
    // Other formats derive this from the size: 6220800 bytes for 1920 x 1080 pixels give 3.
    // Surplus bytes are accepted, a shortfall is not.
    uint64_t bytes_per_pixel = 0;
    if (r.vl_data_format == THPIX_FORMAT_RGB)
        bytes_per_pixel = 3;
    else if (r.vl_data_format == THPIX_FORMAT_RGBA)
        bytes_per_pixel = 4;
    else if (pixels != 0)
        bytes_per_pixel = r.vl_data_size / pixels;
    if (pixels == 0 || (bytes_per_pixel != 3 && bytes_per_pixel != 4) || r.vl_data_size < pixels * bytes_per_pixel) {
        write_log("error", "visible image of %llu bytes does not hold %d x %d pixels of format %d",
                  static_cast<unsigned long long>(r.vl_data_size), r.vl_width, r.vl_height, r.vl_data_format);
        return QImage();
    }
    QImage image(r.vl_width, r.vl_height, bytes_per_pixel == 3 ? QImage::Format_RGB888 : QImage::Format_RGBA8888);
    if (image.isNull())
        return image;
    const size_t row_bytes = size_t(r.vl_width) * bytes_per_pixel;
    // Copied row by row because QImage aligns rows to 4 bytes: 5 RGB pixels take 15 bytes in the
    // source but 16 in the image.
    for (int y = 0; y < r.vl_height; ++y)
        std::memcpy(image.scanLine(y), r.vl_data + size_t(y) * row_bytes, row_bytes);
    return image;
}
