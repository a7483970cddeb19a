/*
 * Tests Capture by itself, with no camera behind it. A grab is set, start(true) arms it, and
 * save_capture writes the grab into the album as a JPEG and packs the loaded frame data into that
 * file; arm() does everything up to the save. The tests follow the armed flag, the captured count,
 * the last file and the finished signal through success, failure, a timed series and cancelling.
 * The others check the file actions, which refuse names outside the album folder.
 */
#include "capture.h"
#include "capture_test_support.h"
#include "log_capture.h"
#include "test_workdir.h"
#include "thpix_packer.h"
#include "thpix_unpacker.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Receives what the desktop would open.
class UrlSpy : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Must stay a slot with this name: QDesktopServices calls it through the string "open" given
    // to setUrlHandler.
    void open(const QUrl& url) { urls.append(url); }
};

// Replaces an existing file and needs its folder to exist. A failed ASSERT leaves only this
// helper, not the test that called it.
void touch(const QString& path, const QByteArray& content = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QStringList album_files(const QString& folder = "album")
{
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also
    // break the tests that expect an empty album.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

class CaptureTest : public testing::Test
{
protected:
    // Arms one capture of `grab` and loads the writer with a frame.
    void arm(const QImage& grab)
    {
        // Calling arm() again before a save replaces the waiting grab, which the test with two
        // requests depends on.
        capture.set_image(grab);
        capture.start(true);
        load_capture(packer, test_frame(32, 24), camera, source.record);
    }
    // Declared first so that it exists before capture, whose constructor already creates the
    // relative folder "album", and is destroyed after it.
    TestWorkdir wd;
    LogCapture log;
    Capture capture;
    ThpixPacker packer;
    capture_camera_t camera;
    ShapeRecord source;
};

} // namespace

TEST_F(CaptureTest, AlbumIsCreatedAtConstructionAndWhenSet)
{
    EXPECT_TRUE(QDir("album").exists());
    EXPECT_EQ(capture.album_path(), QDir("album").absolutePath());
    EXPECT_TRUE(capture.set_album("pictures/of/today"));
    EXPECT_TRUE(QDir("pictures/of/today").exists());
    EXPECT_EQ(capture.album_path(), QDir("pictures/of/today").absolutePath());

    QDir("pictures/of/today").removeRecursively();
    EXPECT_EQ(capture.album_path(), QDir("pictures/of/today").absolutePath()); // made again when needed
    EXPECT_TRUE(QDir("pictures/of/today").exists());

    // "plain" is a file, so no folder can be made below it. The failure shows only when
    // album_path() is asked: an empty string and a logged error.
    touch("plain");
    EXPECT_TRUE(capture.set_album("plain/below")); // always true, even when it cannot be made
    EXPECT_EQ(capture.album_path(), QString());
    EXPECT_TRUE(log.contains("error", "create album folder FAILED!"));
}

TEST_F(CaptureTest, FrameWithoutRequestLeavesAlbumUntouched)
{
    EXPECT_FALSE(capture.is_armed());
    load_capture(packer, test_frame(32, 24), camera, source.record);
    // With nothing armed there is nothing to do, which counts as success and not as a failed
    // capture.
    EXPECT_TRUE(capture.save_capture(packer));
    EXPECT_TRUE(album_files().isEmpty());
    EXPECT_EQ(capture.captured_count(), 0);
}

TEST_F(CaptureTest, TwoRequestsBeforeTheFrameGiveOnePictureOfTheSecondGrab)
{
    QSignalSpy finished(&capture, &Capture::sig_capture_finished);
    capture.set_image(solid_image(64, 48, Qt::red));
    capture.start(true);
    arm(solid_image(64, 48, Qt::blue));
    EXPECT_TRUE(capture.is_armed());
    ASSERT_TRUE(capture.save_capture(packer));
    EXPECT_FALSE(capture.is_armed());
    EXPECT_EQ(capture.captured_count(), 1);
    // No count was set, so a single picture already completes the series and raises the signal.
    EXPECT_EQ(finished.size(), 1);

    const QStringList files = album_files();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression(R"(^Cap_\d{8}_\d{6}_\d{3}\.jpg$)").match(files[0]).hasMatch()) << qPrintable(files[0]);
    EXPECT_EQ(capture.last_file(), QDir("album").absoluteFilePath(files[0]));
    const QColor c = centre_colour(capture.last_file());
    // JPEG is lossy, so pure blue is checked with a margin instead of as exactly 0 and 255. Red
    // above 30 would mean the first grab was written.
    EXPECT_LT(c.red(), 30);
    EXPECT_GT(c.blue(), 225);

    // The next frame finds nothing armed; the timer of the series has stopped.
    QTest::qWait(20);
    EXPECT_FALSE(capture.is_armed());
    EXPECT_TRUE(capture.save_capture(packer));
    EXPECT_EQ(album_files().size(), 1);
}

TEST_F(CaptureTest, TwoCapturesInARowGiveTwoRadiometricPictures)
{
    arm(solid_image(64, 48, Qt::green));
    ASSERT_TRUE(capture.save_capture(packer));
    // Kept now, because the second capture replaces what last_file() answers.
    const QString first = capture.last_file();
    QTest::qWait(2); // file names carry milliseconds
    arm(solid_image(64, 48, Qt::yellow));
    ASSERT_TRUE(capture.save_capture(packer));
    ASSERT_NE(capture.last_file(), first);
    EXPECT_EQ(album_files().size(), 2);
    for (const QString& f : {first, capture.last_file()}) {
        ThpixUnpacker reader;
        // A fresh zeroed record for each file, released before the next is opened, so nothing of
        // the first picture can satisfy the checks on the second.
        Thpix_AllData_t r{};
        EXPECT_EQ(reader.open(f, &r), 0) << qPrintable(f);
        EXPECT_EQ(int(r.image_org_type), int(ThpixPacker::IR_AND_TEMP));
        reader.release(&r);
    }
}

TEST_F(CaptureTest, FailedPackingAnswersFalseAndDisarms)
{
    // Not arm(), because that would load the writer with a frame and the packing would succeed.
    capture.set_image(solid_image(64, 48, Qt::blue));
    capture.start(true);
    // A writer told of infrared and temperature data without holding any
    // cannot pack.
    packer.set_picture_type(ThpixPacker::IR_AND_TEMP);
    EXPECT_FALSE(capture.save_capture(packer));
    EXPECT_FALSE(capture.is_armed());
    EXPECT_EQ(capture.captured_count(), 0);
    // Neither the count nor the last file moves on a failed packing, even though a JPEG was
    // already written to the album.
    EXPECT_EQ(capture.last_file(), QString());
    // The grab stays in the album as a plain JPEG.
    const QStringList files = album_files();
    ASSERT_EQ(files.size(), 1);
    ThpixUnpacker reader;
    Thpix_AllData_t r{};
    EXPECT_NE(reader.open("album/" + files[0], &r), 0);
    reader.release(&r);

    // The next request tries again and succeeds.
    QTest::qWait(2);
    // arm() loads the same packer with a frame, supplying the data it lacked, so no new writer is
    // needed after a failure.
    arm(solid_image(64, 48, Qt::blue));
    EXPECT_TRUE(capture.save_capture(packer));
    EXPECT_EQ(capture.captured_count(), 1);
}

TEST_F(CaptureTest, UnwritableAlbumGivesTheMessageAndNoFile)
{
    touch("plain");
    // The answer is not checked, since set_album says true even for a folder that cannot be made;
    // the failure has to appear in save_capture.
    capture.set_album("plain/album");
    arm(solid_image(64, 48, Qt::blue));
    EXPECT_FALSE(capture.save_capture(packer));
    EXPECT_TRUE(log.contains("error", "can't save photo!"));
    EXPECT_FALSE(capture.is_armed());
    EXPECT_EQ(capture.captured_count(), 0); // remaining unchanged

    // An album that exists but where the grab cannot be written (no image
    // to write) gives the other message, and leaves no partial file.
    capture.set_album("album");
    // Emptied so that the check below can only match a message from the second half.
    log.clear();
    arm(QImage());
    EXPECT_FALSE(capture.save_capture(packer));
    EXPECT_TRUE(log.contains("error", "cap_photo save fail!"));
    EXPECT_FALSE(capture.is_armed());
    EXPECT_TRUE(album_files().isEmpty());

    // The next request tries again.
    arm(solid_image(64, 48, Qt::blue));
    EXPECT_TRUE(capture.save_capture(packer));
    EXPECT_EQ(album_files().size(), 1);
}

TEST_F(CaptureTest, SeriesTakesOnePicturePerIntervalUntilTheCount)
{
    ASSERT_TRUE(capture.set_count(2));
    // Seconds: 0.05 means one picture every 50 ms, with two pictures making up the series.
    ASSERT_TRUE(capture.set_interval(0.05f));
    QSignalSpy finished(&capture, &Capture::sig_capture_finished);
    arm(solid_image(16, 16, Qt::white));
    ASSERT_TRUE(capture.save_capture(packer));
    EXPECT_EQ(capture.captured_count(), 1);
    EXPECT_FALSE(capture.is_armed());
    // The signal belongs to the end of the series, so the first of two pictures does not raise it.
    EXPECT_TRUE(finished.isEmpty());
    // The timer re-arms the series.
    for (int i = 0; i < 100 && !capture.is_armed(); ++i)
        QTest::qWait(5);
    // The loop allows at least 100 × 5 = 500 ms for a 50 ms timer and leaves as soon as it has
    // fired.
    ASSERT_TRUE(capture.is_armed());
    // Only the writer is loaded here. arm() would call start(true) and so make a new request,
    // hiding whether the timer armed this one.
    load_capture(packer, test_frame(32, 24), camera, source.record);
    ASSERT_TRUE(capture.save_capture(packer));
    EXPECT_EQ(capture.captured_count(), 2);
    EXPECT_EQ(finished.size(), 1);
    // More than two intervals of 50 ms, so a timer still running after the last picture would have
    // armed a third by now.
    QTest::qWait(120);
    EXPECT_FALSE(capture.is_armed());
    EXPECT_EQ(album_files().size(), 2);

    // start(false) only stops the timer.
    capture.start(true);
    capture.start(false);
    // The request made just before is still waiting; dropping it takes cancel().
    EXPECT_TRUE(capture.is_armed());
}

TEST_F(CaptureTest, IntervalAndCountSetters)
{
    // Negative intervals and counts below 1 are refused with false.
    EXPECT_FALSE(capture.set_interval(-0.5f));
    EXPECT_FALSE(capture.set_count(0));
    EXPECT_FALSE(capture.set_count(-3));
    // Refused values changed nothing: one request still gives one picture.
    arm(solid_image(16, 16, Qt::white));
    ASSERT_TRUE(capture.save_capture(packer));
    EXPECT_EQ(capture.captured_count(), 1);
    // Had a refused count been stored, the series might go on and arm another picture during this
    // wait.
    QTest::qWait(20);
    EXPECT_FALSE(capture.is_armed());

    // 0.25 s: the second picture of a series is armed after 250 ms, not before.
    ASSERT_TRUE(capture.set_interval(0.25f));
    ASSERT_TRUE(capture.set_count(2));
    arm(solid_image(16, 16, Qt::white));
    QElapsedTimer t;
    // The timer was started a moment earlier by start(true) inside arm(), so this clock can read
    // slightly under 250 when the flag comes up. The bound of 240 below leaves room for that.
    t.start();
    ASSERT_TRUE(capture.save_capture(packer));
    // The limit of 2000 ms ends the loop if the timer does not fire, and the check after it then
    // fails instead of hanging.
    while (!capture.is_armed() && t.elapsed() < 2000)
        QTest::qWait(5);
    EXPECT_TRUE(capture.is_armed());
    EXPECT_GE(t.elapsed(), 240);
}

TEST_F(CaptureTest, SaveImageWritesJpegOrKeepsTheOldFile)
{
    EXPECT_TRUE(capture.save_image(solid_image(40, 30, Qt::red), "saved.jpg"));
    EXPECT_GT(centre_colour("saved.jpg").red(), 225);
    // Read inside a lambda so that the file is closed again before the next save tries to write
    // the same name.
    const QByteArray before = [] {
        QFile f("saved.jpg");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // A null image cannot be encoded. The old file must survive byte for byte, so the failed save
    // may not have truncated it first.
    EXPECT_FALSE(capture.save_image(QImage(), "saved.jpg"));
    EXPECT_TRUE(log.contains("error", "cap_photo save fail!"));
    QFile f("saved.jpg");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    touch("plain");
    EXPECT_FALSE(capture.save_image(solid_image(40, 30, Qt::red), "plain/saved.jpg"));
    // Matches saved.jpg itself and names built from it, such as one with a suffix or a leading
    // dot. Exactly one match means the failed saves left no temporary file beside it.
    EXPECT_EQ(QDir().entryList({"saved.jpg*", ".saved.jpg*"}, QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(CaptureTest, RemoveFilesStaysInsideTheAlbum)
{
    touch("album/a.jpg");
    touch("album/b.mp4");
    touch("outside.jpg");
    QDir().mkpath("album/sub");
    touch("album/sub/c.jpg");

    // One missing name: the others are still removed, the answer is false.
    EXPECT_FALSE(capture.remove_files({"a.jpg", "missing.jpg", "b.mp4"}));
    EXPECT_FALSE(QFile::exists("album/a.jpg"));
    EXPECT_FALSE(QFile::exists("album/b.mp4"));

    // Names that leave the album are refused; absolute names inside it work.
    EXPECT_FALSE(capture.remove_files({"../outside.jpg"}));
    // An absolute path is judged by where it points: this one lies outside the album and is
    // refused, the one below "album/sub" is accepted.
    EXPECT_FALSE(capture.remove_files({QFileInfo("outside.jpg").absoluteFilePath()}));
    EXPECT_FALSE(capture.remove_files({"sub"})); // a folder is not a file
    EXPECT_TRUE(QFile::exists("outside.jpg"));
    EXPECT_TRUE(capture.remove_files({QFileInfo("album/sub/c.jpg").absoluteFilePath()}));
    EXPECT_FALSE(QFile::exists("album/sub/c.jpg"));
    // With no names nothing can fail, so an empty list answers true.
    EXPECT_TRUE(capture.remove_files({}));
}

TEST_F(CaptureTest, RenameFileStaysInsideTheAlbum)
{
    touch("album/a.jpg", "picture");
    touch("outside.jpg");
    EXPECT_TRUE(capture.rename_file("a.jpg", "b.jpg"));
    EXPECT_FALSE(QFile::exists("album/a.jpg"));
    EXPECT_TRUE(QFile::exists("album/b.jpg"));

    // The new name is checked like the old one, both as a relative path that climbs out and as an
    // absolute path.
    EXPECT_FALSE(capture.rename_file("b.jpg", "../escaped.jpg"));
    EXPECT_FALSE(capture.rename_file("b.jpg", QDir::current().absoluteFilePath("escaped.jpg")));
    EXPECT_FALSE(QFile::exists("escaped.jpg"));
    // Here the target would be fine, but the source lies outside the album.
    EXPECT_FALSE(capture.rename_file("../outside.jpg", "inside.jpg"));
    EXPECT_TRUE(QFile::exists("outside.jpg"));
    EXPECT_FALSE(capture.rename_file("missing.jpg", "c.jpg"));
    EXPECT_FALSE(capture.rename_file("b.jpg", "")); // no name
    // After all the refused renames the file still has the name from the one that succeeded.
    EXPECT_TRUE(QFile::exists("album/b.jpg"));
}

TEST_F(CaptureTest, OpenFileHandsFoldersAndAlbumFilesToTheDesktop)
{
    UrlSpy spy;
    // Sends file URLs to the spy, so the test opens nothing on the real desktop.
    QDesktopServices::setUrlHandler("file", &spy, "open");
    touch("album/a.jpg");
    touch("album/run.sh");
    EXPECT_TRUE(capture.open_file(capture.album_path()));
    EXPECT_TRUE(capture.open_file("album/a.jpg"));
    // The script exists and lies in the album, so being there is not enough for a file to be
    // opened.
    EXPECT_FALSE(capture.open_file("album/run.sh"));
    EXPECT_FALSE(capture.open_file("no/such/folder"));
    // Removed before the ASSERT below, whose early return would skip it.
    QDesktopServices::unsetUrlHandler("file");
    // Four calls but two URLs: the refused ones did not reach the desktop.
    ASSERT_EQ(spy.urls.size(), 2);
    EXPECT_EQ(spy.urls[0], QUrl::fromLocalFile(QDir("album").absolutePath()));
    EXPECT_EQ(spy.urls[1], QUrl::fromLocalFile(QFileInfo("album/a.jpg").absoluteFilePath()));
}

#include "tst_capture.moc"

TEST_F(CaptureTest, CancelDropsTheArmedCaptureAndStopsItsTimer)
{
    EXPECT_FALSE(capture.cancel()); // nothing waits
    arm(solid_image(64, 48, Qt::red));
    // True tells that a waiting request was dropped. A second call answers false, so a caller can
    // report the cancelled request once.
    EXPECT_TRUE(capture.cancel());
    EXPECT_FALSE(capture.is_armed());
    QTest::qWait(20); // a running 1 ms timer would arm it again
    EXPECT_FALSE(capture.is_armed());
    EXPECT_FALSE(capture.cancel()); // answered once
    // The writer still holds the frame from arm(), but without the armed flag it is treated like
    // any frame nobody asked for.
    EXPECT_TRUE(capture.save_capture(packer));
    EXPECT_TRUE(album_files().isEmpty());

    // The next request captures as usual.
    arm(solid_image(64, 48, Qt::blue));
    EXPECT_TRUE(capture.save_capture(packer));
    EXPECT_EQ(album_files().size(), 1);
}
