// The relief item without OpenGL: the renderer made by the first
// synchronisation, the view directions it maps, the frame property, and the
// renderer's refusal to draw without a context.
#include "relief_test_access.h"

#include "log_capture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Camera at eye looking at the origin with y up. The half turn about x is multiplied on the right,
// so it acts on the grid's points before the look-at does.
QMatrix4x4 view_of(QVector3D eye)
{
    QMatrix4x4 v;
    v.lookAt(eye, QVector3D(0, 0, 0), QVector3D(0, 1, 0));
    v.rotate(180.0f, 1, 0, 0);
    return v;
}

} // namespace

TEST(OpenGlRender, OperationsBeforeTheFirstSynchronisationDoNothing)
{
    OpenGlRender item;
    // No renderer exists yet, so the calls below have nothing to act on; none of them may create
    // one early.
    EXPECT_EQ(OpenGlRenderTestAccess::renderer(item), nullptr);
    item.setData(QByteArray(10, 'a'), QByteArray(30, 'a'));
    item.rotate(10, 10);
    item.zoom(5);
    item.changeView(OpenGlRender::DIRECTION_TOP);
    EXPECT_EQ(OpenGlRenderTestAccess::renderer(item), nullptr);
}

TEST(OpenGlRender, FirstSynchronisationCreatesTheRendererOnce)
{
    OpenGlRender item;
    item.sync();
    DrawWindow* first = OpenGlRenderTestAccess::renderer(item);
    ASSERT_NE(first, nullptr);
    // A second synchronisation has to reuse the renderer, or the view and data it holds would be
    // lost.
    item.sync();
    EXPECT_EQ(OpenGlRenderTestAccess::renderer(item), first);
    item.cleanup();
    EXPECT_EQ(OpenGlRenderTestAccess::renderer(item), nullptr);
}

TEST(OpenGlRender, DirectionsMapToTheirViews)
{
    struct row_t {
        int direction;
        QVector3D eye;
    };
    // The top and bottom eyes keep 0.5 in z because an eye on the y axis would look along the up
    // vector, which leaves lookAt without a sideways direction.
    const row_t rows[] = {
        {OpenGlRender::DIRECTION_3D, {2.5f, -2.5f, 2.5f}},   {OpenGlRender::DIRECTION_MAIN, {0, 0, 2.5f}},
        {OpenGlRender::DIRECTION_TOP, {0, 2.5f, 0.5f}},      {OpenGlRender::DIRECTION_LEFT, {-2.5f, 0, 0}},
        {OpenGlRender::DIRECTION_RIGHT, {2.5f, 0, 0}},       {OpenGlRender::DIRECTION_BOTTOM, {0, -2.5f, 0.5f}},
        {OpenGlRender::DIRECTION_REAR, {0, 0, -2.5f}},
    };
    for (const row_t& row : rows) {
        OpenGlRender item;
        item.sync();
        DrawWindow* renderer = OpenGlRenderTestAccess::renderer(item);
        DrawWindowTestAccess::prepare(*renderer);
        // Another view, a rotation and a zoom come first, so a row passes only when changeView
        // replaces the view instead of adding to it.
        item.changeView(OpenGlRender::DIRECTION_REAR);
        item.rotate(12, 7);
        item.zoom(-10);
        item.changeView(OpenGlRender::Direction_e(row.direction));
        const ReliefGrid& grid = DrawWindowTestAccess::grid(*renderer);
        EXPECT_EQ(grid.eye(), row.eye) << row.direction;
        EXPECT_EQ(grid.view(), view_of(row.eye)) << row.direction;
    }
}

TEST(OpenGlRender, DirectionSevenChangesNothing)
{
    OpenGlRender item;
    item.sync();
    DrawWindow* renderer = OpenGlRenderTestAccess::renderer(item);
    DrawWindowTestAccess::prepare(*renderer);
    item.changeView(OpenGlRender::DIRECTION_LEFT);
    item.rotate(20, -3);
    item.zoom(5);
    const ReliefGrid& grid = DrawWindowTestAccess::grid(*renderer);
    // Copies, because grid refers to the renderer's live object and would show a change on both
    // sides of the comparison.
    const QMatrix4x4 view = grid.view(), projection = grid.projection();
    // DIRECTION_REAR is 6, so 7 has no name. The renderer's own change_view turns 7 into the 3D
    // view, so the item must not pass the number on.
    item.changeView(OpenGlRender::Direction_e(7));
    EXPECT_EQ(grid.view(), view);
    EXPECT_EQ(grid.projection(), projection);
    EXPECT_EQ(grid.eye(), QVector3D(-2.5f, 0, 0));
}

TEST(OpenGlRender, DataReachesAnInitialisedRenderer)
{
    OpenGlRender item;
    item.sync();
    DrawWindow* renderer = OpenGlRenderTestAccess::renderer(item);
    DrawWindowTestAccess::prepare(*renderer);
    item.setData(QByteArray(256 * 192, char(255)), QByteArray(256 * 192 * 3, char(128)));
    const ReliefGrid& grid = DrawWindowTestAccess::grid(*renderer);
    // Grey 255 gives -(255 / 256) / 3 = -0.33203125 and colour 128 gives 128 / 256 = 0.5; both are
    // exact in float, so plain equality works.
    EXPECT_EQ(grid.positions()[2], -0.33203125f);
    EXPECT_EQ(grid.colours()[0], 0.5f);
}

TEST(OpenGlRender, FrameChangesOnlyOnANewValue)
{
    OpenGlRender item;
    QSignalSpy changed(&item, &OpenGlRender::frameChanged);
    EXPECT_EQ(item.frame(), 0.0);
    item.setFrame(0.0);
    EXPECT_EQ(changed.count(), 0);
    item.setFrame(12.5);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(item.property("frame").toDouble(), 12.5);
    item.setFrame(12.5);
    EXPECT_EQ(changed.count(), 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN differs from itself, so each of the two calls counts as a new value: 1 + 2 = 3 signals.
    item.setFrame(nan);
    item.setFrame(nan);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(std::isnan(item.frame()));
}

TEST(OpenGlRender, NoContextDrawsNothingAndLogsOnce)
{
    // The capture comes first so that the renderer's messages land in it; three requests to draw
    // give one message.
    LogCapture log;
    DrawWindow renderer;
    renderer.renderNow();
    renderer.renderLater();
    renderer.set_animating(true);
    EXPECT_FALSE(renderer.is_initialised());
    EXPECT_EQ(renderer.drawn_frames(), 0);
    EXPECT_EQ(log.count_containing("no OpenGL context"), 1);
}

TEST(OpenGlRender, DirectionIsARegisteredEnumeration)
{
    const QMetaObject& meta = OpenGlRender::staticMetaObject;
    const QMetaEnum e = meta.enumerator(meta.indexOfEnumerator("Direction_e"));
    // An unregistered name gives index -1 and an invalid QMetaEnum, which stops the test here.
    ASSERT_TRUE(e.isValid());
    EXPECT_EQ(e.keyToValue("DIRECTION_MAIN"), 1);
    EXPECT_EQ(e.keyToValue("DIRECTION_REAR"), 6);
}
