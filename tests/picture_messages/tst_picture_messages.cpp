// Opening and saving pictures, view, palette and fusion messages of the
// central module, sent through the interface bridge with the simulated
// camera or none.
#include "capture_test_support.h"
#include "fusion.h"
#include "fusion_test_support.h"
#include "live_view_fixture.h"
#include "log_capture.h"
#include "picture_files.h"
#include "transfer_test_access.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using UI = UiInteration;

// A file URL needs an absolute path, so names such as good.jpg are first resolved against the
// working directory.
QString url_of(const QString& path) { return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(); }

// Maps one shape kind to its coordinates, the form in which the temperature position message takes
// a shape, such as "line" with 10, 20, 100, 20.
QVariantMap one(const char* key, const QVariantList& values) { return {{QString::fromLatin1(key), values}}; }

// Drives the central module by messages and watches both image outputs: the fixture counts the
// main frames in displayed, and insets counts the small picture's.
class PictureMessages : public LiveView
{
protected:
    // Starts the module and counts the images of the inset provider.
    void begin(const std::string& scenario)
    {
        serial_opencv_under_thread_sanitizer();
        start(scenario);
        ShowImage* inset = center->picture_in_picture_provider();
        // With center as the context the handler runs in center's thread and is disconnected when
        // center is destroyed. It fetches the image at once, so last_inset belongs to the latest
        // count.
        QObject::connect(inset, &ShowImage::callQmlRefreshImg, center.get(), [this, inset] {
            ++insets;
            last_inset = inset->provider()->requestImage(QString(), nullptr, QSize());
        });
    }
    // A streaming camera that has shown a few frames.
    void stream()
    {
        begin("one256");
        select_first();
        ASSERT_TRUE(wait_displayed(2));
    }
    // Opens a picture and waits for its first frame.
    void open(const QString& path)
    {
        // The old messages go first, so that what a test reads afterwards belongs to this open.
        // The frame count is also taken before the send, so a frame shown during the call is not
        // missed.
        clear();
        const int before = displayed;
        send(UI::UI_SIG_OPEN_FILE, url_of(path));
        ASSERT_TRUE(wait_displayed(before + 1));
    }
    // Rotation and mirror/flip that the capture writer would write.
    std::pair<int, int> written_view()
    {
        // Lets the packer fill a record of its own, the way to see the writer's settings without
        // making a file. The picture data it allocates belongs to the caller and is freed below.
        ThpixPacker& packer = Access::packer(*center);
        Thpix_AllData_t written{};
        packer.init_record(&written);
        EXPECT_TRUE(packer.write_thpix_data_for_pack(&written));
        const std::pair<int, int> view{written.image_rotate, written.image_mir_flip};
        // The writer holds no blocks or shapes here: only its one-byte stand-in.
        EXPECT_EQ(+written.temp_measure_shape_info, nullptr);
        std::free(written.ir_data);
        return view;
    }
    // Each rendering of an opened picture logs this text once, which lets the tests count
    // renderings without waiting for frames.
    int renderings(const LogCapture& log) const { return log.count_containing("picture type is"); }
    Transfer& trans() { return Access::trans(*center); }

    int insets = 0;
    QImage last_inset;
};

TEST_F(PictureMessages, OwnCaptureOpensWithItsShapesThenReportsTheViewWithTheFirstFrame)
{
    stream();
    // The line is set before the point on purpose: the picture returns them the other way round,
    // sorted by kind.
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("line", {10, 20, 100, 20}));
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("point", {50, 60}));
    // The rotation goes into the capture and is set back to 0 afterwards, so the 90 reported after
    // opening can only come from the file.
    send(UI::UI_SIG_IMAGE_ROTATE_ANGLE, 90);
    send(UI::UI_CAP_START, solid_image(256, 192, Qt::gray));
    ASSERT_TRUE(wait_until([&] { return !of_type(UI::UI_CAP_START).empty(); }, 60000));
    const QStringList captures = QDir("album").entryList({"Cap_*.jpg"});
    ASSERT_EQ(captures.size(), 1);
    send(UI::UI_SIG_IMAGE_ROTATE_ANGLE, 0);

    // Drops the answers of the capture, so that the list below holds those of the open alone.
    clear();
    send(UI::UI_SIG_OPEN_FILE, url_of("album/" + captures[0]));
    // The answers of the open, in order, when the call returns.
    EXPECT_EQ(types(), (std::vector<int>{UI::UI_CMD_SIG_SET_TEMP_SHAPE, UI::UI_CMD_SIG_SET_TEMP_SHAPE,
                                         UI::UI_SIG_OPEN_FILE, UI::UI_TEMP_SIG_SET_IMG_SIZE, UI::UI_OFFLINE_VL_EN}));
    ASSERT_EQ(messages.size(), 5u);
    // The picture keeps its shapes by kind: points before lines.
    EXPECT_EQ(messages[0].data.toList(), (QVariantList{50, 60, "point"}));
    EXPECT_EQ(messages[1].data.toList(), (QVariantList{10, 20, 100, 20, "line"}));
    EXPECT_EQ(messages[2].data, QVariant(true));
    EXPECT_EQ(messages[3].data.toList(), (QVariantList{256, 192}));
    EXPECT_EQ(messages[4].data, QVariant(false));
    EXPECT_TRUE(trans().is_file_opened());
    // An opened picture delivers Y8 and the live camera YUYV, so the format tells which source is
    // active.
    EXPECT_EQ(trans().image_format(), "Y8");

    // The first frame of the picture reports its stored view.
    const int before = displayed;
    ASSERT_TRUE(wait_displayed(before + 1));
    const auto rotation = of_type(UI::UI_SIG_IMAGE_ROTATE_ANGLE);
    const auto mirror_flip = of_type(UI::UI_SIG_IMAGE_FLIP_STATUS);
    ASSERT_EQ(rotation.size(), 1u);
    ASSERT_EQ(mirror_flip.size(), 1u);
    EXPECT_EQ(rotation[0].data.toInt(), 90);
    EXPECT_EQ(rotation[0].displayed, before + 1);
    EXPECT_EQ(mirror_flip[0].data.toInt(), int(trans().picture_record().image_mir_flip));
    EXPECT_EQ(last_image.size(), QSize(256, 192));

    // Captures and recordings act only on a live camera, not on the replay.
    clear();
    send(UI::UI_CAP_START, solid_image(256, 192, Qt::gray));
    send(UI::UI_REC_START, 0);
    // Two more frames give a wrong answer time to arrive before its absence is checked.
    ASSERT_TRUE(wait_displayed(displayed + 2));
    EXPECT_TRUE(of_type(UI::UI_CAP_START).empty());
    EXPECT_TRUE(of_type(UI::UI_REC_START).empty());

    // Selecting the camera again returns to its frames.
    send(UI::UI_DEV_SIG_SEL, 0);
    EXPECT_FALSE(trans().is_file_opened());
    ASSERT_TRUE(wait_displayed(displayed + 2));
    EXPECT_EQ(trans().image_format(), "YUYV");
}

TEST_F(PictureMessages, FailedOpenAnswersFalseAndTheCameraStreamsAgain)
{
    stream();
    // A file that does not exist, an empty text, and a URL that names only the root directory.
    for (const QString& url : {url_of("missing.jpg"), QString(), QStringLiteral("file:///")}) {
        SCOPED_TRACE(url.toStdString());
        clear();
        // A new capture in each round, so the error found below was logged by this URL.
        LogCapture log;
        send(UI::UI_SIG_OPEN_FILE, url);
        // The open's only answer; the restarted flow announces its size.
        EXPECT_EQ(types(), (std::vector<int>{UI::UI_SIG_OPEN_FILE, UI::UI_TEMP_SIG_SET_IMG_SIZE}));
        EXPECT_EQ(of_type(UI::UI_SIG_OPEN_FILE).at(0).data, QVariant(false));
        EXPECT_TRUE(log.contains("error", "CenterModule::dev_interation trans.openfile failed"));
        EXPECT_TRUE(trans().is_streaming());
        EXPECT_FALSE(trans().is_file_opened());
        // The streaming flag alone would not show that images arrive; three new frames do.
        ASSERT_TRUE(wait_displayed(displayed + 3));
    }
}

TEST_F(PictureMessages, FailedOpenKeepsTheOpenPicture)
{
    begin("none");
    ASSERT_TRUE(write_picture("good.jpg"));
    QFile bad("bad.jpg");
    // This file exists but holds no picture, so the open fails on its content and not on its path.
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    open("good.jpg");
    clear();
    send(UI::UI_SIG_OPEN_FILE, url_of("bad.jpg"));
    EXPECT_EQ(of_type(UI::UI_SIG_OPEN_FILE).at(0).data, QVariant(false));
    EXPECT_TRUE(of_type(UI::UI_CMD_SIG_SET_TEMP_SHAPE).empty());
    EXPECT_TRUE(trans().is_file_opened());
    // The record still has the two shapes of good.jpg, so the failed read did not overwrite it.
    EXPECT_EQ(+trans().picture_record().temp_measure_num, 2);
    // The replay of the kept picture goes on, too.
    ASSERT_TRUE(wait_displayed(displayed + 2));
}

TEST_F(PictureMessages, FusionModeButtonsMapToModes)
{
    begin("none");
    // The index is the value that the button sends; 4 and 5 are the two picture-in-picture modes.
    const int expected[] = {FUSION_MODE_VL_ONLY, FUSION_MODE_IR_ONLY,      FUSION_MODE_LPY,
                            FUSION_MODE_MEAN,    FUSION_MODE_PIP_VL_MAIN, FUSION_MODE_PIP_IR_MAIN};
    for (int value = 0; value < 6; ++value) {
        send(UI::UI_CMD_SIG_SET_ALIGN_FUSION_MODE, value);
        // The central module and the transfer each keep the mode, and the two must stay equal.
        EXPECT_EQ(Access::fusion_mode(*center), expected[value]) << value;
        EXPECT_EQ(TransferTestAccess::fusion_mode(trans()), expected[value]) << value;
    }
    // Mode 3 gives a known state, so a refused value that was clamped to 0 or 5 would be noticed.
    send(UI::UI_CMD_SIG_SET_ALIGN_FUSION_MODE, 3);
    LogCapture log;
    for (const QVariant& refused : {QVariant(6), QVariant(-1)}) {
        send(UI::UI_CMD_SIG_SET_ALIGN_FUSION_MODE, refused);
        EXPECT_EQ(Access::fusion_mode(*center), FUSION_MODE_MEAN);
        EXPECT_EQ(TransferTestAccess::fusion_mode(trans()), FUSION_MODE_MEAN);
    }
    EXPECT_EQ(log.count("error", "SET UNEXPECTED FUSION MODE"), 2);
    // Neither accepted nor refused modes are answered; a refusal shows only in the log.
    EXPECT_TRUE(messages.empty());
}

TEST_F(PictureMessages, SameDistanceOrStrengthTwiceRendersOnce)
{
    begin("none");
    picture_spec_t spec;
    // The fusion settings are tried on a picture that also has a visible image.
    spec.visible = true;
    ASSERT_TRUE(write_picture("dual.jpg", spec));
    open("dual.jpg");
    LogCapture log;
    send(UI::UI_CMD_SIG_SET_ALIGN_FUSION_DISPARITY, "1.5");
    send(UI::UI_CMD_SIG_SET_ALIGN_FUSION_DISPARITY, "1.5");
    // The second 1.5 equals the stored distance and is skipped.
    EXPECT_EQ(renderings(log), 1);
    EXPECT_FLOAT_EQ(TransferTestAccess::fusion_distance(trans()), 1.5f);
    send(UI::UI_CMD_SIG_SET_ALIGN_FUSION_DISPARITY, "2.0");
    EXPECT_EQ(renderings(log), 2);
    // A NaN never equals the stored distance.
    send(UI::UI_CMD_SIG_SET_ALIGN_FUSION_DISPARITY, std::numeric_limits<double>::quiet_NaN());
    send(UI::UI_CMD_SIG_SET_ALIGN_FUSION_DISPARITY, std::numeric_limits<double>::quiet_NaN());
    // Both NaN messages render again, which brings the count from 2 to 4.
    EXPECT_EQ(renderings(log), 4);

    // Empties the capture, so the counts for the strength start again from 0.
    log.clear();
    send(UI::UI_CMD_SIG_SET_ALIGN_FUSION_STRENGTH, 40);
    send(UI::UI_CMD_SIG_SET_ALIGN_FUSION_STRENGTH, 40);
    EXPECT_EQ(renderings(log), 1);
    EXPECT_EQ(TransferTestAccess::fusion_strength(trans()), 40);
    // The isotherm span renders an opened picture again, whatever it is.
    send(UI::UI_CMD_SIG_SET_ISO_COLOR_SPAN, QVariantList{0.0, 50.0});
    send(UI::UI_CMD_SIG_SET_ISO_COLOR_SPAN, QVariantList{0.0, 50.0});
    // The strength gave 1 and the two equal spans add 2: unlike distance and strength, the span is
    // not compared with the one before.
    EXPECT_EQ(renderings(log), 3);
}

TEST_F(PictureMessages, PaletteCodesAsNumbersAndTexts)
{
    begin("none");
    ASSERT_TRUE(write_picture("single.jpg"));
    open("single.jpg");
    PaletteSelector& palette = Access::palette(*center);
    EXPECT_EQ(palette.get_palette(), 500) << "the picture's stored palette";
    LogCapture log;
    struct case_t { QVariant sent; int selected; };
    // Codes come as numbers or as text. "abc" and "1200" are refused and leave the 300 chosen
    // before them, which accounts for the two log lines counted at the end.
    const case_t cases[] = {{"300", 300}, {700, 700}, {300, 300}, {"abc", 300}, {"1200", 300}, {"1100", 1100}};
    for (const case_t& c : cases) {
        send(UI::UI_CMD_SIG_SET_PALETTE, c.sent);
        EXPECT_EQ(palette.get_palette(), c.selected) << c.sent.toString().toStdString();
        // No camera streams: the picture keeps the code for its next save.
        EXPECT_EQ(+trans().picture_record().image_cur_color, c.selected) << c.sent.toString().toStdString();
    }
    EXPECT_EQ(log.count_containing("color mode unsupported!"), 2);
}

TEST_F(PictureMessages, PaletteOfALiveCameraStaysOutOfTheRecord)
{
    stream();
    send(UI::UI_CMD_SIG_SET_PALETTE, 900);
    EXPECT_EQ(Access::palette(*center).get_palette(), 900);
    // While the camera streams, the code reaches the selector only, and the record keeps its 0.
    // With an opened picture the test above finds it in both places.
    EXPECT_EQ(+trans().picture_record().image_cur_color, 0);
}

TEST_F(PictureMessages, ViewMessagesReachTheSourceAndTheWriter)
{
    begin("none");
    send(UI::UI_SIG_IMAGE_ROTATE_ANGLE, 270);
    // A value of -1 switches the mirror on. The flip that follows is added to it, so X becomes XY
    // instead of being replaced.
    send(UI::UI_SIG_IMAGE_MIRROR_STATUS, -1);
    EXPECT_EQ(+trans().picture_record().image_rotate, THPIX_ROTATE_270);
    EXPECT_EQ(+trans().picture_record().image_mir_flip, THPIX_MIRFLP_X);
    send(UI::UI_SIG_IMAGE_FLIP_STATUS, -1);
    EXPECT_EQ(+trans().picture_record().image_mir_flip, THPIX_MIRFLP_XY);
    // The writer must hold the same view, or a capture would be stored with another orientation
    // than the one shown.
    EXPECT_EQ(written_view(), std::make_pair(int(THPIX_ROTATE_270), int(THPIX_MIRFLP_XY)));
    // The reset leaves the writer as it was.
    send(UI::UI_SIG_IMAGE_STATUS_RESET, 0);
    // Only the source goes back to the original view here; the writer keeps 270 and XY until other
    // view messages reach it.
    EXPECT_EQ(+trans().picture_record().image_rotate, THPIX_ROTATE_0);
    EXPECT_EQ(+trans().picture_record().image_mir_flip, THPIX_MIRFLP_ORIGIN);
    EXPECT_EQ(written_view(), std::make_pair(int(THPIX_ROTATE_270), int(THPIX_MIRFLP_XY)));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PictureMessages, ColourBarAndIsothermSettings)
{
    begin("none");
    ColorBar& bar = Access::color_bar(*center);
    IsothermColor& iso = Access::isotherm(*center);
    send(UI::UI_CMD_SIG_ENABLE_COLOR_BAR, false);
    EXPECT_FALSE(bar.is_enabled());
    send(UI::UI_CMD_SIG_ENABLE_ISO_COLOR, true);
    EXPECT_TRUE(iso.is_enabled());
    // Enabling the isotherm also has to switch on the temperature range in the processor.
    EXPECT_TRUE(Access::processor(*center).is_temp_range_enabled());
    send(UI::UI_CMD_SIG_SET_ISO_COLOR_SPAN, QVariantList{-10.0, 200.0});
    // No picture open: the range in sixty-fourths of a kelvin.
    EXPECT_EQ(TransferTestAccess::picture_processor(trans()).temp_range(),
              std::make_pair(uint16_t(16832), uint16_t(30272)));
    LogCapture log;
    send(UI::UI_CMD_SIG_SET_COLOR_BAR_SPAN, QVariantList{5.0});
    // An invalid QVariant turns into an empty list, hence "got 0" in the log.
    send(UI::UI_CMD_SIG_SET_ISO_COLOR_SPAN, QVariant());
    EXPECT_EQ(log.count_containing("colour bar span needs 2 values, got 1"), 1);
    EXPECT_EQ(log.count_containing("isotherm span needs 2 values, got 0"), 1);
    // The refused span leaves the lower limit of the earlier one in place.
    EXPECT_EQ(TransferTestAccess::picture_processor(trans()).temp_range().first, 16832);
}

TEST_F(PictureMessages, SaveToAnEscapedUrlAndReopenFieldByField)
{
    begin("none");
    picture_spec_t spec;
    spec.palette = 700;
    ASSERT_TRUE(write_picture("source.jpg", spec));
    open("source.jpg");
    // Edits since the open travel with the save.
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("rect", {30, 30, 60, 70}));
    send(UI::UI_CMD_SIG_SET_PALETTE, 900);
    send(UI::UI_SIG_IMAGE_MIRROR_STATUS, -1);
    // Written by hand so that the space is certain to be escaped; the save has to decode %20
    // before it names the file.
    const QString url = "file://" + QDir::currentPath() + "/a%20b.jpg";
    send(UI::UI_SIG_SAVE_FILE, QVariantMap{{"image_data", solid_image(256, 192, Qt::darkCyan)}, {"image_path", url}});
    ASSERT_TRUE(QFile::exists("a b.jpg"));
    EXPECT_FALSE(QFile::exists("a%20b.jpg"));

    ReadBack saved("a b.jpg");
    ASSERT_EQ(saved.result, 0);
    const Thpix_AllData_t& r = saved.r;
    EXPECT_EQ(+r.ir_width, 256);
    EXPECT_EQ(+r.ir_height, 192);
    EXPECT_EQ(+r.ir_data_format, THPIX_FORMAT_Y8);
    EXPECT_EQ(+r.temp_data_format, THPIX_FORMAT_Y14);
    // Built again from the same spec as the source. The saved blocks must match it byte for byte,
    // since the edits change only the palette, the view and the shapes.
    const std::vector<uint8_t> ir = picture_ir_block(spec), temp = picture_temp_block(spec);
    ASSERT_EQ(+r.ir_data_size, ir.size());
    ASSERT_EQ(+r.temp_data_size, temp.size());
    EXPECT_EQ(std::memcmp(r.ir_data, ir.data(), ir.size()), 0);
    EXPECT_EQ(std::memcmp(r.temp_data, temp.data(), temp.size()), 0);
    EXPECT_EQ(+r.vl_data_size, 0u);
    EXPECT_EQ(+r.image_cur_color, 900);
    EXPECT_EQ(+r.image_mir_flip, THPIX_MIRFLP_X);
    // The source's point and line plus the rectangle added above.
    ASSERT_EQ(+r.temp_measure_num, 3);
    std::vector<int> types;
    // The shapes form a linked list that ends with a null next pointer, in the order point, line,
    // rectangle.
    for (const temp_measure_shape_info_t* n = r.temp_measure_shape_info; n; n = n->next)
        types.push_back(n->type);
    EXPECT_EQ(types, (std::vector<int>{THPIX_TM_SHAPE_POINT, THPIX_TM_SHAPE_LINE, THPIX_TM_SHAPE_RECTANGLE}));

    // The saved picture opens with its palette and shapes.
    open("a b.jpg");
    EXPECT_EQ(of_type(UI::UI_SIG_OPEN_FILE).at(0).data, QVariant(true));
    // The open cleared the messages, so these three shape answers come from the saved file.
    EXPECT_EQ(of_type(UI::UI_CMD_SIG_SET_TEMP_SHAPE).size(), 3u);
    EXPECT_EQ(Access::palette(*center).get_palette(), 900);
}

TEST_F(PictureMessages, SaveWithoutAnOpenPictureWritesAPlainJpeg)
{
    begin("none");
    ASSERT_TRUE(write_picture("source.jpg"));
    open("source.jpg");
    // The view switch closes the picture; its record stays behind.
    send(UI::UI_DEV_SIG_STOP, "album");
    ASSERT_FALSE(trans().is_file_opened());
    send(UI::UI_SIG_SAVE_FILE,
         QVariantMap{{"image_data", solid_image(64, 48, Qt::red)}, {"image_path", url_of("grab.jpg")}});
    ASSERT_TRUE(QFile::exists("grab.jpg"));
    ReadBack grab("grab.jpg");
    // The file is an ordinary image, so reading it as a radiometric picture has to fail.
    EXPECT_NE(grab.result, 0) << "no radiometric data";
    // An image that cannot be saved writes nothing.
    send(UI::UI_SIG_SAVE_FILE, QVariantMap{{"image_data", QImage()}, {"image_path", url_of("none.jpg")}});
    EXPECT_FALSE(QFile::exists("none.jpg"));
    EXPECT_TRUE(of_type(UI::UI_SIG_SAVE_FILE).empty());
}

TEST_F(PictureMessages, DualLightPictureInModesOneFourAndOneAgain)
{
    begin("none");
    picture_spec_t spec;
    spec.visible = true;
    // The visible image is stored as RGBA here, so showing it in mode 4 also tests the conversion
    // of its colours.
    spec.vl_format = THPIX_FORMAT_RGBA;
    ASSERT_TRUE(write_picture("dual.jpg", spec));
    open("dual.jpg");
    EXPECT_EQ(of_type(UI::UI_OFFLINE_VL_EN).at(0).data, QVariant(true));
    // Mode 1: the fused image as it is.
    ASSERT_TRUE(wait_displayed(displayed + 2));
    EXPECT_EQ(last_image.size(), QSize(256, 192));
    EXPECT_EQ(insets, 0);

    // Mode 4: the visible image is the main one, the pseudo-coloured
    // infrared image the inset; the flow restarts with larger buffers.
    send(UI::UI_CMD_SIG_SET_PALETTE, 700);
    send(UI::UI_CMD_SIG_SET_ALIGN_FUSION_MODE, 4);
    EXPECT_EQ(Access::palette(*center).get_palette(), 700) << "kept across the restart";
    // Waits for insets instead of main frames, because the small image is the one that appears
    // only in this mode.
    ASSERT_TRUE(wait_until([&] { return insets >= 2; }, 60000));
    EXPECT_EQ(last_image.size(), QSize(picture_vl_width, picture_vl_height));
    // Red and blue differ in this pixel, so a swapped channel order, which would give 90, 0, 255,
    // fails.
    EXPECT_EQ(QColor(last_image.pixel(picture_vl_width - 1, 0)), QColor(255, 0, 90));
    EXPECT_EQ(last_inset.size(), QSize(256, 192));

    // Mode 5: the other way round.
    send(UI::UI_CMD_SIG_SET_ALIGN_FUSION_MODE, 5);
    // Read after the switch, so the two further insets and the sizes below belong to mode 5.
    const int shown = insets;
    ASSERT_TRUE(wait_until([&] { return insets >= shown + 2; }, 60000));
    EXPECT_EQ(last_image.size(), QSize(256, 192));
    EXPECT_EQ(last_inset.size(), QSize(picture_vl_width, picture_vl_height));

    // Mode 1 again: fused, no inset.
    send(UI::UI_CMD_SIG_SET_ALIGN_FUSION_MODE, 1);
    // Also read after the switch: insets already shown are not counted, and three more main frames
    // must bring none.
    const int before = insets;
    ASSERT_TRUE(wait_displayed(displayed + 3));
    EXPECT_EQ(insets, before);
    EXPECT_EQ(last_image.size(), QSize(256, 192));
}

TEST_F(PictureMessages, CameraFrameAfterAPictureInModeFourHasNoInset)
{
    stream();
    picture_spec_t spec;
    spec.visible = true;
    ASSERT_TRUE(write_picture("dual.jpg", spec));
    open("dual.jpg");
    send(UI::UI_CMD_SIG_SET_ALIGN_FUSION_MODE, 4);
    // At least one inset has to be seen, or its absence later would prove nothing.
    ASSERT_TRUE(wait_until([&] { return insets >= 1; }, 60000));
    send(UI::UI_DEV_SIG_SEL, 0);
    // Mode 4 is still the last one sent, yet the camera's frames must come without an inset and in
    // their own size, not in that of the picture's visible image.
    const int before = insets;
    ASSERT_TRUE(wait_displayed(displayed + 3));
    EXPECT_EQ(insets, before);
    EXPECT_EQ(last_image.size(), QSize(256, 192));
}

} // namespace
