/*
 * Renders small synthetic dual-light records through ImageProcessor::process_picture and checks
 * the return value, the output bytes, the log and the fusion state left behind. A Picture owns the
 * image blocks and a record that points into them; tests alter that record, or a shallow copy of
 * it, and render into a buffer prefilled with a sentinel. The fusion context is reached through
 * free functions and outlives the call, so the fixture releases it after each test. Plain tests
 * cover the version text, palette codes, distance lookup and output size without rendering. Some
 * tests also replace a calibration file between calls, so the order of their steps matters.
 */
#include "fusion.h"
#include "fusion_context.h"
#include "fusion_modes.h"
#include "fusion_test_support.h"
#include "image_processor.h"
#include "log_capture.h"
#include "palette.h"
#include "test_workdir.h"
#include "thpix.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// 3072 pixels in the ratio 4:3, so the size derived from the visible height alone is again 64 x
// 48.
constexpr int kW = 64, kH = 48;

// A dual-light picture of two identical parallel cameras 5 cm apart.
struct Picture
{
    // The default version takes its calibration from the record; other versions passed in make the
    // processor use a file or a fixed output size.
    explicit Picture(std::array<uint8_t, 4> version = {0, 2, 1, 0})
    {
        // Clears the whole record first, so fields that are not set below read as zero or null.
        std::memset(&record, 0, sizeof record);
        std::copy(version.begin(), version.end(), record.thpix_version);
        ir.resize(kW * kH);
        // A uniform temperature, so whether a pixel is inside a range depends only on the range a
        // test sets.
        temp.resize(kW * kH, 3000);
        vl.resize(kW * kH * 4);
        for (int i = 0; i < kW * kH; ++i) {
            ir[i] = static_cast<uint8_t>((i * 5) % 256);
            // Red encodes the column (0 to 252 in steps of 4) and green the row (0 to 235 in steps
            // of 5), so a shifted or swapped pixel shows up in a comparison.
            vl[4 * i] = static_cast<uint8_t>((i % kW) * 4);
            vl[4 * i + 1] = static_cast<uint8_t>(i / kW * 5);
            vl[4 * i + 2] = 77;
            vl[4 * i + 3] = 255;
        }
        set_calibration(parallel_cameras(100, kW, kH, 0.05));
        record.fusion_width = kW;
        record.fusion_height = kH;
        attach();
    }
    // Copies the calibration byte for byte into the record, the form in which a picture carries
    // it.
    void set_calibration(const CalibResult& c) { std::memcpy(record.correction_asix, &c, sizeof c); }
    // Points the record at this object's vectors. Sizes are in bytes, hence two per temperature
    // value. The Picture must outlive each copy of its record, and resizing a vector would leave
    // the record with a stale pointer.
    void attach()
    {
        record.ir_data = ir.data();
        record.ir_data_size = ir.size();
        record.ir_data_format = THPIX_FORMAT_Y8;
        record.ir_width = record.temp_width = kW;
        record.ir_height = record.temp_height = kH;
        record.temp_data = reinterpret_cast<uint8_t*>(temp.data());
        record.temp_data_size = temp.size() * 2;
        record.vl_data = vl.data();
        record.vl_data_size = vl.size();
        record.vl_data_format = THPIX_FORMAT_RGBA;
        record.vl_width = kW;
        record.vl_height = kH;
    }
    Thpix_AllData_t record;
    std::vector<uint8_t> ir, vl;
    std::vector<uint16_t> temp;
};

// A fill of 0xA5 makes untouched output recognisable: comparing with a fresh buffer of the same
// size proves that nothing was changed.
std::vector<uint8_t> sentinel_buffer(std::size_t bytes)
{
    return std::vector<uint8_t>(bytes, 0xA5);
}

// Opening for writing truncates an existing file, so a shorter block leaves no tail of the
// previous one. False means the open failed or not all n bytes were accepted. The relative name
// resolves against the current directory.
bool write_bytes(const char* name, const void* data, qint64 n)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(static_cast<const char*>(data), n) == n;
}

// Packs the three bytes of pixel i, a pixel index and not a byte offset, into the layout of rgb()
// and grey(), with opaque alpha, so the values compare directly.
uint32_t pixel(const std::vector<uint8_t>& rgb, int i)
{
    return 0xFF000000u | rgb[3 * i] | rgb[3 * i + 1] << 8 | rgb[3 * i + 2] << 16;
}

// GoogleTest constructs a fresh fixture for each test, so palette and temperature settings made on
// the processor member do not carry over to the next one. The fusion context lives outside that
// object and has to be released explicitly.
class DualLightPicture : public testing::Test
{
protected:
    void TearDown() override { fusion_release(); }
    TestWorkdir workdir;
    ImageProcessor processor;
};

TEST(PictureVersion, DecimalBytesJoinedByDots)
{
    Thpix_AllData_t r;
    std::memset(&r, 0, sizeof r);
    const struct
    {
        std::array<uint8_t, 4> bytes;
        const char* text;
    } cases[] = {{{0, 2, 1, 0}, "0.2.1.0"}, {{0, 2, 0, 1}, "0.2.0.1"}, {{1, 10, 255, 0}, "1.10.255.0"}};
    for (const auto& c : cases) {
        std::copy(c.bytes.begin(), c.bytes.end(), r.thpix_version);
        QString text;
        ImageProcessor::picture_version(&text, &r);
        EXPECT_EQ(text, c.text);
    }
    // A null record leaves the text as it was, and a null destination is tolerated.
    QString kept = "kept";
    ImageProcessor::picture_version(&kept, nullptr);
    ImageProcessor::picture_version(nullptr, &r);
    EXPECT_EQ(kept, "kept");
}

TEST(DualPalette, CodesAndRefusals)
{
    ImageProcessor p;
    EXPECT_TRUE(p.dual_palette().isEmpty());
    EXPECT_TRUE(p.set_dual_palette(100));
    EXPECT_EQ(p.dual_palette(), "YP0100");
    EXPECT_TRUE(p.set_dual_palette(1100));
    EXPECT_EQ(p.dual_palette(), "YP1100");
    // 150 and 50 fall between the hundreds, 1200 lies past the highest code accepted here, and 0
    // and -100 lie below the lowest. A refused code must log an error and keep the palette chosen
    // before it.
    for (int code : {150, 0, 1200, -100, 50}) {
        std::string log;
        EXPECT_FALSE(with_log(log, [&] { return p.set_dual_palette(code); })) << code;
        EXPECT_TRUE(logged(log, "error", "WRONG DUAL PALETTE! " + std::to_string(code))) << log;
        EXPECT_EQ(p.dual_palette(), "YP1100");
    }
}

TEST(FindNearest, FallingTable)
{
    // Values beyond either end clamp to that end: 5.0 gives index 0 and 0.5 gives index 3. The tie
    // at 2.5, equally far from 3.0 and 2.0, goes to the later entry, index 2.
    const float table[4] = {4.0f, 3.0f, 2.0f, 1.0f};
    const struct
    {
        float value;
        int index;
    } cases[] = {{4.0f, 0}, {5.0f, 0}, {3.0f, 1}, {2.6f, 1}, {2.5f, 2}, {2.4f, 2}, {1.0f, 3}, {0.5f, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(ImageProcessor::find_nearest(table, 4, c.value), c.index) << c.value;
    // An empty or null table yields index 0, so a caller must not take the result as proof that an
    // entry exists.
    EXPECT_EQ(ImageProcessor::find_nearest(table, 0, 2.0f), 0);
    EXPECT_EQ(ImageProcessor::find_nearest(nullptr, 4, 2.0f), 0);
    EXPECT_EQ(ImageProcessor::find_nearest(table, 1, 0.1f), 0);
}

TEST(PictureSize, OneRuleForRendererAndAllocator)
{
    Picture p({0, 2, 0, 1});
    p.record.fusion_width = 320;
    p.record.fusion_height = 240;
    EXPECT_EQ(ImageProcessor::picture_size(p.record), QSize(1440, 1080));
    EXPECT_EQ(ImageProcessor::picture_buffer_size(p.record), 1440 * 1080 * 3);
    p.record.thpix_version[3] = 0;
    EXPECT_EQ(ImageProcessor::picture_size(p.record), QSize(320, 240));
    // Without a stored width the size follows from the visible height at 4:3: 720 * 4 / 3 = 960.
    p.record.fusion_width = 0;
    p.record.vl_height = 720;
    EXPECT_EQ(ImageProcessor::picture_size(p.record), QSize(960, 720));
    // The grey infrared image of modes 4 and 5 can be the larger one.
    p.record.vl_height = 0;
    // With no visible height either, there is no fused picture, yet the buffer must still hold the
    // grey image at one byte a pixel: 64 * 48 = 3072 bytes.
    EXPECT_EQ(ImageProcessor::picture_size(p.record), QSize(0, 0));
    EXPECT_EQ(ImageProcessor::picture_buffer_size(p.record), kW * kH);
}

TEST_F(DualLightPicture, InfraredOnlyShowsTheRectifiedGrey)
{
    Picture p;
    std::vector<uint8_t> out = sentinel_buffer(kW * kH * 3);
    std::string log;
    // The arguments after the record are the mode, the distance, the strength in percent and the
    // output buffer. The lambda lets with_log collect what is logged during the call.
    const int result = with_log(log, [&] { return processor.process_picture(p.record, 1, 1.0f, 50, out.data()); });
    ASSERT_EQ(result, 0);
    EXPECT_TRUE(logged(log, "debug", "ir data size 3072")) << log;
    EXPECT_TRUE(logged(log, "debug", "vl rows 48, vl cols 64, ir rows 48, ir_cols 64")) << log;
    // Identical cameras of the output's size: every pixel has an infrared
    // source, and palette YP0100 is the grey ramp.
    for (int i = 0; i < kW * kH; ++i)
        ASSERT_EQ(pixel(out, i), grey(p.ir[i])) << i;
    ASSERT_NE(current_fusion_context(), nullptr); // left for the caller
    EXPECT_NE(dynamic_cast<IROnly*>(current_fusion_context()->fusion.get()), nullptr);
}

TEST_F(DualLightPicture, VisibleOnlyAtTheFarDistance)
{
    Picture p;
    std::vector<uint8_t> out = sentinel_buffer(kW * kH * 3);
    // Distances follow 100 * 0.05 / d = 5 / d for disparity d, so the table starts 5.0, 2.5. A
    // request of 4.0 is nearer to 5.0 and selects the smallest disparity.
    ASSERT_EQ(processor.process_picture(p.record, 0, 4.0f, 0, out.data()), 0);
    const int d = fusion_get_min_disparity();
    EXPECT_EQ(rectify_state().current_disparity, d);
    for (int y : {0, 20, 47}) {
        for (int x = 0; x < kW; ++x) {
            const int i = y * kW + x;
            const int src = i - d; // output column x shows visible column x - d
            // The first d columns have no visible source and must be black, not left at the
            // sentinel.
            const uint32_t expected = x >= d ? rgb(p.vl[4 * src], p.vl[4 * src + 1], p.vl[4 * src + 2]) : rgb(0, 0, 0);
            ASSERT_EQ(pixel(out, i), expected) << x << "," << y;
        }
    }
}

TEST_F(DualLightPicture, DistanceSelectsTheDisparity)
{
    Picture p;
    std::vector<uint8_t> out = sentinel_buffer(kW * kH * 3);
    // 5 / 25 = 0.2, so this distance matches the last of the 25 entries.
    ASSERT_EQ(processor.process_picture(p.record, 1, 0.2f, 0, out.data()), 0);
    // Table of 25 entries from disparity 1: the nearest distance is the last.
    EXPECT_EQ(rectify_state().current_disparity, fusion_get_max_disparity());
    ASSERT_EQ(processor.process_picture(p.record, 1, 1.0f, 0, out.data()), 0);
    EXPECT_EQ(rectify_state().current_disparity, 5); // 5 / 5 = 1.0
}

TEST_F(DualLightPicture, StrengthScalesToTheModeParameter)
{
    Picture p;
    std::vector<uint8_t> out = sentinel_buffer(kW * kH * 3);
    const struct
    {
        // Strength maps to strength * 256 / 100, so 50 gives 128. In mode 2, values outside 0 to
        // 100 are clamped: 250 gives 256 and -5 gives 0. A -1 in the weight or gain column marks
        // the parameter that the mode does not have.
        int mode, strength, weight, gain;
    } cases[] = {{3, 50, -1, 128}, {3, 100, -1, 256}, {3, 0, -1, 0}, {2, 100, 256, -1},
                 {2, 50, 128, -1}, {2, 250, 256, -1}, {2, -5, 0, -1}};
    for (const auto& c : cases) {
        ASSERT_EQ(processor.process_picture(p.record, c.mode, 1.0f, c.strength, out.data()), 0);
        // Fetched again after every call, because the context owns the object and a change of mode
        // needs another class.
        Fusion* f = current_fusion_context()->fusion.get();
        if (c.weight >= 0) {
            // The cast to a reference throws std::bad_cast if the mode produced a different fusion
            // class, so a wrong class fails the test too.
            EXPECT_EQ(dynamic_cast<MeanFusion&>(*f).weight, c.weight) << c.strength;
        }
        if (c.gain >= 0) {
            EXPECT_EQ(dynamic_cast<LPYFusion&>(*f).gain, c.gain) << c.strength;
        }
    }
}

TEST_F(DualLightPicture, PictureInPictureModesNeedNoFusion)
{
    for (int mode : {4, 5}) {
        Picture p;
        // Starts each mode without a context, so the null check at the end shows that this call
        // created none.
        fusion_release();
        std::vector<uint8_t> out = sentinel_buffer(kW * kH * 3);
        ASSERT_EQ(processor.process_picture(p.record, mode, 1.0f, 50, out.data()), 0);
        // The output is the infrared grey at one byte a pixel, filling only the first third of the
        // buffer; the byte right after it must still be the sentinel.
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + kW * kH), p.ir) << mode;
        EXPECT_EQ(out[kW * kH], 0xA5);
        EXPECT_EQ(current_fusion_context(), nullptr);
    }
}

TEST_F(DualLightPicture, MissingImages)
{
    Picture p;
    std::vector<uint8_t> out = sentinel_buffer(kW * kH * 3);
    // The copy is shallow: it shares the buffers of p, and clearing its pointer leaves p.record
    // usable for the later cases.
    Thpix_AllData_t no_ir = p.record;
    no_ir.ir_data = nullptr;
    no_ir.ir_data_size = 0;
    EXPECT_EQ(processor.process_picture(no_ir, 1, 1.0f, 50, out.data()), -1);
    EXPECT_EQ(out, sentinel_buffer(kW * kH * 3));

    // A missing visible image also returns -1, but only after the infrared grey has been written,
    // so a failure does not always mean untouched output. No fusion context is created on this
    // path.
    Thpix_AllData_t no_vl = p.record;
    no_vl.vl_data = nullptr;
    no_vl.vl_data_size = 0;
    EXPECT_EQ(processor.process_picture(no_vl, 1, 1.0f, 50, out.data()), -1);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + kW * kH), p.ir);
    EXPECT_EQ(current_fusion_context(), nullptr);
    EXPECT_EQ(processor.process_picture(p.record, 1, 1.0f, 50, nullptr), -1);
}

TEST_F(DualLightPicture, InfraredFormats)
{
    Picture p;
    std::vector<uint8_t> wide(kW * kH * 2);
    for (int i = 0; i < kW * kH; ++i) {
        // The grey value sits in the first byte of each pair. The second byte is never zero and
        // varies, so reading the wrong byte or mixing the two changes the result.
        wide[2 * i] = p.ir[i];
        wide[2 * i + 1] = static_cast<uint8_t>(0x80 + i % 7); // high byte or chroma
    }
    for (int format : {THPIX_FORMAT_Y16, THPIX_FORMAT_YUV, THPIX_FORMAT_YUYV}) {
        Thpix_AllData_t r = p.record;
        r.ir_data = wide.data();
        r.ir_data_size = wide.size();
        r.ir_data_format = static_cast<uint16_t>(format);
        std::vector<uint8_t> out = sentinel_buffer(kW * kH * 3);
        // Mode 5 returns the converted infrared as it is, which tests the format conversion apart
        // from rectification and palette.
        ASSERT_EQ(processor.process_picture(r, 5, 1.0f, 0, out.data()), 0) << format;
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + kW * kH), p.ir) << format;
        // A block too short for two bytes a pixel is refused.
        r.ir_data_size = kW * kH;
        EXPECT_EQ(processor.process_picture(r, 5, 1.0f, 0, out.data()), -1) << format;
    }
    Thpix_AllData_t huge = p.record;
    // 65535 * 65535 is 4294836225, more than a signed 32-bit integer holds. The size check must
    // still see that 3072 bytes are far too few and refuse before writing.
    huge.ir_width = huge.ir_height = 65535;
    std::vector<uint8_t> out = sentinel_buffer(kW * kH * 3);
    EXPECT_EQ(processor.process_picture(huge, 1, 1.0f, 0, out.data()), -1);
    EXPECT_EQ(out, sentinel_buffer(kW * kH * 3));
}

TEST_F(DualLightPicture, VisibleLayouts)
{
    Picture p;
    std::vector<uint8_t> rgba_out = sentinel_buffer(kW * kH * 3);
    ASSERT_EQ(processor.process_picture(p.record, 0, 2.0f, 0, rgba_out.data()), 0);

    std::vector<uint8_t> rgb(kW * kH * 3);
    for (int i = 0; i < kW * kH; ++i)
        std::memcpy(&rgb[3 * i], &p.vl[4 * i], 3);
    // The format field still says RGBA, so the three-byte layout has to be recognised from the
    // block size: 9216 bytes for 3072 pixels. Equal output also shows that the alpha byte has no
    // influence.
    Thpix_AllData_t three = p.record;
    three.vl_data = rgb.data();
    three.vl_data_size = rgb.size();
    std::vector<uint8_t> rgb_out = sentinel_buffer(kW * kH * 3);
    ASSERT_EQ(processor.process_picture(three, 0, 2.0f, 0, rgb_out.data()), 0);
    EXPECT_EQ(rgb_out, rgba_out);

    Thpix_AllData_t two = p.record;
    // Two bytes a pixel is neither of the accepted layouts and is refused, as is a zero width,
    // which leaves no pixels to divide the block among.
    two.vl_data_size = kW * kH * 2;
    EXPECT_EQ(processor.process_picture(two, 0, 2.0f, 0, rgb_out.data()), -1);
    Thpix_AllData_t no_width = p.record;
    no_width.vl_width = 0;
    EXPECT_EQ(processor.process_picture(no_width, 0, 2.0f, 0, rgb_out.data()), -1);
}

TEST_F(DualLightPicture, TemperatureRangeAndMissingBlock)
{
    ASSERT_TRUE(processor.set_dual_palette(200)); // inverted grey: palette g = 255 - g
    processor.set_temp_range(1000, 2000);
    Picture p;
    // Pixel 1310 has grey 1310 * 5 % 256 = 150, and the inverted palette turns it into 105. The
    // two differ, so the result tells whether the palette was applied.
    const int i = 20 * kW + 30;
    const uint8_t g = p.ir[i];
    ASSERT_NE(g, 255 - g);
    std::vector<uint8_t> out = sentinel_buffer(kW * kH * 3);

    ASSERT_EQ(processor.process_picture(p.record, 1, 1.0f, 0, out.data()), 0); // 3000: outside
    EXPECT_EQ(pixel(out, i), grey(g));
    // 3000 now lies inside the range, so the pixel gets its palette colour.
    processor.set_temp_range(2000, 4000);
    ASSERT_EQ(processor.process_picture(p.record, 1, 1.0f, 0, out.data()), 0);
    EXPECT_EQ(pixel(out, i), grey(255 - g));
    // The range excludes 3000 again but is switched off, so the palette applies to the pixel
    // regardless of temperature.
    processor.set_temp_range(1000, 2000);
    processor.set_temp_range_enabled(false);
    ASSERT_EQ(processor.process_picture(p.record, 1, 1.0f, 0, out.data()), 0);
    EXPECT_EQ(pixel(out, i), grey(255 - g));

    // Without a temperature block the range is off: palette colours.
    processor.set_temp_range_enabled(true);
    // The second size, 6142 bytes, is one value short of a full block. It must count as no block
    // at all, even though the pointer is valid. Neither case makes the picture fail.
    for (uint64_t size : {uint64_t(0), uint64_t(kW * kH * 2 - 2)}) {
        Thpix_AllData_t r = p.record;
        r.temp_data_size = size;
        if (size == 0)
            r.temp_data = nullptr;
        ASSERT_EQ(processor.process_picture(r, 1, 1.0f, 0, out.data()), 0);
        EXPECT_EQ(pixel(out, i), grey(255 - g)) << size;
        EXPECT_EQ(current_fusion_context()->fusion->range_enabled, 0);
    }
}

TEST_F(DualLightPicture, DualPaletteColoursTheInfrared)
{
    ASSERT_TRUE(processor.set_dual_palette(300));
    Picture p;
    std::vector<uint8_t> out = sentinel_buffer(kW * kH * 3);
    ASSERT_EQ(processor.process_picture(p.record, 1, 1.0f, 0, out.data()), 0);
    // The expected picture comes from applying the palette directly to the source grey. This works
    // pixel by pixel because identical cameras at the output's own size leave the infrared image
    // unshifted.
    std::vector<uint8_t> expected(kW * kH * 3);
    ASSERT_EQ(apply_palette("YP0300", kW * kH, p.ir.data(), expected.data()), 0);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(current_fusion_context()->fusion->palette(), "YP0300");
}

TEST_F(DualLightPicture, CalibrationFromTheRecordOrTheFile)
{
    // Garbage in the file: the version with an embedded calibration never reads it.
    const double garbage[24] = {NAN};
    ASSERT_TRUE(write_bytes("cali_result.bin", garbage, sizeof garbage));
    Picture embedded;
    std::vector<uint8_t> out = sentinel_buffer(kW * kH * 3);
    EXPECT_EQ(processor.process_picture(embedded.record, 1, 1.0f, 0, out.data()), 0);

    Picture from_file({0, 2, 0, 0});
    from_file.set_calibration(CalibResult{}); // ignored for this version
    // The file still holds the NaN block, so this version fails where the embedded one has just
    // succeeded.
    EXPECT_EQ(processor.process_picture(from_file.record, 1, 1.0f, 0, out.data()), -1);
    EXPECT_EQ(current_fusion_context(), nullptr);

    const CalibResult good = parallel_cameras(100, kW, kH, 0.05);
    // Replacing the file is enough for the same record to succeed, so the calibration is read anew
    // and an earlier failure is not remembered.
    ASSERT_TRUE(write_bytes("cali_result.bin", &good, sizeof good));
    EXPECT_EQ(processor.process_picture(from_file.record, 1, 1.0f, 0, out.data()), 0);

    // The calls after the success check the reverse: a truncated or removed file must fail, not
    // fall back on the calibration that worked a moment before.
    ASSERT_TRUE(write_bytes("cali_result.bin", &good, 100)); // short file
    EXPECT_EQ(processor.process_picture(from_file.record, 1, 1.0f, 0, out.data()), -1);
    ASSERT_TRUE(QFile::remove("cali_result.bin"));
    EXPECT_EQ(processor.process_picture(from_file.record, 1, 1.0f, 0, out.data()), -1);
}

TEST_F(DualLightPicture, UnusableCalibrationRendersNothing)
{
    CalibResult nan_focal = parallel_cameras(100, kW, kH, 0.05);
    nan_focal.f_ir = std::numeric_limits<double>::quiet_NaN();
    // The baseline is in metres, 0.05 being 5 cm. A value of 50 is what the same distance looks
    // like in millimetres, and it must be rejected rather than rendered.
    const CalibResult millimetres = parallel_cameras(100, kW, kH, 50.0);
    for (const CalibResult& c : {nan_focal, millimetres}) {
        Picture p;
        p.set_calibration(c);
        std::vector<uint8_t> out = sentinel_buffer(kW * kH * 3);
        std::string log;
        EXPECT_EQ(with_log(log, [&] { return processor.process_picture(p.record, 1, 1.0f, 0, out.data()); }), -1);
        EXPECT_TRUE(logged(log, "error", "dual-light calibration rejected")) << log;
        // Rejection has to come before the first write and before a context is created, so the
        // caller's buffer keeps its sentinel.
        EXPECT_EQ(out, sentinel_buffer(kW * kH * 3));
        EXPECT_EQ(current_fusion_context(), nullptr);
    }
}

TEST_F(DualLightPicture, OutputSizeOfTheVersionAndTheRecord)
{
    // "0.2.0.1" renders 1440 x 1080 whatever the record says.
    const CalibResult c = parallel_cameras(100, kW, kH, 0.01);
    ASSERT_TRUE(write_bytes("cali_result.bin", &c, sizeof c));
    Picture fixed({0, 2, 0, 1});
    fixed.record.fusion_width = 32;
    fixed.record.fusion_height = 24;
    // The allocation uses picture_buffer_size, so it follows the fixed 1440 x 1080 and not the 32
    // x 24 in the record; a buffer sized from the record would be overrun.
    std::vector<uint8_t> out = sentinel_buffer(ImageProcessor::picture_buffer_size(fixed.record));
    ASSERT_EQ(processor.process_picture(fixed.record, 1, 1.0f, 0, out.data()), 0);
    EXPECT_EQ(current_fusion_context()->out_width, 1440);
    EXPECT_EQ(current_fusion_context()->out_height, 1080);
    EXPECT_EQ(out.size(), 1440u * 1080 * 3);
    // Index 540 * 1440 + 720 is row 540, column 720. Three sentinel bytes pack to 0xFFA5A5A5, so
    // another value means the pixel was rendered.
    EXPECT_NE(pixel(out, 540 * 1440 + 720), 0xFFA5A5A5u); // the centre was written

    // Without a stored size: 4:3 at the visible height.
    Picture unsized;
    // A zero width alone discards the stored size: the visible height of 48 gives 48 * 4 / 3 = 64
    // columns.
    unsized.record.fusion_width = 0;
    std::vector<uint8_t> small = sentinel_buffer(ImageProcessor::picture_buffer_size(unsized.record));
    ASSERT_EQ(processor.process_picture(unsized.record, 1, 1.0f, 0, small.data()), 0);
    EXPECT_EQ(current_fusion_context()->out_width, 64);
    EXPECT_EQ(current_fusion_context()->out_height, 48);

    Picture flat;
    // A zero height beside a valid width is refused, unlike a zero width, which falls back to the
    // derived size.
    flat.record.fusion_height = 0;
    EXPECT_EQ(processor.process_picture(flat.record, 1, 1.0f, 0, small.data()), -1);
}

} // namespace
