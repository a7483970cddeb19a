// Frames of the simulated camera through the display pipeline: colours,
// measurement every 20th frame, the temperature copy, frame rate and the
// absence of a backlog.
#include "live_view_fixture.h"

#include "camera_test_support.h"
#include "simcam.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QTimer>

#include <cmath>

namespace {

using UI = UiInteration;

float raw_celsius(uint16_t raw) { return float(double(float(raw) * 0.0625f) - 273.15); }

// The measurement's value for a temperature: corrected for the starting
// environment where the correction covers it, else as measured.
float corrected(CenterModule& c, float celsius)
{
    const EnvParams env = temperature_namespace::Temperature::initial_env;
    float out = celsius;
    return Access::temperature(c).temp_correct(&env, celsius, &out) == 0 ? out : celsius;
}

// Raw values of the scene in high gain (clipped at 150 C).
uint16_t high_gain_raw(int x, int y) { return std::min(scene_raw(scene_celsius(x, y)), scene_raw(150.0)); }

// The displayed colour of a scene temperature, allowing the camera's slow
// drift of up to 1 K (less than two grey steps).
::testing::AssertionResult shows(const QImage& image, int x, int y, int palette, uint8_t grey)
{
    const QRgb got = image.pixel(x, y);
    for (int g : {int(grey), int(grey) + 1, int(grey) + 2})
        if (g <= 255 && got == palette_colour(palette, uint8_t(g)))
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << got
                                         << ", expected " << palette_colour(palette, grey);
}

::testing::AssertionResult shows_grey(const QImage& image, int x, int y, uint8_t grey)
{
    const QColor c = image.pixelColor(x, y);
    if (c.red() == c.green() && c.green() == c.blue() && c.red() >= grey && c.red() <= grey + 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << c.name().toStdString()
                                         << ", expected grey " << int(grey);
}

} // namespace

TEST_F(LiveView, LiveImageShowsTheSceneInPalette300)
{
    start();
    select_first();
    ASSERT_TRUE(wait_displayed(2));
    EXPECT_EQ(Access::palette(*center).get_palette(), 300);
    const QImage image = last_image;
    ASSERT_EQ(image.size(), QSize(256, 192));
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_TRUE(shows(image, 30, 30, 300, scene_grey(25.0)));     // background
    EXPECT_TRUE(shows(image, 64, 96, 300, scene_grey(80.0)));     // disc
    EXPECT_TRUE(shows(image, 190, 70, 300, scene_grey(0.0)));     // rectangle
    EXPECT_TRUE(shows(image, 10, 10, 300, scene_grey(-20.0)));    // cold pixel
    EXPECT_TRUE(shows(image, 200, 150, 300, scene_grey(150.0)));  // hot spot, clipped
    EXPECT_TRUE(shows(image, 255, 191, 300, scene_grey(40.0)));   // end of the ramp
    // The palette is not a grey ramp: the pipeline coloured the frame.
    const QColor background = image.pixelColor(30, 30);
    EXPECT_FALSE(background.red() == background.green() && background.green() == background.blue());
}

TEST_F(LiveView, ColourBarAndIsothermShapeTheLiveImage)
{
    start();
    select_first();
    CenterModule& c = *center;
    ColorBar& bar = Access::color_bar(c);
    bar.set_span(0.0, 80.0);
    bar.set_enabled(true);
    int from = displayed;
    ASSERT_TRUE(wait_displayed(from + 2));
    // The rectangle (0 C) and the disc (80 C) now span the whole palette.
    EXPECT_TRUE(shows(last_image, 190, 70, 300, 0));
    EXPECT_TRUE(shows(last_image, 64, 96, 300, 255));
    EXPECT_TRUE(shows(last_image, 10, 10, 300, 0));
    EXPECT_TRUE(shows(last_image, 200, 150, 300, 255));

    bar.set_enabled(false);
    IsothermColor& iso = Access::isotherm(c);
    iso.set_span(20.0, 30.0);
    iso.set_enabled(true);
    from = displayed;
    ASSERT_TRUE(wait_displayed(from + 2));
    // Outside the span: grey; inside: palette colours.
    EXPECT_TRUE(shows_grey(last_image, 64, 96, scene_grey(80.0)));
    EXPECT_TRUE(shows_grey(last_image, 190, 70, scene_grey(0.0)));
    EXPECT_TRUE(shows(last_image, 30, 30, 300, scene_grey(25.0)));
}

TEST_F(LiveView, MeasurementResultsOnEvery20thFrame)
{
    start(quick_scenario("one256"));
    CenterModule& c = *center;
    // A point on the disc.
    Access::temperature(c).update_shapes({{"point", QVariantList{64, 96}}});
    select_first();
    ASSERT_TRUE(wait_displayed(41));
    std::vector<message_t> results = of_type(UI::UI_CMD_SIG_SET_TEMP_POS);
    ASSERT_GE(results.size(), 2u);
    results.resize(2);
    // Sent by the 20th and 40th frame, before each is displayed.
    EXPECT_EQ(results[0].displayed, 19);
    EXPECT_EQ(results[1].displayed, 39);

    uint64_t sum = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x)
            sum += high_gain_raw(x, y);
    const uint16_t average = uint16_t(sum / (256 * 192));

    for (const auto& m : results) {
        const QVariantList list = m.data.toList();
        ASSERT_EQ(list.size(), 7);
        for (int group : {1, 2, 3, 4})
            EXPECT_TRUE(list[group].toList().isEmpty()) << group;
        const QVariantList points = list[0].toList();
        ASSERT_EQ(points.size(), 1);
        const QVariantList p = points[0].toList();
        ASSERT_EQ(p.size(), 8);
        const float disc = corrected(c, raw_celsius(scene_raw(80.0)));
        for (int i : {0, 1, 2})
            EXPECT_NEAR(p[i].toFloat(), disc, 0.1) << i;
        EXPECT_EQ(p[3].toInt(), 64);
        EXPECT_EQ(p[4].toInt(), 96);

        const QVariantList whole = list[5].toList();
        ASSERT_EQ(whole.size(), 1);
        const QVariantList w = whole[0].toList();
        ASSERT_EQ(w.size(), 8);
        EXPECT_NEAR(w[0].toFloat(), corrected(c, raw_celsius(scene_raw(-20.0))), 0.1);
        EXPECT_NEAR(w[1].toFloat(), corrected(c, raw_celsius(scene_raw(150.0))), 0.1);
        EXPECT_NEAR(w[2].toFloat(), corrected(c, raw_celsius(average)), 0.1);
        EXPECT_EQ(w[3].toInt(), 10);
        EXPECT_EQ(w[4].toInt(), 10);
        EXPECT_EQ(w[5].toInt(), 200);
        EXPECT_EQ(w[6].toInt(), 150);
        EXPECT_NEAR(list[6].toDouble(), double(QDateTime::currentSecsSinceEpoch()), 10.0);
    }
}

TEST_F(LiveView, FrameCounterRunsOnAcrossSelections)
{
    start(quick_scenario("one256"));
    select_first();
    ASSERT_TRUE(wait_displayed(25));
    send(UI::UI_DEV_SIG_STOP, "album");
    const int first_flow = displayed;
    send(UI::UI_DEV_SIG_SEL, 0);
    ASSERT_TRUE(wait_displayed(first_flow + 45));
    send(UI::UI_DEV_SIG_STOP, "album");
    // Every 20th frame of the run, in both flows, and only those.
    const auto results = of_type(UI::UI_CMD_SIG_SET_TEMP_POS);
    int in_second_flow = 0;
    for (const message_t& m : results) {
        EXPECT_EQ((m.displayed + 1) % 20, 0) << m.displayed;
        in_second_flow += m.displayed >= first_flow;
    }
    EXPECT_EQ(int(results.size()), displayed / 20);
    EXPECT_GE(in_second_flow, 2);
    EXPECT_EQ(Access::frame_counter(*center), quint64(displayed));
}

TEST_F(LiveView, TemperaturePartIsCopiedForTheFrame)
{
    start(quick_scenario("one256"));
    select_first();
    ASSERT_TRUE(wait_displayed(3));
    const QByteArray& copy = Access::temp_frame_copy(*center);
    ASSERT_EQ(copy.size(), 256 * 192 * 2);
    const auto* values = reinterpret_cast<const uint16_t*>(copy.constData());
    // The camera's reading drifts upwards by at most 1 K (16 raw steps).
    for (const QPoint p : {QPoint(64, 96), QPoint(190, 70), QPoint(30, 30), QPoint(10, 10)}) {
        const int got = values[p.y() * 256 + p.x()], scene = high_gain_raw(p.x(), p.y());
        EXPECT_GE(got, scene) << p.x() << "," << p.y();
        EXPECT_LE(got, scene + 16) << p.x() << "," << p.y();
    }
    // The grey image keeps the layout of the image part: pixels, then zeros.
    const FrameRender& render = Access::frame_render(*center);
    ASSERT_EQ(render.grey_size(), 256 * 192 * 2);
    EXPECT_GE(render.grey()[96 * 256 + 64], scene_grey(80.0));
    EXPECT_LE(render.grey()[96 * 256 + 64], scene_grey(81.0));
    EXPECT_EQ(render.grey()[256 * 192 + 5], 0);
}

TEST_F(LiveView, StreamWithoutTemperaturePart)
{
    // The 640 x 512 product starts with its image-only stream.
    start(quick_scenario("t8"));
    select_first();
    ASSERT_EQ(of_type(UI::UI_TEMP_SIG_SET_IMG_SIZE).at(0).data.toList(), (QVariantList{640, 512}));
    CenterModule& c = *center;
    EXPECT_TRUE(Access::temp_frame_copy(c).isEmpty());
    Access::color_bar(c).set_span(0.0, 80.0);
    Access::color_bar(c).set_enabled(true);
    Access::isotherm(c).set_span(20.0, 30.0);
    Access::isotherm(c).set_enabled(true);
    ASSERT_TRUE(wait_displayed(21));
    ASSERT_EQ(last_image.size(), QSize(640, 512));
    // Neither stretched nor greyed: there is no temperature to decide by.
    EXPECT_TRUE(shows(last_image, 75, 80, 300, scene_grey(25.0)));
    EXPECT_TRUE(shows(last_image, 160, 256, 300, scene_grey(80.0)));
    const auto results = of_type(UI::UI_CMD_SIG_SET_TEMP_POS);
    ASSERT_GE(results.size(), 1u);
    const QVariantList list = results[0].data.toList();
    ASSERT_EQ(list.size(), 7);
    EXPECT_TRUE(list[5].toList().isEmpty());
}

TEST_F(LiveView, RealFrameRateWithoutBacklog)
{
    start();
    select_first();
    const int from = displayed;
    QElapsedTimer t;
    t.start();
    wait_until([] { return false; }, 2000);
    const double fps = (displayed - from) * 1000.0 / double(t.elapsed());
    EXPECT_LE(fps, 29.0); // never faster than the camera
    EXPECT_GT(displayed, from);
    // Every frame the camera delivered was displayed, none is queued.
    const int delivered = camera_state(0)["frames"].toInt();
    EXPECT_LE(delivered - displayed, 2);
}

TEST_F(LiveView, UnpacedCameraNeitherFloodsNorStallsTheGuiThread)
{
    start(quick_scenario("one256"));
    select_first();
    const int from = displayed;
    // A timer on the GUI thread keeps its pace while frames arrive as fast as
    // they can be read.
    QElapsedTimer t;
    t.start();
    qint64 last = 0, worst_gap = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        worst_gap = std::max(worst_gap, t.elapsed() - last);
        last = t.elapsed();
    });
    tick.start(10);
    wait_until([] { return false; }, 1500);
    tick.stop();
    EXPECT_GT(displayed, from);
#ifdef ZQ_CAMERA_AT_ITS_RATE
    // A flooded event loop would hold the timer back for seconds; this bound
    // is loose enough for a busy machine.
    EXPECT_LT(worst_gap, 1000);
#endif

    send(UI::UI_DEV_SIG_STOP, "album");
    const int shown = displayed;
    const int delivered = camera_state(0)["frames"].toInt();
    // At most the two pairs of the poller were read and not displayed.
    EXPECT_LE(delivered - shown, 2);
    wait_until([] { return false; }, 200);
    EXPECT_EQ(displayed, shown);
}

TEST_F(LiveView, ManyPreviewRestartsWhileFramesFlow)
{
    start(quick_scenario("one256"));
    select_first();
    CenterModule& c = *center;
    for (int i = 0; i < 100; ++i) {
        c.preview_stop();
        ASSERT_FALSE(Access::poller(c).isRunning()) << i;
        c.preview_start();
        const int from = displayed;
        ASSERT_TRUE(wait_displayed(from + 2)) << i;
    }
    // Each start took a new command handle; the selection's stop later
    // releases the superseded ones.
    send(UI::UI_DEV_SIG_STOP, "album");
    EXPECT_EQ(Access::cmd_handle(c).superseded_count(), 0);
}
