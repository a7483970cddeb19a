#include "letterbox.h"
#include "logger.h"
#include "mp4_probe.h"
#include "recording.h"
#include "test_workdir.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage frame(int w, int h, QColor c = Qt::darkCyan)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(c);
    return img;
}

// Counts a signal on the test's thread. The recording thread emits its
// signals itself, and QSignalSpy would record them there, unguarded, while
// the test reads it.
class Arrivals : public QObject
{
public:
    template <typename Signal>
    Arrivals(Recording* sender, Signal signal)
    {
        connect(sender, signal, this, [this] { ++count; }, Qt::QueuedConnection);
    }
    int size() const { return count; }
    bool isEmpty() const { return count == 0; }

private:
    int count = 0;
};

// Waits until the signal has been emitted at least once (before or during
// the wait).
bool arrived(Arrivals& spy)
{
    for (int i = 0; i < 2000 && spy.isEmpty(); ++i)
        QTest::qWait(10);
    return !spy.isEmpty();
}

QByteArray log_text()
{
    QFile f("logs/rotating-log.txt");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    // Ends the recording and lets its queued end run.
    void finish()
    {
        Arrivals done(&rec, &Recording::sig_recording_finished);
        const bool running = rec.isRunning();
        rec.setRecord(false);
        if (running) {
            ASSERT_TRUE(arrived(done));
        }
        QCoreApplication::processEvents();
        ASSERT_FALSE(rec.isRunning());
    }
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
    for (int i = 0; i < 12; ++i)
        rec.addFrame(frame(96, 72));
    finish();
    EXPECT_TRUE(rec.takeStopRequest());
    EXPECT_FALSE(rec.takeStopRequest());

    const video_probe_t v = probe_video(video);
    ASSERT_TRUE(v.opened);
    EXPECT_EQ(v.pts.size(), 12);
    EXPECT_EQ(v.width, 96);
    EXPECT_EQ(v.height, 72);
    const QString thumb = "album/thumbnail/thumbnail_" + QFileInfo(video).fileName() + ".jpg";
    EXPECT_EQ(QFileInfo(rec.thumbnail_path()).absoluteFilePath(), QFileInfo(thumb).absoluteFilePath());
    QImageReader reader(thumb);
    EXPECT_EQ(reader.size(), QSize(256, 192));
}

TEST_F(RecordingTest, FramesOfAnotherSizeAreLetterboxed)
{
    ASSERT_TRUE(rec.setRecord(true));
    rec.addFrame(frame(50, 72, Qt::white)); // narrower: black bars left and right
    rec.addFrame(frame(300, 100, Qt::white));
    finish();
    const video_probe_t v = probe_video(rec.video_path());
    EXPECT_EQ(v.pts.size(), 2);
    EXPECT_EQ(v.width, 96);
    ASSERT_FALSE(v.first_frame.isNull());
    EXPECT_LT(v.first_frame.pixelColor(2, 36).red(), 40);
    EXPECT_GT(v.first_frame.pixelColor(48, 36).red(), 215);

    // A new resolution while recording does not change the writer's frames.
    rec.setResolution(200, 100);
    ASSERT_TRUE(rec.setRecord(true));
    rec.addFrame(frame(200, 100, Qt::white));
    rec.addFrame(frame(96, 72, Qt::white));
    rec.setResolution(40, 30);
    rec.addFrame(frame(40, 30, Qt::white));
    finish();
    const video_probe_t resized = probe_video(rec.video_path());
    EXPECT_EQ(resized.pts.size(), 3);
    EXPECT_EQ(resized.width, 200);
    EXPECT_EQ(resized.height, 100);

    const QImage boxed = letterbox(frame(10, 10), 30, 20);
    EXPECT_EQ(boxed.size(), QSize(30, 20));
    EXPECT_EQ(boxed.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(boxed.pixelColor(15, 10), QColor(Qt::darkCyan));
}

TEST_F(RecordingTest, DurationLimitEndsAsFinished)
{
    rec.setMaxTime(QTime(0, 0, 1));
    Arrivals done(&rec, &Recording::sig_recording_finished);
    Arrivals timeout(&rec, &Recording::sig_recording_timeout);
    ASSERT_TRUE(rec.setRecord(true));
    for (int i = 0; i < 40; ++i)
        rec.addFrame(frame(96, 72));
    ASSERT_TRUE(arrived(done));
    QCoreApplication::processEvents();
    EXPECT_EQ(timeout.size(), 1);
    EXPECT_FALSE(rec.isRecording());
    EXPECT_EQ(probe_video(rec.video_path()).pts.size(), 26);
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
        rec.set_storage_checks([free](const QString&) { return free; }, [writable](const QString&) { return writable; });
        EXPECT_FALSE(rec.setRecord(true)) << c.text;
        EXPECT_FALSE(rec.isRecording());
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
    for (int i = 0; i < 11; ++i)
        rec.addFrame(QImage());
    ASSERT_TRUE(arrived(failed));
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
    EXPECT_TRUE(rec.setRecord(false));
    EXPECT_TRUE(rec.takeStopRequest());
    EXPECT_FALSE(rec.takeStopRequest());
    rec.addFrame(frame(96, 72)); // not recording: no thumbnail, no queue
    EXPECT_TRUE(QDir("album").entryList(QDir::Files).isEmpty());
    EXPECT_EQ(rec.last_frame().size(), QSize(96, 72));
}

TEST_F(RecordingTest, RestartWhileDrainingKeepsTheNewRecording)
{
    ASSERT_TRUE(rec.setRecord(true));
    const QString first = rec.video_path();
    for (int i = 0; i < 30; ++i)
        rec.addFrame(frame(96, 72));
    rec.setRecord(false);
    QTest::qWait(2); // the first may still be draining, its end still queued
    ASSERT_TRUE(rec.setRecord(true));
    const QString second = rec.video_path();
    ASSERT_NE(first, second);
    for (int i = 0; i < 5; ++i)
        rec.addFrame(frame(96, 72, Qt::yellow));
    QCoreApplication::processEvents(); // a stale queued end must not close the new writer
    for (int i = 0; i < 5; ++i)
        rec.addFrame(frame(96, 72, Qt::yellow));
    finish();
    EXPECT_EQ(probe_video(first).pts.size(), 30);
    EXPECT_EQ(probe_video(second).pts.size(), 10);
    EXPECT_TRUE(QFile::exists("album/thumbnail/thumbnail_" + QFileInfo(second).fileName() + ".jpg"));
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
        for (int i = 0; i < 50; ++i)
            rec.addFrame(frame(192, 144));
        rec.setRecord(false); // draining when destroyed
    }
    EXPECT_TRUE(probe_video(video).opened);
}
