// Frame reads on their own thread: paced delivery, reads woken by a stream
// close or an unplug, and commands running while frames are read.
#include "camera_module_fixture.h"

#include "simcam.h"

#include <QElapsedTimer>

#include <atomic>
#include <thread>

namespace {

// Shares the two atomics and the clock between the test and its reader thread. A test starts the
// clock before the reader if it measures times, and must bring about a failing read, or the join
// would wait for ever.
class ThreadedReads : public ModuleBinding
{
protected:
    // Starts a reader that reads until a read fails; returns at once.
    void start_reader()
    {
        reader = std::thread([this] {
            // Four bytes a pixel, two for the image and two for the temperature: 256 * 192 * 4 =
            // 196608.
            std::vector<uint8_t> raw(size_t(width) * size_t(height) * 4);
            while (module().frame_get(raw.data()))
                ++frames;
            failed_at.store(clock.elapsed());
        });
    }
    void TearDown() override
    {
        // Also reached when an assertion has left the test early. The join comes before the base
        // TearDown because the thread still uses the binding, and destroying a joinable thread
        // ends the program.
        if (reader.joinable())
            reader.join();
        ModuleBinding::TearDown();
    }
    std::thread reader;
    std::atomic<int> frames{0};
    // Milliseconds on the clock at the first failed read; -1 until then.
    std::atomic<qint64> failed_at{-1};
    QElapsedTimer clock;
};

} // namespace

TEST_F(ThreadedReads, PacedAtTheStreamsFrameRate)
{
    // With -1 the pace follows the stream's own rate, 40 ms a frame at 25 fps.
    load_scenario(quick_scenario("one256", {{"pace_ms", -1}}));   // 25 fps
    ASSERT_TRUE(open_streaming());
    clock.start();
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(read_frame(image, temp));
    // Ten frames have nine gaps between them, 9 * 40 = 360 ms, so the bound holds even if the
    // first frame comes at once.
    EXPECT_GE(clock.elapsed(), 360);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(ThreadedReads, StreamCloseWakesAWaitingRead)
{
    load_scenario(quick_scenario("one256", {{"pace_ms", 5000}}));
    ASSERT_TRUE(open_streaming());
    clock.start();
    start_reader();
    // Gives the reader time to enter its read. The first frame is due only after 5 seconds, so the
    // read is still waiting when the stream closes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const qint64 closed_at = clock.elapsed();
    ASSERT_TRUE(module().stream_close(KEEP_CAM_SIDE_PREVIEW));
    reader.join();
    EXPECT_EQ(frames.load(), 0);
    // Far below the 5 seconds of the pace, so the close ended the wait and not an arriving frame.
    EXPECT_LT(failed_at.load() - closed_at, 1000);
    EXPECT_TRUE(messages.contains("camlink_frame_get failed! error code = -32"));
}

TEST_F(ThreadedReads, UnplugDuringAReadEndsIt)
{
    load_scenario(quick_scenario("one256", {{"pace_ms", 20}}));
    ASSERT_TRUE(open_streaming());
    clock.start();
    start_reader();
    // Three frames prove that the reader is running before the camera is pulled out.
    while (frames.load() < 3)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const qint64 unplugged_at = clock.elapsed();
    ASSERT_EQ(simcam_unplug(0), 0);
    reader.join();
    EXPECT_LT(failed_at.load() - unplugged_at, 1000);
    EXPECT_TRUE(messages.contains("camlink_frame_get failed! error code = -19"));
    EXPECT_FALSE(module().shutter_update());   // the camera is gone
    std::vector<uint8_t> raw(256 * 384 * 2);
    EXPECT_FALSE(module().frame_get(raw.data()));
}

TEST_F(ThreadedReads, CameraUnpluggedByItsScenario)
{
    load_scenario(quick_scenario("unplug", {{"unplug_after", 5}}));
    ASSERT_TRUE(open_streaming());
    start_reader();
    reader.join();
    // The fifth frame is still delivered whole; the unplug ends the read after it.
    EXPECT_EQ(frames.load(), 5);
    EXPECT_FALSE(camera_state(0)["plugged"].toBool());
    // The scan itself succeeds with the camera gone; only the open fails.
    ASSERT_TRUE(scan());
    EXPECT_FALSE(module().open(&records[0]));
}

TEST_F(ThreadedReads, CommandsRunWhileFramesAreRead)
{
    load_scenario(quick_scenario("one256"));
    ASSERT_TRUE(open_streaming());
    start_reader();
    for (int i = 0; i < 50; ++i) {
        // Alternates between the two gains, while i % 5 below steps through properties 0 to 4.
        ASSERT_TRUE(module().tpd_sel_gain_set(i % 2 ? HIGH_GAIN : LOW_GAIN));
        tpd_prop_t p = {i % 5, 0, 0, 0, 0, 0};
        ASSERT_TRUE(module().tpd_params_get(&p));
        ASSERT_TRUE(module().shutter_update());
        QString fw;
        ASSERT_TRUE(module().fw_ver_get(fw));
    }
    // The reader has to get well past its first frames, which it could not if the commands had
    // ended the stream. The close then ends its loop.
    while (frames.load() < 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(module().stream_close(KEEP_CAM_SIDE_PREVIEW));
    reader.join();
}

// A command held up inside the library must not hold a lock that frame reads need.
TEST_F(ThreadedReads, BlockedCommandLetsFramesFlow)
{
    load_scenario(quick_scenario("one256"));
    ASSERT_TRUE(open_streaming());
    simcam_block("basic_shutter_update");
    std::atomic<bool> done{false};
    std::thread command([&] { done = module().shutter_update(); });
    // Waits until the command is really inside the blocked call; otherwise the frames could be
    // read before it began.
    ASSERT_EQ(simcam_wait_blocked("basic_shutter_update", 5000), 1);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(read_frame(image, temp));
    EXPECT_FALSE(done.load());
    // Has to come before the join, which would otherwise wait for a command that cannot finish.
    simcam_release("basic_shutter_update");
    command.join();
    EXPECT_TRUE(done.load());
}

TEST_F(ThreadedReads, ResetEndsEveryWait)
{
    load_scenario(quick_scenario("one256", {{"pace_ms", 5000}}));
    ASSERT_TRUE(open_streaming());
    clock.start();
    start_reader();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The stream is not closed here: the reset alone has to wake the read, long before the 5
    // second pace.
    simcam_reset();
    reader.join();
    EXPECT_LT(failed_at.load(), 2000);
}
