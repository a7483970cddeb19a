/*
 * Keeps the settings that the image adjustments and frame detectors read, and passes geometry,
 * palette and isotherm calls on to the member objects that do the work. The checked setters test
 * their argument first, so a refused value leaves the former one in force. The stream's resolution
 * and frame rate are handed to a detector only when it is switched on, so they have to be set
 * before that. The file helpers and the sort are static and touch no settings.
 */
#include "image_processor.h"

#include "logger.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

ImageProcessor::ImageProcessor(QObject* parent) : QObject(parent) {}

ImageProcessor::~ImageProcessor() = default;

bool ImageProcessor::set_contrast(unsigned value)
{
    // A negative argument converts to a huge unsigned value, so this one test refuses it as well;
    // 0 to 255 pass.
    if (value >= 256) {
        write_log("error", "contrast value out of range");
        return false;
    }
    contrast = int32_t(value);
    return true;
}

bool ImageProcessor::set_sharpness(unsigned value)
{
    if (value >= 256) {
        write_log("error", "sharpness value out of range");
        return false;
    }
    sharpness = int32_t(value);
    return true;
}

bool ImageProcessor::set_brightness(unsigned value)
{
    if (value >= 256) {
        write_log("error", "brightness value out of range");
        return false;
    }
    brightness = int32_t(value);
    return true;
}

bool ImageProcessor::set_resolution(int w, int h)
{
    if (w <= 0 || h <= 0) {
        write_log("error", "invalid parameter value!");
        return false;
    }
    width = w;
    height = h;
    // The isotherm derives its own pixel count from the size, and isotherm_color loops by that
    // count, so it must follow each accepted resolution.
    isotherm.init(w, h);
    return true;
}

bool ImageProcessor::set_fps(int value)
{
    if (value == 0) {
        write_log("error", "invalid parameter value!");
        return false;
    }
    fps = value;
    return true;
}

bool ImageProcessor::set_frame_size(QSize size)
{
    if (size.width() == 0 && size.height() == 0)
        return false;
    coord_mapper.set_source(size);
    return true;
}

bool ImageProcessor::set_target_size(QSize size)
{
    if (size.width() == 0 && size.height() == 0)
        return false;
    coord_mapper.set_target(size);
    return true;
}

// The frame size lives in the coordinate mapper and is separate from width and height, which
// set_resolution fills; setting one does not change the other.
QSize ImageProcessor::frame_size() const
{
    return QSize(coord_mapper.source_width, coord_mapper.source_height);
}

QSize ImageProcessor::target_size() const
{
    return QSize(coord_mapper.target_width, coord_mapper.target_height);
}

std::pair<double, double> ImageProcessor::scale_ratios() const
{
    return {coord_mapper.ratio_x, coord_mapper.ratio_y};
}

bool ImageProcessor::map_to_target(QPoint p, int out[2]) const
{
    return coord_mapper.map_to_target(p, out);
}

bool ImageProcessor::map_to_frame(QPoint p, int out[2]) const
{
    return coord_mapper.map_to_frame(p, out);
}

void ImageProcessor::set_temp_range(uint16_t low, uint16_t high)
{
    temp_range_low = low;
    temp_range_high = high;
}

void ImageProcessor::set_temp_range_enabled(bool enabled)
{
    temp_range_flag = enabled;
}

void ImageProcessor::reset()
{
    width = height = fps = 0;
}

bool ImageProcessor::set_palette(int code)
{
    return palette_selector.set_palette(code);
}

int ImageProcessor::get_palette() const
{
    return palette_selector.get_palette();
}

bool ImageProcessor::apply_palette(const uint8_t grey[], int count, uint8_t rgb[]) const
{
    return palette_selector.apply(grey, count, rgb);
}

bool ImageProcessor::isotherm_color(const uint16_t temp[], int temp_count, const uint8_t grey[],
                                    const uint8_t rgb_in[], uint8_t rgb_out[]) const
{
    return isotherm.isotherm_color(temp, temp_count, grey, rgb_in, rgb_out);
}

void ImageProcessor::set_isotherm_span(double low_celsius, double high_celsius)
{
    isotherm.set_span(low_celsius, high_celsius);
}

bool ImageProcessor::read_file(const QByteArray& path, void* buffer, qint64 length)
{
    // A length of 0 passes with a non-null buffer; the call then succeeds if the file can be
    // opened.
    if (!buffer || length < 0) {
        write_log("error", "ImageProcessor::read_file invalid buffer for %s", path.constData());
        return false;
    }
    // The path arrives as encoded bytes; decodeName turns it into the QString that QFile takes,
    // while the log prints the bytes as given.
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly)) {
        write_log("error", "ImageProcessor::read_file cannot open %s", path.constData());
        return false;
    }
    qint64 done = 0;
    // A read may deliver less than asked, so it is repeated from where the last one stopped; 0
    // (end of file) or -1 (error) ends the loop. For a 100-byte file and a length of 150, done
    // stops at 100 and the call fails with the first 100 buffer bytes already overwritten. A
    // longer file succeeds with just its first length bytes.
    while (done < length) {
        const qint64 n = file.read(static_cast<char*>(buffer) + done, length - done);
        if (n <= 0)
            break;
        done += n;
    }
    if (done != length) {
        write_log("error", "ImageProcessor::read_file short read of %s: %lld of %lld bytes",
                  path.constData(), static_cast<long long>(done), static_cast<long long>(length));
        return false;
    }
    return true;
}

bool ImageProcessor::write_file(const QByteArray& path, const void* data, qint64 length)
{
    // Null data is accepted with length 0, which produces an empty file.
    if ((!data && length > 0) || length < 0) {
        write_log("error", "ImageProcessor::write_file invalid data for %s", path.constData());
        return false;
    }
    QSaveFile file(QFile::decodeName(path));
    // QSaveFile writes to a temporary file, and commit() puts it in place of the target. The &&
    // chain skips commit() after a failed open or short write, and the destructor then discards
    // the temporary file.
    const bool ok = file.open(QIODevice::WriteOnly)
        && (length == 0 || file.write(static_cast<const char*>(data), length) == length)
        && file.commit();
    if (!ok)
        write_log("error", "ImageProcessor::write_file cannot write %s", path.constData());
    return ok;
}

void ImageProcessor::sort_values(QList<uint16_t>& values)
{
    // Sorts ascending in place. The non-const begin() detaches a shared QList first, so other
    // copies of the list keep their order.
    std::sort(values.begin(), values.end());
}
