/*
 * These tests drive ColorBar from span conversion through the search for grey limits to the final
 * stretch. The search picks the pixel nearest above the low temperature and the one nearest below
 * the high one, and their grey values become the limits that stretch_frame maps to 0 and 255.
 * Expected results come from small hand-made frames, from a plain reference search, or from a ramp
 * on which grey and temperature rise together. Failure paths are checked by return value, by the
 * captured log text and by what is left in the output buffer.
 */
#include "color_bar.h"
#include "log_capture.h"
#include "temp_span.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// The Celsius value whose raw value is `raw`.
double celsius(int raw)
{
    // One degree is 16 raw steps counted from absolute zero, so raw 4370 is -0.025 °C.
    return raw / 16.0 - 273.15;
}

// Takes the span in raw units so that tests can compare it directly with their frames. The limits
// travel through Celsius and are rounded back to the same raw values by set_span.
ColorBar enabled_bar(int width, int height, int low, int high)
{
    ColorBar bar;
    bar.init(width, height);
    bar.set_span(celsius(low), celsius(high));
    bar.set_enabled(true);
    return bar;
}

// The search as a plain single pass.
struct reference_t
{
    bool found;
    int low_index, high_index;
};

// Both comparisons against the best value so far are strict, so among equal temperatures the first
// index stays. An exact hit on a span end can't be improved, and the done flags merely stop
// looking after it.
reference_t reference_search(const std::vector<uint16_t>& temp, uint16_t low, uint16_t high)
{
    // The starting values also stand for "nothing found": if either side has no candidate,
    // low_value < high_value can't hold at the end.
    uint16_t low_value = 65535, high_value = 0;
    int low_index = -1, high_index = -1;
    bool low_done = false, high_done = false;
    for (size_t i = 0; i < temp.size(); ++i) {
        const uint16_t t = temp[i];
        if (!low_done && low <= t && t < low_value) {
            low_value = t;
            low_index = int(i);
        }
        if (!low_done && t == low)
            low_done = true;
        if (!high_done && high_value < t && t <= high) {
            high_value = t;
            high_index = int(i);
        }
        if (!high_done && t == high)
            high_done = true;
    }
    // A lone pixel inside the span is both candidates at once, so the values are equal and found
    // is false. When found is true, both indices are valid, because neither value can still be at
    // its starting point.
    return {low_value < high_value, low_index, high_index};
}

} // namespace

TEST(TempSpan, CelsiusToRaw)
{
    // The value is (celsius + 273.15) * 16, rounded and held within 0 to 65535: 25.02 gives
    // 4770.72 and so 4771, while 3822.8 gives 65535.2 and so 65535. NaN is expected to become 0.
    const struct { double celsius; int raw; } cases[] = {
        {-10.0, 4210}, {200.0, 7570}, {25.0, 4770}, {25.02, 4771}, {0.0, 4370},
        {-273.15, 0}, {-300.0, 0}, {3822.7, 65534}, {3822.8, 65535}, {5000.0, 65535},
        {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::infinity(), 65535},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(celsius_to_raw(c.celsius), c.raw) << c.celsius;
    // Halves go away from zero: 0.03125 °C above absolute zero is 0.5 raw.
    EXPECT_EQ(celsius_to_raw(celsius(100) + 0.5 / 16.0), 101);
}

TEST(ColorBar, SpanIsStoredRaw)
{
    ColorBar bar;
    bar.set_span(-10.0, 200.0);
    EXPECT_EQ(bar.span().low, 4210);
    EXPECT_EQ(bar.span().high, 7570);
    EXPECT_FALSE(bar.is_enabled());
    bar.set_enabled(true);
    EXPECT_TRUE(bar.is_enabled());
}

TEST(ColorBar, InitSetsThePixelCount)
{
    ColorBar bar;
    EXPECT_EQ(bar.pixel_count(), 0);
    bar.init(256, 192);
    EXPECT_EQ(bar.pixel_count(), 256 * 192);
    // The same bar is reused after a valid init, so the first bad size also shows that a failed
    // init clears the old count. In the last pair each side is positive, but the product, 2^32,
    // does not fit an int.
    for (auto [w, h] : {std::pair{0, 192}, {256, 0}, {-4, 5}, {65536, 65536}}) {
        bar.init(w, h);
        EXPECT_EQ(bar.pixel_count(), 0) << w << "x" << h;
    }
}

TEST(ColorBar, SearchFixtures)
{
    const int low = 1000, high = 2000;
    const struct {
        const char* what;
        std::vector<uint16_t> temp;
        std::vector<uint8_t> grey;
        bool found;
        // Grey values of the two chosen pixels in ascending order, compared only when found is
        // true. In the first case the pixels are at indices 1 and 4, which gives 20 and 50.
        uint8_t minimum, maximum;
    } cases[] = {
        {"exact matches, earliest taken", {1005, 1000, 1000, 1500, 2000, 2000}, {10, 20, 30, 40, 50, 60}, true, 20, 50},
        {"ties keep the earliest", {1200, 1100, 1100, 1800, 1900, 1900}, {1, 2, 3, 4, 5, 6}, true, 2, 5},
        {"pixels outside ignored", {900, 2100, 1300, 1700, 999, 2001}, {1, 2, 3, 4, 5, 6}, true, 3, 4},
        {"limits ordered by grey", {1100, 1900}, {200, 50}, true, 50, 200},
        {"one pixel inside: not strictly ordered", {900, 1500, 2100}, {1, 2, 3}, false, 0, 0},
        {"low side hotter than high side", {2100, 900}, {1, 2}, false, 0, 0},
        {"all below low", {900, 999, 10}, {1, 2, 3}, false, 0, 0},
        {"all above high", {2001, 3000}, {1, 2}, false, 0, 0},
    };
    for (const auto& c : cases) {
        // The frame is one row as wide as the data, because a search with fewer temperatures than
        // pixels is refused.
        ColorBar bar = enabled_bar(int(c.temp.size()), 1, low, high);
        std::string log;
        EXPECT_EQ(with_log(log, [&] { return bar.search_image_limit(c.temp.data(), int(c.temp.size()), c.grey.data()); }),
                  c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(bar.image_limits().minimum, c.minimum) << c.what;
            EXPECT_EQ(bar.image_limits().maximum, c.maximum) << c.what;
        } else {
            // The trailing "\n[" pins the start of the source location that follows the message;
            // the next check looks for the function name in it.
            EXPECT_TRUE(logged(log, "warning", "the range of color bar is out of the range of temp data!\n["))
                << c.what << log;
            EXPECT_NE(log.find("/ColorBar::search_image_limit]"), std::string::npos) << log;
        }
    }
}

TEST(ColorBar, ExtremeRawValues)
{
    // 65535 is never a low-side candidate, 0 never a high-side one.
    const struct { int low, high; std::vector<uint16_t> temp; bool found; } cases[] = {
        {60000, 65535, {65535, 65535}, false},
        {60000, 65535, {65534, 65535}, true},
        {0, 100, {0, 0}, false},
        {0, 100, {0, 1}, true},
        {0, 65535, {0, 65535}, true},      // 0 can be the low side, 65535 the high side
        {0, 65535, {65535, 65535}, false},
    };
    for (const auto& c : cases) {
        ColorBar bar;
        bar.init(int(c.temp.size()), 1);
        bar.set_span(celsius(c.low), celsius(c.high));
        // The limits pass through Celsius, so a rounding slip at the ends of the range would make
        // the search result below meaningless.
        ASSERT_EQ(bar.span().low, c.low);
        ASSERT_EQ(bar.span().high, c.high);
        const std::vector<uint8_t> grey = {7, 9};
        std::string log;
        EXPECT_EQ(with_log(log, [&] { return bar.search_image_limit(c.temp.data(), 2, grey.data()); }), c.found)
            << c.low << " " << c.high;
    }
}

TEST(ColorBar, SearchAgreesWithASinglePassOnLargeFrames)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(7);
    // The sizes lie just below, at and just above 32 and 64, where code that works in blocks
    // changes over to its tail; 4099 leaves a tail of 3.
    for (int count : {1, 31, 32, 33, 63, 64, 65, 100, 1000, 4099}) {
        for (int round = 0; round < 20; ++round) {
            // Narrow value ranges give ties and exact hits at the span ends.
            const int base = 1000 + int(random() % 50);
            std::vector<uint16_t> temp(static_cast<size_t>(count));
            std::vector<uint8_t> grey(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                temp[size_t(i)] = uint16_t(base + int(random() % 40));
                grey[size_t(i)] = uint8_t(random());
            }
            // low falls within the frame's own range of 40 values, and high lies 0 to 29 above it.
            // When both are equal, at most one value fits the span and the search has to fail, so
            // failures are compared as well as successes.
            const uint16_t low = uint16_t(base + int(random() % 40)), high = uint16_t(low + int(random() % 30));
            ColorBar bar = enabled_bar(count, 1, low, high);
            const reference_t expected = reference_search(temp, low, high);
            std::string log;
            const bool found = with_log(log, [&] { return bar.search_image_limit(temp.data(), count, grey.data()); });
            ASSERT_EQ(found, expected.found) << count << " " << low << " " << high;
            if (!found)
                continue;
            // Grey is random and unrelated to temperature, so the hotter pixel can be the darker
            // one; the limits are therefore compared as minimum and maximum.
            const uint8_t a = grey[size_t(expected.low_index)], b = grey[size_t(expected.high_index)];
            EXPECT_EQ(bar.image_limits().minimum, std::min(a, b)) << count;
            EXPECT_EQ(bar.image_limits().maximum, std::max(a, b)) << count;
        }
    }
}

// A 256 x 1 frame whose pixel g has grey g and temperature 1000 + g, with
// the span chosen so that the grey limits are `minimum` and `maximum`.
struct ramp_t
{
    std::vector<uint16_t> temp = std::vector<uint16_t>(256);
    std::vector<uint8_t> grey = std::vector<uint8_t>(256);
    ramp_t()
    {
        for (int g = 0; g < 256; ++g) {
            temp[size_t(g)] = uint16_t(1000 + g);
            grey[size_t(g)] = uint8_t(g);
        }
    }
};

TEST(ColorBar, StretchesLinearlyAndSaturates)
{
    const ramp_t ramp;
    for (auto [minimum, maximum] : {std::pair{40, 200}, {0, 255}, {0, 1}, {254, 255}, {100, 101}}) {
        // On the ramp, the pixel at exactly 1000 + minimum has grey minimum, and likewise for
        // maximum, so the span sets the grey limits directly.
        ColorBar bar = enabled_bar(256, 1, 1000 + minimum, 1000 + maximum);
        std::vector<uint8_t> out(256, 0x77);
        ASSERT_TRUE(bar.image_colorbar(ramp.temp.data(), 256, ramp.grey.data(), out.data()));
        EXPECT_EQ(bar.image_limits().minimum, minimum);
        EXPECT_EQ(bar.image_limits().maximum, maximum);
        for (int v = 0; v < 256; ++v) {
            // The division drops the fraction: with limits 40 and 200, grey 100 gives 60 * 255 /
            // 160 = 95.6 and so 95. Greys outside the limits are cut to 0 or 255 before the
            // formula could leave the byte range.
            const int expected = v > maximum ? 255 : v < minimum ? 0 : (v - minimum) * 255 / (maximum - minimum);
            EXPECT_EQ(out[size_t(v)], expected) << minimum << "-" << maximum << " at " << v;
        }
        EXPECT_EQ(out[size_t(minimum)], 0);
        EXPECT_EQ(out[size_t(maximum)], 255);
    }
}

TEST(ColorBar, EqualGreyLimits)
{
    // The pixel nearest above low and the one nearest below high share grey
    // g: g and below become 0, above g 255.
    for (int g : {0, 100, 254, 255}) {
        // Pixels 0 and 2 hit the span ends exactly and both have grey g, so maximum - minimum is 0
        // and the usual division can't be used.
        const std::vector<uint16_t> temp = {1000, 1500, 2000, 1200, 1200, 1200};
        // The remaining pixels supply black, the greys next to g on both sides, and white. At g =
        // 0 or 255 the missing neighbour is replaced by g itself.
        const std::vector<uint8_t> grey = {uint8_t(g), 0, uint8_t(g), uint8_t(g ? g - 1 : 0),
                                           uint8_t(g < 255 ? g + 1 : 255), 255};
        ColorBar bar = enabled_bar(6, 1, 1000, 2000);
        std::vector<uint8_t> out(6, 0x77);
        ASSERT_TRUE(bar.image_colorbar(temp.data(), 6, grey.data(), out.data())) << g;
        for (size_t i = 0; i < 6; ++i) {
            // Both limits at 255 leave nothing above them: all 0.
            const int expected = grey[i] > g ? 255 : 0;
            EXPECT_EQ(out[i], expected) << "g " << g << " pixel " << i;
        }
    }
}

TEST(ColorBar, DisabledCopiesTheGreyImage)
{
    const ramp_t ramp;
    ColorBar bar;
    bar.init(256, 1);
    // These are stored as 65535 and 0, an inverted span with which a search would fail, so success
    // shows that a disabled bar does not search.
    bar.set_span(5000.0, -300.0);   // outside every frame
    std::vector<uint8_t> out(256, 0x77);
    ASSERT_TRUE(bar.image_colorbar(ramp.temp.data(), 256, ramp.grey.data(), out.data()));
    EXPECT_EQ(out, ramp.grey);
    // Disabled, the temperatures are not read: a short buffer is fine.
    ASSERT_TRUE(bar.image_colorbar(ramp.temp.data(), 1, ramp.grey.data(), out.data()));
}

TEST(ColorBar, FailedSearchFillsTheFrame)
{
    const std::vector<uint8_t> grey = {10, 20, 30, 40};
    // Fill is the colour the whole frame gets when the search finds no limits. It is 255 just for
    // the scene that lies wholly above the span. The pixels of the inverted case are above its
    // high end of 1000 but also below its low end of 2000, and they give 0.
    const struct { const char* what; std::vector<uint16_t> temp; int low, high; uint8_t fill; } cases[] = {
        {"scene below the span", {900, 950, 980, 999}, 1000, 2000, 0},
        {"scene above the span", {2001, 2500, 3000, 65535}, 1000, 2000, 255},
        {"inverted span", {1500, 1600, 1700, 1800}, 2000, 1000, 0},
        {"no pixel inside", {900, 900, 2100, 2100}, 1000, 2000, 0},
    };
    for (const auto& c : cases) {
        ColorBar bar = enabled_bar(4, 1, c.low, c.high);
        std::vector<uint8_t> out(4, 0x77);
        std::string log;
        EXPECT_FALSE(with_log(log, [&] { return bar.image_colorbar(c.temp.data(), 4, grey.data(), out.data()); }))
            << c.what;
        EXPECT_EQ(out, std::vector<uint8_t>(4, c.fill)) << c.what;
        // Two warnings are expected from one call: the search reports the cause, then
        // image_colorbar reports that its search failed.
        EXPECT_TRUE(logged(log, "warning", "the range of color bar is out of the range of temp data!")) << log;
        EXPECT_TRUE(logged(log, "warning", "search image limit failed!\n[")) << log;
        EXPECT_NE(log.find("/ColorBar::image_colorbar]"), std::string::npos) << log;
    }
}

TEST(ColorBar, NullBuffersAreRefused)
{
    const std::vector<uint16_t> temp = {1100, 1900};
    const std::vector<uint8_t> grey = {10, 20};
    for (bool enabled : {false, true}) {
        ColorBar bar = enabled_bar(2, 1, 1000, 2000);
        bar.set_enabled(enabled);
        std::vector<uint8_t> out(2, 0x77);
        // The casts give the first tuple its pointer types, which the other rows then convert to;
        // a bare nullptr would be deduced as std::nullptr_t. A null output on its own is left to
        // the next test, because it is noticed at a later stage.
        for (auto [t, g, o] : {std::tuple{(const uint16_t*)nullptr, grey.data(), out.data()},
                               {temp.data(), (const uint8_t*)nullptr, out.data()},
                               {(const uint16_t*)nullptr, (const uint8_t*)nullptr, (uint8_t*)nullptr}}) {
            std::string log;
            EXPECT_FALSE(with_log(log, [&] { return bar.image_colorbar(t, 2, g, o); }));
            EXPECT_TRUE(logged(log, "warning", "the point parameter cannot be nullptr!\n[")) << log;
            EXPECT_NE(log.find("color_bar.cpp:"), std::string::npos) << log;
            EXPECT_NE(log.find("/ColorBar::image_colorbar]"), std::string::npos) << log;
        }
        // The buffer is checked after all three refusals, so a write by one of them would show as
        // a changed 0x77.
        EXPECT_EQ(out, std::vector<uint8_t>(2, 0x77));
    }
}

TEST(ColorBar, NullOutputAfterASuccessfulSearch)
{
    const std::vector<uint16_t> temp = {1100, 1900};
    const std::vector<uint8_t> grey = {10, 20};
    ColorBar bar = enabled_bar(2, 1, 1000, 2000);
    std::string log;
    // With both inputs valid the search succeeds, and the null output is first noticed in
    // stretch_frame. image_colorbar then adds its own warning.
    EXPECT_FALSE(with_log(log, [&] { return bar.image_colorbar(temp.data(), 2, grey.data(), nullptr); }));
    EXPECT_TRUE(logged(log, "warning", "the point parameter cannot be nullptr!")) << log;
    EXPECT_NE(log.find("/ColorBar::stretch_frame]"), std::string::npos) << log;
    EXPECT_TRUE(logged(log, "warning", "stretch frame failed!\n[")) << log;

    ColorBar disabled;
    disabled.init(2, 1);
    EXPECT_FALSE(with_log(log, [&] { return disabled.image_colorbar(temp.data(), 2, grey.data(), nullptr); }));
    EXPECT_TRUE(logged(log, "warning", "the point parameter cannot be nullptr!")) << log;
    // with_log replaces the contents of log on each call, so the same message found again belongs
    // to the latest call.
    EXPECT_FALSE(with_log(log, [&] { return bar.stretch_frame(grey.data(), nullptr); }));
    EXPECT_TRUE(logged(log, "warning", "the point parameter cannot be nullptr!")) << log;
    EXPECT_FALSE(with_log(log, [&] { return bar.search_image_limit(nullptr, 2, grey.data()); }));
    EXPECT_TRUE(logged(log, "warning", "the point parameter cannot be nullptr!")) << log;
}

TEST(ColorBar, ShortTemperatureDataIsNotRead)
{
    // The temperature part holds fewer values than the frame has pixels.
    const ramp_t ramp;
    // The span covers the whole ramp, so the length of the temperature data is the one reason left
    // for a failure.
    ColorBar bar = enabled_bar(256, 1, 1000, 1255);
    const std::vector<uint16_t> short_temp(ramp.temp.begin(), ramp.temp.begin() + 100);
    std::vector<uint8_t> out(256, 0x77);
    std::string log;
    EXPECT_FALSE(with_log(log, [&] {
        return bar.image_colorbar(short_temp.data(), int(short_temp.size()), ramp.grey.data(), out.data());
    }));
    EXPECT_TRUE(logged(log, "warning", "the temp data is shorter than the image: 100 < 256!")) << log;
    // Unlike a failed search, which fills the frame with one colour, short data leaves the plain
    // grey image in the output.
    EXPECT_EQ(out, ramp.grey);
    EXPECT_FALSE(with_log(log, [&] { return bar.search_image_limit(short_temp.data(), 100, ramp.grey.data()); }));
    EXPECT_FALSE(with_log(log, [&] { return bar.search_image_limit(short_temp.data(), -1, ramp.grey.data()); }));
}

TEST(ColorBar, StretchFrameAloneUsesTheStoredLimits)
{
    const ramp_t ramp;
    ColorBar bar = enabled_bar(256, 1, 1000 + 50, 1000 + 150);
    // stretch_frame takes no temperatures and relies on the limits this call stores, here 50 and
    // 150. Grey 100 then becomes 50 * 255 / 100 = 127.5, cut to 127.
    ASSERT_TRUE(bar.search_image_limit(ramp.temp.data(), 256, ramp.grey.data()));
    std::vector<uint8_t> out(256);
    ASSERT_TRUE(bar.stretch_frame(ramp.grey.data(), out.data()));
    EXPECT_EQ(out[49], 0);
    EXPECT_EQ(out[50], 0);
    EXPECT_EQ(out[100], 127);
    EXPECT_EQ(out[150], 255);
    EXPECT_EQ(out[151], 255);
}
