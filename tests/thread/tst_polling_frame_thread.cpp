/*
 * Drives the polling thread with scripted, blocking and free-running sources to check what it
 * announces, when it gives up and how it stops. In the scripted tests each read sets the clock, so
 * time limits are exact and independent of the machine. The thread reads into its buffers, and the
 * announcements reach the receiver when the owner's event loop runs. An owner sets the source,
 * allocates the buffers, raises the running flag and starts the thread; to stop, it clears the
 * flag and frees the buffers once the thread has ended.
 */
#include "fake_frame_source.h"
#include "log_capture.h"
#include "polling_frame_thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct poll_result_t
{
    std::vector<uint32_t> announced; // sequence numbers in announcement order
    std::vector<int> fps;
    int fails = 0;
};

uint32_t sequence_of(const uint8_t* image)
{
    uint32_t n;
    // Uses the machine's own byte order, as the fake sources do when they write the number.
    std::memcpy(&n, image, 4);
    return n;
}

// Starts the poller over the source and runs the event loop until its thread
// has ended and every announcement has been delivered.
poll_result_t poll_until_end(PollingFrameThread& poller, FrameReader& source, ThreadClock* clock)
{
    poll_result_t result;
    // Destroyed on return, which removes the connections whose lambdas refer to the local result.
    QObject context;
    QObject::connect(&poller, &PollingFrameThread::sig_one_frame_got, &context,
                     [&](uint8_t* image, uint8_t*) { result.announced.push_back(sequence_of(image)); });
    QObject::connect(&poller, &PollingFrameThread::sig_current_fps, &context,
                     [&](int fps) { result.fps.push_back(fps); });
    QObject::connect(&poller, &PollingFrameThread::sig_get_frames_fail, &context, [&] { ++result.fails; });
    QEventLoop loop;
    // Connected before the start, since a short script can finish the thread almost at once.
    QObject::connect(&poller, &QThread::finished, &loop, &QEventLoop::quit);
    // Keeps a thread that never ends from hanging the test; the wait below then reports it.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);

    poller.set_clock(clock);
    poller.set_transfer(&source);
    poller.alloc_buffers();
    poller.set_running(true);
    poller.start();
    loop.exec();
    // The finished signal is sent shortly before the thread has really ended, so the wait is still
    // needed before the caller reads the source's plain members.
    EXPECT_TRUE(poller.wait(5000));
    QCoreApplication::processEvents();
    return result;
}

} // namespace

// No good frame ever arrives, so the 2000 ms count from the clock's start at 0, and the repeated
// pair is still the zero-filled one.
TEST(PollingFrameThread, ReadsFailingFromTheStartReannounceZeroesThenGiveUp)
{
    LogCapture log;
    SteppedClock clock;
    std::deque<scripted_read_t> script;
    for (int t = 100; t <= 2100; t += 100)
        script.push_back({false, t});
    ScriptedSource source(clock, script);
    PollingFrameThread poller;
    const poll_result_t r = poll_until_end(poller, source, &clock);

    // 20 failures up to 2000 ms are announced again, the one at 2100 ms ends.
    EXPECT_EQ(r.announced, std::vector<uint32_t>(20, 0u));
    EXPECT_EQ(r.fails, 1);
    // The clock passes 1000 ms twice, but failed reads alone produce no rate report.
    EXPECT_TRUE(r.fps.empty());
    EXPECT_EQ(source.reads.load(), 21);
    // At most one line a second, with the failures held back since the last.
    EXPECT_EQ(log.messages().filter("stream_get failed").size(), 3);
    // Relies on whole messages being compared, as the line for failure 11 also contains this text.
    EXPECT_EQ(log.count_text("stream_get failed:1"), 1);
    // Failure 1 at 100 ms is written, failures 2 to 10 are held back, and failure 11 at 1100 ms is
    // a full second later. The same step leads to failure 21 at 2100 ms.
    EXPECT_EQ(log.count_text("stream_get failed:11 (9 more failed reads)"), 1);
    EXPECT_EQ(log.count_text("stream_get failed:21 (9 more failed reads)"), 1);
    // Every failure that does not end the loop backs off.
    EXPECT_EQ(clock.sleeps.load(), 20);
    EXPECT_EQ(clock.slept_ms.load(), 20 * PollingFrameThread::fail_backoff_ms);
}

TEST(PollingFrameThread, EndOfFlowIsStrictlyMoreThan2000msAfterTheLastGoodFrame)
{
    struct boundary_case_t
    {
        qint64 fail_at;
        std::vector<uint32_t> announced;
        int reads;
    };
    // The script is good@0, failure@fail_at, good@2005; once it is used up the
    // next read fails far later and ends the loop.
    const boundary_case_t cases[] = {
        {2000, {1, 1, 2}, 4},
        {2001, {1}, 2},
    };
    // A failure at 2000 ms is still within the limit: frame 1 is repeated, frame 2 follows, and
    // the fourth read ends the loop. At 2001 ms the second read already ends it, so the good frame
    // at 2005 ms is never fetched.
    for (const boundary_case_t& c : cases) {
        SteppedClock clock;
        ScriptedSource source(clock, {{true, 0, 1}, {false, c.fail_at}, {true, 2005, 2}});
        PollingFrameThread poller;
        const poll_result_t r = poll_until_end(poller, source, &clock);
        EXPECT_EQ(r.announced, c.announced) << c.fail_at;
        EXPECT_EQ(r.fails, 1) << c.fail_at;
        EXPECT_EQ(source.reads.load(), c.reads) << c.fail_at;
    }
}

TEST(PollingFrameThread, SingleFailureReannouncesThePreviousPairAndResetsTheCount)
{
    LogCapture log;
    SteppedClock clock;
    ScriptedSource source(clock, {{true, 0, 1}, {true, 20, 2}, {false, 40}, {true, 60, 3}, {false, 80}});
    PollingFrameThread poller;
    const poll_result_t r = poll_until_end(poller, source, &clock);
    // Six reads give five announcements: the failures at 40 and 80 ms repeat frames 2 and 3, while
    // the read after the script ends the loop without announcing anything.
    EXPECT_EQ(r.announced, (std::vector<uint32_t>{1, 2, 2, 3, 3}));
    // Failures at 40 and 80 ms each count from 1; the one at 80 ms is held
    // back (within a second of the first), the ending one is the 2nd in a
    // row and always written.
    EXPECT_EQ(log.count_text("stream_get failed:1"), 1);
    // The count in a row is 2, from 80 ms and the ending read; the one held back is the failure at
    // 80 ms.
    EXPECT_EQ(log.count_text("stream_get failed:2 (1 more failed reads)"), 1);
    EXPECT_EQ(log.messages().filter("stream_get failed").size(), 2);
}

TEST(PollingFrameThread, FrameRateWindowClosesEvery1000msWithoutCountingTheClosingFrame)
{
    SteppedClock clock;
    std::deque<scripted_read_t> script;
    // Frames arrive every 20 ms, from 20 ms up to 3000 ms.
    for (uint32_t i = 1; i <= 150; ++i)
        script.push_back({true, qint64(i) * 20, i});
    ScriptedSource source(clock, script);
    PollingFrameThread poller;
    const poll_result_t r = poll_until_end(poller, source, &clock);
    // The windows close at 1000, 2000 and 3000 ms. The first holds the frames from 20 to 980 ms,
    // which are 49; the 50th closes it and is left out, and the later windows repeat this.
    EXPECT_EQ(r.fps, (std::vector<int>{49, 49, 49}));
    ASSERT_EQ(r.announced.size(), 150u);
    for (uint32_t i = 0; i < 150; ++i)
        EXPECT_EQ(r.announced[i], i + 1);
}

TEST(PollingFrameThread, EndOfFlowQueuedBeforeAStopIsDropped)
{
    SteppedClock clock;
    // One failure at 2100 ms is enough to end the flow, because the limit counts from 0.
    ScriptedSource source(clock, {{false, 2100}});
    PollingFrameThread poller;
    int fails = 0;
    // Without a context object Qt runs the lambda directly in the emitting thread. A signal sent
    // from the polling thread itself would therefore be counted before the stop, and the test
    // would fail.
    QObject::connect(&poller, &PollingFrameThread::sig_get_frames_fail, [&] { ++fails; });
    poller.set_clock(&clock);
    poller.set_transfer(&source);
    poller.alloc_buffers();
    poller.set_running(true);
    poller.start();
    ASSERT_TRUE(poller.wait(5000)); // ended by itself; its end waits in the queue
    poller.set_running(false);      // the owner stopped the flow meanwhile
    QCoreApplication::processEvents();
    EXPECT_EQ(fails, 0);
    poller.free_buffers();
}

TEST(PollingFrameThread, MissingSourceOrBufferEndsTheThreadWithAWarning)
{
    LogCapture log;
    PollingFrameThread poller;
    std::vector<uint32_t> announced;
    QObject::connect(&poller, &PollingFrameThread::sig_one_frame_got,
                     [&](uint8_t* image, uint8_t*) { announced.push_back(sequence_of(image)); });
    // With the flag raised, a stop cannot be the reason why the thread ends.
    poller.set_running(true);
    poller.start(); // no source, no buffers
    ASSERT_TRUE(poller.wait(5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(announced.empty());
    const QStringList lines = log.messages();
    // Must hold before the first line is indexed, and shows that the warning is written once.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("pointer parameter cannot be nullptr!\n[")) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[0].contains("polling_frame_thread.cpp:")) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[0].endsWith("/PollingFrameThread::run]")) << qPrintable(lines[0]);
}

TEST(PollingFrameThread, StreamWithoutTemperatureStillAnnouncesBothPointers)
{
    SteppedClock clock;
    ScriptedSource source(clock, {{true, 0, 7}}, 64, 0);
    PollingFrameThread poller;
    std::vector<std::pair<uint8_t*, uint8_t*>> pairs;
    QObject::connect(&poller, &PollingFrameThread::sig_one_frame_got,
                     [&](uint8_t* image, uint8_t* temp) { pairs.emplace_back(image, temp); });
    // Both lambdas are connected to the same signal, so each sees the single good frame; the next
    // read fails at 100000 ms and ends the loop.
    const poll_result_t r = poll_until_end(poller, source, &clock);
    ASSERT_EQ(r.announced, std::vector<uint32_t>{7});
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_NE(pairs[0].first, nullptr);
    EXPECT_NE(pairs[0].second, nullptr);
    // A temperature size of 0 must still give the source a valid pointer to its read call.
    EXPECT_NE(source.seen_temp, nullptr);
}

TEST(PollingFrameThread, BuffersAreSizedFromTheSourceAndZeroFilled)
{
    SteppedClock clock;
    // The only read fails: the zero-filled pair is announced once more.
    ScriptedSource source(clock, {{false, 10}}, 40, 12);
    PollingFrameThread poller;
    std::vector<std::vector<uint8_t>> images;
    std::vector<std::vector<uint8_t>> temps;
    QObject::connect(&poller, &PollingFrameThread::sig_one_frame_got, [&](uint8_t* image, uint8_t* temp) {
        // The contents are copied inside the slot, as the buffers belong to the poller and may be
        // refilled after it returns. The sizes 40 and 12 are bytes and match those the source
        // reports.
        images.emplace_back(image, image + 40);
        temps.emplace_back(temp, temp + 12);
    });
    poll_until_end(poller, source, &clock);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0], std::vector<uint8_t>(40, 0));
    EXPECT_EQ(temps[0], std::vector<uint8_t>(12, 0));
}

TEST(PollingFrameThread, StopDuringAReadStaysBusyUntilTheReadReturns)
{
    BlockingSource source;
    PollingFrameThread poller;
    poller.set_transfer(&source);
    poller.alloc_buffers();
    poller.set_running(true);
    poller.start();
    // Without this the stop could come before the first read, and the busy check would prove
    // nothing.
    source.wait_entered();
    EXPECT_TRUE(poller.is_busy());
    poller.set_running(false);
    poller.quit();
    // Neither the cleared flag nor quit() reaches into a read, so this wait has to time out.
    EXPECT_FALSE(poller.wait(50));
    EXPECT_TRUE(poller.is_busy());
    // The release stays in force, so a further read would not block either.
    source.release();
    EXPECT_TRUE(poller.wait(5000));
    EXPECT_FALSE(poller.is_busy());
    poller.free_buffers();
}

TEST(PollingFrameThread, PairIsNeverRefilledWhileTheReceiverHoldsIt)
{
    CountingSource source;
    // Atomic because the receiver sets it while the polling thread compares it inside the source's
    // read.
    std::atomic<uint8_t*> held{nullptr};
    std::atomic<int> overwritten{0};
    // Runs before the source writes, so it notices a refill of the held image even if the bytes
    // would look intact. It must be set before the thread starts, which then calls it without a
    // lock.
    source.on_read = [&](uint8_t* target) {
        if (target == held.load())
            ++overwritten;
    };
    PollingFrameThread poller;
    int received = 0;
    int torn = 0;
    QObject::connect(&poller, &PollingFrameThread::sig_one_frame_got, [&](uint8_t* image, uint8_t*) {
        held = image;
        const uint32_t first = sequence_of(image);
        QThread::usleep(300); // the source meanwhile reads as fast as it can
        // The source writes one number into every four-byte word, so a differing word means that
        // two frames are mixed.
        for (int i = 0; i + 4 <= source.image_frame_size(); i += 4)
            if (sequence_of(image + i) != first)
                ++torn;
        // Cleared before the slot returns, since from then on the pair may be refilled.
        held = nullptr;
        ++received;
    });
    poller.set_transfer(&source);
    poller.alloc_buffers();
    poller.set_running(true);
    poller.start();
    QElapsedTimer t;
    t.start();
    // Ends at the time limit too, so the number received is checked below.
    while (received < 300 && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    poller.set_running(false);
    poller.free_buffers();
    EXPECT_GE(received, 300);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(overwritten.load(), 0);
    // The source is held back by the two pairs instead of flooding the queue.
    EXPECT_LE(source.sequence.load(), uint32_t(received) + 3);
}

TEST(PollingFrameThread, AnnouncementsQueuedBeforeAStopAreDropped)
{
    // Repeated with new objects, because the point at which the stop meets the reading thread
    // varies from run to run.
    for (int cycle = 0; cycle < 100; ++cycle) {
        CountingSource source(640 * 512 * 2);
        PollingFrameThread poller;
        int after_stop = 0;
        bool stopped = false;
        // The slot reads the image even after the stop, so a late announcement would also touch a
        // buffer that has been given up.
        QObject::connect(&poller, &PollingFrameThread::sig_one_frame_got, [&](uint8_t* image, uint8_t*) {
            if (stopped)
                ++after_stop;
            (void)sequence_of(image);
        });
        poller.set_transfer(&source);
        poller.alloc_buffers();
        poller.set_running(true);
        poller.start();
        // Sleeps instead of processing events, which keeps the announcements in the queue.
        while (source.sequence.load() < 2) // both pairs announced, none delivered
            QThread::usleep(100);
        // Stop without delivering what is queued, then let the queue run.
        poller.set_running(false);
        stopped = true;
        poller.free_buffers();
        // Freeing has to wait for the thread, since no separate wait is made here.
        EXPECT_TRUE(poller.isFinished());
        QCoreApplication::processEvents();
        EXPECT_EQ(after_stop, 0) << cycle;
    }
}
