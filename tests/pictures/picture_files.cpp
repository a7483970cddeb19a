/*
 * Generates synthetic thermal pictures whose pixel values follow simple ramps, so a test can work
 * out what any position should hold. The block builders turn a spec into raw infrared, temperature
 * and visible-light bytes. write_picture() saves a grey JPEG, feeds the same blocks to a packer
 * and packs them into that file. Because the builders depend on the spec alone, a test can call
 * them again and compare the result with what it reads back.
 */
#include "picture_files.h"

#include "fusion.h"
#include "fusion_test_support.h"
#include "thpix_packer.h"

#include <QImage>

#include <cstring>

// Starts at 4690 in column 0 and rises by 2 per column, so column 80 holds 4850, which is 160 / 16
// = 10 K more. Rows are identical because y is ignored.
uint16_t picture_temp(int x, int /*y*/) { return uint16_t((20 * 16 + 4370) + 2 * x); }

// The ramp runs from 0 in the first column to 255 in the last, so the width must be at least 2.
// For Y16 only the first byte of each pixel is written; the second keeps the vector's zero.
std::vector<uint8_t> picture_ir_block(const picture_spec_t& spec)
{
    const int n = spec.width * spec.height;
    const int bytes_per_pixel = spec.ir_format == THPIX_FORMAT_Y16 ? 2 : 1;
    std::vector<uint8_t> block(size_t(n) * bytes_per_pixel);
    for (int i = 0; i < n; ++i)
        block[size_t(i) * bytes_per_pixel] = uint8_t((i % spec.width) * 255 / (spec.width - 1));
    return block;
}

std::vector<uint8_t> picture_temp_block(const picture_spec_t& spec)
{
    // The finer unit needs four times the number: 4690 in 1/16 K becomes 18760 in 1/64 K. The
    // product must stay within 16 bits.
    const int scale = spec.temp_format == THPIX_FORMAT_Y16 ? 4 : 1;
    std::vector<uint8_t> block(size_t(spec.width) * spec.height * 2);
    for (int y = 0; y < spec.height; ++y)
        for (int x = 0; x < spec.width; ++x) {
            const uint16_t v = uint16_t(picture_temp(x, y) * scale);
            // Copies the value in the machine's byte order without needing the byte buffer to be
            // aligned for uint16_t.
            std::memcpy(&block[(size_t(y) * spec.width + x) * 2], &v, 2);
        }
    return block;
}

// The first channel rises from left to right, the second from top to bottom, and the third is
// constant, so a swapped channel or axis shows up. RGBA adds an opaque fourth byte.
std::vector<uint8_t> picture_vl_block(const picture_spec_t& spec)
{
    const int bytes_per_pixel = spec.vl_format == THPIX_FORMAT_RGBA ? 4 : 3;
    std::vector<uint8_t> block(size_t(picture_vl_width) * picture_vl_height * bytes_per_pixel);
    for (int y = 0; y < picture_vl_height; ++y)
        for (int x = 0; x < picture_vl_width; ++x) {
            uint8_t* p = &block[(size_t(y) * picture_vl_width + x) * bytes_per_pixel];
            p[0] = uint8_t(x * 255 / (picture_vl_width - 1));
            p[1] = uint8_t(y * 255 / (picture_vl_height - 1));
            p[2] = 90;
            if (bytes_per_pixel == 4)
                p[3] = 255;
        }
    return block;
}

bool write_picture(const QString& path, const picture_spec_t& spec)
{
    const std::vector<uint8_t> ir = picture_ir_block(spec);
    QImage grey(spec.width, spec.height, QImage::Format_Grayscale8);
    for (int y = 0; y < spec.height; ++y)
        for (int x = 0; x < spec.width; ++x)
            grey.scanLine(y)[x] = uint8_t(x * 255 / (spec.width - 1));
    // The JPEG has to be on disk before pack() is called with the same path.
    if (!grey.save(path, "JPG", 90))
        return false;

    const std::vector<uint8_t> temp = picture_temp_block(spec);
    // Both vectors live until the function returns, so the pointers given to set_data() are still
    // valid during pack().
    const std::vector<uint8_t> vl = spec.visible ? picture_vl_block(spec) : std::vector<uint8_t>();
    ThpixPacker packer;
    // Dual-light pictures of this version carry their calibration.
    packer.set_image_info(QStringLiteral("0.2.1.0"));
    packer.set_picture_type(spec.visible ? THPIX_PICTURE_IR_AND_TEMP_AND_VL : THPIX_PICTURE_IR_AND_TEMP);
    packer.set_data(0, ir.data(), spec.width, spec.height, ir.size(), spec.ir_format,
                    spec.ir_format == THPIX_FORMAT_Y16 ? 16 : 8);
    packer.set_data(1, temp.data(), spec.width, spec.height, temp.size(), spec.temp_format, 16);
    if (spec.visible) {
        packer.set_data(2, vl.data(), picture_vl_width, picture_vl_height, vl.size(), spec.vl_format, 8);
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const double baseline[3] = {0.02, 0, 0};
        // Each principal point is the middle of its image: (320 - 1) / 2 = 159.5 for visible
        // light, and 127.5, 95.5 for the default 256 x 192 infrared size.
        const CalibResult calibration =
            camera_pair({300, 0, 159.5, 119.5, double(picture_vl_width), double(picture_vl_height)},
                        {240, 0, 127.5, 95.5, double(spec.width), double(spec.height)}, identity, baseline);
        packer.set_correction_asix(&calibration, int(sizeof calibration));
        packer.set_fusion_width(quint16(spec.fusion_width));
        packer.set_fusion_height(quint16(spec.fusion_height));
    }
    packer.set_cur_color(spec.palette);
    packer.set_rotate_type(spec.rotate);
    packer.set_mir_flip_type(spec.mir_flip);
    if (spec.shapes) {
        packer.insert_point_info(40, 50, 1.0f, 0.95f, 25.0f, 30.0f, 20.0f, 25.0f, 0, 0, QStringLiteral("P1"));
        packer.insert_line_info(10, 20, 100, 20, 1.0f, 0.95f, 25.0f, 30.0f, 20.0f, 25.0f, 0, 0, QStringLiteral("L1"));
    }
    return packer.pack(path) == 0;
}
