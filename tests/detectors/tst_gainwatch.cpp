/*
 * Checks the pixel-counting functions of the gainwatch library directly, then runs both detectors
 * on that library. The direct tests use 8 pixels, so that a share turns into a pixel count that
 * can be checked by hand, and they put values exactly on the limits, where strict and non-strict
 * comparisons differ. The detector tests feed uniform scenes made from a temperature, which link
 * the limits in °C to the raw values the library compares. No script stands between them here, so
 * the answers depend on the pixels.
 */
#include "auto_switch_gain.h"
#include "avoid_over_exposure.h"
#include "gainwatch.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Packs the size as the library expects it, width in the low 16 bits and height in the high 16.
// For 4 × 2 this is 4 + 2 × 65536 = 131076.
uint32_t res(uint32_t w, uint32_t h) { return w | h << 16; }

struct GainCase {
    const char* name;
    std::vector<uint16_t> pixels;  // 4 × 2
    gain_switch_block_t block;
    uint8_t advice;
};

// A: 1000 raw, share 0.25 (more than 2 of 8 pixels); C: 500 raw, share 0.5 (fewer than 4 of 8).
const gain_switch_block_t kBlock{0.25f, 1000, 0.5f, 500};

class GainSwitchDetect : public testing::TestWithParam<GainCase>
{
};

// Low gain is advised when the share of pixels above the first threshold exceeds its limit, high
// gain when the share above the second stays under its limit. With kBlock and pixels 1001, 1001,
// 600, 600 and four zeros, 2 is not more than 2 and 4 is not fewer than 4, so there is no advice.
TEST_P(GainSwitchDetect, AppliesPixelShareRules)
{
    const GainCase& c = GetParam();
    // Starts at a value that is no advice, so a call that leaves the result untouched fails the
    // test.
    uint8_t result = 99;
    ASSERT_EQ(gain_switch_detect(c.pixels.data(), res(4, 2), &c.block, &result), GAINWATCH_OK);
    EXPECT_EQ(result, c.advice);
}

// Where both rules hold, one pixel of 8 is above 1000 (more than 0.8) and one is above 500 (fewer
// than 7.2), and low gain must win. The value 65535 must count as large, not as -1. A threshold of
// -10 must stay negative in the comparison, so that even zero pixels are above it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GainSwitchDetect,
    testing::Values(
        GainCase{"cold_scene_asks_high_gain", {0, 0, 0, 0, 0, 0, 0, 0}, kBlock, GAINWATCH_ADVICE_HIGH_GAIN},
        GainCase{"hot_share_above_limit_asks_low_gain", {1001, 1001, 1001, 0, 0, 0, 0, 0}, kBlock,
                 GAINWATCH_ADVICE_LOW_GAIN},
        GainCase{"hot_share_at_limit_and_warm_share_at_limit", {1001, 1001, 600, 600, 0, 0, 0, 0}, kBlock,
                 GAINWATCH_ADVICE_NONE},
        GainCase{"values_equal_to_a_threshold_are_not_above", {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
                 kBlock, GAINWATCH_ADVICE_NONE},
        GainCase{"equal_to_c_counts_as_cold", {500, 500, 500, 500, 500, 500, 500, 500}, kBlock,
                 GAINWATCH_ADVICE_HIGH_GAIN},
        GainCase{"low_gain_advice_wins_when_both_hold", {1001, 0, 0, 0, 0, 0, 0, 0}, {0.1f, 1000, 0.9f, 500},
                 GAINWATCH_ADVICE_LOW_GAIN},
        GainCase{"full_scale_pixel_counts", {65535, 65535, 65535, 65535, 0, 0, 0, 0}, kBlock,
                 GAINWATCH_ADVICE_LOW_GAIN},
        GainCase{"negative_threshold_counts_every_pixel", {0, 0, 0, 0, 0, 0, 0, 0}, {0.5f, -10, 0.5f, -10},
                 GAINWATCH_ADVICE_LOW_GAIN}),
    [](const testing::TestParamInfo<GainCase>& i) { return std::string(i.param.name); });

TEST(GainSwitchDetectCount, ReadsOnlyWidthTimesHeightPixels)
{
    // The second half of the buffer is hot. Read as 4 × 2, the 8 zeros ask for high gain; read as
    // 4 × 4, 8 of 16 pixels are above 1000, more than the 4 allowed, and the advice turns to low
    // gain.
    std::vector<uint16_t> pixels(16, 0);
    for (size_t i = 8; i < 16; ++i)
        pixels[i] = 2000;
    uint8_t result = 0;
    ASSERT_EQ(gain_switch_detect(pixels.data(), res(4, 2), &kBlock, &result), GAINWATCH_OK);
    EXPECT_EQ(result, GAINWATCH_ADVICE_HIGH_GAIN);
    ASSERT_EQ(gain_switch_detect(pixels.data(), res(4, 4), &kBlock, &result), GAINWATCH_OK);
    EXPECT_EQ(result, GAINWATCH_ADVICE_LOW_GAIN);
}

TEST(GainWatchErrors, NullPointersAndEmptySize)
{
    const uint16_t pixels[8] = {};
    // A non-zero start value shows that the result is set to 0 even when the call fails, so a
    // caller that misses the error code does not see an old advice.
    uint8_t result = 9;
    EXPECT_EQ(gain_switch_detect(nullptr, res(4, 2), &kBlock, &result), GAINWATCH_ERR_NULL);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(gain_switch_detect(pixels, res(4, 2), nullptr, &result), GAINWATCH_ERR_NULL);
    EXPECT_EQ(gain_switch_detect(pixels, res(4, 2), &kBlock, nullptr), GAINWATCH_ERR_NULL);
    EXPECT_EQ(overexposure_detect(nullptr, res(4, 2), 0, 0.5f, &result), GAINWATCH_ERR_NULL);
    EXPECT_EQ(overexposure_detect(pixels, res(4, 2), 0, 0.5f, nullptr), GAINWATCH_ERR_NULL);
    // One zero side is enough for a size error, since the share of zero pixels has no meaning.
    for (uint32_t r : {res(0, 0), res(4, 0), res(0, 2)}) {
        result = 9;
        EXPECT_EQ(gain_switch_detect(pixels, r, &kBlock, &result), GAINWATCH_ERR_SIZE);
        EXPECT_EQ(result, 0);
        result = 9;
        EXPECT_EQ(overexposure_detect(pixels, r, 0, 0.5f, &result), GAINWATCH_ERR_SIZE);
        EXPECT_EQ(result, 0);
    }
}

// The comparison is strict twice: a pixel must be above the threshold, and the share must be above
// the ratio. So a ratio of 0 needs one bright pixel, and a ratio of 1 cannot be exceeded even when
// all 8 pixels are bright.
TEST(OverexposureDetect, ShareAboveThresholdMustExceedRatio)
{
    struct Case {
        std::vector<uint16_t> pixels;
        int32_t threshold;
        float ratio;
        uint8_t over;
    } cases[] = {
        {{900, 900, 900, 900, 900, 900, 900, 900}, 800, 0.5f, 1},
        {{900, 900, 900, 900, 0, 0, 0, 0}, 800, 0.5f, 0},    // exactly half: not more
        {{900, 900, 900, 900, 900, 0, 0, 0}, 800, 0.5f, 1},
        {{800, 800, 800, 800, 800, 800, 800, 800}, 800, 0.0f, 0},  // equal is not above
        {{801, 0, 0, 0, 0, 0, 0, 0}, 800, 0.0f, 1},
        {{900, 900, 900, 900, 900, 900, 900, 900}, 800, 1.0f, 0},
    };
    for (const Case& c : cases) {
        uint8_t result = 7;
        ASSERT_EQ(overexposure_detect(c.pixels.data(), res(4, 2), c.threshold, c.ratio, &result), GAINWATCH_OK);
        EXPECT_EQ(result, c.over) << c.threshold << " " << c.ratio << " first " << c.pixels[0];
    }
}

// The detectors on the real library.
constexpr int kW = 16, kH = 12;

// A uniform picture makes each share either 0 or 1, so the advice depends on the temperature
// alone. The raw value loses its fraction in the conversion.
std::vector<uint16_t> scene(float celsius)
{
    return std::vector<uint16_t>(kW * kH, uint16_t(celsius_to_raw(celsius)));
}

TEST(DetectorsOnLibrary, HotAndColdScenesAskForTheOtherGain)
{
    AutoSwitchGain gain;
    QSignalSpy spy(&gain, &AutoSwitchGain::sig_switch_gain);
    ASSERT_TRUE(gain.set_resolution(kW, kH));
    ASSERT_TRUE(gain.set_fps(25));
    ASSERT_TRUE(gain.set_params({120.0f, 0.1f, 100.0f, 0.05f, 1}));
    ASSERT_TRUE(gain.set_enabled(true));

    const auto hot = scene(200.0f);
    // One second at 25 fps gives 25 confirming frames, and the request comes on the frame after
    // them.
    for (int i = 0; i < 26; ++i)
        gain.process_frame(hot.data());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<AutoSwitchGain::SwitchGainType_e>(), AutoSwitchGain::SWITCH_TO_LOW_GAIN);

    const auto cold = scene(20.0f);
    // The second request gets 102 frames, 76 more than the first one took.
    for (int i = 0; i < 76 + 26; ++i)
        gain.process_frame(cold.data());
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[1][0].value<AutoSwitchGain::SwitchGainType_e>(), AutoSwitchGain::SWITCH_TO_HIGH_GAIN);

    // 110 °C lies between the two limits: no pixel is above 120 °C, and all are above 100 °C, so
    // neither rule applies. 300 frames are far more than either request needed.
    const auto mild = scene(110.0f);
    for (int i = 0; i < 300; ++i)
        gain.process_frame(mild.data());
    EXPECT_EQ(spy.count(), 2);
}

TEST(DetectorsOnLibrary, LibraryErrorCodeIsLogged)
{
    LogCapture log;
    AutoSwitchGain gain;
    AvoidOverExposure guard;
    ASSERT_TRUE(gain.set_resolution(kW, kH));
    ASSERT_TRUE(gain.set_enabled(true));
    ASSERT_TRUE(guard.set_resolution(kW, kH));
    ASSERT_TRUE(guard.set_gain(1));
    ASSERT_TRUE(guard.set_enabled(true));
    // The detectors pass the null pointer on and the library answers with its null error. One
    // frame is enough for the gain detector, while the guard calls the library on its tenth frame.
    gain.process_frame(nullptr);
    for (int i = 0; i < 10; ++i)
        guard.process_frame(nullptr);
    EXPECT_EQ(log.count("error", "gain_switch_detect() fail![error code = -1]"), 1);
    EXPECT_EQ(log.count("error", "overexposure_detect() fail![error code = -1]"), 1);
}

TEST(DetectorsOnLibrary, OverExposedSceneClosesTheShutter)
{
    AvoidOverExposure guard;
    QSignalSpy closes(&guard, &AvoidOverExposure::sig_close_shutter);
    ASSERT_TRUE(guard.set_resolution(kW, kH));
    ASSERT_TRUE(guard.set_fps(25));
    ASSERT_TRUE(guard.set_params({150.0f, 400.0f, 0.02f, 2, 5}));
    ASSERT_TRUE(guard.set_gain(1));
    ASSERT_TRUE(guard.set_enabled(true));

    // 300 °C is above the high-gain threshold but below the low-gain one.
    const auto hot = scene(300.0f);
    ASSERT_TRUE(guard.set_gain(0));
    // The 200 clear frames leave the count at 0 and end on a checked frame, so the closing below
    // is counted from a known start.
    for (int i = 0; i < 200; ++i)
        guard.process_frame(hot.data());
    EXPECT_EQ(closes.count(), 0);

    ASSERT_TRUE(guard.set_gain(1));
    int closed_at = 0;
    for (int i = 1; i <= 100 && !closed_at; ++i) {
        guard.process_frame(hot.data());
        if (closes.count())
            closed_at = i;
    }
    // The trigger is 2 × 25 = 50 frames; the check at frame 50 only reaches it, and the one at
    // frame 60 is above it.
    EXPECT_EQ(closed_at, 60);
}

} // namespace
