/*
 * The static pixel converters of ImageProcessor are checked here for values, bounds and refusals.
 * Each takes a source, a pixel count and a destination, and returns false without writing when an
 * argument is unusable. Many destinations have one spare element filled with a known pattern, so a
 * write past the end is noticed. Lengths around 32 and 64 exercise whole blocks as well as the
 * leftover tail.
 */
#include "image_processor.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <vector>

namespace {

using convert8_t = bool (*)(const uint8_t[], int, uint8_t[]);

} // namespace

TEST(ImageConvert, LuminanceAndLowBytes)
{
    const std::vector<uint8_t> yuyv = {16, 128, 235, 64, 0, 255, 255, 0};
    // Both converters keep the first byte of each pair: the luminance in YUYV, and the low byte of
    // a 16-bit value stored low byte first. One input and one expected result therefore serve for
    // both.
    for (convert8_t convert : {&ImageProcessor::yuyv2y8, &ImageProcessor::y16_to_y8}) {
        std::vector<uint8_t> out(5, 0x77);
        ASSERT_TRUE(convert(yuyv.data(), 4, out.data()));
        EXPECT_EQ(out, (std::vector<uint8_t>{16, 235, 0, 255, 0x77}));
    }
    // Longer than one block of 32, with a tail.
    std::vector<uint8_t> src(2 * 77);
    std::iota(src.begin(), src.end(), uint8_t(0));
    std::vector<uint8_t> out(77);
    ASSERT_TRUE(ImageProcessor::yuyv2y8(src.data(), 77, out.data()));
    for (size_t i = 0; i < 77; ++i)
        EXPECT_EQ(out[i], uint8_t(2 * i)) << i;
}

TEST(ImageConvert, BadArgumentsAreLoggedAndWriteNothing)
{
    const uint8_t src8[4] = {1, 2, 3, 4};
    const uint16_t src16[2] = {4, 8};
    uint8_t dst8[2] = {0x77, 0x77};
    uint16_t dst16[2] = {0x77, 0x77};
    // Each row breaks one argument and keeps the others valid, so the logged text names that one
    // fault. Negative counts are expected to give the same message as 0.
    const struct {
        const char* text;
        std::function<bool()> call;
    } cases[] = {
        {"ImageProcessor::yuyv2y8 data is NULL", [&] { return ImageProcessor::yuyv2y8(nullptr, 2, dst8); }},
        {"ImageProcessor::yuyv2y8 data is NULL", [&] { return ImageProcessor::yuyv2y8(src8, 2, nullptr); }},
        {"ImageProcessor::yuyv2y8 pixel number is 0", [&] { return ImageProcessor::yuyv2y8(src8, 0, dst8); }},
        {"ImageProcessor::yuyv2y8 pixel number is 0", [&] { return ImageProcessor::yuyv2y8(src8, -5, dst8); }},
        {"ImageProcessor::y16_to_y8 data is NULL", [&] { return ImageProcessor::y16_to_y8(nullptr, 2, dst8); }},
        {"ImageProcessor::y16_to_y8 data is NULL", [&] { return ImageProcessor::y16_to_y8(src8, 2, nullptr); }},
        {"ImageProcessor::y16_to_y8 pixel number is 0", [&] { return ImageProcessor::y16_to_y8(src8, 0, dst8); }},
        {"ImageProcessor::y16_to_y14 data is NULL", [&] { return ImageProcessor::y16_to_y14(nullptr, 2, dst16); }},
        {"ImageProcessor::y16_to_y14 data is NULL", [&] { return ImageProcessor::y16_to_y14(src16, 2, nullptr); }},
        {"ImageProcessor::y16_to_y14 pixel number is 0", [&] { return ImageProcessor::y16_to_y14(src16, 0, dst16); }},
        {"ImageProcessor::y16_to_y14 pixel number is 0", [&] { return ImageProcessor::y16_to_y14(src16, -1, dst16); }},
    };
    for (const auto& c : cases) {
        std::string log;
        EXPECT_FALSE(with_log(log, c.call)) << c.text;
        EXPECT_TRUE(logged(log, "error", c.text)) << c.text << "\n" << log;
    }
    // Checked once after all the calls, since each of them was given these same two buffers
    // whenever its destination was not null.
    EXPECT_EQ(dst8[0], 0x77);
    EXPECT_EQ(dst8[1], 0x77);
    EXPECT_EQ(dst16[0], 0x77);
    EXPECT_EQ(dst16[1], 0x77);
}

TEST(ImageConvert, Y16ToY14AcrossBlocksAndTail)
{
    for (int count : {1, 2, 31, 32, 33, 63, 64, 65, 100}) {
        std::vector<uint16_t> src(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            src[size_t(i)] = uint16_t(0xFFFF - 1021 * i);
        std::vector<uint16_t> expected(src);
        for (uint16_t& v : expected)
            v = uint16_t(v >> 2);

        std::vector<uint16_t> dst(size_t(count) + 1, 0x5555);
        ASSERT_TRUE(ImageProcessor::y16_to_y14(src.data(), count, dst.data()));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), dst.begin())) << count;
        EXPECT_EQ(dst.back(), 0x5555) << count;

        // Source and destination may be the same buffer, so each value has to be read before its
        // place is written.
        std::vector<uint16_t> in_place(src);
        ASSERT_TRUE(ImageProcessor::y16_to_y14(in_place.data(), count, in_place.data()));
        EXPECT_EQ(in_place, expected) << count;
    }
    uint16_t full = 0xFFFF;
    ASSERT_TRUE(ImageProcessor::y16_to_y14(&full, 1, &full));
    EXPECT_EQ(full, 0x3FFF);
}

TEST(ImageConvert, Y16ToY14WithOverlappingBuffers)
{
    for (int shift : {-3, -1, 1, 3}) {
        std::vector<uint16_t> buffer(80);
        for (size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = uint16_t(400 * i + 3);
        const int count = 70;
        // The offset of 5 leaves room for a shift of -3, and the largest shift ends at index 78 of
        // 80, so the buffer is not exceeded.
        uint16_t* src = buffer.data() + 5;
        uint16_t* dst = src + shift;
        // The expected values are taken before the call, because the overlapping output overwrites
        // part of the source. With a positive shift, a simple front-to-back loop would destroy
        // values it has yet to read.
        std::vector<uint16_t> expected(src, src + count);
        for (uint16_t& v : expected)
            v = uint16_t(v >> 2);
        ASSERT_TRUE(ImageProcessor::y16_to_y14(src, count, dst));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), dst)) << shift;
    }
}

TEST(ImageConvert, Y16ToGreyRgbStretchesBetweenMinimumAndMaximum)
{
    const std::vector<uint16_t> src = {1000, 2000, 1500, 1001, 1999};
    std::vector<uint8_t> rgb(15);
    ASSERT_TRUE(ImageProcessor::y16_to_gray_rgb(src.data(), 5, rgb.data()));
    // Each value is (v - 1000) * 255 / 1000 with the fraction cut: 1500 gives 127.5 and so 127,
    // and 1999 gives 254.7 and so 254.
    const uint8_t expected[5] = {0, 255, 127, 0, 254};
    for (size_t i = 0; i < 5; ++i)
        for (size_t c = 0; c < 3; ++c)
            EXPECT_EQ(rgb[3 * i + c], expected[i]) << i;

    // With equal minimum and maximum there is no range to divide by; the call still succeeds and
    // gives black.
    const std::vector<uint16_t> flat = {700, 700, 700};
    std::vector<uint8_t> out(9, 0x77);
    ASSERT_TRUE(ImageProcessor::y16_to_gray_rgb(flat.data(), 3, out.data()));
    EXPECT_EQ(out, std::vector<uint8_t>(9, 0));

    EXPECT_FALSE(ImageProcessor::y16_to_gray_rgb(nullptr, 3, out.data()));
    EXPECT_FALSE(ImageProcessor::y16_to_gray_rgb(flat.data(), 3, nullptr));
    EXPECT_FALSE(ImageProcessor::y16_to_gray_rgb(flat.data(), 0, out.data()));
}

TEST(ImageConvert, YuyvToRgb)
{
    // Y0 U Y1 V: u = -28, v = 72 for the first pair; the second saturates.
    const std::vector<uint8_t> yuyv = {100, 100, 50, 200, 250, 255, 5, 0};
    std::vector<uint8_t> rgb(13, 0x77);
    ASSERT_TRUE(ImageProcessor::yuyv_to_rgb(yuyv.data(), 4, rgb.data()));
    const auto expect = [](double y, double u, double v) {
        // Cuts the fraction first and then limits to a byte, so the conversion must not round to
        // nearest.
        const auto clamp = [](double x) { return uint8_t(std::clamp(int(x), 0, 255)); };
        return std::vector<uint8_t>{clamp(y + 1.14 * v), clamp(y - 0.394 * u - 0.581 * v), clamp(y + 2.032 * u)};
    };
    std::vector<uint8_t> expected;
    // Two neighbouring pixels share one U and one V, each less 128: bytes 255 and 0 become 127 and
    // -128.
    for (auto [y, u, v] : {std::tuple{100.0, -28.0, 72.0}, {50.0, -28.0, 72.0}, {250.0, 127.0, -128.0}, {5.0, 127.0, -128.0}}) {
        const std::vector<uint8_t> px = expect(y, u, v);
        expected.insert(expected.end(), px.begin(), px.end());
    }
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), rgb.begin()));
    EXPECT_EQ(rgb[0], 182);   // 100 + 1.14 * 72 = 182.08
    EXPECT_EQ(rgb[1], 69);    // 100 + 11.032 - 41.832 = 69.2
    EXPECT_EQ(rgb[2], 43);    // 100 - 56.896 = 43.104
    EXPECT_EQ(rgb[6], 104);   // 250 - 145.92 = 104.08
    EXPECT_EQ(rgb[8], 255);
    EXPECT_EQ(rgb[12], 0x77);

    // A pair of pixels shares its colour bytes, so three pixels would end in half a pair.
    EXPECT_FALSE(ImageProcessor::yuyv_to_rgb(yuyv.data(), 3, rgb.data()));   // odd count
    EXPECT_FALSE(ImageProcessor::yuyv_to_rgb(nullptr, 4, rgb.data()));
    EXPECT_FALSE(ImageProcessor::yuyv_to_rgb(yuyv.data(), 0, rgb.data()));
}

TEST(ImageConvert, RgbaToRgb)
{
    const std::vector<uint8_t> rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<uint8_t> rgb(7, 0x77);
    ASSERT_TRUE(ImageProcessor::rgba_to_rgb(rgba.data(), 2, rgb.data()));
    // The fourth byte of each pixel is dropped without being blended in, and the seventh output
    // byte is the guard.
    EXPECT_EQ(rgb, (std::vector<uint8_t>{1, 2, 3, 5, 6, 7, 0x77}));
    EXPECT_FALSE(ImageProcessor::rgba_to_rgb(rgba.data(), 0, rgb.data()));
    EXPECT_FALSE(ImageProcessor::rgba_to_rgb(rgba.data(), 2, nullptr));
}
