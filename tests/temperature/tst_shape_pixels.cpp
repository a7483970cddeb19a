// Pixel lists of the shape kinds and the statistics over them.

#include "pixel_stats.h"
#include "shape_pixels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <random>

namespace temperature_namespace {
// gtest finds this by argument-dependent lookup, so it has to sit in the namespace of PixelPos. A
// failed list comparison then prints pixels as (5,4) instead of raw bytes.
void PrintTo(const PixelPos& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }
} // namespace temperature_namespace

namespace {

using namespace temperature_namespace;

enum Kind { Line, Rect, Circle };

struct PixelCase {
    const char* what;
    Kind kind;
    std::vector<int32_t> coords; // x1 y1 x2 y2, or x y r
    int width, height;
    PixelList expected;
};

// Picks the list builder by kind. Line and Rect need four coordinates and Circle three, because
// the elements are read without a bounds check; width and height are the frame the shape is
// clipped to.
PixelList pixels_of(const PixelCase& c)
{
    const std::vector<int32_t>& v = c.coords;
    switch (c.kind) {
    case Line:
        return line_pixels({v[0], v[1], v[2], v[3]}, c.width, c.height);
    case Rect:
        return rect_pixels({v[0], v[1], v[2], v[3]}, c.width, c.height);
    default:
        return circle_pixels({v[0], v[1], v[2]}, c.width, c.height);
    }
}

// Both ends are included, unlike the lines and rectangles under test: row_of(10, 19, 5) is the ten
// pixels expected of a line from x 10 to 20. A range that ends before it starts gives an empty
// list.
PixelList row_of(int x_from, int x_to, int y)
{
    PixelList p;
    for (int x = x_from; x <= x_to; ++x)
        p.push_back({x, y});
    return p;
}

PixelList column_of(int x, int y_from, int y_to)
{
    PixelList p;
    for (int y = y_from; y <= y_to; ++y)
        p.push_back({x, y});
    return p;
}

// Lists are compared element by element, so the order of the pixels is checked as well as the set.
// That order decides which of several equal pixels the statistics report.
TEST(ShapePixels, EveryKindAsOneTable)
{
    // A line drawn backwards loses its larger end too: 20 to 10 still gives 10 to 19. The other
    // coordinate is truncated, not rounded: the steep line has x = 0.4 y, so y = 2 gives 0.8 and
    // stays at x 0, while y = 3 gives 1.2 and moves to x 1. The circle at (1, 1) loses (1, 0) and
    // (0, 1) to the excluded row and column.
    const PixelCase cases[] = {
        // Lines: end point excluded, stepping along the longer axis.
        {"horizontal line", Line, {10, 5, 20, 5}, 640, 512, row_of(10, 19, 5)},
        {"horizontal line drawn backwards", Line, {20, 5, 10, 5}, 640, 512, row_of(10, 19, 5)},
        {"vertical line", Line, {7, 3, 7, 9}, 640, 512, column_of(7, 3, 8)},
        {"vertical line drawn upwards", Line, {7, 9, 7, 3}, 640, 512, column_of(7, 3, 8)},
        {"line of one point", Line, {4, 4, 4, 4}, 640, 512, {{4, 4}}},
        {"steep line", Line, {0, 0, 4, 10}, 640, 512,
         {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}, {3, 8}, {3, 9}}},
        {"shallow line", Line, {0, 0, 5, 2}, 640, 512, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
        {"falling diagonal", Line, {0, 4, 4, 0}, 640, 512, {{0, 4}, {1, 3}, {2, 2}, {3, 1}}},
        {"line starting left of the frame", Line, {-5, 2, 5, 2}, 10, 10, row_of(0, 4, 2)},
        {"line leaving the frame", Line, {0, 0, 70000, 0}, 640, 512, row_of(0, 639, 0)},
        {"steep line below the frame", Line, {3, 8, 3, 30}, 10, 10, column_of(3, 8, 9)},
        {"line in an unsized frame", Line, {1, 1, 5, 1}, 0, 0, {}},
        // Rectangles: column by column, far column and row excluded.
        {"rectangle", Rect, {2, 3, 5, 5}, 640, 512, {{2, 3}, {2, 4}, {3, 3}, {3, 4}, {4, 3}, {4, 4}}},
        {"rectangle from the other corner", Rect, {5, 5, 2, 3}, 640, 512,
         {{2, 3}, {2, 4}, {3, 3}, {3, 4}, {4, 3}, {4, 4}}},
        {"rectangle of zero width", Rect, {2, 3, 2, 9}, 640, 512, {}},
        {"rectangle of zero height", Rect, {2, 3, 8, 3}, 640, 512, {}},
        {"rectangle over the corner", Rect, {-2, -2, 2, 2}, 10, 10, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"rectangle over the far edges", Rect, {8, 8, 20, 20}, 10, 10, {{8, 8}, {8, 9}, {9, 8}, {9, 9}}},
        {"rectangle outside the frame", Rect, {100, 100, 200, 200}, 10, 10, {}},
        // Circles: row by row, column 0 and row 0 excluded, last ones kept.
        {"circle of radius 1", Circle, {5, 5, 1}, 640, 512, {{5, 4}, {4, 5}, {5, 5}, {6, 5}, {5, 6}}},
        {"circle of radius 0", Circle, {3, 7, 0}, 640, 512, {{3, 7}}},
        {"circle of radius 0 at the origin", Circle, {0, 0, 0}, 640, 512, {}},
        {"circle at the top left", Circle, {1, 1, 1}, 640, 512, {{1, 1}, {2, 1}, {1, 2}}},
        {"circle at the last column", Circle, {9, 5, 1}, 10, 10, {{9, 4}, {8, 5}, {9, 5}, {9, 6}}},
        {"circle of radius 2", Circle, {5, 5, 2}, 640, 512,
         {{5, 3}, {4, 4}, {5, 4}, {6, 4}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {4, 6}, {5, 6}, {6, 6}, {5, 7}}},
        {"circle of negative radius", Circle, {5, 5, -1}, 640, 512, {}},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(pixels_of(c), c.expected) << c.what;
}

// The spans here reach almost 2^32, so walking a shape before clipping it would take far too long,
// and a width or height computed in 32 bits would overflow. The time limit catches the first, the
// exact sizes the second.
TEST(ShapePixels, HugeShapesStayWithinTheFrameQuickly)
{
    const auto start = std::chrono::steady_clock::now();
    const PixelList circle = circle_pixels({5, 5, 2000000000}, 10, 10);
    EXPECT_EQ(circle.size(), 81u); // every pixel but column 0 and row 0
    const PixelList rect = rect_pixels({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 640, 512);
    EXPECT_EQ(rect.size(), 640u * 512u);
    const PixelList line = line_pixels({0, INT32_MIN, 0, INT32_MAX}, 640, 512);
    EXPECT_EQ(line, column_of(0, 0, 511));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// A 640 x 512 frame of one value with chosen exceptions.
std::vector<uint16_t> frame_of(uint16_t value) { return std::vector<uint16_t>(640 * 512, value); }
// The row width is fixed at 640, so this fits frame_of's frames only. It returns a reference so
// that a test can write single pixels.
uint16_t& at(std::vector<uint16_t>& f, int x, int y) { return f[size_t(x) + 640u * size_t(y)]; }

TEST(PixelStats, TiesKeepThePixelMetFirstInListOrder)
{
    std::vector<uint16_t> f = frame_of(5000);
    // Row by row (6, 2) comes first; column by column (5, 100) does.
    at(f, 6, 2) = 4000;
    at(f, 5, 100) = 4000;
    // The highest pair is set up the same way: (9, 1) lies at index 649, long before (7, 300) at
    // 192,007, yet column 7 is walked before column 9.
    at(f, 9, 1) = 6000;
    at(f, 7, 300) = 6000;
    const PixelList rect = rect_pixels({0, 0, 640, 512}, 640, 512);
    PixelStats s;
    ASSERT_TRUE(list_stats(rect, f.data(), 640, &s));
    EXPECT_EQ(s.lowest, 4000);
    EXPECT_EQ(s.lowest_at, (PixelPos{5, 100}));
    EXPECT_EQ(s.highest, 6000);
    EXPECT_EQ(s.highest_at, (PixelPos{7, 300}));

    // No list is passed here, and memory runs row by row, but ties must still come out in column
    // order.
    ASSERT_TRUE(frame_stats(f.data(), 640, 512, &s));
    EXPECT_EQ(s.lowest_at, (PixelPos{5, 100}));
    EXPECT_EQ(s.highest_at, (PixelPos{7, 300}));

    // The same pixels in another order: the first met wins.
    const PixelList two_lows = {{6, 2}, {5, 100}};
    ASSERT_TRUE(list_stats(two_lows, f.data(), 640, &s));
    EXPECT_EQ(s.lowest_at, (PixelPos{6, 2}));
    const PixelList reversed = {{5, 100}, {6, 2}};
    ASSERT_TRUE(list_stats(reversed, f.data(), 640, &s));
    EXPECT_EQ(s.lowest_at, (PixelPos{5, 100}));
}

TEST(PixelStats, AllEqualPixelsReportTheFirstForBoth)
{
    std::vector<uint16_t> f = frame_of(4370);
    PixelStats s;
    ASSERT_TRUE(list_stats(circle_pixels({50, 60, 3}, 640, 512), f.data(), 640, &s));
    EXPECT_EQ(s.lowest, 4370);
    EXPECT_EQ(s.highest, 4370);
    EXPECT_EQ(s.average, 4370);
    // The circle is listed row by row, and its top row, y = 60 - 3, holds only x = 50: one step
    // aside gives 1 + 9 = 10, more than 3 squared.
    EXPECT_EQ(s.lowest_at, (PixelPos{50, 57}));
    EXPECT_EQ(s.highest_at, (PixelPos{50, 57}));
}

TEST(PixelStats, FirstPixelBeyondIndex65535StartsTheSearch)
{
    std::vector<uint16_t> f = frame_of(3000);
    at(f, 10, 200) = 9000; // index 128,010, the rectangle's first pixel
    // 128,010 - 65,536 = 62,474, which is pixel (394, 97), outside the rectangle. A search that
    // started from the cut index would report 100 as the lowest value.
    at(f, 62474 % 640, 62474 / 640) = 100;  // index 128,010 cut to 16 bits
    PixelStats s;
    ASSERT_TRUE(list_stats(rect_pixels({10, 200, 20, 210}, 640, 512), f.data(), 640, &s));
    EXPECT_EQ(s.highest, 9000);
    EXPECT_EQ(s.highest_at, (PixelPos{10, 200}));
    EXPECT_EQ(s.lowest, 3000);
    EXPECT_EQ(s.lowest_at, (PixelPos{10, 201}));
}

TEST(PixelStats, AveragesAreExactAndTruncated)
{
    // 327,680 pixels of 16383 sum to more than 32 bits hold.
    std::vector<uint16_t> f = frame_of(16383);
    PixelStats s;
    ASSERT_TRUE(frame_stats(f.data(), 640, 512, &s));
    // Kept in 32 bits, the sum 5,368,381,440 would wrap to 1,073,414,144 and the average would
    // come out as 3275.
    EXPECT_EQ(s.average, 16383);
    ASSERT_TRUE(list_stats(rect_pixels({0, 0, 640, 512}, 640, 512), f.data(), 640, &s));
    EXPECT_EQ(s.average, 16383);

    // (1 + 2 + 2 + 2) / 4 = 1.75 truncates to 1.
    f = frame_of(2);
    at(f, 0, 0) = 1;
    ASSERT_TRUE(list_stats({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, f.data(), 640, &s));
    EXPECT_EQ(s.average, 1);
    EXPECT_EQ(s.lowest, 1);
    EXPECT_EQ(s.highest, 2);
    EXPECT_EQ(s.highest_at, (PixelPos{1, 0}));

    // The whole frame's average against a 64-bit sum computed here.
    std::mt19937 random(7);
    // The fixed seed makes a failure repeatable; the modulus keeps values in 0 to 16383.
    for (uint16_t& v : f)
        v = uint16_t(random() % 16384);
    uint64_t sum = 0;
    for (uint16_t v : f)
        sum += v;
    ASSERT_TRUE(frame_stats(f.data(), 640, 512, &s));
    EXPECT_EQ(s.average, sum / f.size());
}

TEST(PixelStats, WholeFrameMatchesTheColumnByColumnList)
{
    // Few distinct values, so that ties are everywhere.
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        // Sizes run from 1 x 1 to 40 x 30, so single rows and columns can occur, and w doubles as
        // the row stride of the buffer.
        const int w = 1 + int(random() % 40), h = 1 + int(random() % 30);
        std::vector<uint16_t> f(size_t(w * h));
        for (uint16_t& v : f)
            v = uint16_t(4000 + random() % 4);
        PixelStats by_list, by_frame;
        ASSERT_TRUE(list_stats(rect_pixels({0, 0, w, h}, w, h), f.data(), w, &by_list));
        ASSERT_TRUE(frame_stats(f.data(), w, h, &by_frame));
        EXPECT_EQ(by_frame.lowest, by_list.lowest);
        EXPECT_EQ(by_frame.highest, by_list.highest);
        EXPECT_EQ(by_frame.average, by_list.average);
        EXPECT_EQ(by_frame.lowest_at, by_list.lowest_at) << w << "x" << h;
        EXPECT_EQ(by_frame.highest_at, by_list.highest_at) << w << "x" << h;
    }
}

// The return value is the only sign of failure checked; `s` is not read afterwards.
TEST(PixelStats, EmptyListOrNullFrameGivesNothing)
{
    std::vector<uint16_t> f = frame_of(1);
    PixelStats s;
    EXPECT_FALSE(list_stats({}, f.data(), 640, &s));
    EXPECT_FALSE(list_stats({{1, 1}}, nullptr, 640, &s));
    EXPECT_FALSE(frame_stats(nullptr, 640, 512, &s));
    EXPECT_FALSE(frame_stats(f.data(), 0, 512, &s));
}

} // namespace
