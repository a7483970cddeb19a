/*
 * Exercises VideoEncoder alone, without a recording thread: pictures go in through write_frame,
 * write_frame_at or write_image_at, and the finished MP4 is read back with probe_video. Times
 * count in 1/90000 s. A file can be probed only after close, which also tells whether it was
 * saved. Passing the time limit is no failure of the write: the call returns true and sets its
 * timed_out argument, so the tests check both. GuardedPicture adds a check on memory, as it makes
 * a read beyond the picture fault.
 */
#include "log_capture.h"
#include "mp4_probe.h"
#include "test_workdir.h"
#include "video_encoder.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace {

QImage solid(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(c);
    return img;
}

// Tightly packed RGB888 rows whose last byte is followed by an unreadable
// page: reading past the picture faults, even in uninstrumented libraries.
class GuardedPicture
{
public:
    // Maps whole pages plus one more and puts the picture at the end of the readable part. With
    // 4096 byte pages, 50x40 needs 6000 bytes: 8192 are readable, the picture starts at offset
    // 2192, and the byte after its last one is on the locked page. When the mapping fails, pixels
    // stays null and the caller has to check it.
    GuardedPicture(int w, int h) : bytes(size_t(3 * w) * size_t(h))
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        readable = (bytes + page - 1) / page * page;
        region = mmap(nullptr, readable + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (region == MAP_FAILED) {
            region = nullptr;
            return;
        }
        mprotect(static_cast<uint8_t*>(region) + readable, page, PROT_NONE);
        pixels = static_cast<uint8_t*>(region) + (readable - bytes);
    }
    // The length has to match the mapping, guard page included, or that page would stay mapped.
    ~GuardedPicture()
    {
        if (region)
            munmap(region, readable + size_t(sysconf(_SC_PAGESIZE)));
    }
    // A copy would unmap the same region a second time.
    GuardedPicture(const GuardedPicture&) = delete;
    GuardedPicture& operator=(const GuardedPicture&) = delete;

    uint8_t* pixels = nullptr;

private:
    size_t bytes;
    size_t readable = 0;
    void* region = nullptr;
};

} // namespace

TEST(VideoEncoder, TimeStampStepByFrameRate)
{
    TestWorkdir wd;
    // The step is 90000 divided by the rate and cut to a whole number: 90000 / 7 = 12857.14 gives
    // 12857.
    const struct { int fps; qint64 step; } cases[] = {{25, 3600}, {30, 3000}, {7, 12857}};
    const QImage img = solid(64, 48, Qt::gray);
    for (const auto& c : cases) {
        VideoEncoder enc;
        ASSERT_TRUE(enc.open("steps.mp4", 3600, 64, 48, c.fps));
        // Starts as true to show that a write within the limit clears it.
        bool timed_out = true;
        for (int i = 1; i <= 5; ++i) {
            ASSERT_TRUE(enc.write_frame(img.constBits(), timed_out, img.bytesPerLine()));
            EXPECT_FALSE(timed_out);
            EXPECT_EQ(enc.next_time_stamp(), i * c.step) << c.fps;
        }
        // A missing picture is refused and takes no time: the next time stamp stays at five steps.
        EXPECT_FALSE(enc.write_frame(nullptr, timed_out));
        EXPECT_EQ(enc.next_time_stamp(), 5 * c.step);
        enc.close();
    }
}

TEST(VideoEncoder, LimitAdmitsDurationTimesRatePlusOneAndFileReadsBack)
{
    TestWorkdir wd;
    VideoEncoder enc;
    // 50 pixels wide: RGB888 rows are padded to 152 bytes.
    ASSERT_TRUE(enc.open("limit.mp4", 1.0f, 50, 40, 25));
    const QImage img = solid(50, 40, QColor(200, 30, 30));
    int encoded = 0;
    bool timed_out = false;
    // Frame times run 0, 3600 and so on. The 26th frame is at 25 * 3600 = 90000, exactly one
    // second, and is still written; the 27th at 93600 is over the limit. Forty rounds only bound
    // the loop.
    for (int i = 0; i < 40 && !timed_out; ++i) {
        ASSERT_TRUE(enc.write_frame(img.constBits(), timed_out, img.bytesPerLine()));
        if (!timed_out)
            ++encoded;
    }
    EXPECT_TRUE(timed_out);
    EXPECT_EQ(encoded, 26);
    enc.close();
    enc.close(); // a second close does nothing

    const video_probe_t v = probe_video("limit.mp4");
    ASSERT_TRUE(v.opened);
    EXPECT_EQ(v.width, 50);
    EXPECT_EQ(v.height, 40);
    EXPECT_EQ(v.pts.size(), 26);
    EXPECT_EQ(v.time_base_den, 90000);
    EXPECT_NEAR(v.frame_rate, 25.0, 0.01);
    // The last frame is shown for its full step, so 26 frames last 1.04 s and not 1 s.
    EXPECT_NEAR(v.duration_s, 26 / 25.0, 0.001);
    for (int i = 0; i < v.pts.size(); ++i) {
        EXPECT_EQ(v.pts[i], i * 3600);
        EXPECT_EQ(v.durations[i], 3600);
    }
    ASSERT_FALSE(v.first_frame.isNull());
    const QColor centre = v.first_frame.pixelColor(25, 20);
    // The colour went through lossy encoding and back, so it is compared with some tolerance.
    EXPECT_NEAR(centre.red(), 200, 12);
    EXPECT_NEAR(centre.green(), 30, 12);
    EXPECT_NEAR(centre.blue(), 30, 12);
}

TEST(VideoEncoder, OpenFailureLeavesWriterClosed)
{
    TestWorkdir wd;
    {
        QFile plain("plain");
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    VideoEncoder enc;
    // The parent of this path is a plain file, so the output cannot be created. The next two calls
    // fail on a zero width and a zero rate.
    EXPECT_FALSE(enc.open("plain/below.mp4", 10, 64, 48, 25));
    EXPECT_FALSE(enc.is_open());
    EXPECT_FALSE(enc.open("bad.mp4", 10, 0, 48, 25));
    EXPECT_FALSE(enc.open("bad.mp4", 10, 64, 48, 0));
    bool t = false;
    const QImage img = solid(64, 48, Qt::gray);
    // A writer that did not open refuses frames, and the close after it has no effect.
    EXPECT_FALSE(enc.write_frame(img.constBits(), t));
    enc.close(); // never opened: nothing
    // No protocol other than a local file can be named.
    EXPECT_FALSE(enc.open("http://127.0.0.1:9/x.mp4", 10, 64, 48, 25));
    EXPECT_FALSE(QFile::exists("bad.mp4"));
}

TEST(VideoEncoder, OddSizesAreRefusedBeforeTheEncoderOpens)
{
    TestWorkdir wd;
    LogCapture log;
    const QSize sizes[] = {{65, 48}, {64, 47}, {1, 1}};
    for (const QSize& s : sizes) {
        VideoEncoder enc;
        EXPECT_FALSE(enc.open("odd.mp4", 10, s.width(), s.height(), 25)) << s.width() << "x" << s.height();
        EXPECT_FALSE(enc.is_open());
        // The refusal comes before the output is created, so not even an empty file may appear.
        // One side being odd is enough.
        EXPECT_FALSE(QFile::exists("odd.mp4"));
    }
    EXPECT_EQ(log.count("error", "Couldn't open Encodec.\n"), 3);
}

TEST(VideoEncoder, GivenTimeStampsAreKeptRisingAndSetTheDuration)
{
    TestWorkdir wd;
    VideoEncoder enc;
    ASSERT_TRUE(enc.open("times.mp4", 3600, 64, 48, 25));
    const QImage img = solid(64, 48, Qt::gray);
    bool timed_out = false;
    // Irregular arrival, then two frames of the same instant.
    for (qint64 pts : {0, 9000, 27000, 27000, 90000}) {
        ASSERT_TRUE(enc.write_frame_at(img.constBits(), pts, timed_out, img.bytesPerLine()));
        EXPECT_FALSE(timed_out);
    }
    // The next free time is the last one plus a frame step, 93600, which also gives the duration
    // of 1.04 s.
    EXPECT_EQ(enc.next_time_stamp(), 90000 + 3600);
    EXPECT_TRUE(enc.close());
    const video_probe_t v = probe_video("times.mp4");
    ASSERT_TRUE(v.opened);
    EXPECT_EQ(v.pts, (QVector<qint64>{0, 9000, 27000, 27001, 90000}));
    EXPECT_NEAR(v.duration_s, (90000 + 3600) / 90000.0, 0.001);

    // The limit applies to the given times: 1 s admits frames up to 1 s.
    ASSERT_TRUE(enc.open("limit.mp4", 1.0f, 64, 48, 25));
    // The limit counts from time zero and not from the first frame: 90000 is accepted as the first
    // time, and 90001, one tick later, is refused. The refused frame is not written, so the file
    // has one.
    ASSERT_TRUE(enc.write_frame_at(img.constBits(), 90000, timed_out, img.bytesPerLine()));
    EXPECT_FALSE(timed_out);
    ASSERT_TRUE(enc.write_frame_at(img.constBits(), 90001, timed_out, img.bytesPerLine()));
    EXPECT_TRUE(timed_out);
    EXPECT_TRUE(enc.close());
    EXPECT_EQ(probe_video("limit.mp4").pts.size(), 1);
}

TEST(VideoEncoder, FileWithoutFramesIsRemovedAndNotSaved)
{
    TestWorkdir wd;
    VideoEncoder enc;
    ASSERT_TRUE(enc.open("empty.mp4", 10, 64, 48, 25));
    // Opening already creates the file; without a frame, close has to delete it and report false.
    EXPECT_TRUE(QFile::exists("empty.mp4"));
    EXPECT_FALSE(enc.close());
    EXPECT_FALSE(QFile::exists("empty.mp4"));
    EXPECT_FALSE(enc.close()); // not open any more
}

TEST(VideoEncoder, FullDiskRefusesTheFileAndLeavesNothing)
{
    TestWorkdir wd;
    LogCapture log;
    // Every write to this name fails as on a full disk (a failure while
    // recording is in the file-size limit test of the recording process).
    ASSERT_TRUE(QFile::link("/dev/full", "full.mp4"));
    VideoEncoder enc;
    EXPECT_FALSE(enc.open("full.mp4", 3600, 320, 240, 25));
    EXPECT_FALSE(enc.is_open());
    EXPECT_TRUE(log.contains("error", "avformat_write_header failed!"));
    // Asks about the link itself, since a plain existence check would follow it to the device.
    // Cleaning up must delete the link and leave its target alone.
    EXPECT_FALSE(QFileInfo("full.mp4").isSymLink());
    EXPECT_TRUE(QFileInfo::exists("/dev/full"));
}

TEST(VideoEncoder, ReadsTightPicturesUpToTheirLastByteOnly)
{
    TestWorkdir wd;
    // Widths with and without row padding in RGB888; two rows: only the
    // last rows, which the converter reads from a copy; narrow pictures,
    // whose rows are shorter than what the converter reads past them.
    const struct { int w, h; } sizes[] = {{50, 40}, {64, 48}, {322, 242}, {1920, 1536}, {64, 2}, {2, 40}, {4, 400}};
    for (const auto& s : sizes) {
        GuardedPicture picture(s.w, s.h);
        ASSERT_NE(picture.pixels, nullptr);
        // Red above, blue in the lowest row pair.
        for (int y = 0; y < s.h; ++y) {
            // Rows follow each other without padding, and the last one ends right before the
            // locked page.
            uint8_t* row = picture.pixels + size_t(3 * s.w) * size_t(y);
            for (int x = 0; x < s.w; ++x) {
                const bool low = y >= s.h - 2;
                row[3 * x] = low ? 30 : 200;
                row[3 * x + 1] = 30;
                row[3 * x + 2] = low ? 200 : 30;
            }
        }
        VideoEncoder enc;
        ASSERT_TRUE(enc.open("tight.mp4", 3600, s.w, s.h, 25));
        bool timed_out = true;
        // No row length is given, which stands for tight rows. A read past the last byte would end
        // the process here.
        ASSERT_TRUE(enc.write_frame(picture.pixels, timed_out)) << s.w << "x" << s.h;
        ASSERT_TRUE(enc.close());
        const video_probe_t v = probe_video("tight.mp4");
        ASSERT_FALSE(v.first_frame.isNull()) << s.w << "x" << s.h;
        const QColor low = v.first_frame.pixelColor(s.w / 2, s.h - 1);
        // The blue rows lie next to red ones and encoding blends them, so the bounds are wider
        // than for the upper part. Blue at the very bottom shows that the last rows were really
        // used.
        EXPECT_NEAR(low.blue(), 200, 40) << s.w << "x" << s.h;
        EXPECT_LT(low.red(), 90) << s.w << "x" << s.h;
        // With a height of 2 both rows are blue and there is no red part to look at.
        if (s.h > 8) {
            const QColor top = v.first_frame.pixelColor(s.w / 2, s.h / 4);
            EXPECT_NEAR(top.red(), 200, 12) << s.w << "x" << s.h;
            EXPECT_NEAR(top.blue(), 30, 12) << s.w << "x" << s.h;
        }
    }
}

TEST(VideoEncoder, WrittenImageIsLetGoAndReadsBack)
{
    TestWorkdir wd;
    VideoEncoder enc;
    ASSERT_TRUE(enc.open("image.mp4", 3600, 64, 48, 25));
    bool timed_out = true;
    // An image without pixels is refused, as a null pointer is in write_frame.
    EXPECT_FALSE(enc.write_image_at(QImage(), 0, timed_out));

    std::vector<uchar> pixels(size_t(3 * 64) * 48);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = 30;
        pixels[i + 1] = 200;
        pixels[i + 2] = 30;
    }
    bool released = false;
    // The image borrows the vector's memory, and Qt calls the cleanup function when the last copy
    // sharing it is gone. The vector has to outlive the image.
    QImage image(pixels.data(), 64, 48, 3 * 64, QImage::Format_RGB888,
                 [](void* flag) { *static_cast<bool*>(flag) = true; }, &released);
    // Moved in, so that no reference remains here. The flag can then be set on return only if the
    // encoder has let go of the image as well.
    ASSERT_TRUE(enc.write_image_at(std::move(image), 7200, timed_out));
    EXPECT_TRUE(released);
    EXPECT_FALSE(timed_out);
    EXPECT_EQ(enc.next_time_stamp(), 7200 + 3600);
    ASSERT_TRUE(enc.close());

    const video_probe_t v = probe_video("image.mp4");
    ASSERT_FALSE(v.first_frame.isNull());
    const QColor centre = v.first_frame.pixelColor(32, 24);
    EXPECT_NEAR(centre.red(), 30, 12);
    EXPECT_NEAR(centre.green(), 200, 12);
    EXPECT_NEAR(centre.blue(), 30, 12);
}
