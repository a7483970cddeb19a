// temperature_namespace::Temperature: shape messages, measurement results,
// environment slots and the correction table it loads.

#include "temperature.h"
#include "temperature_test_support.h"
#include "test_workdir.h"
#include "thermcorr_table.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

using temperature_namespace::Temperature;

constexpr int W = 640, H = 512;

// The values are positions in the list measure_all returns, so their order must follow that list.
// The first number of an "env" message counts the shape kinds in the same way: 1 for lines, 2 for
// rectangles.
enum Group { Points, Lines, Rects, Circles, Polys, Frame, Time };

QVariantMap msg(const char* key, const QVariantList& values = {}) { return {{QString::fromLatin1(key), values}}; }

// Raw values count sixteenths of a kelvin: 30.0 gives 303.15 x 16 = 4850.4, stored as 4850.
uint16_t raw_of(double celsius) { return uint16_t(std::lround((celsius + 273.15) * 16.0)); }
// Raw 4370 gives 273.125 - 273.15 = -0.025. The way back is not exact, as 36.5 is stored as 4954
// and reads 36.475, so expected values are built from celsius_of(raw_of(x)) and not from x. The
// mix of float and double matters too, since results are compared with exact equality.
float celsius_of(uint16_t raw) { return float(double(float(raw) * 0.0625f) - 273.15); }

// What the library makes of `t` with `env` and `table`; `t` itself when it
// refuses.
float corrected(const std::vector<uint16_t>& table, const EnvParams& env, float t)
{
    float out = t;
    enhance_distance_temp_correct(&env, table.data(), THERMCORR_MODE_TRILINEAR, t, &out);
    return out;
}

// Starts with every pixel at one temperature; a test then changes single pixels through at(),
// which takes x and y without a range check and uses the frame's own width.
struct TempFrame {
    std::vector<uint16_t> values;
    int width, height;
    TempFrame(int w, int h, double celsius) : values(size_t(w * h), raw_of(celsius)), width(w), height(h) {}
    uint16_t& at(int x, int y) { return values[size_t(x) + size_t(width) * size_t(y)]; }
};

// Each test gets its own working directory object and log, then calls make() before measure(),
// which dereferences `t`. `wd` is declared first, so it is built before the Temperature object and
// the log start and is destroyed last. `high` and `low` hold the built tables for computing
// expected values, independent of the table Temperature has loaded.
class TemperatureTest : public testing::Test
{
protected:
    explicit TemperatureTest(bool with_tables = true) : wd(with_tables) { log_to_current_dir(); }

    // By the time this returns, one attempt to load a correction table has been made and logged. A
    // second call destroys the earlier object, and with it the reference handed out before.
    Temperature& make(uint w = W, uint h = H)
    {
        t = std::make_unique<Temperature>();
        t->set_image_size(w, h);
        return *t;
    }
    QVariantList measure(TempFrame& f) { return t->measure_all(f.values.data(), f.values.size()); }
    // Unpacks one group. An entry holds lowest, highest and average, then x and y of the lowest, x
    // and y of the highest, and the time in seconds. Time itself is a single number and not a
    // list, so it is read directly.
    static QList<QVariantList> entries(const QVariantList& result, Group g)
    {
        QList<QVariantList> list;
        for (const QVariant& e : result.at(g).toList())
            list.append(e.toList());
        return list;
    }
    static int count(const QVariantList& result, Group g) { return result.at(g).toList().size(); }

    TestWorkdir wd;
    std::unique_ptr<Temperature> t;
    const std::vector<uint16_t> high = built_table("tau_high_gain.bin");
    const std::vector<uint16_t> low = built_table("tau_low_gain.bin");
};

class TemperatureWithoutTables : public TemperatureTest
{
protected:
    TemperatureWithoutTables() : TemperatureTest(false) {}
};

TEST_F(TemperatureTest, ResultHoldsSevenElementsOfEightValueEntries)
{
    Temperature& tm = make();
    tm.update_shapes(msg("point", {3, 4}));
    tm.update_shapes(msg("line", {10, 5, 20, 5}));
    tm.update_shapes(msg("rect", {2, 3, 5, 5}));
    tm.update_shapes(msg("arc", {50, 50, 4}));
    tm.update_shapes(msg("poly", {1, 2, 3, 4, 5, 6}));
    TempFrame f(W, H, 30.0);
    // Taken on both sides of the measurement, as the second may change during it.
    const uint before = uint(QDateTime::currentSecsSinceEpoch());
    const QVariantList r = measure(f);
    const uint after = uint(QDateTime::currentSecsSinceEpoch());

    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(count(r, Points), 1);
    EXPECT_EQ(count(r, Lines), 1);
    EXPECT_EQ(count(r, Rects), 1);
    EXPECT_EQ(count(r, Circles), 1);
    EXPECT_EQ(count(r, Polys), 0);
    EXPECT_EQ(count(r, Frame), 1);
    const uint now = r.at(Time).toUInt();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    for (Group g : {Points, Lines, Rects, Circles, Frame}) {
        const QVariantList e = entries(r, g).at(0);
        ASSERT_EQ(e.size(), 8) << g;
        // A float has 24 significant bits, so present-day epoch seconds are rounded to a multiple
        // of 128. Both sides need the same rounding to be equal.
        EXPECT_EQ(e[7].toFloat(), float(now)) << g;
        // Every pixel alike: lowest, highest and average agree.
        EXPECT_EQ(e[0].toFloat(), e[1].toFloat()) << g;
        EXPECT_EQ(e[0].toFloat(), e[2].toFloat()) << g;
    }
}

TEST_F(TemperatureTest, PositionsOfLowestAndHighest)
{
    Temperature& tm = make();
    tm.update_shapes(msg("line", {10, 5, 20, 5}));
    tm.update_shapes(msg("arc", {100, 200, 3}));
    TempFrame f(W, H, 30.0);
    f.at(12, 5) = raw_of(20.0);
    f.at(17, 5) = raw_of(40.0);
    f.at(14, 5) = raw_of(20.0); // a later tie keeps (12, 5)
    // (98, 201) is 2 left and 1 below the centre, 4 + 1 = 5 within 3 squared = 9, so the circle
    // holds it. At 45 degrees it is also the frame's highest, above the line's 40.
    f.at(98, 201) = raw_of(45.0);
    f.at(300, 400) = raw_of(-5.0);
    const QVariantList r = measure(f);
    const QVariantList line = entries(r, Lines).at(0);
    EXPECT_EQ(line[3].toFloat(), 12.0f);
    EXPECT_EQ(line[4].toFloat(), 5.0f);
    EXPECT_EQ(line[5].toFloat(), 17.0f);
    EXPECT_EQ(line[6].toFloat(), 5.0f);
    EXPECT_LT(line[0].toFloat(), line[2].toFloat());
    EXPECT_GT(line[1].toFloat(), line[2].toFloat());
    const QVariantList circle = entries(r, Circles).at(0);
    EXPECT_EQ(circle[5].toFloat(), 98.0f);
    EXPECT_EQ(circle[6].toFloat(), 201.0f);
    const QVariantList frame = entries(r, Frame).at(0);
    EXPECT_EQ(frame[3].toFloat(), 300.0f);
    EXPECT_EQ(frame[4].toFloat(), 400.0f);
    EXPECT_EQ(frame[5].toFloat(), 98.0f);
    EXPECT_EQ(frame[6].toFloat(), 201.0f);
}

TEST_F(TemperatureWithoutTables, WithoutTableValuesStayUncorrected)
{
    Temperature& tm = make();
    EXPECT_EQ(logged_count("OPEN DISTANCE CORRECT FILE FAILED"), 1);
    EXPECT_EQ(logged_count("file open fail"), 1);
    tm.update_shapes(msg("point", {1, 1}));
    tm.update_shapes(msg("rect", {0, 0, 100, 100}));
    TempFrame f(W, H, 0.0);
    for (uint16_t& v : f.values)
        v = 4370;
    // 4000 is 250 kelvin, or -23.15 degrees. It lies inside the rectangle but not on the point,
    // which still sees 4370.
    f.at(50, 60) = 4000;
    const QVariantList r = measure(f);
    const QVariantList point = entries(r, Points).at(0);
    EXPECT_EQ(point[0].toFloat(), -0.025f);
    EXPECT_EQ(point[1].toFloat(), -0.025f);
    EXPECT_EQ(point[2].toFloat(), -0.025f);
    const QVariantList rect = entries(r, Rects).at(0);
    EXPECT_EQ(rect[0].toFloat(), celsius_of(4000));
    EXPECT_EQ(rect[1].toFloat(), -0.025f);
    // (9999 x 4370 + 4000) / 10000 truncates to 4369.
    EXPECT_EQ(rect[2].toFloat(), celsius_of(4369));
    // Nine uncorrected values, one line until the next table load.
    EXPECT_EQ(logged_count("Temperature::temp_correct no correct_table"), 1);
    // A second measurement stays silent, since the message is held back after its first use.
    measure(f);
    EXPECT_EQ(logged_count("Temperature::temp_correct no correct_table"), 1);
    // Even a failed load ends the silence, so the next measurement logs once more.
    EXPECT_FALSE(tm.get_correct_table());
    measure(f);
    EXPECT_EQ(logged_count("Temperature::temp_correct no correct_table"), 2);

    float out = 1.0f;
    const EnvParams env = Temperature::initial_env;
    EXPECT_EQ(tm.temp_correct(&env, 30.0f, &out), -1);
    EXPECT_EQ(out, 1.0f);
}

TEST_F(TemperatureTest, ValuesAreCorrectedWithTheirShapesEnvironment)
{
    Temperature& tm = make();
    for (int i = 0; i < 3; ++i)
        tm.update_shapes(msg("line", {10, 10 + i, 30, 10 + i}));
    const EnvParams third{1.5f, 0.9f, 0.6f, 20.0f, 30.0f};
    // Kind 1 and index 2 address the third line; the next five numbers are its environment, in the
    // order of `third`. Values after the seventh do not disturb it.
    tm.update_shapes(msg("env", {1, 2, 1.5, 0.9, 0.6, 20, 30, true, 100, 0}));
    TempFrame f(W, H, 36.5);
    const QVariantList r = measure(f);
    const float reading = celsius_of(raw_of(36.5));
    const QList<QVariantList> lines = entries(r, Lines);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0][0].toFloat(), corrected(high, Temperature::initial_env, reading));
    EXPECT_EQ(lines[1][2].toFloat(), corrected(high, Temperature::initial_env, reading));
    EXPECT_EQ(lines[2][0].toFloat(), corrected(high, third, reading));
    // Guards the check above: if both environments gave the same result, it could not show which
    // one was used.
    EXPECT_NE(lines[2][0].toFloat(), lines[0][0].toFloat());
    EXPECT_EQ(entries(r, Frame)[0][2].toFloat(), corrected(high, Temperature::initial_env, reading));
}

TEST_F(TemperatureTest, DeletingAShapeResetsItsSlot)
{
    Temperature& tm = make();
    for (int i = 0; i < 3; ++i)
        tm.update_shapes(msg("point", {i, 0}));
    // This belongs to the third point. Deleting that point and adding another in its place must
    // not pass the old values on, or the new point would be corrected with its predecessor's
    // environment.
    tm.update_shapes(msg("env", {0, 2, 0.25, 0.5, 0.5, 25, 25}));
    tm.update_shapes(msg("del_point"));
    tm.update_shapes(msg("point", {2, 0}));
    TempFrame f(W, H, 36.5);
    const QVariantList r = measure(f);
    ASSERT_EQ(count(r, Points), 3);
    EXPECT_EQ(entries(r, Points)[2][0].toFloat(),
              corrected(high, Temperature::initial_env, celsius_of(raw_of(36.5))));
}

TEST_F(TemperatureTest, DeletesPopTheLastShapeOfTheirKind)
{
    Temperature& tm = make();
    tm.update_shapes(msg("del_line"));
    tm.update_shapes(msg("del_point"));
    tm.update_shapes(msg("del_rect"));
    tm.update_shapes(msg("del_arc"));
    TempFrame f(W, H, 20.0);
    // The hot row shows which line was popped: the one at y 50 stays near 20 degrees, the one at y
    // 100 would read near 60.
    for (int x = 0; x < W; ++x)
        f.at(x, 100) = raw_of(60.0);
    tm.update_shapes(msg("line", {0, 50, 10, 50}));
    tm.update_shapes(msg("line", {0, 100, 10, 100}));
    tm.update_shapes(msg("rect", {0, 0, 5, 5}));
    tm.update_shapes(msg("del_line"));
    QVariantList r = measure(f);
    ASSERT_EQ(count(r, Lines), 1);
    EXPECT_EQ(entries(r, Lines)[0][5].toFloat(), 0.0f);  // the first line: no hot pixel
    EXPECT_LT(entries(r, Lines)[0][1].toFloat(), 30.0f);
    EXPECT_EQ(count(r, Rects), 1);
    tm.update_shapes(msg("del_rect"));
    tm.update_shapes(msg("del_rect"));
    r = measure(f);
    EXPECT_EQ(count(r, Rects), 0);
    EXPECT_EQ(count(r, Lines), 1);
}

TEST_F(TemperatureTest, DefaultEnvironmentServesTheFrameAndLaterDeletions)
{
    Temperature& tm = make();
    EnvParams initial = tm.default_env();
    EXPECT_EQ(std::memcmp(&initial, &Temperature::initial_env, sizeof initial), 0);
    EXPECT_EQ(initial.distance, 0.25f);
    EXPECT_EQ(initial.emissivity, 0.95f);
    EXPECT_EQ(initial.humidity, 0.5f);
    EXPECT_EQ(initial.ambient, 25.0f);
    EXPECT_EQ(initial.reflected, 25.0f);

    tm.update_shapes(msg("point", {1, 1}));
    tm.update_shapes(msg("point", {2, 2}));
    tm.update_shapes(msg("env", {0, 0, 2.0, 0.8, 0.4, 22, 22}));
    tm.update_shapes(msg("env", {0, 1, 3.0, 0.7, 0.3, 21, 24}));
    const EnvParams later{4.0f, 0.6f, 0.7f, 18.0f, 35.0f};
    tm.set_default_env(4.0f, 0.6f, 0.7f, 18.0f, 35.0f);
    const EnvParams now = tm.default_env();
    EXPECT_EQ(std::memcmp(&now, &later, sizeof now), 0);

    TempFrame f(W, H, 50.0);
    const float reading = celsius_of(raw_of(50.0));
    QVariantList r = measure(f);
    EXPECT_EQ(entries(r, Frame)[0][0].toFloat(), corrected(high, later, reading));
    EXPECT_EQ(entries(r, Points)[0][0].toFloat(), corrected(high, {2.0f, 0.8f, 0.4f, 22.0f, 22.0f}, reading));
    EXPECT_EQ(entries(r, Points)[1][0].toFloat(), corrected(high, {3.0f, 0.7f, 0.3f, 21.0f, 24.0f}, reading));

    // Deletion resets the slot to the default in force now, not to initial_env as at the start.
    tm.update_shapes(msg("del_point"));
    tm.update_shapes(msg("point", {2, 2}));
    r = measure(f);
    EXPECT_EQ(entries(r, Points)[1][0].toFloat(), corrected(high, later, reading));
}

// A slot number is ten times the kind plus the index, giving six kinds of ten slots, 0 to 59. (6,
// 0) makes 60, one past the end, and (-1, 5) makes -5. A check of the sum alone would let (1, 12)
// through, so kind and index have to be checked separately.
TEST_F(TemperatureTest, EnvironmentOutsideTheSixtySlotsIsRefused)
{
    Temperature& tm = make();
    for (int i = 0; i < 3; ++i)
        tm.update_shapes(msg("rect", {0, 0, 10, 10}));
    // (1, 12) would land in slot 22, the third rectangle's.
    const QVariantList refused[] = {
        {1, 12, 9.0, 0.1, 0.1, 0, 0}, {6, 0, 9.0, 0.1, 0.1, 0, 0}, {-1, 5, 9.0, 0.1, 0.1, 0, 0},
        {2, -1, 9.0, 0.1, 0.1, 0, 0}, {2, 2, 9.0, 0.1, 0.1},
    };
    for (const QVariantList& v : refused)
        tm.update_shapes(msg("env", v));
    // Kinds 4 and 5 are stored; nothing reads them.
    tm.update_shapes(msg("env", {5, 9, 9.0, 0.1, 0.1, 0, 0}));
    EXPECT_EQ(logged_count("Temperature::update_shapes env slot of kind 1 index 12 out of range"), 1);
    EXPECT_EQ(logged_count("Temperature::update_shapes env needs 7 values, got 5"), 1);

    TempFrame f(W, H, 40.0);
    const QVariantList r = measure(f);
    const float expected = corrected(high, Temperature::initial_env, celsius_of(raw_of(40.0)));
    for (const QVariantList& e : entries(r, Rects))
        EXPECT_EQ(e[0].toFloat(), expected);
    EXPECT_EQ(entries(r, Frame)[0][0].toFloat(), expected);
}

TEST_F(TemperatureTest, AnEleventhShapeOfAKindIsRefused)
{
    Temperature& tm = make();
    // Each shape lies inside the frame and has at least one pixel, so a count of 10 can only come
    // from the limit. The eleventh round, i = 10, is the one refused.
    for (int i = 0; i < 11; ++i) {
        tm.update_shapes(msg("point", {i, 1}));
        tm.update_shapes(msg("line", {0, i, 9, i}));
        tm.update_shapes(msg("rect", {i, 0, i + 2, 2}));
        tm.update_shapes(msg("arc", {20 + i, 20, 1}));
    }
    TempFrame f(W, H, 25.0);
    const QVariantList r = measure(f);
    for (Group g : {Points, Lines, Rects, Circles})
        EXPECT_EQ(count(r, g), 10) << g;
    for (const char* kind : {"point", "line", "rect", "arc"})
        EXPECT_EQ(logged_count(QStringLiteral("Temperature::update_shapes %1 refused, already 10 of its kind")
                                   .arg(QLatin1String(kind))),
                  1)
            << kind;
    // A deletion frees a place again.
    tm.update_shapes(msg("del_arc"));
    tm.update_shapes(msg("arc", {60, 60, 2}));
    EXPECT_EQ(count(measure(f), Circles), 10);
}

// A short list drops the whole message: no shape is stored with missing coordinates filled in, and
// the log names the count needed and the count received.
TEST_F(TemperatureTest, ShortCoordinateListsAreRefused)
{
    Temperature& tm = make();
    tm.update_shapes(msg("point", {5}));
    tm.update_shapes(msg("line", {1, 2, 3}));
    tm.update_shapes(msg("rect", {1, 2}));
    tm.update_shapes(msg("arc", {1, 2}));
    tm.update_shapes(msg("line"));
    TempFrame f(W, H, 25.0);
    const QVariantList r = measure(f);
    for (Group g : {Points, Lines, Rects, Circles})
        EXPECT_EQ(count(r, g), 0) << g;
    EXPECT_EQ(logged_count("Temperature::update_shapes point needs 2 values, got 1"), 1);
    EXPECT_EQ(logged_count("Temperature::update_shapes line needs 4 values, got 3"), 1);
    EXPECT_EQ(logged_count("Temperature::update_shapes line needs 4 values, got 0"), 1);
    EXPECT_EQ(logged_count("Temperature::update_shapes rect needs 4 values, got 2"), 1);
    EXPECT_EQ(logged_count("Temperature::update_shapes arc needs 3 values, got 2"), 1);
}

TEST_F(TemperatureTest, ShapesOutsideTheFrameAreClipped)
{
    Temperature& tm = make();
    // A shape with no pixel in the frame is left out of the result, but its coordinates stay
    // stored. The line loses x 640 to 699 and the circle its right and lower parts.
    tm.update_shapes(msg("point", {700, 10}));
    tm.update_shapes(msg("point", {-1, 10}));
    tm.update_shapes(msg("line", {600, 10, 700, 10}));
    tm.update_shapes(msg("rect", {1000, 1000, 1100, 1100}));
    tm.update_shapes(msg("arc", {630, 500, 20}));
    TempFrame f(W, H, 25.0);
    f.at(639, 10) = raw_of(80.0);
    QVariantList r = measure(f);
    EXPECT_EQ(count(r, Points), 0);
    EXPECT_EQ(count(r, Rects), 0);
    ASSERT_EQ(count(r, Lines), 1);
    EXPECT_EQ(entries(r, Lines)[0][5].toFloat(), 639.0f);
    ASSERT_EQ(count(r, Circles), 1);

    // A larger frame brings the clipped parts in.
    tm.set_image_size(1200, 1200);
    TempFrame big(1200, 1200, 25.0);
    // x 699 is the line's last pixel and 700 its excluded end, where the point lies. With 95
    // degrees at 700, the point must read the hotter value and the line must still report 699.
    big.at(699, 10) = raw_of(90.0);
    big.at(700, 10) = raw_of(95.0);
    r = measure(big);
    // Only (700, 10) comes in; x = -1 lies outside any frame.
    EXPECT_EQ(count(r, Points), 1);
    EXPECT_EQ(entries(r, Points)[0][1].toFloat(),
              corrected(high, Temperature::initial_env, celsius_of(raw_of(95.0))));
    EXPECT_EQ(count(r, Rects), 1);
    EXPECT_EQ(entries(r, Lines)[0][5].toFloat(), 699.0f);

    // A size beyond 16 bits is refused and the frame stays as it was.
    tm.set_image_size(70000, 1);
    EXPECT_EQ(logged_count("Temperature::set_image_size 70000x1 out of range"), 1);
    EXPECT_EQ(count(measure(big), Rects), 1);
}

TEST_F(TemperatureTest, NullOrShortFrameGivesEmptyLists)
{
    Temperature& tm = make();
    tm.update_shapes(msg("point", {1, 1}));
    tm.update_shapes(msg("line", {0, 0, 9, 0}));
    TempFrame f(W, H, 25.0);
    // One value too few is refused like a null pointer. The list keeps its seven elements and its
    // time, so a caller can index it without checking for a failed measurement.
    for (const QVariantList& r : {tm.measure_all(nullptr, 0), tm.measure_all(f.values.data(), f.values.size() - 1)}) {
        ASSERT_EQ(r.size(), 7);
        for (Group g : {Points, Lines, Rects, Circles, Polys, Frame})
            EXPECT_EQ(count(r, g), 0) << g;
        EXPECT_GT(r.at(Time).toUInt(), 0u);
    }
    tm.set_image_size(0, 0);
    EXPECT_EQ(count(tm.measure_all(f.values.data(), f.values.size()), Lines), 0);
}

TEST_F(TemperatureTest, OddMessagesChangeNothing)
{
    Temperature& tm = make();
    // An empty map has no key to read, and "circle" is no known key, as circles are sent as "arc".
    tm.update_shapes(QVariantMap());
    tm.update_shapes(msg("circle", {5, 5, 5}));
    tm.update_shapes(msg("poly", {1, 1, 5, 1, 5, 5}));
    // Only the first key of a map counts.
    tm.update_shapes({{"arc", QVariantList{5, 5, 1}}, {"point", QVariantList{1, 1}}});
    TempFrame f(W, H, 25.0);
    const QVariantList r = measure(f);
    // QVariantMap sorts its keys, so "arc" comes before "point" however the map is written.
    EXPECT_EQ(count(r, Circles), 1);
    EXPECT_EQ(count(r, Points), 0);
    EXPECT_EQ(count(r, Polys), 0);
}

TEST_F(TemperatureTest, ClearShapesEmptiesEveryKind)
{
    Temperature& tm = make();
    tm.update_shapes(msg("point", {1, 1}));
    tm.update_shapes(msg("line", {0, 0, 9, 0}));
    tm.update_shapes(msg("rect", {0, 0, 9, 9}));
    tm.update_shapes(msg("arc", {5, 5, 1}));
    tm.clear_shapes();
    tm.update_shapes(msg("del_line"));
    tm.update_shapes(msg("del_rect"));
    tm.update_shapes(msg("del_arc"));
    TempFrame f(W, H, 25.0);
    QVariantList r = measure(f);
    for (Group g : {Points, Lines, Rects, Circles})
        EXPECT_EQ(count(r, g), 0) << g;
    EXPECT_EQ(count(r, Frame), 1);
    tm.update_shapes(msg("line", {0, 0, 9, 0}));
    EXPECT_EQ(count(measure(f), Lines), 1);
}

TEST_F(TemperatureTest, CorrectionErrorKeepsTheReading)
{
    Temperature& tm = make();
    // An emissivity of zero makes the correction library refuse the environment.
    const EnvParams bad{0.25f, 0.0f, 0.5f, 25.0f, 25.0f};
    float out = 7.0f;
    EXPECT_EQ(tm.temp_correct(&bad, 30.0f, &out), THERMCORR_ERR_ENV);
    EXPECT_EQ(out, 7.0f);
    EXPECT_EQ(logged_count("DISTANCE TEMP CORRECT FAILED, -4"), 1);

    tm.update_shapes(msg("point", {1, 1}));
    tm.update_shapes(msg("env", {0, 0, 0.25, 0.0, 0.5, 25, 25}));
    TempFrame f(W, H, 30.0);
    // The failed correction leaves the plain reading in the result, not a zero or an old value.
    EXPECT_EQ(entries(measure(f), Points)[0][0].toFloat(), celsius_of(raw_of(30.0)));
    measure(f);
    // Each code once per table load, whatever the number of failing values.
    EXPECT_EQ(logged_count("DISTANCE TEMP CORRECT FAILED, -4"), 1);
    // A successful load also clears the record of codes already logged, so -4 appears a second
    // time.
    EXPECT_TRUE(tm.get_correct_table());
    measure(f);
    EXPECT_EQ(logged_count("DISTANCE TEMP CORRECT FAILED, -4"), 2);
}

// Gain 1 reads the high-gain table, valid up to 150 degrees; gain 0 the
// low-gain one, valid up to 600. A reading of 200 degrees therefore shows
// which table is in use: only the low-gain table corrects it.
class CorrectionTableTest : public TemperatureWithoutTables
{
protected:
    // Writes below the current directory, where Temperature looks for its tables; without it no
    // table is there.
    void put(const char* name, const QByteArray& bytes) { write_file(QStringLiteral("tau_bin/") + name, bytes); }
    // The whole frame's lowest value over a frame at `celsius`.
    float frame_value(double celsius)
    {
        TempFrame f(W, H, celsius);
        return entries(measure(f), Frame)[0][0].toFloat();
    }
    // An unchanged 200 degrees is not enough, as it also appears when no table is loaded.
    // has_table() adds that 36.5 degrees is corrected by the high-gain table.
    bool uses_high_table() { return frame_value(200.0) == celsius_of(raw_of(200.0)) && has_table(); }
    bool uses_low_table()
    {
        return frame_value(200.0) == corrected(low, Temperature::initial_env, celsius_of(raw_of(200.0)));
    }
    // Compares with the high-gain table only, so it answers for that table and not for any table.
    bool has_table()
    {
        return frame_value(36.5) == corrected(high, Temperature::initial_env, celsius_of(raw_of(36.5)));
    }
    const QByteArray high_bytes = built_table_bytes("tau_high_gain.bin");
    const QByteArray low_bytes = built_table_bytes("tau_low_gain.bin");
};

TEST_F(CorrectionTableTest, GainModeSelectsTheFile)
{
    put("tau_high_gain.bin", high_bytes);
    put("tau_low_gain.bin", low_bytes);
    Temperature& tm = make();
    EXPECT_EQ(logged_count("Temperature::get_correct_table gain_mode:1"), 1);
    EXPECT_EQ(logged_count("Temperature::get_correct_table finished"), 1);
    EXPECT_TRUE(uses_high_table());

    tm.set_gain_mode(0);
    EXPECT_TRUE(tm.get_correct_table());
    EXPECT_TRUE(uses_low_table());

    // No file belongs to gain 2. The load fails and the low-gain table from before stays in use.
    tm.set_gain_mode(2);
    EXPECT_FALSE(tm.get_correct_table());
    EXPECT_EQ(logged_count("file open fail"), 1);
    EXPECT_TRUE(uses_low_table());

    tm.set_gain_mode(1);
    EXPECT_TRUE(tm.get_correct_table());
    EXPECT_TRUE(uses_high_table());
}

TEST_F(CorrectionTableTest, MissingLowGainFileKeepsTheHighGainTable)
{
    put("tau_high_gain.bin", high_bytes);
    Temperature& tm = make();
    // The low-gain file was never written. Setting the gain alone loads nothing; get_correct_table
    // has to be called, and its failure must not drop the working table.
    tm.set_gain_mode(0);
    EXPECT_FALSE(tm.get_correct_table());
    EXPECT_EQ(logged_count("file open fail"), 1);
    EXPECT_TRUE(uses_high_table());
}

TEST_F(CorrectionTableTest, DamagedFileKeepsThePreviousTable)
{
    // Full length with one changed byte, so it passes the length check and fails at the magic.
    QByteArray wrong_magic = low_bytes;
    wrong_magic[0] = 'X';
    // Taking 2 bytes off keeps the length even, while adding 'x' makes it odd, so both ways of
    // being the wrong size are covered, next to the empty file and the bare header.
    const struct {
        const char* what;
        QByteArray bytes;
        int check;
    } cases[] = {
        {"empty", QByteArray(), THERMCORR_ERR_LENGTH},
        {"truncated", low_bytes.left(low_bytes.size() - 2), THERMCORR_ERR_LENGTH},
        {"odd length", low_bytes + 'x', THERMCORR_ERR_LENGTH},
        {"header only", low_bytes.left(2 * THERMCORR_HEADER_WORDS), THERMCORR_ERR_LENGTH},
        {"wrong magic", wrong_magic, THERMCORR_ERR_TABLE},
    };
    put("tau_high_gain.bin", high_bytes);
    Temperature& tm = make();
    tm.set_gain_mode(0);
    for (const auto& c : cases) {
        put("tau_low_gain.bin", c.bytes);
        EXPECT_FALSE(tm.get_correct_table()) << c.what;
        EXPECT_EQ(logged_count(QStringLiteral("Temperature::get_correct_table tau_bin/tau_low_gain.bin is no valid "
                                              "table (%1)")
                                   .arg(c.check)),
                  1)
            << c.what;
        EXPECT_TRUE(uses_high_table()) << c.what;
        // The next case may log the same text, and the log is expected to hold it once, so each
        // round starts a new log.
        QFile::remove(QStringLiteral("logs/rotating-log.txt"));
        log_to_current_dir();
    }
    // A good file afterwards is taken.
    put("tau_low_gain.bin", low_bytes);
    EXPECT_TRUE(tm.get_correct_table());
    EXPECT_TRUE(uses_low_table());
}

TEST_F(CorrectionTableTest, TableAppearingLaterIsLoaded)
{
    Temperature& tm = make();
    EXPECT_EQ(logged_count("OPEN DISTANCE CORRECT FILE FAILED"), 1);
    EXPECT_FALSE(has_table());
    // The same object picks the file up; no new Temperature is needed after a failed start.
    put("tau_high_gain.bin", high_bytes);
    EXPECT_TRUE(tm.get_correct_table());
    EXPECT_TRUE(uses_high_table());
}

TEST_F(TemperatureWithoutTables, ConstructionCreatesTheRecordFolder)
{
    // Checked first to show that the fixture does not create the folder and make() does.
    EXPECT_FALSE(QDir(QStringLiteral("record")).exists());
    make();
    EXPECT_TRUE(QDir(QStringLiteral("record")).exists());
}

} // namespace
