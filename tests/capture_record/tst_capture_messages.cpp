// Capture and album messages of the central module with the simulated
// camera: the picture written for the next frame, read back field by field.
#include "capture_test_support.h"
#include "live_view_fixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QUrl>

#include <cstdlib>

namespace {

using UI = UiInteration;

// Receives what the desktop would open.
class UrlSpy : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Found by its name through setUrlHandler, so it has to remain a slot called "open".
    void open(const QUrl& url) { urls.append(url); }
};

// Reads the log afresh at each call. A log that cannot be opened gives an empty text, so a check
// for a message then fails.
QByteArray log_text()
{
    QFile f("logs/rotating-log.txt");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList pictures(const QString& folder = "album")
{
    // Only names in the pattern of a capture count, so other files a test puts in the album do not
    // disturb the totals.
    return QDir(folder).entryList({"Cap_*.jpg"}, QDir::Files);
}

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// A grab of the display: left half red, right half blue.
QImage halves(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::blue);
    // Columns 0 to w / 2 - 1 turn red: for a width of 256 these are 0 to 127, and the rest stays
    // blue.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            img.setPixel(x, y, qRgb(255, 0, 0));
    return img;
}

// Drives captures through the interface messages of the central module: send() makes a request,
// of_type() collects the answers, and frames of the simulated camera complete what was asked. The
// vectors below are filled only by connections made in stream().
class CaptureMessages : public LiveView
{
protected:
    // A streaming simulated camera, with the capture thumbnails counted and
    // the album looked at when the answer to a capture arrives.
    void stream()
    {
        start();
        // Counts the files inside the handler, when the answer is emitted. Counting after the wait
        // would not tell whether the picture was there before the answer.
        QObject::connect(center->interation_object(), &UiInteration::sig_to_ui, center.get(),
                         [this](UiInteration::UiSigType_e type, QVariant) {
                             if (type == UI::UI_CAP_START)
                                 pictures_at_answer.push_back(int(pictures(album).size()));
                         });
        ShowImage* thumbnail = center->thumbnail_area_provider();
        // Fetches the image at the refresh signal, so the vector holds one entry for each refresh
        // and an empty vector means the thumbnail was not touched.
        QObject::connect(thumbnail, &ShowImage::callQmlRefreshImg, center.get(), [this, thumbnail] {
            thumbnails.push_back(thumbnail->provider()->requestImage(QString(), nullptr, QSize()));
        });
        // Selected only after both connections exist, so no answer or thumbnail can slip by
        // uncounted.
        select_first();
        // Two displayed frames show that the stream runs. If the wait fails, only stream() is left
        // and the test goes on.
        ASSERT_TRUE(wait_displayed(2, 60000));
    }
    // Generous limits: the sanitizer builds run many of these at once.
    bool wait_answers(size_t n) { return wait_until([&] { return of_type(UI::UI_CAP_START).size() >= n; }, 60000); }

    QString album = "album";
    std::vector<int> pictures_at_answer;
    std::vector<QImage> thumbnails;
};

} // namespace

TEST_F(CaptureMessages, CaptureFromTheCameraIsWrittenBeforeTheAnswerAndReadsBack)
{
    stream();
    Transfer& trans = Access::trans(*center);
    // The two settings come back in the record below as THPIX_ROTATE_90 and THPIX_MIRFLP_X.
    trans.set_rotate(90);
    trans.set_mirror(-1);
    // The line is added before the point on purpose: the record read back lists them the other way
    // round.
    trans.add_temp_measure_shape_info({{"line", QVariantList{10, 20, 100, 150}}});
    trans.add_temp_measure_shape_info({{"point", QVariantList{64, 96}}});

    send(UI::UI_CAP_START, halves(256, 192));
    ASSERT_TRUE(wait_answers(1));
    const auto answers = of_type(UI::UI_CAP_START);
    EXPECT_TRUE(answers[0].data.toBool());
    ASSERT_EQ(pictures_at_answer.size(), 1u);
    EXPECT_EQ(pictures_at_answer[0], 1); // the file exists when the answer comes
    const QStringList files = pictures();
    ASSERT_EQ(files.size(), 1);
    const QString path = "album/" + files[0];

    // The saved image is the grab mirrored and turned like the display.
    EXPECT_EQ(QImageReader(path).size(), QSize(192, 256));
    const QImage saved(path);
    // The quarter turn puts the halves one above the other, 128 rows each, so y = 40 and y = 216
    // lie well inside the upper and the lower one. The margins allow for JPEG loss.
    EXPECT_GT(saved.pixelColor(96, 40).blue(), 200);
    EXPECT_GT(saved.pixelColor(96, 216).red(), 200);

    // The capture thumbnail is that frame's displayed image.
    ASSERT_EQ(thumbnails.size(), 1u);
    // Unlike the saved image, the thumbnail keeps the frame's own 256 × 192 and is not turned.
    EXPECT_EQ(thumbnails[0].size(), QSize(256, 192));
    const QRgb disc = thumbnails[0].pixel(64, 96);
    // The grey of the 80 degree disc may land one step higher through rounding, so the
    // neighbouring palette entry is accepted too.
    EXPECT_TRUE(disc == palette_colour(300, scene_grey(80.0)) || disc == palette_colour(300, scene_grey(80.0) + 1));

    ReadBack back(path);
    ASSERT_EQ(back.result, 0);
    const Thpix_AllData_t& r = back.r;
    EXPECT_EQ(int(r.image_org_type), int(ThpixPacker::IR_AND_TEMP));
    EXPECT_EQ(int(r.image_rotate), int(THPIX_ROTATE_90));
    EXPECT_EQ(int(r.image_mir_flip), int(THPIX_MIRFLP_X));
    // No palette was chosen in this test, so this is the one the module starts with.
    EXPECT_EQ(int(r.image_cur_color), 300);

    EXPECT_EQ(quint64(r.ir_data_size), 98304u);
    EXPECT_EQ(int(r.ir_data_format), THPIX_FORMAT_Y8);
    EXPECT_EQ(int(r.ir_width), 256);
    EXPECT_EQ(int(r.ir_height), 192);
    EXPECT_EQ(int(r.ir_bit_num), 8);
    const QByteArray ir = bytes(r.ir_data, r.ir_data_size);
    // One point in the 80 degree disc and two elsewhere. The index is row by row: (64, 96) is byte
    // 96 × 256 + 64 = 24640.
    for (const QPoint p : {QPoint(64, 96), QPoint(5, 5), QPoint(190, 70)}) {
        const int grey = uint8_t(ir[p.y() * 256 + p.x()]);
        const int expected = scene_grey(scene_celsius(p.x(), p.y()));
        EXPECT_LE(std::abs(grey - expected), 1) << p.x() << "," << p.y();
    }
    // The grey pixels take the first 49152 bytes; the second half of the block must be zero.
    EXPECT_EQ(ir.mid(256 * 192), QByteArray(256 * 192, '\0'));

    EXPECT_EQ(quint64(r.temp_data_size), 98304u);
    EXPECT_EQ(int(r.temp_data_format), THPIX_FORMAT_Y14);
    EXPECT_EQ(int(r.temp_width), 256);
    EXPECT_EQ(int(r.temp_height), 192);
    EXPECT_EQ(int(r.temp_bit_num), 16);
    // One 16-bit value a pixel, so the same index formula counts values here, not bytes.
    const auto* temp = reinterpret_cast<const uint16_t*>(r.temp_data);
    for (const QPoint p : {QPoint(64, 96), QPoint(5, 5), QPoint(190, 70)}) {
        const int raw = temp[p.y() * 256 + p.x()];
        // Temperatures are in 1/16 K, so a difference of 16 allows one degree.
        EXPECT_LE(std::abs(raw - scene_raw(scene_celsius(p.x(), p.y()))), 16) << p.x() << "," << p.y();
    }

    // The expected identity is read from the running module, because the camera reports it and the
    // test does not set it.
    capture_camera_t camera;
    camera.pn = Access::dev_pn(*center);
    camera.sn = Access::dev_sn(*center);
    camera.fw = Access::dev_fw(*center);
    camera.gain = Access::gain_byte(*center);
    // Ties the comparison to the simulated camera; without it, empty strings on both sides would
    // match as well.
    EXPECT_EQ(camera.sn, "SIM00000001");
    expect_fixed_settings(r, camera);

    // The writer keeps its shapes by kind: points before lines.
    ASSERT_EQ(int(r.temp_measure_num), 2);
    const temp_measure_shape_info_t* n = r.temp_measure_shape_info;
    EXPECT_EQ(int(n->type), THPIX_TM_SHAPE_POINT);
    EXPECT_EQ(int(n->x1), 64);
    EXPECT_EQ(int(n->y1), 96);
    // The request carried only coordinates, so this label was given to the shape by the program
    // according to its kind.
    EXPECT_EQ(QString::fromUtf8(n->label), QString::fromUtf8("点"));
    n = n->next;
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(int(n->type), THPIX_TM_SHAPE_LINE);
    EXPECT_EQ(int(n->x1), 10);
    EXPECT_EQ(int(n->y1), 20);
    EXPECT_EQ(int(n->x2_or_r1), 100);
    EXPECT_EQ(int(n->y2_or_r2), 150);
    EXPECT_EQ(QString::fromUtf8(n->label), QString::fromUtf8("线"));
}

TEST_F(CaptureMessages, TwoRequestsBeforeAFrameGiveOnePictureAndOneAnswer)
{
    stream();
    QImage green(64, 48, QImage::Format_RGB888), yellow(64, 48, QImage::Format_RGB888);
    green.fill(Qt::green);
    yellow.fill(Qt::yellow);
    send(UI::UI_CAP_START, green);
    send(UI::UI_CAP_START, yellow); // no frame between the two
    ASSERT_TRUE(wait_answers(1));
    // Three more frames after the first answer give a wrongly kept second request the chance to
    // produce a picture or an answer.
    const int at = displayed;
    ASSERT_TRUE(wait_displayed(at + 3, 60000));
    EXPECT_EQ(of_type(UI::UI_CAP_START).size(), 1u);
    const QStringList files = pictures();
    ASSERT_EQ(files.size(), 1);
    const QColor c = centre_colour("album/" + files[0]);
    // Yellow has strong red and green has none, so the red channel shows that the second grab was
    // the one written.
    EXPECT_GT(c.red(), 225);
    EXPECT_GT(c.green(), 225);
    EXPECT_LT(c.blue(), 40);

    // Two captures in a row: one picture each, each answered.
    send(UI::UI_CAP_START, green);
    ASSERT_TRUE(wait_answers(2));
    // Answers add up over the test, so index 1 is the answer to this later request.
    EXPECT_TRUE(of_type(UI::UI_CAP_START)[1].data.toBool());
    EXPECT_EQ(pictures().size(), 2);
    // One thumbnail for each picture: the two early requests together gave only one.
    EXPECT_EQ(thumbnails.size(), 2u);
}

TEST_F(CaptureMessages, EveryProductTypeCapturesAPictureThatReopens)
{
    // The chips of every product type with streams: the default stream has a
    // temperature part for types 1, 3, 4, 5 and 6 only.
    const struct { int type; const char* sub_id; int width; int height; bool temperature; } cases[] = {
        {1, "0x22", 256, 192, true},    {3, "0x21", 256, 192, true},    {4, "0x20", 256, 192, true},
        {5, "0x2A", 256, 192, true},    {6, "0x31", 384, 288, true},    {7, "0x35", 384, 288, false},
        {8, "0x61", 640, 512, false},   {9, "0x63", 640, 512, false},   {10, "0x65", 640, 512, false},
        {11, "0x72", 640, 512, false},  {13, "0xC0", 1280, 1024, false}, {14, "0xC3", 1280, 1024, false},
    };
    // Runs the whole path from selecting a camera to reading the picture back, once for each row
    // of the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Ends the previous round before a new camera is started. Each round counts from nothing,
        // expecting its first answer and exactly one picture in the album.
        TearDown();
        pictures_at_answer.clear();
        thumbnails.clear();
        // The simulator gets its camera as JSON, for the first row {"cameras": [{"sub_id":
        // "0x22"}]}.
        start(std::string(R"({"cameras": [{"sub_id": ")") + c.sub_id + R"("}]})");
        select_first();
        ASSERT_TRUE(wait_displayed(2, 60000));
        // Checks that the camera really streams at the size in the table, since all the expected
        // sizes below are derived from it.
        ASSERT_EQ(of_type(UI::UI_TEMP_SIG_SET_IMG_SIZE).at(0).data.toList(), (QVariantList{c.width, c.height}));

        send(UI::UI_CAP_START, halves(64, 48));
        ASSERT_TRUE(wait_answers(1));
        EXPECT_TRUE(of_type(UI::UI_CAP_START)[0].data.toBool());
        const QStringList files = pictures();
        ASSERT_EQ(files.size(), 1);
        ReadBack back("album/" + files[0]);
        ASSERT_EQ(back.result, 0);
        const Thpix_AllData_t& r = back.r;
        // Widened before multiplying. The largest row has 1280 × 1024 = 1310720 pixels, so its
        // infrared block is 2621440 bytes.
        const quint64 pixels = quint64(c.width) * quint64(c.height);
        // Without a temperature part in the stream the picture is marked as infrared only and its
        // temperature block is empty.
        EXPECT_EQ(int(r.image_org_type), int(c.temperature ? ThpixPacker::IR_AND_TEMP : ThpixPacker::ONLY_IR));
        EXPECT_EQ(quint64(r.ir_data_size), 2 * pixels);
        EXPECT_EQ(int(r.ir_width), c.width);
        EXPECT_EQ(int(r.ir_height), c.height);
        EXPECT_EQ(int(r.ir_data_format), THPIX_FORMAT_Y8);
        EXPECT_EQ(quint64(r.temp_data_size), c.temperature ? 2 * pixels : 0u);
        if (c.temperature) {
            const auto* temp = reinterpret_cast<const uint16_t*>(r.temp_data);
            // Scales the disc's place from 256 × 192 to the camera's size: on 384 × 288 the point
            // (64, 96) becomes (96, 144).
            const int x = 64 * c.width / 256, y = 96 * c.height / 192; // the 80 degree disc
            EXPECT_LE(std::abs(int(temp[y * c.width + x]) - scene_raw(80.0)), 16);
        }
        // Computed again outside the branch, because the infrared check applies to cameras without
        // temperatures too. On 640 × 512 the point is (160, 256).
        const int x = 64 * c.width / 256, y = 96 * c.height / 192;
        // The byte is widened through uint8_t first; as a signed char, greys above 127 would turn
        // negative.
        EXPECT_LE(std::abs(int(uint8_t(r.ir_data[y * c.width + x])) - scene_grey(80.0)), 1);
    }
}

TEST_F(CaptureMessages, StopOrNewSelectionCancelsAnArmedCapture)
{
    stream();
    // Armed, then stopped before any frame: answered false once, no picture.
    send(UI::UI_CAP_START, halves(64, 48));
    send(UI::UI_DEV_SIG_STOP, "camera");
    // Checked without waiting: stopping the camera has to answer the pending request before send()
    // returns.
    ASSERT_EQ(of_type(UI::UI_CAP_START).size(), 1u);
    EXPECT_FALSE(of_type(UI::UI_CAP_START)[0].data.toBool());
    EXPECT_FALSE(Access::capture(*center).is_armed());

    // The next camera's frames do not complete it.
    select_first();
    const int at = displayed;
    // Five more frames would complete the old request if it had survived the stop.
    ASSERT_TRUE(wait_displayed(at + 5, 60000));
    EXPECT_EQ(of_type(UI::UI_CAP_START).size(), 1u);
    EXPECT_TRUE(pictures().isEmpty());

    // Armed, then a new selection: the same.
    send(UI::UI_CAP_START, halves(64, 48));
    // Selecting the device that is already running also counts as a new selection and drops the
    // request.
    send(UI::UI_DEV_SIG_SEL, 0);
    ASSERT_EQ(of_type(UI::UI_CAP_START).size(), 2u);
    EXPECT_FALSE(of_type(UI::UI_CAP_START)[1].data.toBool());
    const int later = displayed;
    ASSERT_TRUE(wait_displayed(later + 5, 60000));
    // Still two answers in all, so frames arriving after the new selection did not answer the
    // cancelled request again.
    EXPECT_EQ(of_type(UI::UI_CAP_START).size(), 2u);
    EXPECT_TRUE(pictures().isEmpty());

    // A request on the running camera is served as usual.
    send(UI::UI_CAP_START, halves(64, 48));
    // The third answer of the test: the two cancelled requests were answered with false before it.
    ASSERT_TRUE(wait_answers(3));
    EXPECT_TRUE(of_type(UI::UI_CAP_START)[2].data.toBool());
    EXPECT_EQ(pictures().size(), 1);
}

TEST_F(CaptureMessages, CaptureAndRecordingWithoutAStreamAreIgnored)
{
    start();
    send(UI::UI_CAP_START, halves(64, 48));
    send(UI::UI_REC_START, true);
    // The condition is never met, so this only keeps the program running for 200 ms in case a late
    // answer comes.
    wait_until([] { return false; }, 200);
    // Without a stream a request gets no answer at all, unlike a cancelled or failed capture,
    // which is answered with false.
    EXPECT_TRUE(of_type(UI::UI_CAP_START).empty());
    EXPECT_TRUE(of_type(UI::UI_REC_START).empty());
    EXPECT_TRUE(pictures().isEmpty());
    EXPECT_TRUE(QDir("album").entryList({"*.mp4"}, QDir::Files).isEmpty());
}

TEST_F(CaptureMessages, UnwritableAlbumAnswersFalseWithTheMessageAndNoThumbnail)
{
    stream();
    touch("plain");
    // "plain" is a file, so the album folder below it cannot be made. The path goes in as a file
    // URL.
    send(UI::UI_CAP_PATH, QUrl::fromLocalFile(QDir::current().absoluteFilePath("plain/album")).toString());
    send(UI::UI_CAP_START, halves(64, 48));
    // A failed capture is answered too, so the interface is not left waiting.
    ASSERT_TRUE(wait_answers(1));
    EXPECT_FALSE(of_type(UI::UI_CAP_START)[0].data.toBool());
    EXPECT_TRUE(log_text().contains("[error] can't save photo!"));
    EXPECT_TRUE(thumbnails.empty());

    // The recording folder followed the album folder: no recording either.
    send(UI::UI_REC_START, true);
    // The refusal arrives during send(), so no wait is needed.
    ASSERT_EQ(of_type(UI::UI_REC_START).size(), 1u);
    EXPECT_FALSE(of_type(UI::UI_REC_START)[0].data.toBool());
    EXPECT_TRUE(log_text().contains("[error] recording path make fail"));
}

TEST_F(CaptureMessages, AlbumPathFromTheInterface)
{
    start();
    // An empty string asks for the current album folder; any other text sets it.
    send(UI::UI_CAP_PATH, QString());
    ASSERT_EQ(of_type(UI::UI_CAP_PATH).size(), 1u);
    EXPECT_EQ(of_type(UI::UI_CAP_PATH)[0].data.toString(), QDir("album").absolutePath());

    // A folder URL: escapes decoded, folder made, used by the album and the
    // recordings.
    const QString chosen = QDir::current().absoluteFilePath("my pictures/2026");
    send(UI::UI_CAP_PATH, QUrl::fromLocalFile(chosen).toString());
    EXPECT_EQ(of_type(UI::UI_CAP_PATH).size(), 1u); // no answer to a folder
    // Two folder levels were missing and both are made as soon as the message is handled.
    EXPECT_TRUE(QDir(chosen).exists());
    send(UI::UI_CAP_PATH, QString());
    // Index 1 is the answer to the second question, as setting the folder added none.
    EXPECT_EQ(of_type(UI::UI_CAP_PATH)[1].data.toString(), chosen);
    EXPECT_EQ(Access::recording(*center).path(), chosen);

    // The link runs one way: choosing an album also moves the recordings, but choosing a recording
    // folder leaves the album where it was. A plain relative path is kept as given.
    send(UI::UI_REC_PATH, "videos");
    EXPECT_EQ(Access::recording(*center).path(), "videos");
    EXPECT_EQ(Access::capture(*center).album_path(), chosen);
}

TEST_F(CaptureMessages, AlbumFileActionsStayInTheAlbum)
{
    start();
    touch("album/a.jpg");
    touch("album/b.jpg");
    touch("outside.jpg");
    send(UI::UI_CAP_REMOVE, QStringList{"a.jpg", "missing.jpg"});
    send(UI::UI_CAP_REMOVE, QStringList{"../outside.jpg"});
    send(UI::UI_CAP_RENAME, QStringList{"b.jpg", "c.jpg"});
    send(UI::UI_CAP_RENAME, QStringList{"c.jpg", "../escaped.jpg"});
    // A list without the new name is answered with false instead of being dropped, which makes
    // three rename answers.
    send(UI::UI_CAP_RENAME, QStringList{"c.jpg"});
    const auto removed = of_type(UI::UI_CAP_REMOVE);
    const auto renamed = of_type(UI::UI_CAP_RENAME);
    ASSERT_EQ(removed.size(), 2u);
    ASSERT_EQ(renamed.size(), 3u);
    // False because one name was missing, although a.jpg was removed all the same.
    EXPECT_FALSE(removed[0].data.toBool());
    EXPECT_FALSE(QFile::exists("album/a.jpg"));
    EXPECT_FALSE(removed[1].data.toBool());
    EXPECT_TRUE(QFile::exists("outside.jpg"));
    EXPECT_TRUE(renamed[0].data.toBool());
    EXPECT_FALSE(renamed[1].data.toBool());
    EXPECT_FALSE(renamed[2].data.toBool());
    // Still under the name from the first rename, since the two later requests failed.
    EXPECT_TRUE(QFile::exists("album/c.jpg"));
    EXPECT_FALSE(QFile::exists("escaped.jpg"));

    UrlSpy spy;
    // Routes file URLs to the spy, so the folders are only recorded and not opened on the desktop.
    QDesktopServices::setUrlHandler("file", &spy, "open");
    QDir().mkpath("record");
    // A plain relative path works as well as a URL; it reaches the desktop as an absolute file
    // URL.
    send(UI::UI_CAP_OPEN_FOLDER, "record");
    send(UI::UI_CAP_OPEN_FOLDER, QUrl::fromLocalFile(QDir("album").absolutePath()).toString());
    send(UI::UI_CAP_OPEN_FOLDER, QUrl::fromLocalFile(QFileInfo("outside.jpg").absoluteFilePath()).toString());
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(spy.urls.size(), 3);
    EXPECT_EQ(spy.urls[0], QUrl::fromLocalFile(QDir("record").absolutePath()));
    EXPECT_EQ(spy.urls[1], QUrl::fromLocalFile(QDir("album").absolutePath()));
    // Opening is not answered, whatever the outcome.
    EXPECT_TRUE(of_type(UI::UI_CAP_OPEN_FOLDER).empty());
}

TEST_F(CaptureMessages, CaptureAfterARawDumpPackingStillPacks)
{
    stream();
    // Writes the three dump files under the names and in the sizes that the packing reads from the
    // working directory: 256 × 192 × 2 and 1280 × 720 × 3 bytes for the images, 192 for the
    // calibration.
    for (const auto& f : {std::make_pair("ir_frame", 98304), std::make_pair("vl_frame", 2764800),
                          std::make_pair("calib_result.bin", 192)}) {
        QFile file(f.first);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(f.second, '\x21'));
    }
    ASSERT_TRUE(Access::capture(*center).save_image(halves(64, 48), "dump.jpg"));
    EXPECT_EQ(Access::pack_api_data_to_thpix(*center, "dump.jpg"), 0);
    {
        ReadBack dump("dump.jpg");
        EXPECT_EQ(int(dump.r.image_org_type), int(ThpixPacker::IR_AND_VL));
    }
    send(UI::UI_CAP_START, halves(64, 48));
    ASSERT_TRUE(wait_answers(1));
    EXPECT_TRUE(of_type(UI::UI_CAP_START)[0].data.toBool());
    // value(0) gives an empty name if no picture was written, so the test fails on the open below
    // instead of indexing an empty list.
    ReadBack back("album/" + pictures().value(0));
    ASSERT_EQ(back.result, 0);
    EXPECT_EQ(int(back.r.image_org_type), int(ThpixPacker::IR_AND_TEMP));
    // The visible-light data packed for the dump must not reach the writer used for captures.
    EXPECT_EQ(quint64(back.r.vl_data_size), 0u);
}

TEST_F(CaptureMessages, StoredShapesGoToTheInterfaceAndTheWriter)
{
    start();
    // With no stored shapes nothing goes to the interface and only the log tells why.
    Access::send_shapes_to_ui(*center);
    EXPECT_TRUE(of_type(UI::UI_CMD_SIG_SET_TEMP_SHAPE).empty());
    EXPECT_TRUE(log_text().contains("[error] temp measure number is 0"));

    Transfer& trans = Access::trans(*center);
    trans.add_temp_measure_shape_info({{"rect", QVariantList{1, 2, 30, 40}}});
    trans.add_temp_measure_shape_info({{"arc", QVariantList{50, 60, 7}}});
    Access::send_shapes_to_ui(*center);
    const auto shapes = of_type(UI::UI_CMD_SIG_SET_TEMP_SHAPE);
    // One message for each shape, in the order they were added, with the numbers first and the
    // kind last.
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].data.toList(), (QVariantList{1, 2, 30, 40, "rect"}));
    EXPECT_EQ(shapes[1].data.toList(), (QVariantList{50, 60, 7, "arc"}));

    Access::copy_shapes_to_packer(*center);
    // Describes the rectangle as the writer should hold it after the copy. The lookup gets the
    // kind separately, in line with shapes being kept by kind.
    PackerShape rect;
    rect.type = THPIX_TM_SHAPE_RECTANGLE;
    rect.x1 = 1;
    rect.y1 = 2;
    rect.x2 = 30;
    rect.y2 = 40;
    rect.label = QString::fromUtf8("框");
    // The request gave only corners, so the shape's own distance, emissivity and reference
    // temperature are expected to be zero.
    rect.dist = rect.ems = rect.ref_temp = 0.0f;
    EXPECT_TRUE(Access::packer(*center).contains_temp_measure_shape_info(rect.type, &rect));
}

TEST_F(CaptureMessages, SavingWithoutAnOpenedPictureLeavesAPlainJpeg)
{
    start();
    ASSERT_TRUE(Access::capture(*center).save_image(halves(64, 48), "saved.jpg"));
    // There is no opened picture whose data could be written into the new file, so the call
    // answers -1.
    EXPECT_EQ(Access::save_picture_data(*center, "saved.jpg"), -1);
    ReadBack back("saved.jpg");
    EXPECT_NE(back.result, 0);
    // The failed call leaves the JPEG decodable, even though the picture reader finds no record in
    // it.
    EXPECT_FALSE(QImage("saved.jpg").isNull());
}

#include "tst_capture_messages.moc"
