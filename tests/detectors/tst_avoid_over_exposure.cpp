/*
 * Tests the overexposure guard against a scripted library whose answers the tests set and whose
 * calls they record, so the pixel values play no part. Frames go in through process_frame, every
 * tenth one is checked, and answers of 1 raise a frame count until sig_close_shutter is sent. The
 * reopening is driven by time, not by frames, so a test that expects sig_ffc has to run the event
 * loop, which ffcs.wait() does. The script and the list of Qt messages outlive a single test, so
 * SetUp clears both.
 */
#include "avoid_over_exposure.h"
#include "log_capture.h"
#include "scripted_gainwatch.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using scripted_gainwatch::exposure_calls;
using scripted_gainwatch::exposure_script;

// Collects Qt's debug output while it lives.
class QtMessages
{
public:
    // The handler is global to the process, so the previous one is kept and put back by the
    // destructor.
    QtMessages() { previous = qInstallMessageHandler(&QtMessages::handle); }
    ~QtMessages() { qInstallMessageHandler(previous); }
    static QStringList& texts()
    {
        // A Qt message handler is a plain function pointer without an object, so the texts need
        // static storage. They stay after the object is gone, until SetUp clears them.
        static QStringList all;
        return all;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) { texts() << text; }
    QtMessageHandler previous;
};

class AvoidOverExposureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        scripted_gainwatch::reset();
        QtMessages::texts().clear();
    }
    // Leaves the guard enabled and ready for frames. The fps must be set before the parameters,
    // which are refused without one. A negative gain_value skips set_gain, so the guard runs with
    // its gain unknown.
    void configure(int fps, int trigger_seconds, int closed_seconds, int gain_value = 1)
    {
        ASSERT_TRUE(guard.set_resolution(256, 192));
        ASSERT_TRUE(guard.set_fps(fps));
        ASSERT_TRUE(guard.set_params({150.0f, 400.0f, 0.02f, trigger_seconds, closed_seconds}));
        if (gain_value >= 0) {
            ASSERT_TRUE(guard.set_gain(gain_value));
        }
        ASSERT_TRUE(guard.set_enabled(true));
    }
    // Feeds frames answered with `result`; returns the number of the frame that
    // closed the shutter, or 0.
    int feed_until_closed(uint8_t result, int max_frames)
    {
        exposure_script.result = result;
        const int before = closes.count();
        for (int i = 1; i <= max_frames; ++i) {
            guard.process_frame(frame);
            if (closes.count() != before)
                return i;
        }
        return 0;
    }
    void feed(uint8_t result, int frames)
    {
        exposure_script.result = result;
        for (int i = 0; i < frames; ++i)
            guard.process_frame(frame);
    }

    // Members are built in this order and destroyed in reverse: both log collectors are in place
    // before the guard exists and outlast it, and the spies need a finished guard to connect to.
    QtMessages messages;
    LogCapture log;
    AvoidOverExposure guard;
    QSignalSpy closes{&guard, &AvoidOverExposure::sig_close_shutter};
    QSignalSpy ffcs{&guard, &AvoidOverExposure::sig_ffc};
    uint16_t frame[256 * 192] = {};
};

// One rate with its expected closing frame. For 25 fps and 3 s the trigger is 75; the count
// reaches 70 at frame 70, which is not above it, and 80 at frame 80, which closes the shutter.
struct Trigger {
    int fps;
    int seconds;
    int closes_at;  // the first tenth frame above fps × seconds
};

class AvoidOverExposureTrigger : public AvoidOverExposureTest, public testing::WithParamInterface<Trigger>
{
};

TEST_P(AvoidOverExposureTrigger, ChecksEveryTenthFrameAndClosesAboveTrigger)
{
    const Trigger t = GetParam();
    configure(t.fps, t.seconds, 5);
    exposure_script.result = 1;
    std::vector<int> checked_frames;
    int closed_at = 0;
    // Runs 50 frames past the expected closing, so a check made while the shutter is closed, or a
    // second closing, would show up. The closed time of 5 s keeps the reopening out of this loop.
    for (int i = 1; i <= t.closes_at + 50; ++i) {
        const size_t calls = exposure_calls.size();
        guard.process_frame(frame);
        if (exposure_calls.size() != calls)
            checked_frames.push_back(i);
        if (closes.count() == 1 && !closed_at)
            closed_at = i;
    }
    EXPECT_EQ(closed_at, t.closes_at);
    EXPECT_EQ(closes.count(), 1);
    EXPECT_EQ(ffcs.count(), 0);
    std::vector<int> expected;
    for (int f = 10; f <= t.closes_at; f += 10)
        expected.push_back(f);
    EXPECT_EQ(checked_frames, expected) << "every tenth frame, none while the shutter is closed";
    EXPECT_EQ(QtMessages::texts().count("OVEREXPOSURE!!"), 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, AvoidOverExposureTrigger,
                         testing::Values(Trigger{30, 2, 70}, Trigger{25, 2, 60}, Trigger{25, 3, 80},
                                         Trigger{25, 0, 10}));

TEST_F(AvoidOverExposureTest, PassesThresholdOfCurrentGain)
{
    configure(25, 2, 5, 1);
    feed(0, 10);
    // The gain changes between two checks, at frames 10 and 20, so the second call shows that the
    // threshold follows the current gain. Gain 1 takes the 150 °C limit and gain 0 the 400 °C one;
    // the fraction is cut off.
    ASSERT_TRUE(guard.set_gain(0));
    feed(0, 10);
    ASSERT_EQ(exposure_calls.size(), 2u);
    EXPECT_EQ(exposure_calls[0].threshold, 6770);   // (423.15 × 16) = 6770.4
    EXPECT_EQ(exposure_calls[1].threshold, 10770);  // (673.15 × 16) = 10770.4
    for (const auto& c : exposure_calls) {
        EXPECT_EQ(c.temp, frame);
        EXPECT_EQ(c.resolution, 256u | 192u << 16);
        EXPECT_EQ(c.ratio, 0.02f);
        // The guard has to clear the result before the call, or an old 1 could be taken for a new
        // answer.
        EXPECT_EQ(c.result_on_entry, 0);
    }
}

TEST_F(AvoidOverExposureTest, UnknownGainIsRefusedWithoutCallingTheLibrary)
{
    EXPECT_FALSE(guard.gain_known());
    configure(25, 2, 5, -1);
    // 30 frames hold three checks, and each of them logs the refusal instead of reaching the
    // library.
    feed(1, 30);
    EXPECT_EQ(log.count("error", "unknown gain!"), 3);
    EXPECT_TRUE(exposure_calls.empty());
    EXPECT_EQ(closes.count(), 0);

    for (int bad : {-1, 2, 255}) {
        log.clear();
        EXPECT_FALSE(guard.set_gain(bad)) << bad;
        EXPECT_EQ(log.count("error", "invalid parameter value!"), 1);
        EXPECT_FALSE(guard.gain_known());
    }
    ASSERT_TRUE(guard.set_gain(0));
    EXPECT_TRUE(guard.gain_known());
    EXPECT_FALSE(guard.set_gain(3));
    EXPECT_TRUE(guard.gain_known()) << "a refused value keeps the gain";
    feed(0, 10);
    EXPECT_EQ(exposure_calls.size(), 1u);
}

TEST_F(AvoidOverExposureTest, OneClearCheckStartsTheCountAgain)
{
    configure(30, 2, 5);
    // The count stands at 60, equal to the trigger of 60 and so not above it. The clear check then
    // sets it to 0, and 70 more frames are needed instead of 10.
    feed(1, 60);
    feed(0, 10);
    EXPECT_EQ(feed_until_closed(1, 200), 70);
}

TEST_F(AvoidOverExposureTest, LibraryErrorIsLoggedAndKeepsTheCount)
{
    configure(30, 2, 5);
    feed(1, 60);
    exposure_script.code = -3;
    // The failing check falls on frame 70, which would have closed the shutter with a good answer.
    // Had the error cleared the count, the next closing would take 70 frames, not 10.
    feed(1, 10);
    EXPECT_EQ(log.count("error", "overexposure_detect() fail![error code = -3]"), 1);
    EXPECT_EQ(closes.count(), 0);
    exposure_script.code = 0;
    EXPECT_EQ(feed_until_closed(1, 200), 10) << "counter 80 is above the trigger";
}

TEST_F(AvoidOverExposureTest, ReopensWithCalibrationAfterClosedTime)
{
    configure(25, 0, 1);
    ASSERT_EQ(feed_until_closed(1, 10), 10);
    QElapsedTimer closed;
    closed.start();

    // While the calibration is announced the shutter still counts as closed.
    size_t calls_during_ffc = 0;
    // The 20 frames fed from inside the signal would contain two checks if the shutter already
    // counted as open. The lambda runs during the same emission that ends ffcs.wait(), so its
    // result is ready afterwards.
    QObject::connect(&guard, &AvoidOverExposure::sig_ffc, [&] {
        const size_t before = exposure_calls.size();
        feed(1, 20);
        calls_during_ffc = exposure_calls.size() - before;
    });
    feed(1, 100);
    EXPECT_EQ(exposure_calls.size(), 1u) << "no checks while the shutter is closed";

    ASSERT_TRUE(ffcs.wait(5000));
    // The bound lies below 1000 ms to allow for a timer that fires slightly early and for the
    // clock being started after the closing.
    EXPECT_GE(closed.elapsed(), 940);
    EXPECT_EQ(ffcs.count(), 1);
    EXPECT_EQ(calls_during_ffc, 0u);
    EXPECT_EQ(closes.count(), 1);

    // Open again, counting from 0.
    feed(0, 9);
    EXPECT_EQ(exposure_calls.size(), 1u);
    feed(0, 1);
    EXPECT_EQ(exposure_calls.size(), 2u);
}

TEST_F(AvoidOverExposureTest, ResetDropsThePendingReopening)
{
    configure(25, 0, 1);
    ASSERT_EQ(feed_until_closed(1, 10), 10);
    guard.reset();
    EXPECT_FALSE(guard.gain_known());
    // Waits longer than the closed time of 1 s, so a reopening that survived the reset would be
    // seen.
    EXPECT_FALSE(ffcs.wait(1500));
    EXPECT_EQ(ffcs.count(), 0);

    // The shutter counts as open again and the count starts from 0.
    configure(25, 0, 1);
    exposure_calls.clear();
    EXPECT_EQ(feed_until_closed(1, 10), 10);
    EXPECT_EQ(exposure_calls.size(), 1u);
}

} // namespace
