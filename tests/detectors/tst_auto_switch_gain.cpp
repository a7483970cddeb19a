/*
 * Tests how AutoSwitchGain turns per-frame advice into gain switch requests. Scripted library
 * answers drive process_frame(), the spy counts the emitted requests, and the recorded calls show
 * which frames reached detection. The cases cover the values passed to the library, the run of
 * equal advice needed, the pause after a request, and what errors and reset() leave untouched.
 */
#include "auto_switch_gain.h"
#include "log_capture.h"
#include "scripted_gainwatch.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using scripted_gainwatch::gain_calls;
using scripted_gainwatch::gain_script;

// The log capture is declared before the detector and so outlives it; the spy comes last because
// it attaches to the detector.
class AutoSwitchGainTest : public testing::Test
{
protected:
    void SetUp() override { scripted_gainwatch::reset(); }

    void configure(int fps, int seconds)
    {
        ASSERT_TRUE(gain.set_resolution(256, 192));
        ASSERT_TRUE(gain.set_fps(fps));
        ASSERT_TRUE(gain.set_params({120.0f, 0.1f, 100.0f, 0.05f, seconds}));
        ASSERT_TRUE(gain.set_enabled(true));
    }
    // Feeds frames answered with `result`; returns how many were fed before the
    // first switch request (all of them when none came).
    int feed_until_switch(uint8_t result, int max_frames)
    {
        gain_script.result = result;
        const int before = spy.count();
        for (int i = 1; i <= max_frames; ++i) {
            gain.process_frame(frame);
            if (spy.count() != before)
                return i;
        }
        return max_frames;
    }
    void feed(uint8_t result, int frames)
    {
        gain_script.result = result;
        for (int i = 0; i < frames; ++i)
            gain.process_frame(frame);
    }
    // Needs at least one recorded request, since last() on an empty spy is invalid.
    AutoSwitchGain::SwitchGainType_e last_request() const
    {
        return spy.last().at(0).value<AutoSwitchGain::SwitchGainType_e>();
    }

    LogCapture log;
    AutoSwitchGain gain;
    QSignalSpy spy{&gain, &AutoSwitchGain::sig_switch_gain};
    uint16_t frame[256 * 192] = {};
};

TEST_F(AutoSwitchGainTest, BuildsDetectorBlockAndResolution)
{
    ASSERT_TRUE(gain.set_resolution(256, 192));
    ASSERT_TRUE(gain.set_fps(25));
    // -300 °C checks truncation toward zero: (-26.85 × 16) = -429.6 -> -429.
    ASSERT_TRUE(gain.set_params({120.5f, 0.25f, -300.0f, 0.125f, 3}));
    ASSERT_TRUE(gain.set_enabled(true));
    gain_script.result = 7;  // no advice; also checks that the result byte starts at 0
    gain.process_frame(frame);
    gain.process_frame(frame);

    ASSERT_EQ(gain_calls.size(), 2u);
    // The second call is the telling one: the first wrote 7, so a result byte reused without
    // clearing would show up here as 7.
    const auto& c = gain_calls[1];
    EXPECT_EQ(c.temp, frame);
    // Width sits in the low 16 bits and height in the high 16: 256 + 192 × 65536 = 12583168.
    EXPECT_EQ(c.resolution, 256u | 192u << 16);
    EXPECT_EQ(c.result_on_entry, 0);
    EXPECT_FLOAT_EQ(c.block.to_low_gain_share, 0.25f);
    EXPECT_EQ(c.block.to_low_gain_temp, 6298);  // (393.65 × 16) = 6298.4
    EXPECT_FLOAT_EQ(c.block.to_high_gain_share, 0.125f);
    EXPECT_EQ(c.block.to_high_gain_temp, -429);
}

struct Timing {
    int fps;
    int seconds;
    int switch_at;   // consecutive equal advice that makes the request
    int hold_off;    // frames skipped after it
};

class AutoSwitchGainTiming : public AutoSwitchGainTest, public testing::WithParamInterface<Timing>
{
};

TEST_P(AutoSwitchGainTiming, SwitchesAfterConfirmFramesThenHoldsOff)
{
    const Timing t = GetParam();
    configure(t.fps, t.seconds);
    for (uint8_t advice : {uint8_t(GAINWATCH_ADVICE_LOW_GAIN), uint8_t(GAINWATCH_ADVICE_HIGH_GAIN)}) {
        SCOPED_TRACE(int(advice));
        const int requests = spy.count();
        gain_calls.clear();
        // The limit of 10000 is far above every switch_at, so a missing request shows as a wrong
        // count instead of an endless loop.
        EXPECT_EQ(feed_until_switch(advice, 10000), t.switch_at);
        ASSERT_EQ(spy.count(), requests + 1);
        EXPECT_EQ(last_request(), advice == GAINWATCH_ADVICE_LOW_GAIN ? AutoSwitchGain::SWITCH_TO_LOW_GAIN
                                                                      : AutoSwitchGain::SWITCH_TO_HIGH_GAIN);
        EXPECT_EQ(gain_calls.size(), size_t(t.switch_at));

        feed(advice, t.hold_off);
        EXPECT_EQ(gain_calls.size(), size_t(t.switch_at)) << "no detection during the hold-off";
        gain.process_frame(frame);
        EXPECT_EQ(gain_calls.size(), size_t(t.switch_at) + 1) << "detection resumes";
        EXPECT_EQ(spy.count(), requests + 1);
        // The counts started again: the frame just detected is the first of a new run.
        EXPECT_EQ(feed_until_switch(advice, 10000), t.switch_at - 1);
        // Uses up the second hold-off, so the next advice in the loop starts with detection
        // running.
        feed(advice, t.hold_off);
    }
}

// In these rows switch_at is fps × seconds + 1 and hold_off is fps × (seconds + 2) + 1: 25 fps and
// 3 s give 76 and 126.
INSTANTIATE_TEST_SUITE_P(Rates, AutoSwitchGainTiming,
                         testing::Values(Timing{25, 3, 76, 126}, Timing{25, 1, 26, 76}, Timing{30, 2, 61, 121},
                                         Timing{2, 1, 3, 7}));

TEST_F(AutoSwitchGainTest, OtherAdviceClearsBothCounts)
{
    configure(25, 3);
    for (uint8_t other : {uint8_t(0), uint8_t(3), uint8_t(255)}) {
        SCOPED_TRACE(int(other));
        feed(GAINWATCH_ADVICE_LOW_GAIN, 75);
        feed(other, 1);
        // 75 is also returned when no request came, so the spy count below is what proves that the
        // 75 earlier frames were forgotten.
        EXPECT_EQ(feed_until_switch(GAINWATCH_ADVICE_LOW_GAIN, 75), 75);
        EXPECT_EQ(spy.count(), 0);
        feed(other, 1);
    }
}

TEST_F(AutoSwitchGainTest, OppositeAdviceStartsItsOwnCount)
{
    configure(25, 3);
    feed(GAINWATCH_ADVICE_LOW_GAIN, 75);
    // The 75 low-gain frames, one short of a request, contribute nothing: high gain still needs
    // its full 76.
    EXPECT_EQ(feed_until_switch(GAINWATCH_ADVICE_HIGH_GAIN, 1000), 76);
    EXPECT_EQ(last_request(), AutoSwitchGain::SWITCH_TO_HIGH_GAIN);
}

TEST_F(AutoSwitchGainTest, LibraryErrorIsLoggedAndTheFrameSkipped)
{
    configure(25, 3);
    feed(GAINWATCH_ADVICE_LOW_GAIN, 75);
    gain_script.code = -7;
    // With a good return code the first of these frames would be the 76th and raise the request.
    feed(GAINWATCH_ADVICE_LOW_GAIN, 2);
    EXPECT_EQ(log.count("error", "gain_switch_detect() fail![error code = -7]"), 2);
    EXPECT_EQ(spy.count(), 0);
    gain_script.code = 0;
    EXPECT_EQ(feed_until_switch(GAINWATCH_ADVICE_LOW_GAIN, 10), 1) << "the errors kept the count";
}

TEST_F(AutoSwitchGainTest, ResetKeepsCountsAndHoldOff)
{
    configure(25, 3);
    feed(GAINWATCH_ADVICE_LOW_GAIN, 50);
    gain.reset();
    configure(25, 3);
    // 50 frames before the reset plus 26 after it make the 76 needed.
    EXPECT_EQ(feed_until_switch(GAINWATCH_ADVICE_LOW_GAIN, 100), 26);

    gain.reset();
    configure(25, 3);
    gain_calls.clear();
    // 126 is the whole hold-off at 25 fps and 3 s, so not one of these frames may reach the
    // library.
    feed(GAINWATCH_ADVICE_LOW_GAIN, 126);
    EXPECT_TRUE(gain_calls.empty()) << "the hold-off went on after the reset";
}

} // namespace
