// The album and the video player with the real core and the simulated
// camera: a recording made from the live view is listed with its thumbnail,
// played to its end, sought back to the start; a broken file brings the codec
// offer; file requests that reach outside the album or name a file removed
// behind the album's back are refused with a message. No QML warning.
#include "app_window.h"
#include "mp4_probe.h"
#include "screenshot_checks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTime>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using UI = UiInteration;

// QML MediaPlayer's status for the end of the media.
constexpr int end_of_media = 7;

QString shot_path(const char* name) { return QStringLiteral(ZQ_SHOT_DIR "/") + name; }

QImage screenshot(QQuickWindow* window, const char* name)
{
    const QImage shot = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shot.save(shot_path(name)));
    return shot;
}

QRect scene_rect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
}

class AlbumWindow : public LiveWindowTest
{
protected:
    QString toast_text() const { return object("toast_text")->property("text").toString(); }
    QObject* player() const { return object("video_player")->property("video_mPlayer").value<QObject*>(); }
    int position() const { return player()->property("position").toInt(); }
    bool playing() const { return object("video_player")->property("playStatus").toBool(); }

    // Records a video of at least `ms` and returns the file. Frames are
    // stamped with their arrival time, so the video runs from its first
    // frame to its last however fast the build sends them: the stop comes
    // with the first frame after `ms` from the first one.
    QString record(int ms)
    {
        const int before = sent(UI::UI_REC_ONE_FRAME);
        app->click(item("btn_record"));
        EXPECT_TRUE(wait_for([&] { return answered(UI::UI_REC_START); }, 10000));
        EXPECT_TRUE(answer(UI::UI_REC_START).toBool());
        EXPECT_TRUE(wait_for([&] { return sent(UI::UI_REC_ONE_FRAME) > before; }, 10000));
        QTest::qWait(ms);
        const int at_end = sent(UI::UI_REC_ONE_FRAME);
        EXPECT_TRUE(wait_for([&] { return sent(UI::UI_REC_ONE_FRAME) > at_end; }, 10000));
        app->click(item("btn_record"));
        EXPECT_TRUE(wait_for([&] { return answered(UI::UI_REC_STOP); }, 10000));
        const QStringList videos = QDir("album").entryList({"*.mp4"}, QDir::Files);
        EXPECT_EQ(videos.size(), 1);
        if (videos.isEmpty())
            return QString();
        const QString name = videos.first();
        // Complete once the trailer is written; the thumbnail comes with the
        // frame after the stop.
        EXPECT_TRUE(wait_for([&] { return probe_video("album/" + name).opened; }, 60000));
        EXPECT_TRUE(wait_for([&] { return QFile::exists("album/thumbnail/thumbnail_" + name + ".jpg"); },
                                    60000));
        return name;
    }

    QQuickItem* tile(const QString& name) const
    {
        return app->visual_item("album_tile_" + name);
    }

    int sent(UI::UiSigType_e type) const { return app->requests_of(type).size(); }
    bool answered(UI::UiSigType_e type) const { return app->answers.contains(type); }
    QVariant answer(UI::UiSigType_e type) const { return app->last_answer.value(QString::number(type)); }
    QQuickItem* item(const char* name) const { return app->item(name); }
    QObject* object(const char* name) const { return app->window->findChild<QObject*>(name); }
};

} // namespace

TEST_F(AlbumWindow, RecordingListedPlayedSoughtAndRefusedRequests)
{
    QQuickWindow* window = app->window;
    ASSERT_TRUE(app->select_first_camera());
    ASSERT_TRUE(answer(UI::UI_DEV_SIG_START).toBool());
    const QString name = record(8000);
    ASSERT_FALSE(name.isEmpty());
    const video_probe_t video = probe_video("album/" + name);
    ASSERT_GE(video.duration_s, 7.5);

    // The album lists the recording under today's date with its thumbnail.
    app->click(item("btn_album_view"));
    ASSERT_TRUE(wait_for([&] { return tile(name) != nullptr; }, 10000));
    QQuickItem* tile_image = app->visual_item("tile_image", tile(name));
    ASSERT_TRUE(tile_image);
    ASSERT_TRUE(wait_for([&] { return tile_image->property("status").toInt() == 1; }, 10000));
    QObject* album = object("photo_album");
    EXPECT_EQ(album->property("albumPath").toString(),
              QUrl::fromLocalFile(QDir("album").absolutePath()).toString());
    QTest::qWait(2500); // the toasts fade
    const QImage album_shot = screenshot(window, "album_view.png");
    const QRect tile_rect = scene_rect(tile_image);
    EXPECT_GT(distinct_colours(album_shot, tile_rect.adjusted(4, 4, -4, -4)), 20) << "thumbnail drawn";
    EXPECT_TRUE(near_colour(album_shot, tile_rect.topLeft() - QPoint(1, 1), QColor("#545454"), 2)) << "tile border";
    EXPECT_TRUE(near_colour(album_shot, scene_rect(item("btn_album_edit")).center() + QPoint(0, 22),
                            QColor("#424242"), 2)) << "album top bar";

    // A double-click plays it in the video view, to its end.
    app->double_click(tile(name));
    QQuickItem* player_view = item("video_player");
    ASSERT_TRUE(wait_for([&] { return player_view->isVisible() && playing(); }, 10000))
        << player()->property("status").toInt() << " " << player()->property("playbackState").toInt() << " "
        << player()->property("source").toString().toStdString() << " " << player()->property("errorString").toString().toStdString()
        << player_view->isVisible();
    ASSERT_TRUE(wait_for([&] {
        return position() >= 1500 && !item("video_time")->property("text").toString().startsWith("00:00:00");
    }, 30000));
    QTest::qWait(100); // drawn
    const QImage player_shot = screenshot(window, "video_player.png");
    const QRect output = scene_rect(item("video_output"));
    EXPECT_GT(distinct_colours(player_shot, output.adjusted(output.width() / 4, output.height() / 4,
                                                            -output.width() / 4, -output.height() / 3)), 20)
        << "the recorded scene is shown";
    EXPECT_EQ(item("video_time")->property("text").toString().right(9),
              "/" + QTime(0, 0).addSecs(int(video.duration_s)).toString("hh:mm:ss"));
    ASSERT_TRUE(wait_for([&] { return player()->property("status").toInt() == end_of_media; }, 60000));
    EXPECT_FALSE(playing());
    EXPECT_EQ(item("btn_video_play")->property("img_source").toUrl(), QUrl("qrc:/image/video_play_btn.png"));
    EXPECT_NEAR(player()->property("duration").toDouble(), video.duration_s * 1000, 80);

    // Played again and taken to 3000 ms, back 5000 ms starts from the beginning.
    app->click(item("btn_video_play"));
    // Running again from the start before it is taken elsewhere.
    ASSERT_TRUE(wait_for([&] { return playing() && position() > 300 && position() < 2000; }, 10000))
        << position();
    QMetaObject::invokeMethod(player(), "seek", Q_ARG(int, 3000));
    // Playing on from the new place: the seek has completed, so the next one
    // is not merged into it by a busy pipeline.
    ASSERT_TRUE(wait_for([&] { return position() >= 3100 && position() < 3800; }, 10000)) << position();
    const int before_backward = position();
    ASSERT_TRUE(wait_for([&] { return position() >= before_backward + 200; }, 10000)) << position();
    // Paused there, back 5 s: the start.
    app->click(item("btn_video_play"));
    ASSERT_TRUE(wait_for([&] { return !playing(); }, 10000));
    app->click(item("btn_video_backward"));
    ASSERT_TRUE(wait_for([&] { return position() < 1000; }, 10000))
        << position() << " backward button enabled " << item("btn_video_backward")->isEnabled() << " visible "
        << item("btn_video_backward")->isVisible();
    EXPECT_FALSE(playing());

    // At the smallest window the slider takes a line of its own.
    const int full_width = window->width();
    window->setWidth(window->minimumWidth());
    ASSERT_TRUE(wait_for([&] { return int(player_view->width()) < full_width / 2; }, 10000));
    QTest::qWait(300);
    screenshot(window, "video_player_narrow.png");
    EXPECT_LT(scene_rect(item("video_progress")).bottom(), scene_rect(item("btn_video_play")).top());
    EXPECT_GE(scene_rect(item("btn_video_backward")).left(), scene_rect(player_view).left());
    window->setWidth(full_width);

    // A broken recording brings the codec offer; Confirm asks the core.
    {
        QFile broken("album/broken.mp4");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        QByteArray noise(64 * 1024, '\0');
        quint32 x = 12345;
        for (char& c : noise)
            c = char((x = x * 1103515245u + 12345u) >> 24);
        broken.write(noise);
    }
    const QString broken_url = QUrl::fromLocalFile(QFileInfo("album/broken.mp4").absoluteFilePath()).toString();
    object("top_menu")->setProperty("filename", broken_url);
    QObject* offer = object("codec_popup");
    ASSERT_TRUE(wait_for([&] { return offer->property("opened").toBool(); }, 20000))
        << player()->property("status").toInt() << " " << player()->property("playbackState").toInt() << " "
        << player()->property("source").toString().toStdString() << " " << player()->property("errorString").toString().toStdString();
    const QString player_error = object("codec_detail")->property("text").toString();
    EXPECT_FALSE(player_error.isEmpty());
    EXPECT_EQ(player()->property("source").toUrl(), QUrl());
    QTest::qWait(300);
    screenshot(window, "codec_offer.png");
    QQuickItem* confirm = offer->property("btn_confirm").value<QQuickItem*>();
    ASSERT_TRUE(confirm);
    app->click(confirm);
    EXPECT_EQ(sent(UI::UI_SYS_SIG_INSTALL_CODEC), 1);
    ASSERT_TRUE(wait_for([&] { return !offer->property("visible").toBool(); }, 5000));

    // Requests that reach outside the album are refused by the core and
    // shown; nothing outside moves.
    ASSERT_TRUE(QFile("outside.jpg").open(QIODevice::WriteOnly));
    UiInteration* bridge = app->center.interation_object();
    bridge->slot_from_ui(UI::UI_CAP_RENAME, QVariantList{name, "../moved.mp4"});
    EXPECT_FALSE(answer(UI::UI_CAP_RENAME).toBool());
    EXPECT_EQ(toast_text(), "Failed to rename the file");
    EXPECT_TRUE(QFile::exists("album/" + name));
    EXPECT_FALSE(QFile::exists("moved.mp4"));
    bridge->slot_from_ui(UI::UI_CAP_REMOVE, QVariantList{"../outside.jpg"});
    EXPECT_FALSE(answer(UI::UI_CAP_REMOVE).toBool());
    EXPECT_EQ(toast_text(), "Failed to delete the file");
    EXPECT_TRUE(QFile::exists("outside.jpg"));

    // The recording removed behind the album's back while the delete
    // question is open: the core's refusal is shown.
    app->click(item("btn_album_view"));
    ASSERT_TRUE(wait_for([&] { return tile(name) != nullptr; }, 10000));
    app->click(app->visual_item("tile_check", tile(name)));
    app->click(item("btn_album_delete"));
    QObject* question = object("album_delete_popup");
    ASSERT_TRUE(wait_for([&] { return question->property("opened").toBool(); }, 5000));
    ASSERT_TRUE(QFile::remove("album/" + name));
    ASSERT_TRUE(wait_for([&] { return tile(name) == nullptr; }, 10000));
    app->answers.clear();
    app->last_answer.clear();
    app->click(question->property("btn_confirm").value<QQuickItem*>());
    ASSERT_TRUE(wait_for([&] { return answered(UI::UI_CAP_REMOVE); }, 5000));
    EXPECT_FALSE(answer(UI::UI_CAP_REMOVE).toBool());
    EXPECT_EQ(toast_text(), "Failed to delete the file");
    EXPECT_TRUE(QFile::exists("album/broken.mp4"));

    // The player's back end reports the broken file, as expected; nothing
    // else is warned.
    QStringList unexpected = qml_warnings(log.warnings());
    unexpected.removeAll("default: Error: \"" + player_error + "\"");
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join('\n').toStdString();
    log.clear();
}

