// The frame-polling thread over the frame source and the simulated camera.
#include "camera_test_support.h"
#include "log_capture.h"
#include "polling_frame_thread.h"
#include "simcam.h"
#include "transfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using FrameFlow = SimcamTest;

// Collects the number from the odd bytes 1, 3, 5 and 7, lowest byte first, so the image needs at
// least eight bytes. With 0x2C at byte 1, 0x01 at byte 3 and zeros at 5 and 7 the result is 300.
uint32_t sequence_of(const uint8_t* image)
{
    uint32_t n = 0;
    for (int k = 0; k < 4; ++k)
        n |= uint32_t(image[2 * k + 1]) << (8 * k);
    return n;
}

// Receives announced pairs as the central module does and checks them.
struct Receiver
{
    // Both are set for each stream; take() needs more than 30 columns and rows, or its probe pixel
    // lies outside the picture.
    int width = 0;
    int height = 0;
    int frames = 0;
    int out_of_order = 0;
    int bad_temperature = 0;
    uint32_t last = 0;

    void take(const uint8_t* image, const uint8_t* temp)
    {
        const uint32_t n = sequence_of(image);
        // The first frame may carry any number. Later ones must rise, so a pair announced twice
        // counts as an error while a gap does not.
        if (frames > 0 && n <= last)
            ++out_of_order;
        last = n;
        ++frames;
        // Background pixel: 25 C plus at most the simulated drift of 1 K.
        uint16_t v;
        // The offset is in bytes with two per pixel: at a width of 256 it is 2 * (30 * 256 + 30) =
        // 15420. Copying avoids an unaligned 16-bit read.
        std::memcpy(&v, temp + 2 * (30 * width + 30), 2);
        // The values are sixteenths of a kelvin: 25 C is 298.15 K, and 298.15 * 16 gives 4770
        // without the fraction.
        if (v < 4770 || v > 4770 + 16)
            ++bad_temperature;
    }
};

// Returns silently when the time runs out, so callers must check afterwards that the condition was
// reached.
void process_until(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The central module's preview stop: disconnect, stop, wait, release.
void stop_preview(PollingFrameThread& poller, QMetaObject::Connection& connection)
{
    QObject::disconnect(connection);
    poller.set_running(false);
    poller.quit();
    // Waits about three seconds at least before giving up, without running the event loop, so
    // announcements still queued stay undelivered here.
    for (int i = 0; i < 3000 && poller.is_busy(); ++i)
        QThread::msleep(1);
    poller.free_buffers();
}

} // namespace

// All cycles share one poller and one open camera, so anything left over from a stop would disturb
// the next start.
TEST_F(FrameFlow, HundredStartStopCyclesAtAnUnpacedRate)
{
    load_scenario(quick_scenario("one256"));
    Transfer t;
    ASSERT_EQ(t.scan(), 1);
    ASSERT_TRUE(t.open(0));
    PollingFrameThread poller;
    Receiver receiver;
    QObject context;
    for (int cycle = 0; cycle < 100; ++cycle) {
        ASSERT_TRUE(t.stream_start()) << cycle;
        // A fresh receiver also forgets the last number, so each stream may start its numbering
        // again.
        receiver = Receiver{t.width(), t.height()};
        QMetaObject::Connection connection = QObject::connect(
            &poller, &PollingFrameThread::sig_one_frame_got, &context,
            [&](uint8_t* image, uint8_t* temp) { receiver.take(image, temp); });
        // The source must be set before the buffers are allocated, because it supplies their
        // sizes, and both must be in place before the thread starts.
        poller.set_transfer(&t);
        poller.alloc_buffers();
        poller.set_running(true);
        poller.start();
        process_until([&] { return receiver.frames >= 5; }, 20000);
        stop_preview(poller, connection);
        EXPECT_TRUE(poller.isFinished()) << cycle;
        // Taken before the queue runs, so that a late delivery shows as a difference.
        const int received = receiver.frames;
        QCoreApplication::processEvents(); // what was queued before the stop
        EXPECT_EQ(receiver.frames, received) << cycle;
        EXPECT_GE(received, 5) << cycle;
        EXPECT_EQ(receiver.out_of_order, 0) << cycle;
        EXPECT_EQ(receiver.bad_temperature, 0) << cycle;
        ASSERT_TRUE(t.stream_stop()) << cycle;
    }
    EXPECT_TRUE(t.close());
}

TEST_F(FrameFlow, StalledCameraEndsTheFlowAfterTwoSeconds)
{
    load_scenario(quick_scenario("stall", {{"stop_after", 3}, {"frame_timeout_ms", 100}}));
    Transfer t;
    ASSERT_EQ(t.scan(), 1);
    ASSERT_TRUE(t.open(0));
    ASSERT_TRUE(t.stream_start());
    PollingFrameThread poller;
    std::vector<uint32_t> announced;
    int fails = 0;
    QObject context;
    QObject::connect(&poller, &PollingFrameThread::sig_one_frame_got, &context,
                     [&](uint8_t* image, uint8_t*) { announced.push_back(sequence_of(image)); });
    QObject::connect(&poller, &PollingFrameThread::sig_get_frames_fail, &context, [&] { ++fails; });
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    poller.set_transfer(&t);
    poller.alloc_buffers();
    poller.set_running(true);
    poller.start();
    // The thread can finish before its failure signal is delivered, so both are awaited.
    process_until([&] { return poller.isFinished() && fails > 0; }, 20000);
    QCoreApplication::processEvents();
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_EQ(fails, 1);
    // Guards the fixed indexes below and demands at least one repeat.
    ASSERT_GE(announced.size(), 4u);
    // Three good frames, then the third is announced again until the end.
    EXPECT_EQ(announced[0], 0u);
    EXPECT_EQ(announced[1], 1u);
    EXPECT_EQ(announced[2], 2u);
    for (size_t i = 3; i < announced.size(); ++i)
        EXPECT_EQ(announced[i], 2u) << i;
    EXPECT_EQ(log.count_text("stream_get failed:1"), 1);
    poller.free_buffers();
    EXPECT_TRUE(t.stream_stop());
}

TEST_F(FrameFlow, ReadThatDoesNotReturnKeepsTheBuffersUntilItDoes)
{
    load_scenario(quick_scenario("one256"));
    Transfer t;
    ASSERT_EQ(t.scan(), 1);
    ASSERT_TRUE(t.open(0));
    ASSERT_TRUE(t.stream_start());
    PollingFrameThread poller;
    poller.set_transfer(&t);
    poller.alloc_buffers();
    // Blocking is armed before the start, so that the thread is caught inside a read.
    simcam_block("camlink_frame_get");
    poller.set_running(true);
    poller.start();
    ASSERT_EQ(simcam_wait_blocked("camlink_frame_get", 10000), 1);
    EXPECT_TRUE(poller.is_busy());
    LogCapture log;
    // Clearing the flag does not interrupt the read; the thread can only end once the read
    // returns.
    poller.set_running(false);
    poller.free_buffers(); // gives up after its bounded wait
    EXPECT_TRUE(log.mentions("PollingFrameThread::free_buffers thread still running, buffers kept"));
    EXPECT_TRUE(poller.is_busy());
    simcam_release("camlink_frame_get");
    ASSERT_TRUE(poller.wait(10000));
    EXPECT_FALSE(poller.is_busy());
    // With the thread ended, this second call can release what the first one had to keep.
    poller.free_buffers();
    EXPECT_TRUE(t.stream_stop());
}
