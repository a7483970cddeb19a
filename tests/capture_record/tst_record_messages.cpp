// Recording messages of the central module with the simulated camera: one
// grab requested per displayed frame, the video read back, the video
// thumbnail from the frame after the stop.
#include "live_view_fixture.h"
#include "mp4_probe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTimer>

namespace {

using UI = UiInteration;

class RecordMessages : public LiveView
{
protected:
    // A streaming simulated camera whose interface answers every request for
    // a recording frame with a grab of the display, as QML does (later, from
    // the event loop).
    void stream()
    {
        start();
        QObject::connect(center->interation_object(), &UiInteration::sig_to_ui, center.get(),
                         [this](UiInteration::UiSigType_e type, QVariant data) {
                             if (type != UI::UI_REC_ONE_FRAME || !data.toBool())
                                 return;
                             QTimer::singleShot(0, center.get(), [this] {
                                 if (grab_times.isEmpty())
                                     clock.start();
                                 grab_times.append(clock.elapsed());
                                 send(UI::UI_REC_ONE_FRAME, grab);
                                 ++grabs_sent;
                             });
                         });
        ShowImage* thumbnail = center->thumbnail_video_provider();
        QObject::connect(thumbnail, &ShowImage::callQmlRefreshImg, center.get(), [this, thumbnail] {
            video_thumbnails.push_back({displayed, thumbnail->provider()->requestImage(QString(), nullptr, QSize())});
        });
        select_first();
        ASSERT_TRUE(wait_displayed(2, 60000));
    }
    // Stops the recording and waits for its answer, once the file is closed.
    void stop()
    {
        grabs_before_stop = grabs_sent;
        last_grab_ms = grab_times.isEmpty() ? 0 : grab_times.last();
        send(UI::UI_REC_STOP, 0);
        ASSERT_TRUE(wait_until([&] { return !of_type(UI::UI_REC_STOP).empty(); }, 60000));
        EXPECT_FALSE(Access::recording(*center).isRunning());
    }
    std::vector<message_t> requests() const
    {
        std::vector<message_t> out;
        for (const message_t& m : of_type(UI::UI_REC_ONE_FRAME))
            if (m.data.toBool())
                out.push_back(m);
        return out;
    }

    QImage grab = [] {
        QImage img(512, 384, QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor(250, 120, 20));
        return img;
    }();
    int grabs_sent = 0;
    int grabs_before_stop = 0;
    QElapsedTimer clock;         // from the first grab
    QVector<qint64> grab_times;  // ms, as each grab was sent
    qint64 last_grab_ms = 0;
    std::vector<std::pair<int, QImage>> video_thumbnails;
};

} // namespace

TEST_F(RecordMessages, RecordingOfNFramesReadsBackWithCountSizeRateAndDuration)
{
    stream();
    send(UI::UI_REC_START, true);
    ASSERT_EQ(of_type(UI::UI_REC_START).size(), 1u);
    ASSERT_TRUE(of_type(UI::UI_REC_START)[0].data.toBool());
    const QString video = Access::recording(*center).video_path();
    ASSERT_TRUE(wait_until([&] { return grabs_sent >= 8; }, 60000));
    // A turn of the display while recording changes nothing in the video's size.
    Access::trans(*center).set_rotate(90);
    ASSERT_TRUE(wait_until([&] { return grabs_sent >= 16; }, 60000));
    Access::trans(*center).set_rotate(0);
    const int displayed_at_stop = displayed;
    stop();
    ASSERT_EQ(of_type(UI::UI_REC_STOP).size(), 1u);
    EXPECT_TRUE(of_type(UI::UI_REC_STOP)[0].data.toBool());

    // One request per displayed frame while recording, none after the stop.
    const auto asked = requests();
    ASSERT_GE(int(asked.size()), grabs_before_stop);
    for (size_t i = 1; i < asked.size(); ++i)
        EXPECT_EQ(asked[i].displayed, asked[i - 1].displayed + 1);
    EXPECT_LE(asked.back().displayed, displayed_at_stop);

    // The frame after the stop became the video thumbnail, once.
    ASSERT_TRUE(wait_until([&] { return !video_thumbnails.empty(); }, 60000));
    EXPECT_EQ(video_thumbnails.size(), 1u);
    EXPECT_EQ(video_thumbnails[0].first, displayed_at_stop);
    EXPECT_EQ(video_thumbnails[0].second.size(), QSize(256, 192));
    const int after = displayed;
    ASSERT_TRUE(wait_displayed(after + 3, 60000));
    EXPECT_EQ(video_thumbnails.size(), 1u);
    EXPECT_EQ(int(requests().size()), int(asked.size()));

    const video_probe_t v = probe_video(video);
    ASSERT_TRUE(v.opened);
    EXPECT_EQ(v.pts.size(), grabs_before_stop);
    EXPECT_EQ(v.width, 768);
    EXPECT_EQ(v.height, 576);
    // Stamped as the grabs arrived: as long as the recording took (the margin
    // covers the recording thread's scheduling on a loaded machine).
    EXPECT_NEAR(v.duration_s, last_grab_ms / 1000.0 + 0.04, 0.2);
    for (int i = 1; i < v.pts.size(); ++i)
        EXPECT_GT(v.pts[i], v.pts[i - 1]);
    ASSERT_FALSE(v.first_frame.isNull());
    const QColor c = v.first_frame.pixelColor(384, 288);
    EXPECT_NEAR(c.red(), 250, 12);
    EXPECT_NEAR(c.green(), 120, 12);
    EXPECT_NEAR(c.blue(), 20, 12);

    const QString thumbnail = "album/thumbnail/thumbnail_" + QFileInfo(video).fileName() + ".jpg";
    EXPECT_EQ(QImageReader(thumbnail).size(), QSize(256, 192));
}

TEST_F(RecordMessages, StopWithoutRecordingAnswersTrueAndGivesOneThumbnail)
{
    stream();
    send(UI::UI_REC_STOP, 0);
    ASSERT_EQ(of_type(UI::UI_REC_STOP).size(), 1u);
    EXPECT_TRUE(of_type(UI::UI_REC_STOP)[0].data.toBool());
    const int at = displayed;
    ASSERT_TRUE(wait_displayed(at + 3, 60000));
    EXPECT_EQ(video_thumbnails.size(), 1u);
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(QDir("album").entryList({"*.mp4"}, QDir::Files).isEmpty());
}

TEST_F(RecordMessages, RecordingWithoutFramesAnswersFalseAndLeavesNoVideo)
{
    stream();
    send(UI::UI_REC_START, true);
    ASSERT_TRUE(of_type(UI::UI_REC_START)[0].data.toBool());
    const QString video = Access::recording(*center).video_path();
    send(UI::UI_REC_STOP, 0); // before any grab arrives
    EXPECT_TRUE(of_type(UI::UI_REC_STOP).empty()); // answered once the file is closed
    ASSERT_TRUE(wait_until([&] { return !of_type(UI::UI_REC_STOP).empty(); }, 60000));
    ASSERT_EQ(of_type(UI::UI_REC_STOP).size(), 1u);
    EXPECT_FALSE(of_type(UI::UI_REC_STOP)[0].data.toBool());
    EXPECT_FALSE(QFile::exists(video));
    EXPECT_TRUE(QDir("album").entryList({"*.mp4"}, QDir::Files).isEmpty());
}

TEST_F(RecordMessages, StartTwiceKeepsOneRecordingAndDestructionWhileRecordingWaits)
{
    stream();
    send(UI::UI_REC_START, true);
    const QString video = Access::recording(*center).video_path();
    send(UI::UI_REC_START, true);
    const auto started = of_type(UI::UI_REC_START);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_TRUE(started[0].data.toBool());
    EXPECT_TRUE(started[1].data.toBool());
    EXPECT_EQ(Access::recording(*center).video_path(), video);
    ASSERT_TRUE(wait_until([&] { return grabs_sent >= 6; }, 60000));
    EXPECT_EQ(QDir("album").entryList({"*.mp4"}, QDir::Files).size(), 1);
    // Stop and destroy at once, while frames are still queued.
    send(UI::UI_REC_STOP, 0);
    center.reset();
    const video_probe_t v = probe_video(video);
    ASSERT_TRUE(v.opened);
    EXPECT_GE(v.pts.size(), 6);
}
