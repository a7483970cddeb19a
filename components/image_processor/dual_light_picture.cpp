/*
 * Renders one picture from a record that holds an infrared image, a visible image and optional
 * temperatures. process_picture turns the infrared block into grey and the visible block into RGB,
 * loads the calibration, sets up the fusion library and unpacks its result into the caller's
 * buffer. That buffer is sized with picture_buffer_size, which shares picture_size with the
 * rendering so that both agree. The palette name and temperature range come from the object and
 * must be set beforehand. Some paths deliver plain grey, one byte a pixel, instead of three-byte
 * colour.
 */
#include "image_processor.h"

#include "fusion.h"
#include "log_both.h"
#include "logger.h"
#include "thpix.h"

#include <QDebug>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr float kNearDistance = 0.2f;
constexpr float kFarDistance = 4.0f;
constexpr int kTableSize = 200;
constexpr double kStrengthScale = 2.56;
constexpr const float kIdentity[6] = {1, 0, 0, 0, 1, 0};
constexpr const char* kCalibrationFile = "cali_result.bin";
const QString kFixedSizeVersion = QStringLiteral("0.2.0.1");
// Compared as text with what picture_version builds, so both constants need the same form: four
// decimal numbers joined by dots.
const QString kEmbeddedCalibrationVersion = QStringLiteral("0.2.1.0");
constexpr int kFixedWidth = 1440;
constexpr int kFixedHeight = 1080;

QString version_of(const Thpix_AllData_t& record)
{
    QString text;
    ImageProcessor::picture_version(&text, &record);
    return text;
}

void log_record(const Thpix_AllData_t& r)
{
    log_both("debug", "data format %d, picture type is %d", r.ir_data_format, r.image_org_type);
    log_both("debug", "ir data size %llu", static_cast<unsigned long long>(r.ir_data_size));
    log_both("debug", "vl data size %llu", static_cast<unsigned long long>(r.vl_data_size));
    log_both("debug", "temp data size %llu", static_cast<unsigned long long>(r.temp_data_size));
    log_both("debug", "vl height %d, vl width %d", r.vl_height, r.vl_width);
    log_both("debug", "ir height %d, ir width %d", r.ir_height, r.ir_width);
    log_both("debug", "temp height %d, temp width %d", r.temp_height, r.temp_width);
    log_both("debug", "spin %d, mirror %d", r.image_rotate, r.image_mir_flip);
    log_both("debug", "cur color %d, color switchable %d", r.image_cur_color, r.image_color_switchable);
    log_both("debug", "vl rows %d, vl cols %d, ir rows %d, ir_cols %d", r.vl_height, r.vl_width,
                   r.ir_height, r.ir_width);
    qDebug() << "image type" << r.vl_data_format;
}

// The 8-bit grey infrared image; empty when the block is too short for its
// size and format.
std::vector<uint8_t> infrared_grey(const Thpix_AllData_t& r)
{
    const uint64_t pixels = uint64_t(r.ir_width) * r.ir_height;
    // Y8 has one byte a pixel and the other formats are taken as two: 640 x 512 needs 327680 or
    // 655360 bytes.
    const uint64_t bytes_per_pixel = r.ir_data_format == THPIX_FORMAT_Y8 ? 1 : 2;
    // The limit of INT_MAX / 2 keeps both the pixel count and twice that count within int for the
    // converters below.
    if (pixels > INT_MAX / 2 || r.ir_data_size < bytes_per_pixel * pixels) {
        write_log("error", "ir data size %llu too small for %d x %d, format %d",
                  static_cast<unsigned long long>(r.ir_data_size), r.ir_width, r.ir_height,
                  r.ir_data_format);
        return {};
    }
    const int count = static_cast<int>(pixels);
    std::vector<uint8_t> grey(static_cast<std::size_t>(count));
    bool ok = true;
    switch (r.ir_data_format) {
    case THPIX_FORMAT_Y8: std::memcpy(grey.data(), r.ir_data, grey.size()); break;
    case THPIX_FORMAT_Y16: ok = ImageProcessor::y16_to_y8(r.ir_data, count, grey.data()); break;
    case THPIX_FORMAT_YUV:
        qDebug("-------------------format is 0-----------------------");
        ok = ImageProcessor::yuyv2y8(r.ir_data, count, grey.data());
        break;
    // Unlisted formats are converted as YUV, in line with the two bytes a pixel required above.
    default: ok = ImageProcessor::yuyv2y8(r.ir_data, count, grey.data()); break;
    }
    return ok ? grey : std::vector<uint8_t>();
}

// RGB888 of the visible block (four bytes a pixel with the fourth dropped,
// or three bytes a pixel as they are); empty for any other layout.
std::vector<uint8_t> visible_rgb(const Thpix_AllData_t& r)
{
    qDebug() << "vl size" << static_cast<qulonglong>(r.vl_data_size);
    if (r.vl_width == 0 || r.vl_height == 0) {
        write_log("error", "vl size %d x %d cannot be rendered", r.vl_width, r.vl_height);
        return {};
    }
    const std::size_t count = static_cast<std::size_t>(r.vl_width) * r.vl_height;
    // The layout is derived from the size alone, with remainders dropped: for 100 x 100, 30000 and
    // 35000 bytes both give 3, and 40000 gives 4. The quotient also guarantees that the block
    // holds at least that many bytes for each pixel, so the copies below stay inside it. The zero
    // check above protects the divisions.
    const uint64_t bytes_per_pixel = r.vl_data_size / r.vl_width / r.vl_height;
    if (bytes_per_pixel != 3 && bytes_per_pixel != 4) {
        write_log("error", "vl data of %llu bytes is not RGB or RGBA of %d x %d",
                  static_cast<unsigned long long>(r.vl_data_size), r.vl_width, r.vl_height);
        return {};
    }
    std::vector<uint8_t> rgb(count * 3);
    if (bytes_per_pixel == 3) {
        std::memcpy(rgb.data(), r.vl_data, rgb.size());
    } else {
        for (std::size_t i = 0; i < count; ++i)
            std::memcpy(&rgb[3 * i], r.vl_data + 4 * i, 3);
    }
    return rgb;
}

bool read_calibration(const Thpix_AllData_t& r, const QString& version, CalibResult* calib)
{
    qDebug("-------------------try to get cali ret-----------------------");
    // The test is for equality: other versions, higher ones included, take their calibration from
    // the file.
    if (version == kEmbeddedCalibrationVersion) {
        static_assert(sizeof(r.correction_asix) >= sizeof(CalibResult), "calibration fits");
        std::memcpy(calib, r.correction_asix, sizeof(CalibResult));
        return true;
    }
    return ImageProcessor::read_file(kCalibrationFile, calib, sizeof(CalibResult));
}

} // namespace

QSize ImageProcessor::picture_size(const Thpix_AllData_t& r)
{
    // The fixed size wins even when the record names a fusion size of its own.
    if (version_of(r) == kFixedSizeVersion)
        return QSize(kFixedWidth, kFixedHeight);
    if (r.fusion_width != 0)
        return QSize(r.fusion_width, r.fusion_height);
    // Without a stated size the picture is 4:3 at the visible height: 1080 gives 1440 x 1080, and
    // 770 gives 1026 after the division drops its fraction. A height of 0 gives an empty size,
    // which process_picture refuses to fuse.
    return QSize((4 * r.vl_height) / 3, r.vl_height);
}

qint64 ImageProcessor::picture_buffer_size(const Thpix_AllData_t& r)
{
    const QSize size = picture_size(r);
    const qint64 fused = qint64(size.width()) * size.height() * 3;
    // process_picture may write the grey infrared image instead of the fused one. With a fused
    // size of 0 x 0, a 640 x 512 infrared image still needs 327680 bytes.
    return std::max(fused, qint64(r.ir_width) * r.ir_height);
}

void ImageProcessor::picture_version(QString* text, const Thpix_AllData_t* record)
{
    if (!text || !record)
        return;
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << QString::number(record->thpix_version[i]);
    *text = parts.join('.');
}

bool ImageProcessor::set_dual_palette(int code)
{
    // Accepts the multiples of 100 from 100 to 1100; 100 becomes "YP0100" and 1100 becomes
    // "YP1100". A refused code leaves the previous palette name in force.
    if (code < 100 || code > 1100 || code % 100 != 0) {
        log_both("error", "WRONG DUAL PALETTE! %d", code);
        return false;
    }
    dual_palette_name = QString::asprintf("YP%04d", code);
    return true;
}

// Binary search in a table sorted from largest to smallest; in another order the result is
// meaningless. For {4, 2, 1} and 3 the loop ends with hi = 0 and lo = 1, both 1 away, and the tie
// goes to lo, the smaller value. An empty or null table gives 0.
int ImageProcessor::find_nearest(const float* table, int count, float value)
{
    if (!table || count <= 0)
        return 0;
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (table[mid] == value)
            return mid;
        if (value > table[mid])
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    // The value is below the last entry here, or above the first in the next check; both cases
    // settle on the nearest end.
    if (lo == count)
        return hi;
    if (hi < 0)
        return lo;
    return std::abs(table[lo] - value) <= std::abs(table[hi] - value) ? lo : hi;
}

int ImageProcessor::process_picture(Thpix_AllData_t record, int mode, float distance, int strength,
                                    uint8_t* out)
{
    // The buffers below can fail to allocate; the handler turns such exceptions into the -1 that
    // callers already check.
    try {
        const QString version = version_of(record);
        const QSize size = picture_size(record);
        if (version != kFixedSizeVersion && record.fusion_width == 0) {
            qDebug() << "vl height" << record.vl_height;
            qDebug() << "image type" << record.vl_data_format;
        }
        log_record(record);
        if (!out)
            return -1;
        if (!record.ir_data || record.ir_data_size == 0 || record.ir_width == 0 || record.ir_height == 0) {
            qDebug("ir data is none ");
            return -1;
        }
        const std::vector<uint8_t> grey = infrared_grey(record);
        if (grey.empty())
            return -1;
        if (!record.vl_data || record.vl_data_size == 0) {
            qDebug("vl data is none ");
            // The grey picture is delivered although the result is -1, so that return value does
            // not mean the buffer is untouched.
            std::memcpy(out, grey.data(), grey.size());
            return -1;
        }
        // The picture-in-picture modes need neither calibration nor fusion: the caller gets grey
        // at one byte a pixel, with 0 as the result.
        if (mode == FUSION_MODE_PIP_VL_MAIN || mode == FUSION_MODE_PIP_IR_MAIN) {
            std::memcpy(out, grey.data(), grey.size());
            return 0;
        }
        // Checked only now because the grey results above do not depend on the fused size.
        if (size.isEmpty()) {
            write_log("error", "fused picture size %d x %d cannot be rendered", size.width(), size.height());
            return -1;
        }

        const std::vector<uint8_t> visible = visible_rgb(record);
        if (visible.empty())
            return -1;
        // A temperature block too short for the infrared image is replaced
        // by zeros, with the temperature range off.
        const std::size_t pixels = grey.size();
        std::vector<uint16_t> temperature(pixels, 0);
        const bool has_temperature = record.temp_data && record.temp_data_size >= 2 * pixels;
        if (has_temperature)
            std::memcpy(temperature.data(), record.temp_data, 2 * pixels);

        CalibResult calibration;
        if (!read_calibration(record, version, &calibration))
            return -1;
        float table[kTableSize];
        // Sizes go in height first, the reverse of QSize. The returned count tells how many table
        // entries find_nearest may read, and the sizes given here must match the buffers passed to
        // fusion_process, which receives pointers only.
        const int count = fusion_init(record.vl_height, record.vl_width, record.ir_height,
                                      record.ir_width, size.height(), size.width(), &calibration,
                                      kIdentity, kNearDistance, kFarDistance, table, kTableSize);
        if (count <= 0) {
            write_log("error", "dual-light calibration rejected for %d x %d output", size.width(),
                      size.height());
            return -1;
        }
        const int index = find_nearest(table, count, distance);

        fusion_set_mode(mode);
        fusion_set_palette(dual_palette_name.toLatin1().constData());
        // Strength is clamped to 0 ... 100 and scaled to 0 ... 256: 50 gives 128, and 33 gives
        // 84.48, cut to 84.
        const int scaled = static_cast<int>(std::clamp(strength, 0, 100) * kStrengthScale);
        if (mode == FUSION_MODE_MEAN) {
            fusion_set_mean_weight(scaled);
        } else if (mode == FUSION_MODE_LPY) {
            fusion_set_detail_gain(scaled);
        } else {
            // Strength has no effect in the remaining modes, which get fixed values.
            fusion_set_mean_weight(0);
            fusion_set_detail_gain(1);
        }
        // The table position is an offset from the smallest disparity, so index 0 selects that
        // minimum itself. This relies on fusion_init having run.
        fusion_set_disparity(fusion_get_min_disparity() + index);
        // Zeros standing in for missing temperatures must not be compared with the range, so it is
        // on only when real data exists and temp_range_flag is set.
        fusion_set_temp_range_enabled(has_temperature && temp_range_flag ? 1 : 0);
        fusion_set_temp_range(temp_range_low, temp_range_high);

        qDebug("-------------------fusion process-----------------------");
        const std::size_t out_pixels = static_cast<std::size_t>(size.width()) * size.height();
        std::vector<uint32_t> packed(out_pixels);
        fusion_process(visible.data(), grey.data(), temperature.data(), packed.data());
        for (std::size_t i = 0; i < out_pixels; ++i) {
            // Each packed pixel is unpacked from its lowest byte up, and the top byte is dropped:
            // 0x00332211 is written as 0x11, 0x22, 0x33.
            out[3 * i] = packed[i] & 0xFF;
            out[3 * i + 1] = (packed[i] >> 8) & 0xFF;
            out[3 * i + 2] = (packed[i] >> 16) & 0xFF;
        }
        return 0;
    } catch (const std::exception& e) {
        write_log("error", "dual-light picture not rendered: %s", e.what());
        return -1;
    }
}
