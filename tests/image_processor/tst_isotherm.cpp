/*
 * Checks the isotherm step, which keeps the colour of pixels whose temperature lies within a span
 * and writes the grey value into all three channels of the others. The helpers build small frames
 * whose pixels can be told apart by value, and an isotherm sized and set to match. The tests then
 * compare whole output buffers for the enabled, disabled, in-place, refused and empty cases. Spans
 * are given here as raw temperatures and converted to Celsius for set_span.
 */
#include "isothermcolor.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A raw step is a sixteenth of a kelvin: 5000 / 16 = 312.5 K, which is 39.35 degrees Celsius.
double celsius(int raw)
{
    return raw / 16.0 - 273.15;
}

// The three buffers share one pixel order, with one temperature, one grey byte and three colour
// bytes per pixel.
struct frame_t
{
    std::vector<uint16_t> temp;
    std::vector<uint8_t> grey;
    std::vector<uint8_t> rgb;
};

// Pixel i has temperature temps[i], grey 10 + i and colour (100 + i, 150 + i, 200 + i).
frame_t make_frame(const std::vector<uint16_t>& temps)
{
    frame_t f{temps, {}, {}};
    for (size_t i = 0; i < temps.size(); ++i) {
        f.grey.push_back(uint8_t(10 + i));
        // The third channel starts at 200, so up to 56 pixels fit before its values wrap around.
        for (int c = 0; c < 3; ++c)
            f.rgb.push_back(uint8_t(100 + 50 * c + int(i)));
    }
    return f;
}

// Treats the frame as a single row of count pixels. low and high are raw values, and the tests at
// the span ends rely on set_span turning them back into exactly the same numbers.
IsothermColor isotherm_for(int count, int low, int high, bool enabled)
{
    IsothermColor iso;
    iso.init(count, 1);
    iso.set_span(celsius(low), celsius(high));
    iso.set_enabled(enabled);
    return iso;
}

} // namespace

TEST(IsothermColor, StartsDisabledAndStoresTheSpanRaw)
{
    IsothermColor iso;
    EXPECT_FALSE(iso.is_enabled());
    EXPECT_EQ(iso.pixel_count(), 0);
    iso.set_span(-10.0, 200.0);
    // (-10 + 273.15) * 16 = 4210.4 is stored as 4210, and (200 + 273.15) * 16 = 7570.4 as 7570.
    EXPECT_EQ(iso.span().low, 4210);
    EXPECT_EQ(iso.span().high, 7570);
    iso.init(640, 512);
    EXPECT_EQ(iso.pixel_count(), 640 * 512);
}

TEST(IsothermColor, SpanEndsKeepColourOneStepOutsideTakesGrey)
{
    const int low = 5000, high = 6000;
    // Both ends belong to the span: 5000 and 6000 keep their colour, 4999 and 6001 turn grey, as
    // do the extremes of the 16-bit range.
    const frame_t f = make_frame({low - 1, low, 5500, high, high + 1, 0, 65535});
    const bool keeps[] = {false, true, true, true, false, false, false};
    IsothermColor iso = isotherm_for(7, low, high, true);
    std::vector<uint8_t> out(f.rgb.size() + 3, 0xEE);
    ASSERT_TRUE(iso.isotherm_color(f.temp.data(), 7, f.grey.data(), f.rgb.data(), out.data()));
    for (size_t i = 0; i < 7; ++i)
        for (size_t c = 0; c < 3; ++c)
            EXPECT_EQ(out[3 * i + c], keeps[i] ? f.rgb[3 * i + c] : f.grey[i]) << "pixel " << i << " channel " << c;
    EXPECT_EQ(out[21], 0xEE);   // nothing past the frame
}

TEST(IsothermColor, DisabledCopiesTheColours)
{
    const frame_t f = make_frame({0, 100, 65535});
    IsothermColor iso = isotherm_for(3, 5000, 6000, false);
    std::vector<uint8_t> out(9, 0);
    ASSERT_TRUE(iso.isotherm_color(f.temp.data(), 3, f.grey.data(), f.rgb.data(), out.data()));
    EXPECT_EQ(out, f.rgb);
}

TEST(IsothermColor, WorksInPlace)
{
    frame_t f = make_frame({4000, 5500, 7000});
    IsothermColor iso = isotherm_for(3, 5000, 6000, true);
    ASSERT_TRUE(iso.isotherm_color(f.temp.data(), 3, f.grey.data(), f.rgb.data(), f.rgb.data()));
    // Input and output are the same buffer. Pixels 0 and 2 lie outside the span and become grey 10
    // and 12, while pixel 1 keeps its colour.
    EXPECT_EQ(f.rgb, (std::vector<uint8_t>{10, 10, 10, 101, 151, 201, 12, 12, 12}));
}

TEST(IsothermColor, NullBuffersAreRefused)
{
    const frame_t f = make_frame({5500, 5500});
    IsothermColor iso = isotherm_for(2, 5000, 6000, true);
    std::vector<uint8_t> out(6, 0x77);
    const uint16_t* t = f.temp.data();
    const uint8_t* g = f.grey.data();
    const uint8_t* in = f.rgb.data();
    uint8_t* o = out.data();
    // Each case nulls one of the four pointers. The casts give every tuple the same type, which
    // the list needs.
    for (auto [tt, gg, ii, oo] : {std::tuple{(const uint16_t*)nullptr, g, in, o}, {t, (const uint8_t*)nullptr, in, o},
                                  {t, g, (const uint8_t*)nullptr, o}, {t, g, in, (uint8_t*)nullptr}}) {
        std::string log;
        EXPECT_FALSE(with_log(log, [&] { return iso.isotherm_color(tt, 2, gg, ii, oo); }));
        EXPECT_TRUE(logged(log, "warning", "the point parameter cannot be nullptr!\n[")) << log;
        EXPECT_NE(log.find("/IsothermColor::isotherm_color]"), std::string::npos) << log;
    }
    EXPECT_EQ(out, std::vector<uint8_t>(6, 0x77));
}

TEST(IsothermColor, ShortTemperatureDataIsNotRead)
{
    const frame_t f = make_frame({4000, 4000, 4000, 4000});
    IsothermColor iso = isotherm_for(4, 5000, 6000, true);
    // A separate buffer of two values, so reading a third would run past its end instead of
    // finding another 4000.
    const std::vector<uint16_t> short_temp(f.temp.begin(), f.temp.begin() + 2);
    std::vector<uint8_t> out(12, 0);
    std::string log;
    EXPECT_FALSE(with_log(log, [&] {
        return iso.isotherm_color(short_temp.data(), 2, f.grey.data(), f.rgb.data(), out.data());
    }));
    EXPECT_TRUE(logged(log, "warning", "the temp data is shorter than the image: 2 < 4!")) << log;
    // All temperatures lie below the span, so an applied isotherm would have produced grey. The
    // colours show that the step was skipped, even though the call returns false.
    EXPECT_EQ(out, f.rgb);   // the colours are handed on unchanged

    // When disabled the step needs no temperatures, so the same short buffer is accepted.
    iso.set_enabled(false);
    EXPECT_TRUE(iso.isotherm_color(short_temp.data(), 2, f.grey.data(), f.rgb.data(), out.data()));
}

TEST(IsothermColor, ZeroSizeWritesNothing)
{
    const frame_t f = make_frame({4000});
    IsothermColor iso = isotherm_for(1, 5000, 6000, true);
    // Replaces the size set by isotherm_for. With 0 pixels the call succeeds and leaves the output
    // alone.
    iso.init(0, 0);
    std::vector<uint8_t> out(3, 0x77);
    EXPECT_TRUE(iso.isotherm_color(f.temp.data(), 1, f.grey.data(), f.rgb.data(), out.data()));
    EXPECT_EQ(out, std::vector<uint8_t>(3, 0x77));
}
