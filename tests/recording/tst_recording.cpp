/*
 * Drives a Recording from the test's thread while the recording thread writes behind it, then
 * reads the MP4, the thumbnail and the log back from a working folder. The usual path is
 * setRecord(true), addFrame, finish and probe_video, and the probe comes last because the file is
 * complete only after the end has been handled. That end is queued for the test's thread, so it
 * shows up while the event loop runs or when a new start takes it. WriterGate stalls the recording
 * thread through the write hook, which makes a full queue and a slow drain repeatable.
 */
#include "letterbox.h"
#include "log_capture.h"
#include "logger.h"
#include "mp4_probe.h"
#include "recording.h"
#include "test_workdir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

QImage frame(int w, int h, QColor c = Qt::darkCyan)
{
    // RGB888 takes three bytes a pixel and QImage pads rows to four bytes, so a 50 pixel row is
    // 152 bytes long, not 150.
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(c);
    return img;
}

// Counts a signal on the test's thread. The recording thread emits its
// finished, failed and time-out signals itself, and QSignalSpy would record
// them there, unguarded, while the test reads it.
class Arrivals : public QObject
{
public:
    template <typename Signal>
    Arrivals(Recording* sender, Signal signal)
    {
        // With this object as context and a queued connection, the lambda runs in the thread that
        // owns the object. The count therefore needs no lock, but it moves only while that
        // thread's event loop runs.
        connect(sender, signal, this, [this] { ++count; }, Qt::QueuedConnection);
    }
    int size() const { return count; }
    bool isEmpty() const { return count == 0; }

private:
    int count = 0;
};

// Waits until the spied signal has been emitted at least once (before or
// during the wait).
template <typename Spy>
bool arrived(Spy& spy)
{
    // qWait runs the event loop, without which no queued signal would be delivered. 2000 rounds of
    // 10 ms give up after about 20 seconds, and the result is then false.
    for (int i = 0; i < 2000 && spy.isEmpty(); ++i)
        QTest::qWait(10);
    return !spy.isEmpty();
}

// Reads the whole log anew at each call; a log that cannot be opened gives an empty text, so a
// check for a message fails instead of crashing.
QByteArray log_text()
{
    QFile f("logs/rotating-log.txt");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives each test a fresh folder and a Recording set to 96x72, 25 fps, a one hour limit and the
// folder album. A test changes a setting before its start when it needs another one.
class RecordingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Logger::instance().initRotating(5242880, 3, "logs/rotating-log.txt", "rotate");
        rec.setResolution(96, 72);
        rec.setFps(25);
        rec.setMaxTime(QTime(1, 0, 0));
        rec.setPath("album");
    }
    // Ends the recording and lets its queued end run; `saved` is its answer.
    void finish(bool* saved = nullptr)
    {
        // The spy has to exist before the stop, or an end delivered early would be missed. The
        // running state is also read first, since the stop itself may change it; without a running
        // thread no end is awaited and `saved` keeps the caller's value.
        QSignalSpy ended(&rec, &Recording::sig_recording_ended);
        const bool running = rec.isRunning();
        rec.setRecord(false);
        if (running) {
            // A failed ASSERT here leaves finish only, and the calling test goes on with its own
            // checks.
            ASSERT_TRUE(arrived(ended));
            ASSERT_EQ(ended.size(), 1);
            if (saved)
                *saved = ended[0][0].toBool();
        }
        ASSERT_FALSE(rec.isRunning());
        EXPECT_FALSE(rec.has_open_file());
    }
    // Members are destroyed in reverse order, so rec goes first and the folder is still there
    // while its destructor finishes the file.
    TestWorkdir wd;
    Recording rec;
};

} // namespace

TEST_F(RecordingTest, RecordsFramesWithThumbnail)
{
    ASSERT_TRUE(rec.setRecord(true));
    EXPECT_TRUE(rec.setRecord(true)); // already recording: nothing changes
    const QString video = rec.video_path();
    EXPECT_TRUE(QFileInfo(video).fileName().startsWith("Rec_"));
    EXPECT_TRUE(QDir("album/thumbnail").exists());
    // Twelve frames are fed without a pause. They fit the queue, which holds 25 frames at this
    // size and rate, so none is dropped and the file must have exactly 12.
    for (int i = 0; i < 12; ++i)
        rec.addFrame(frame(96, 72));
    bool saved = false;
    finish(&saved);
    EXPECT_TRUE(saved);
    // The request is cleared by being read: the first call reports the stop made in finish, the
    // second finds nothing.
    EXPECT_TRUE(rec.takeStopRequest());
    EXPECT_FALSE(rec.takeStopRequest());

    const video_probe_t v = probe_video(video);
    ASSERT_TRUE(v.opened);
    EXPECT_EQ(v.pts.size(), 12);
    EXPECT_EQ(v.width, 96);
    EXPECT_EQ(v.height, 72);
    const QString thumb = "album/thumbnail/thumbnail_" + QFileInfo(video).fileName() + ".jpg";
    // Both sides are made absolute, so the check holds whether the recording reports a relative or
    // an absolute path.
    EXPECT_EQ(QFileInfo(rec.thumbnail_path()).absoluteFilePath(), QFileInfo(thumb).absoluteFilePath());
    QImageReader reader(thumb);
    // The thumbnail is larger than the 96x72 frame but keeps its 4:3 shape: 256 to 192.
    EXPECT_EQ(reader.size(), QSize(256, 192));
}

TEST_F(RecordingTest, FramesOfAnotherSizeAreLetterboxed)
{
    ASSERT_TRUE(rec.setRecord(true));
    // Scaled to fit 96x72, a 50x72 picture keeps its size and leaves (96 - 50) / 2 = 23 black
    // columns on either side. Column 2 is thus in a bar and column 48 in the picture.
    rec.addFrame(frame(50, 72, Qt::white)); // narrower: black bars left and right
    rec.addFrame(frame(300, 100, Qt::white));
    finish();
    const video_probe_t v = probe_video(rec.video_path());
    EXPECT_EQ(v.pts.size(), 2);
    EXPECT_EQ(v.width, 96);
    ASSERT_FALSE(v.first_frame.isNull());
    // Lossy encoding shifts the colours a little, so black and white are checked against bounds
    // and not as 0 and 255.
    EXPECT_LT(v.first_frame.pixelColor(2, 36).red(), 40);
    EXPECT_GT(v.first_frame.pixelColor(48, 36).red(), 215);

    // A new resolution while recording does not change the writer's frames.
    rec.setResolution(200, 100);
    ASSERT_TRUE(rec.setRecord(true));
    rec.addFrame(frame(200, 100, Qt::white));
    rec.addFrame(frame(96, 72, Qt::white));
    // The writer was opened for 200x100, so this 40x30 frame has to be fitted to that size like
    // the 96x72 one before it. All three frames end up in one file of constant size.
    rec.setResolution(40, 30);
    rec.addFrame(frame(40, 30, Qt::white));
    finish();
    const video_probe_t resized = probe_video(rec.video_path());
    EXPECT_EQ(resized.pts.size(), 3);
    EXPECT_EQ(resized.width, 200);
    EXPECT_EQ(resized.height, 100);

    // A 10x10 picture grows to 20x20 inside 30x20, with bars of 5 columns: the corner is black and
    // the centre keeps its colour.
    const QImage boxed = letterbox(frame(10, 10), 30, 20);
    EXPECT_EQ(boxed.size(), QSize(30, 20));
    EXPECT_EQ(boxed.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(boxed.pixelColor(15, 10), QColor(Qt::darkCyan));
}

TEST_F(RecordingTest, DurationLimitEndsAsFinished)
{
    rec.setMaxTime(QTime(0, 0, 1));
    // Connected before the start, so that no signal of the recording thread can come too early to
    // be counted.
    Arrivals done(&rec, &Recording::sig_recording_finished);
    Arrivals timeout(&rec, &Recording::sig_recording_timeout);
    QSignalSpy ended(&rec, &Recording::sig_recording_ended);
    ASSERT_TRUE(rec.setRecord(true));
    // The limit counts the frames' real time: fed at the camera's pace.
    QElapsedTimer clock;
    clock.start();
    // The 20 second bound ends the loop when the time-out never comes; the checks below then fail.
    // The qWait in it also delivers the queued time-out.
    while (timeout.isEmpty() && clock.elapsed() < 20000) {
        rec.addFrame(frame(96, 72));
        QTest::qWait(40);
    }
    ASSERT_TRUE(arrived(ended));
    // Reaching the limit emits both signals once: it counts as a regular finish, and the file is
    // saved.
    EXPECT_EQ(done.size(), 1);
    EXPECT_EQ(timeout.size(), 1);
    EXPECT_TRUE(ended[0][0].toBool());
    EXPECT_FALSE(rec.isRecording());
    const video_probe_t v = probe_video(rec.video_path());
    // Has to stop the test on a short file, because last() below needs a vector that is not empty.
    ASSERT_GE(v.pts.size(), 2);
    // Times are in 1/90000 s. One second at 25 fps admits the frames at 0, 3600 and so on up to
    // 90000, which makes 26. Late timers can only make them fewer, and the last one must lie
    // within three frame steps of the limit.
    EXPECT_LE(v.pts.size(), 26);
    EXPECT_LE(v.pts.last(), 90000);
    EXPECT_GT(v.pts.last(), 90000 - 3 * 3600);
}

TEST_F(RecordingTest, RefusedStartsLeaveNoFile)
{
    struct Case {
        const char* text;
        const char* folder;
        qint64 free_bytes;
        bool writable;
    };
    {
        // A plain file cannot have a folder below it, so creating plain/below fails on any
        // account, even one that ignores permissions. The block closes both files before the cases
        // run.
        QFile plain("plain");
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QDir().mkpath("blocked"));
        QFile thumbnail("blocked/thumbnail"); // a file where the folder belongs
        ASSERT_TRUE(thumbnail.open(QIODevice::WriteOnly));
    }
    const Case cases[] = {
        {"recording path make fail", "plain/below", qint64(1) << 30, true},
        {"recording thumbnail path make fail", "blocked", qint64(1) << 30, true},
        {"No enough room for recording!", "small", (qint64(2) << 20) - 1, true},
        {"current folder is only read!", "readonly", qint64(1) << 30, false},
    };
    for (const Case& c : cases) {
        rec.setPath(c.folder);
        const qint64 free = c.free_bytes;
        const bool writable = c.writable;
        // The values are captured by copy because rec keeps the checks beyond this round of the
        // loop.
        rec.set_storage_checks([free](const QString&) { return free; }, [writable](const QString&) { return writable; });
        EXPECT_FALSE(rec.setRecord(true)) << c.text;
        EXPECT_FALSE(rec.isRecording());
        // The log grows over the cases, which works because each case looks for a text of its own.
        EXPECT_TRUE(log_text().contains(QByteArray("[error] ") + c.text)) << c.text;
        EXPECT_TRUE(QDir(c.folder).entryList({"*.mp4"}, QDir::Files).isEmpty()) << c.text;
    }
    // Two MiB free is enough.
    rec.setPath("enough");
    rec.set_storage_checks([](const QString&) { return qint64(2) << 20; }, [](const QString&) { return true; });
    EXPECT_TRUE(rec.setRecord(true));
    finish();
}

TEST_F(RecordingTest, ElevenFramesWithoutPixelsInARowFailTheRecording)
{
    Arrivals failed(&rec, &Recording::sig_recording_failed);
    Arrivals done(&rec, &Recording::sig_recording_finished);
    ASSERT_TRUE(rec.setRecord(true));
    rec.addFrame(frame(96, 72));
    // The eleventh picture without pixels in a row ends the recording. The good frame before them
    // is already on its way to the file and stays readable there.
    for (int i = 0; i < 11; ++i)
        rec.addFrame(QImage());
    ASSERT_TRUE(arrived(failed));
    // The failure is counted as soon as it is delivered, while the stop that follows it may still
    // wait in the event queue.
    QCoreApplication::processEvents(); // the queued stop
    EXPECT_FALSE(rec.isRecording());
    EXPECT_TRUE(done.isEmpty());
    const QByteArray log = log_text();
    EXPECT_EQ(log.count("[error] recording frame write fail"), 11);
    EXPECT_TRUE(log.contains("[error] recording error!"));
    EXPECT_EQ(probe_video(rec.video_path()).pts.size(), 1);
}

TEST_F(RecordingTest, StopWithoutRecordingIsSeenOnce)
{
    // Stopping an idle recording succeeds and still leaves a stop request to be read once.
    EXPECT_TRUE(rec.setRecord(false));
    EXPECT_TRUE(rec.takeStopRequest());
    EXPECT_FALSE(rec.takeStopRequest());
    rec.addFrame(frame(96, 72)); // not recording: no thumbnail, no queue
    EXPECT_TRUE(QDir("album").entryList(QDir::Files).isEmpty());
    // The latest frame is kept even when nothing is recorded.
    EXPECT_EQ(rec.last_frame().size(), QSize(96, 72));
}

TEST_F(RecordingTest, StartAfterTheThreadEndedKeepsTheNewRecording)
{
    ASSERT_TRUE(rec.setRecord(true));
    const QString first = rec.video_path();
    for (int i = 0; i < 20; ++i)
        rec.addFrame(frame(96, 72));
    rec.setRecord(false);
    // The thread has ended, its end is still queued for this thread.
    while (rec.isRunning())
        QThread::msleep(1);
    QSignalSpy ended(&rec, &Recording::sig_recording_ended);
    // The start has to handle the pending end first, within the call: the spy has its entry before
    // any event is processed.
    ASSERT_TRUE(rec.setRecord(true));
    ASSERT_EQ(ended.size(), 1); // the first one's end, taken by the start
    EXPECT_TRUE(ended[0][0].toBool());
    const QString second = rec.video_path();
    ASSERT_NE(first, second);
    for (int i = 0; i < 5; ++i)
        rec.addFrame(frame(96, 72, Qt::yellow));
    // Run in the middle of the second recording: if the old end still acted, the five frames after
    // it would be missing from the ten expected below.
    QCoreApplication::processEvents(); // a stale queued end must not close the new writer
    for (int i = 0; i < 5; ++i)
        rec.addFrame(frame(96, 72, Qt::yellow));
    finish();
    EXPECT_EQ(probe_video(first).pts.size(), 20);
    EXPECT_EQ(probe_video(second).pts.size(), 10);
    EXPECT_TRUE(QFile::exists("album/thumbnail/thumbnail_" + QFileInfo(second).fileName() + ".jpg"));
}

// Holds the recording thread before each frame until opened (at the latest
// after a minute, so that a test that blocks fails instead of hanging).
class WriterGate
{
public:
    void pass()
    {
        std::unique_lock<std::mutex> guard(lock);
        // The predicate covers both a gate opened before the wait and a spurious wake-up. Once
        // open, the gate stays open and later frames pass without waiting.
        changed.wait_for(guard, std::chrono::seconds(60), [this] { return is_open; });
    }
    void open()
    {
        {
            // The flag is set under the lock, so a thread between its check and its wait cannot
            // miss the change. The lock is released before the notification, and the woken thread
            // does not run into it.
            std::lock_guard<std::mutex> guard(lock);
            is_open = true;
        }
        changed.notify_all();
    }
    bool opened()
    {
        std::lock_guard<std::mutex> guard(lock);
        return is_open;
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    bool is_open = false;
};

TEST_F(RecordingTest, SlowWriterKeepsTheQueueBoundedCountsDropsAndKeepsRealTime)
{
    LogCapture log;
    WriterGate gate;
    rec.setFps(10); // one second: ten frames
    // The hook refers to the local gate, so the recording has to end before the test leaves this
    // scope.
    rec.set_write_hook([&gate] { gate.pass(); });
    ASSERT_TRUE(rec.setRecord(true));
    EXPECT_EQ(rec.queue_limit(), 10);
    // Fed at 25 fps while the writer is held, then while it keeps up.
    QElapsedTimer clock;
    clock.start();
    qint64 first_ms = -1, last_ms = -1;
    auto feed = [&](int count) {
        for (int i = 0; i < count; ++i) {
            if (first_ms < 0)
                first_ms = clock.elapsed();
            rec.addFrame(frame(96, 72));
            last_ms = clock.elapsed();
            QTest::qWait(40);
        }
    };
    // Of 30 frames the queue keeps 10 and the held writer has at most one in hand, so at least 30
    // - 10 - 1 = 19 are dropped.
    feed(30);
    EXPECT_EQ(rec.peak_queue_length(), 10);
    EXPECT_GE(rec.dropped_frames(), 19);
    gate.open();
    QTest::qWait(300); // the queue drains
    feed(10);
    // Read after the last frame was fed, so the number is final and the file must hold the other
    // 40 - dropped frames.
    const int dropped = rec.dropped_frames();
    bool saved = false;
    finish(&saved);
    EXPECT_TRUE(saved);
    EXPECT_LE(rec.peak_queue_length(), 10);

    const video_probe_t v = probe_video(rec.video_path());
    ASSERT_TRUE(v.opened);
    EXPECT_EQ(v.pts.size(), 40 - dropped);
    for (int i = 1; i < v.pts.size(); ++i)
        EXPECT_GT(v.pts[i], v.pts[i - 1]);
    // As long as the frames took to arrive, plus the last one's own time.
    const double recorded = (last_ms - first_ms) / 1000.0 + 0.1;
    EXPECT_NEAR(v.duration_s, recorded, 0.03);
    EXPECT_EQ(log.count("warning", QString("recording ended: %1 frames written, %2 dropped, saved")
                                        .arg(40 - dropped).arg(dropped)), 1) << log.messages().join('\n').toStdString();
}

TEST_F(RecordingTest, QueueHoldsAboutOneSecondWithinItsByteLimit)
{
    // A small size, the two sensors' recording sizes at 25 fps, and at least
    // two frames whatever the rate.
    const struct { int w, h, fps, limit; } cases[] = {
        {96, 72, 25, 25}, {768, 576, 25, 18}, {1920, 1536, 25, 2}, {1920, 1536, 1, 2}};
    for (const auto& c : cases) {
        rec.setResolution(c.w, c.h);
        rec.setFps(c.fps);
        ASSERT_TRUE(rec.setRecord(true));
        EXPECT_EQ(rec.queue_limit(), c.limit) << c.w << "x" << c.h;
        finish();
    }
}

TEST_F(RecordingTest, StopAndStartWhileDrainingReturnAtOnce)
{
    LogCapture log;
    WriterGate gate;
    rec.set_write_hook([&gate] { gate.pass(); });
    ASSERT_TRUE(rec.setRecord(true));
    for (int i = 0; i < 10; ++i)
        rec.addFrame(frame(96, 72));
    QSignalSpy ended(&rec, &Recording::sig_recording_ended);
    EXPECT_TRUE(rec.setRecord(false));
    // The stop returned although the writer is held, so the ten frames are still to be written and
    // the file is still open.
    EXPECT_TRUE(rec.has_open_file());
    // The previous file still takes its frames: a new start is refused.
    EXPECT_FALSE(rec.setRecord(true));
    EXPECT_TRUE(log.contains("error", "recording still finishing the previous video"));
    EXPECT_TRUE(rec.isRunning());
    // None of these waited for the held writer.
    EXPECT_FALSE(gate.opened());
    gate.open();
    ASSERT_TRUE(arrived(ended));
    EXPECT_TRUE(ended[0][0].toBool());
    EXPECT_EQ(probe_video(rec.video_path()).pts.size(), 10);
    // Once the first file has ended, the same object accepts a new start. The hook is still set
    // but passes at once through the open gate.
    ASSERT_TRUE(rec.setRecord(true));
    finish();
}

TEST_F(RecordingTest, RecordingWithoutFramesLeavesNoFile)
{
    ASSERT_TRUE(rec.setRecord(true));
    const QString video = rec.video_path();
    EXPECT_TRUE(QFile::exists(video));
    // Starts as true so that the false below can only come from the recording's end.
    bool saved = true;
    finish(&saved);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(QFile::exists(video));
    EXPECT_TRUE(QDir("album/thumbnail").entryList(QDir::Files).isEmpty());
}

TEST(RecordingLifetime, DestroyedWhileDrainingWaits)
{
    TestWorkdir wd;
    QString video;
    {
        Recording rec;
        rec.setResolution(192, 144);
        rec.setPath("album");
        ASSERT_TRUE(rec.setRecord(true));
        video = rec.video_path();
        // Fed as fast as possible, so frames may be dropped; the test asks for a readable file and
        // not for a number of frames.
        for (int i = 0; i < 50; ++i)
            rec.addFrame(frame(192, 144));
        rec.setRecord(false); // draining when destroyed
    }
    // An MP4 reads back only when its closing part was written, so this shows that the destructor
    // waited for the recording thread.
    EXPECT_TRUE(probe_video(video).opened);
}
