/*
 * Tests how the image processor drives its two detectors: it hands them the stream's size and rate
 * when they are enabled, passes frames on to them and sends their signals on as its own. The size
 * and rate therefore have to be set before a detector can be switched on. Both detectors see the
 * same frames, the gain detector first. A reset clears the stream settings, switches both
 * detectors off and drops a reopening that is still pending.
 */
#include "image_processor.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kW = 16, kH = 12;
// With 25 fps the gain request comes on frame 26, after 25 confirming frames.
const GainSwitchParams kGain{120.0f, 0.1f, 100.0f, 0.05f, 1};
// A trigger time of 0 s makes the first check, on frame 10, close the shutter; the reopening
// follows after 1 s.
const OverExposureParams kExposure{150.0f, 400.0f, 0.02f, 0, 1};

std::vector<uint16_t> scene(float celsius)
{
    return std::vector<uint16_t>(kW * kH, uint16_t(celsius_to_raw(celsius)));
}

class ImageProcessorDetectors : public testing::Test
{
protected:
    // The fatal checks here leave this helper but not the calling test, which goes on to its own
    // checks.
    void start_stream(int fps = 25)
    {
        ASSERT_TRUE(processor.set_resolution(kW, kH));
        ASSERT_TRUE(processor.set_fps(fps));
    }
    void feed(const std::vector<uint16_t>& frame, int frames)
    {
        for (int i = 0; i < frames; ++i)
            ASSERT_TRUE(processor.process_frame(frame.data()));
    }

    LogCapture log;
    ImageProcessor processor;
    QSignalSpy switches{&processor, &ImageProcessor::sig_switch_gain};
    QSignalSpy closes{&processor, &ImageProcessor::sig_close_shutter};
    QSignalSpy ffcs{&processor, &ImageProcessor::sig_ffc};
};

TEST_F(ImageProcessorDetectors, IdleUntilEnabled)
{
    start_stream();
    ASSERT_TRUE(processor.set_exposure_gain(1));
    // 300 °C for 200 frames is enough to set off both detectors with these parameters, so silence
    // means that they are off.
    feed(scene(300.0f), 200);
    EXPECT_EQ(switches.count(), 0);
    EXPECT_EQ(closes.count(), 0);
}

TEST_F(ImageProcessorDetectors, EnablingNeedsTheStreamGeometry)
{
    EXPECT_FALSE(processor.enable_gain_switch(true, kGain));
    EXPECT_FALSE(processor.enable_overexposure_guard(true, kExposure));
    // Each of the two calls fails at the size, before the rate is looked at, and logs one error.
    // After the size is set, the same two calls fail at the rate instead.
    EXPECT_EQ(log.count("error", "invalid parameter value!"), 2) << "the detectors refused size 0 × 0";

    ASSERT_TRUE(processor.set_resolution(kW, kH));
    log.clear();
    EXPECT_FALSE(processor.enable_gain_switch(true, kGain));
    EXPECT_FALSE(processor.enable_overexposure_guard(true, kExposure));
    EXPECT_EQ(log.count("error", "invalid parameter value!"), 2) << "the detectors refused fps 0";

    // The processor takes any non-zero rate; the detectors only positive ones.
    ASSERT_TRUE(processor.set_fps(-25));
    EXPECT_FALSE(processor.enable_gain_switch(true, kGain));
    EXPECT_FALSE(processor.enable_overexposure_guard(true, kExposure));

    ASSERT_TRUE(processor.set_fps(25));
    EXPECT_TRUE(processor.enable_gain_switch(true, kGain));
    EXPECT_TRUE(processor.enable_overexposure_guard(true, kExposure));
}

TEST_F(ImageProcessorDetectors, SwitchingOffAlwaysWorks)
{
    // Switching off works before there is a stream, when the size and rate that switching on would
    // need are still 0.
    EXPECT_TRUE(processor.enable_gain_switch(false, kGain));
    EXPECT_TRUE(processor.enable_overexposure_guard(false, kExposure));
    start_stream();
    ASSERT_TRUE(processor.enable_gain_switch(true, kGain));
    ASSERT_TRUE(processor.enable_overexposure_guard(true, kExposure));
    ASSERT_TRUE(processor.set_exposure_gain(1));
    // Both detectors were fully set up and running, and no frame has come yet, so any signal below
    // would come from a detector that is still on.
    EXPECT_TRUE(processor.enable_gain_switch(false, kGain));
    EXPECT_TRUE(processor.enable_overexposure_guard(false, kExposure));
    feed(scene(300.0f), 200);
    EXPECT_EQ(switches.count(), 0);
    EXPECT_EQ(closes.count(), 0);
}

TEST_F(ImageProcessorDetectors, ForwardsTheDetectorsSignalsOnce)
{
    processor.connect_detectors();  // a repeated call adds no second forwarding
    start_stream();
    ASSERT_TRUE(processor.enable_gain_switch(true, kGain));
    ASSERT_TRUE(processor.enable_overexposure_guard(true, kExposure));
    ASSERT_TRUE(processor.set_exposure_gain(1));

    // The gain request comes on frame 26, long after the shutter closed on frame 10, so a closed
    // shutter does not stop the gain detector. A doubled connection would show as a count of 2.
    feed(scene(300.0f), 26);
    ASSERT_EQ(switches.count(), 1);
    EXPECT_EQ(switches[0][0].value<AutoSwitchGain::SwitchGainType_e>(), AutoSwitchGain::SWITCH_TO_LOW_GAIN);
    EXPECT_EQ(closes.count(), 1) << "closed at frame 10";
    ASSERT_TRUE(ffcs.wait(5000));
    EXPECT_EQ(ffcs.count(), 1);
}

TEST_F(ImageProcessorDetectors, GainDetectorRunsBeforeExposureGuard)
{
    // fps 3: both ask on frame 10 (gain: 9 confirm frames; guard: trigger 9).
    start_stream(3);
    ASSERT_TRUE(processor.enable_gain_switch(true, {120.0f, 0.1f, 100.0f, 0.05f, 3}));
    ASSERT_TRUE(processor.enable_overexposure_guard(true, {150.0f, 400.0f, 0.02f, 3, 1}));
    ASSERT_TRUE(processor.set_exposure_gain(1));
    QStringList order;
    // The requests fall into the same process_frame call, and the lambdas run directly from it, so
    // the list holds the order in which the detectors ran.
    QObject::connect(&processor, &ImageProcessor::sig_switch_gain, [&] { order << "gain"; });
    QObject::connect(&processor, &ImageProcessor::sig_close_shutter, [&] { order << "shutter"; });
    feed(scene(300.0f), 9);
    EXPECT_TRUE(order.isEmpty());
    feed(scene(300.0f), 1);
    EXPECT_EQ(order, (QStringList{"gain", "shutter"}));
}

TEST_F(ImageProcessorDetectors, ExposureGainForwarding)
{
    // The gain can be set without a stream and without the guard being enabled, and a refused
    // value leaves it unknown.
    EXPECT_FALSE(processor.exposure_gain_known());
    EXPECT_FALSE(processor.set_exposure_gain(2));
    EXPECT_FALSE(processor.exposure_gain_known());
    EXPECT_TRUE(processor.set_exposure_gain(0));
    EXPECT_TRUE(processor.exposure_gain_known());
}

TEST_F(ImageProcessorDetectors, ResetStopsBothDetectorsAndThePendingReopening)
{
    start_stream();
    ASSERT_TRUE(processor.enable_gain_switch(true, kGain));
    ASSERT_TRUE(processor.enable_overexposure_guard(true, kExposure));
    ASSERT_TRUE(processor.set_exposure_gain(1));
    // Ten frames close the shutter but are too few for a gain request, so the count of switches
    // can stay 0 to the end of the test.
    feed(scene(300.0f), 10);
    ASSERT_EQ(closes.count(), 1);

    processor.reset();
    EXPECT_FALSE(processor.exposure_gain_known());
    EXPECT_EQ(processor.resolution(), QSize(0, 0));
    EXPECT_EQ(processor.get_fps(), 0);
    // Frames are still accepted after the reset, although the size is 0 × 0; feed() requires
    // process_frame to return true.
    feed(scene(300.0f), 100);
    EXPECT_EQ(switches.count(), 0);
    EXPECT_EQ(closes.count(), 1);
    // The closed time is 1 s, so waiting 1.5 s would catch a timer that the reset had left
    // running.
    EXPECT_FALSE(ffcs.wait(1500));

    // A new stream starts with both detectors off.
    start_stream();
    // Size, rate and gain are set again but the detectors are not enabled, so nothing of their
    // earlier state may set them off.
    ASSERT_TRUE(processor.set_exposure_gain(1));
    feed(scene(300.0f), 100);
    EXPECT_EQ(switches.count(), 0);
    EXPECT_EQ(closes.count(), 1);
}

} // namespace
