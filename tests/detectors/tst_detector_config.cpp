// Configuration rules shared by both detectors.
#include "auto_switch_gain.h"
#include "avoid_over_exposure.h"
#include "log_capture.h"
#include "scripted_gainwatch.h"

#include <gtest/gtest.h>

namespace {

// The pointer argument of these overloads serves to pick a detector type at compile time. It is
// passed as null and is not read, so no detector object is needed.
GainSwitchParams params_for(AutoSwitchGain*) { return {120.0f, 0.1f, 100.0f, 0.05f, 3}; }
OverExposureParams params_for(AvoidOverExposure*) { return {150.0f, 400.0f, 0.02f, 2, 1}; }

size_t calls_of(AutoSwitchGain*) { return scripted_gainwatch::gain_calls.size(); }
size_t calls_of(AvoidOverExposure*) { return scripted_gainwatch::exposure_calls.size(); }

// Runs the same tests on both detector classes. The base class depends on the template parameter,
// so the tests must reach its members through this->.
template <typename Detector>
class DetectorConfig : public testing::Test
{
protected:
    void SetUp() override { scripted_gainwatch::reset(); }
    auto params() { return params_for(static_cast<Detector*>(nullptr)); }
    // Library calls plus refused checks: anything process_frame did.
    size_t activity()
    {
        // The guard gets no gain in these tests, so its checks end in a logged refusal and not in
        // a library call. Counting both kinds gives one measure of work that fits either detector.
        return calls_of(static_cast<Detector*>(nullptr)) + size_t(log.count("error", "unknown gain!"));
    }
    void feed(Detector& d, int frames)
    {
        for (int i = 0; i < frames; ++i)
            d.process_frame(frame);
    }
    LogCapture log;
    Detector detector;
    // Four pixels match the 2 × 2 resolution used wherever a detector is enabled.
    uint16_t frame[4] = {};
};

using Detectors = testing::Types<AutoSwitchGain, AvoidOverExposure>;
TYPED_TEST_SUITE(DetectorConfig, Detectors);

TYPED_TEST(DetectorConfig, RefusesBadFpsAndResolution)
{
    for (int fps : {0, -1, -25}) {
        this->log.clear();
        EXPECT_FALSE(this->detector.set_fps(fps)) << fps;
        EXPECT_EQ(this->log.count("error", "invalid parameter value!"), 1) << fps;
    }
    // Width and height share one 32-bit value with 16 bits each, so 65536 and 70000 do not fit,
    // while 65535 is the largest size accepted below.
    const int sizes[][2] = {{0, 192}, {256, 0}, {-256, 192}, {256, -1}, {65536, 1}, {1, 70000}};
    for (const auto& s : sizes) {
        this->log.clear();
        EXPECT_FALSE(this->detector.set_resolution(s[0], s[1])) << s[0] << "x" << s[1];
        EXPECT_EQ(this->log.count("error", "invalid parameter value!"), 1);
    }
    // Nothing was stored: enabling still lacks a resolution, the parameters an fps.
    this->log.clear();
    // The detector is still as it was built, so these two errors show that a refused value is
    // dropped and not kept as if it were valid.
    EXPECT_FALSE(this->detector.set_enabled(true));
    EXPECT_TRUE(this->log.contains("error", "invalid resolution value!"));
    EXPECT_FALSE(this->detector.set_params(this->params()));
    EXPECT_TRUE(this->log.contains("error", "invalid fps value!"));

    EXPECT_TRUE(this->detector.set_fps(1));
    EXPECT_TRUE(this->detector.set_resolution(65535, 1));
    EXPECT_TRUE(this->detector.set_resolution(1, 65535));
}

TYPED_TEST(DetectorConfig, EnablingNeedsResolutionDisablingAlwaysWorks)
{
    // Switching off must succeed even on a detector that has no settings at all.
    EXPECT_TRUE(this->detector.set_enabled(false));
    EXPECT_FALSE(this->detector.set_enabled(true));
    EXPECT_EQ(this->log.count("error", "invalid resolution value!"), 1);
    this->feed(this->detector, 20);
    EXPECT_EQ(this->activity(), 0u);

    ASSERT_TRUE(this->detector.set_resolution(2, 2));
    EXPECT_TRUE(this->detector.set_enabled(true));
    // Ten frames are the fewest that are sure to hold a check for the guard, which looks at every
    // tenth one.
    this->feed(this->detector, 10);
    const size_t enabled_activity = this->activity();
    EXPECT_GT(enabled_activity, 0u);
    EXPECT_TRUE(this->detector.set_enabled(false));
    // Twenty frames would include two checks of the guard, so an unchanged activity shows that the
    // detector is really off.
    this->feed(this->detector, 20);
    EXPECT_EQ(this->activity(), enabled_activity);
}

TYPED_TEST(DetectorConfig, ParamsNeedFps)
{
    // The parameters hold times in seconds, which need the fps to become frame counts; hence the
    // order fps first, parameters second.
    EXPECT_FALSE(this->detector.set_params(this->params()));
    EXPECT_EQ(this->log.count("error", "invalid fps value!"), 1);
    ASSERT_TRUE(this->detector.set_fps(25));
    EXPECT_TRUE(this->detector.set_params(this->params()));
}

TYPED_TEST(DetectorConfig, ResetClearsFpsResolutionAndEnabled)
{
    ASSERT_TRUE(this->detector.set_fps(25));
    ASSERT_TRUE(this->detector.set_resolution(2, 2));
    ASSERT_TRUE(this->detector.set_params(this->params()));
    ASSERT_TRUE(this->detector.set_enabled(true));
    this->detector.reset();

    // Frames are fed before anything is set again, so silence here comes from the cleared enabled
    // flag. The refusals that follow show that the resolution and fps are gone too.
    this->feed(this->detector, 20);
    EXPECT_EQ(this->activity(), 0u);
    EXPECT_FALSE(this->detector.set_enabled(true));
    EXPECT_TRUE(this->log.contains("error", "invalid resolution value!"));
    EXPECT_FALSE(this->detector.set_params(this->params()));
    EXPECT_TRUE(this->log.contains("error", "invalid fps value!"));
}

} // namespace
