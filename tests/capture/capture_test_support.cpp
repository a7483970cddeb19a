/*
 * Builds the inputs that the capture tests feed to a packer and checks what a written picture
 * gives back. A synthetic frame goes through load_capture into a ThpixPacker, a capture writes the
 * file, and ReadBack opens it again so that expect_fixed_settings can compare the record with
 * fixed constants and the camera's identity. ShapeRecord supplies the source record and owns the
 * linked shape nodes hanging from it, so it must outlive their use.
 */
#include "capture_test_support.h"

#include "thpix_packer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

capture_frame_t test_frame(int w, int h, int palette)
{
    capture_frame_t f;
    f.width = w;
    f.height = h;
    f.palette = palette;
    // Two bytes a pixel, though the ramp fills only the first half: 256 × 192 gives 98304 bytes,
    // the last 49152 of them zero.
    f.grey = QByteArray(2 * w * h, '\0');
    // The ramp steps by 7 and wraps at 256: pixel 36 holds 252, pixel 37 holds 259 & 0xff = 3.
    for (int i = 0; i < w * h; ++i)
        f.grey[i] = char((i * 7) & 0xff);
    f.temp.resize(2 * w * h);
    auto* t = reinterpret_cast<uint16_t*>(f.temp.data());
    // The cast drops the fraction: column 0 is 293.15 × 16 = 4690.4, stored as 4690, and column 1
    // is stored as 4706.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t[y * w + x] = uint16_t((273.15 + 20 + x) * 16);
    return f;
}

QImage solid_image(int w, int h, QColor colour)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(colour);
    return img;
}

void load_capture(ThpixPacker& packer, const capture_frame_t& frame, const capture_camera_t& camera,
                  const Thpix_AllData_t& source)
{
    set_capture_frame(packer, frame, source);
    set_fixed_capture_settings(packer, camera, source);
}

ShapeRecord::ShapeRecord() = default;

ShapeRecord::~ShapeRecord()
{
    // Goes by the vector and not by the next chain, so a test may lower temp_measure_num and the
    // nodes are still freed. They come from calloc, hence free.
    for (temp_measure_shape_info_t* n : nodes)
        std::free(n);
}

temp_measure_shape_info_t* ShapeRecord::add(int type, int x1, int y1, int x2, int y2, const char* label)
{
    // Zeroed memory gives the new node an empty next and zero measurements, and keeps a terminator
    // behind the label, which strncpy cuts to one byte less than the field.
    auto* n = static_cast<temp_measure_shape_info_t*>(std::calloc(1, sizeof(temp_measure_shape_info_t)));
    n->type = uint8_t(type);
    n->x1 = uint16_t(x1);
    n->y1 = uint16_t(y1);
    n->x2_or_r1 = uint16_t(x2);
    n->y2_or_r2 = uint16_t(y2);
    std::strncpy(n->label, label, sizeof n->label - 1);
    // The first node becomes the head in the record and later ones hang on the last, so the list
    // keeps the order of the calls.
    if (nodes.empty())
        record.temp_measure_shape_info = n;
    else
        nodes.back()->next = n;
    nodes.push_back(n);
    record.temp_measure_num = uint16_t(nodes.size());
    return n;
}

QColor centre_colour(const QString& path)
{
    const QImage img(path);
    // A file that cannot be decoded gives an invalid colour instead of a pixel access on an empty
    // image.
    if (img.isNull())
        return QColor();
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

ReadBack::ReadBack(const QString& path) { result = reader.open(path, &r); }

ReadBack::~ReadBack() { reader.release(&r); }

QByteArray bytes(const void* data, quint64 size)
{
    // Copies the block, so the result stays usable after the record is released. A null pointer
    // gives an empty array.
    return data ? QByteArray(static_cast<const char*>(data), int(size)) : QByteArray();
}

namespace {

// strnlen stops at the field's size, so a field filled to its last byte without a terminator is
// not read past its end.
QString text(const char* field, int n) { return QString::fromLatin1(field, int(strnlen(field, size_t(n)))); }

bool all_zero(const void* data, size_t n)
{
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i)
        if (p[i])
            return false;
    return true;
}

} // namespace

// Being a helper, it returns to its caller when an ASSERT fails; the calling test goes on.
void expect_fixed_settings(const Thpix_AllData_t& r, const capture_camera_t& camera)
{
    EXPECT_EQ(int(r.fact_ems), 0);
    EXPECT_EQ(int(r.fact_tau), 0);
    EXPECT_EQ(int(r.fact_ta), 273);
    EXPECT_EQ(int(r.fact_tu), 273);
    EXPECT_EQ(int(r.fact_dist), 0);
    EXPECT_EQ(int(r.fact_a0), 790);
    EXPECT_EQ(int(r.fact_b0), -4444);
    EXPECT_EQ(int(r.fact_a1), 6);
    EXPECT_EQ(int(r.fact_b1), -2222);
    const uint8_t version[4] = {0, 1, 0, 1};
    EXPECT_EQ(std::memcmp(r.fact_temp_version, version, 4), 0);
    EXPECT_EQ(int(r.dist_table_length), 3584);
    EXPECT_EQ(int(r.nuc_t_table_length), 32768);
    const uint16_t* dist_table = r.dist_table;
    const uint16_t* nuc_table = r.nuc_t_table;
    ASSERT_NE(dist_table, nullptr);
    ASSERT_NE(nuc_table, nullptr);
    // The lengths above count 16-bit entries, while all_zero counts bytes: 3584 entries are 7168
    // bytes.
    EXPECT_TRUE(all_zero(dist_table, 3584 * 2));
    EXPECT_TRUE(all_zero(nuc_table, 32768 * 2));
    EXPECT_EQ(int(r.fact_p[0]), 19);
    EXPECT_EQ(int(r.fact_p[1]), 125);
    EXPECT_EQ(int(r.fact_p[2]), 114);
    EXPECT_EQ(int(r.fact_status_gain), camera.gain);
    EXPECT_EQ(int(r.fact_status_env_correct), 0);
    EXPECT_EQ(int(r.fact_status_dist_correct), 1);
    EXPECT_EQ(int(r.fact_status_temp_map), 1);

    EXPECT_FLOAT_EQ(float(r.env_temp), 26.0f);
    EXPECT_FLOAT_EQ(float(r.dist), 6.0f);
    EXPECT_FLOAT_EQ(float(r.ems), 0.95f);
    EXPECT_FLOAT_EQ(float(r.hum), 0.5f);
    EXPECT_FLOAT_EQ(float(r.ref_temp), 25.0f);
    EXPECT_EQ(int(r.temp_unit), 0);
    EXPECT_EQ(int(r.center_temp), 1);
    EXPECT_EQ(int(r.max_temp), 1);
    EXPECT_EQ(int(r.min_temp), 0);

    EXPECT_EQ(int(r.mix_type), 3);
    EXPECT_FLOAT_EQ(float(r.fusion_intensity_ratio), 1.0f);
    EXPECT_FLOAT_EQ(float(r.offset_adjustment), 1.0f);
    EXPECT_TRUE(all_zero(r.correction_asix, sizeof r.correction_asix));
    EXPECT_EQ(int(r.mix_product_type), 1);
    EXPECT_EQ(int(r.fusion_width), 256);
    EXPECT_EQ(int(r.fusion_height), 192);

    EXPECT_FLOAT_EQ(float(r.isothermal_max), 80.0f);
    EXPECT_FLOAT_EQ(float(r.isothermal_min), -10.0f);
    EXPECT_FLOAT_EQ(float(r.chroma_bar_max), 80.1f);
    EXPECT_FLOAT_EQ(float(r.chroma_bar_min), -10.2f);

    const camera_info_t& ir = r.ir_camera_info;
    EXPECT_EQ(text(ir.manufacturer, 64), "kestrovan");
    EXPECT_EQ(text(ir.desc, 64), "Z7");
    EXPECT_EQ(text(ir.pn, 64), camera.pn);
    EXPECT_EQ(text(ir.sn, 64), camera.sn);
    EXPECT_EQ(text(ir.fw_version, 64), camera.fw);
    EXPECT_FLOAT_EQ(float(ir.aperture_value), 1.1f);
    EXPECT_FLOAT_EQ(float(ir.focal_len), 3.2f);
}
