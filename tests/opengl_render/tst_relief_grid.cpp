// The relief's data without OpenGL: depth and colours from the images, the
// view directions, rotation and zoom.
#include "relief_grid.h"
#include "relief_test_access.h"

#include <QByteArray>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

namespace {

// The grid's size when no setter was called before the reset; the first test below checks it.
constexpr int W = 256;
constexpr int H = 192;

// Points are stored as x, y, z in turn, so the depth of point k is at 3k + 2.
float z_at(const std::vector<float>& p, int k) { return p[size_t(k) * 3 + 2]; }

bool same(const QMatrix4x4& a, const QMatrix4x4& b, float tolerance = 1e-6f)
{
    for (int i = 0; i < 16; ++i)
        if (std::abs(a.constData()[i] - b.constData()[i]) > tolerance)
            return false;
    return true;
}

// Image row 0 lies at y = -1 and bright points at negative z. The half turn about x, applied to
// the points first, brings row 0 to the top and the bright points towards a viewer on the positive
// z axis.
QMatrix4x4 expected_view(QVector3D eye)
{
    QMatrix4x4 v;
    v.lookAt(eye, QVector3D(0, 0, 0), QVector3D(0, 1, 0));
    v.rotate(180.0f, 1, 0, 0);
    return v;
}

// The scale is multiplied on the right, so it shrinks depth to 0.4 before the perspective is
// applied. Only the 3D view is flattened this way.
QMatrix4x4 expected_projection(bool flattened)
{
    QMatrix4x4 p;
    p.perspective(90.0f, 4.0f / 3.0f, 0.1f, 100.0f);
    if (flattened)
        p.scale(1, 1, 0.4f);
    return p;
}

struct Prepared
{
    Prepared() { DrawWindowTestAccess::prepare(window); }
    const ReliefGrid& grid() const { return DrawWindowTestAccess::grid(window); }
    DrawWindow window;
};

} // namespace

TEST(ReliefGrid, FlatGridAndTheThreeDViewAfterReset)
{
    ReliefGrid grid;
    grid.reset();
    ASSERT_EQ(grid.points(), W * H);
    const std::vector<float> p = grid.positions();
    // Row 100, column 30, with rows stored one after another: x = 60 / 256 - 1 = -0.765625 and y =
    // 200 / 192 - 1, about 0.0417. Dividing by the count, not the count less one, keeps the last
    // column just short of 1.
    const int k = 100 * W + 30;
    EXPECT_FLOAT_EQ(p[size_t(k) * 3], float(2.0 * 30 / W - 1.0));
    EXPECT_FLOAT_EQ(p[size_t(k) * 3 + 1], float(2.0 * 100 / H - 1.0));
    EXPECT_EQ(z_at(p, k), 0.0f);
    EXPECT_EQ(grid.eye(), QVector3D(2.5f, -2.5f, 2.5f));
    EXPECT_TRUE(same(grid.view(), expected_view(QVector3D(2.5f, -2.5f, 2.5f))));
    EXPECT_TRUE(same(grid.projection(), expected_projection(true)));
}

TEST(ReliefGrid, DepthFromGreyAndColoursOver256WithZeroPastTheEnd)
{
    Prepared r;
    QByteArray grey(W * H, '\0');
    grey[0] = char(255);
    grey[1] = char(128);
    // Colours of the first two points only; the rest read past the end.
    const QByteArray colour("\xff\x80\x00\x10\x20\x30", 6);
    r.window.set_data(grey, colour);
    const std::vector<float> p = r.grid().positions();
    const std::vector<float> c = r.grid().colours();
    // Bytes have to be read as unsigned: where char is signed, 255 is stored as -1 and would turn
    // the depth's sign round.
    EXPECT_EQ(z_at(p, 0), -0.33203125f);
    EXPECT_EQ(z_at(p, 1), -(128.0f / 256.0f) / 3.0f);
    EXPECT_EQ(z_at(p, 2), 0.0f);
    EXPECT_EQ(c[0], 255.0f / 256.0f);
    EXPECT_EQ(c[1], 0.5f);
    EXPECT_EQ(c[2], 0.0f);
    EXPECT_EQ(c[3], 16.0f / 256.0f);
    EXPECT_EQ(c[5], 48.0f / 256.0f);
    // Index 6 is the red of point 2, the first value past the six colour bytes.
    EXPECT_EQ(c[6], 0.0f);

    // A short grey array: points past its end lie flat.
    r.window.set_data(QByteArray(10, char(255)), QByteArray());
    const std::vector<float> short_p = r.grid().positions();
    // Ten bytes cover points 0 to 9, so point 9 is the last raised one and point 10 the first flat
    // one.
    EXPECT_EQ(z_at(short_p, 9), -0.33203125f);
    EXPECT_EQ(z_at(short_p, 10), 0.0f);
    EXPECT_EQ(z_at(short_p, W * H - 1), 0.0f);
    // The empty colour array also replaces the earlier colours: this value was 255 / 256 before.
    EXPECT_EQ(r.grid().colours()[0], 0.0f);
}

TEST(ReliefGrid, NothingBeforeInitialisation)
{
    DrawWindow window;
    window.set_data(QByteArray(W * H, char(255)), QByteArray(W * H * 3, char(255)));
    EXPECT_FALSE(window.is_initialised());
    // Without prepare the grid was never reset and has no points; set_data must not build it by
    // itself.
    EXPECT_EQ(DrawWindowTestAccess::grid(window).points(), 0);
}

// Wider sensors are sampled onto the grid: a vertical bar stays vertical.
TEST(ReliefGrid, WiderSensorsAreSampledNotSheared)
{
    for (const QSize sensor : {QSize(384, 288), QSize(640, 512)}) {
        Prepared r;
        QByteArray grey(sensor.width() * sensor.height(), '\0');
        QByteArray colour(grey.size() * 3, '\0');
        // Bright columns from a quarter to a half of the width.
        for (int y = 0; y < sensor.height(); ++y)
            for (int x = sensor.width() / 4; x < sensor.width() / 2; ++x) {
                grey[y * sensor.width() + x] = char(200);
                colour[(y * sensor.width() + x) * 3 + 1] = char(100);
            }
        // With 640 columns, 160 to 319 are bright. Grid column 64 falls on 64 * 640 / 256 = 160
        // and column 128 on 320, the first dark one, so the bar covers 64 to 127 for either
        // sensor.
        r.window.set_data(grey, colour, sensor, sensor);
        const std::vector<float> p = r.grid().positions();
        const std::vector<float> c = r.grid().colours();
        // A wrong row stride shifts the bar further with each row, so the first row alone would
        // not be enough.
        for (int i : {0, H / 2, H - 1})
            for (int j = 0; j < W; ++j) {
                const bool inside = j >= W / 4 && j < W / 2;
                const int k = i * W + j;
                EXPECT_EQ(z_at(p, k), inside ? -(200.0f / 256.0f) / 3.0f : 0.0f)
                    << sensor.width() << " row " << i << " column " << j;
                EXPECT_EQ(c[size_t(k) * 3 + 1], inside ? 100.0f / 256.0f : 0.0f);
            }
    }
}

// A colour image of another size than the grey one is sampled at its own size.
TEST(ReliefGrid, ColourImageSampledAtItsOwnSize)
{
    Prepared r;
    const QSize colour_size(W * 2, H * 2);
    QByteArray colour(colour_size.width() * colour_size.height() * 3, '\0');
    // Red in the right half of the colour image only.
    for (int y = 0; y < colour_size.height(); ++y)
        for (int x = colour_size.width() / 2; x < colour_size.width(); ++x)
            colour[(y * colour_size.width() + x) * 3] = char(64);
    r.window.set_data(QByteArray(W * H, '\0'), colour, QSize(W, H), colour_size);
    const std::vector<float> c = r.grid().colours();
    // Grid column 255 falls on colour column 510, in the red half, and gives 64 / 256 = 0.25;
    // column 127 falls on 254, still black.
    EXPECT_EQ(c[size_t((H - 1) * W + W - 1) * 3], 0.25f);
    EXPECT_EQ(c[size_t((H - 1) * W + W / 2 - 1) * 3], 0.0f);
}

TEST(ReliefGrid, SizeSettersTakeEffectAtTheNextReset)
{
    DrawWindow window;
    window.set_width(8);
    window.set_height(4);
    DrawWindowTestAccess::prepare(window);
    const ReliefGrid& grid = DrawWindowTestAccess::grid(window);
    EXPECT_EQ(grid.points(), 32);
    // The grid was already reset at 8 * 4 = 32 points, so the new width is only remembered. The
    // data that follows must still fill the old grid up to its last point, 31.
    window.set_width(16);
    window.set_data(QByteArray(64, char(255)), QByteArray());
    EXPECT_EQ(grid.points(), 32);
    EXPECT_EQ(z_at(grid.positions(), 31), -0.33203125f);
}

TEST(ReliefGrid, ViewNumbersGiveTheirEyes)
{
    struct row_t {
        int view;
        QVector3D eye;
        bool flattened;
    };
    // These numbers are not the item's directions: DIRECTION_MAIN is 1, but its eye belongs to
    // view 5 here. Numbers outside 0 to 6, such as 7 and -1, fall back to the 3D view.
    const row_t rows[] = {
        {0, {2.5f, -2.5f, 2.5f}, true}, {1, {0, -2.5f, 0.5f}, false}, {2, {0, 2.5f, 0.5f}, false},
        {3, {-2.5f, 0, 0}, false},      {4, {2.5f, 0, 0}, false},     {5, {0, 0, 2.5f}, false},
        {6, {0, 0, -2.5f}, false},      {7, {2.5f, -2.5f, 2.5f}, true}, {-1, {2.5f, -2.5f, 2.5f}, true},
    };
    for (const row_t& row : rows) {
        Prepared r;
        // Leaves a rotation and a zoom behind, which the view and the projection below must no
        // longer contain.
        r.window.rotate(30, 40);
        r.window.zoom(5);
        r.window.change_view(row.view);
        EXPECT_EQ(r.grid().eye(), row.eye) << row.view;
        EXPECT_EQ(r.grid().centre(), QVector3D(0, 0, 0));
        // The exact view of the direction, rotation and zoom discarded.
        EXPECT_TRUE(same(r.grid().view(), expected_view(row.eye))) << row.view;
        EXPECT_TRUE(same(r.grid().projection(), expected_projection(row.flattened))) << row.view;
    }
}

TEST(ReliefGrid, OneDegreePerMouseStepOfTwoPi)
{
    Prepared r;
    const QMatrix4x4 before = r.grid().view();
    // The distance is divided by two pi to give degrees, and a horizontal move turns about y.
    r.window.rotate(6.28318f, 0);
    QMatrix4x4 turned;
    turned.rotate(1.0f, 0, 1, 0);
    // Each turn is multiplied on the right of the view before it. The wider tolerance covers the
    // shortened 6.28318 and the rounding of the products.
    EXPECT_TRUE(same(r.grid().view(), before * turned, 1e-5f));

    r.window.rotate(0, -6.28318f * 3);
    QMatrix4x4 down;
    down.rotate(-3.0f, 1, 0, 0);
    EXPECT_TRUE(same(r.grid().view(), before * turned * down, 1e-5f));
}

TEST(ReliefGrid, ZoomScalesDepthOfTheProjection)
{
    Prepared r;
    const QMatrix4x4 before = r.grid().projection();
    // A step of n scales depth by 1 - n / 100, so 5 gives 0.95 and -5 gives 1.05. The steps
    // multiply: in and out again leaves 0.95 * 1.05 = 0.9975, not 1.
    r.window.zoom(5);
    QMatrix4x4 in;
    in.scale(1, 1, 0.95f);
    EXPECT_TRUE(same(r.grid().projection(), before * in));
    r.window.zoom(-5);
    QMatrix4x4 out;
    out.scale(1, 1, 1.05f);
    EXPECT_TRUE(same(r.grid().projection(), before * in * out));
}

// The GUI thread writes while the render thread reads the arrays and the
// matrix, as during drawing; every read sees whole frames of data.
TEST(ReliefGrid, WritersAndTheRenderThreadDoNotOverlap)
{
    ReliefGrid grid;
    grid.reset();
    std::atomic<bool> done{false};
    // The thread holds references to grid and done, so it has to be joined before either goes out
    // of scope.
    std::thread render([&] {
        while (!done) {
            grid.with_arrays([](const float* positions, const float* colours, int points) {
                // One set_data writes one level everywhere: first and last point agree.
                EXPECT_EQ(positions[2], positions[size_t(points - 1) * 3 + 2]);
                EXPECT_EQ(colours[0], colours[size_t(points - 1) * 3]);
            });
            (void)grid.matrix();
        }
    });
    for (int level = 0; level < 200; ++level) {
        // One level for every byte makes a half-written array visible as a first and last point
        // that differ; levels stay below 200 and so fit a byte.
        grid.set_data(QByteArray(W * H, char(level)), QSize(), QByteArray(W * H * 3, char(level)), QSize());
        grid.rotate_degrees(0.5f, 0.5f);
        grid.scale_depth(0.99f);
    }
    // Must come before the join, since the render loop ends on nothing else.
    done = true;
    render.join();
}
