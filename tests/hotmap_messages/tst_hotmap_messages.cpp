// Messages 24 to 28 with a relief item in a QML tree, and the live frames
// handed to it only between 24 and 25.
#include "app_main.h"
#include "live_view_fixture.h"
#include "relief_test_access.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QTest>

namespace {

// The item lies two levels below the root, so it is found only by a search that descends through
// the children. The object name is the key of that search.
const char* const page_qml = R"(
import QtQuick 2.12
import OpenGlRender 1.0
Item {
    Item {
        Item { OpenGlRender { objectName: "obj_opengl_render" } }
    }
}
)";

} // namespace

// The page, the item and its renderer are set up without a window. The item is held by a QPointer
// because the stop message has it deleted, and the pointer then turns null by itself.
class HotmapMessages : public LiveView
{
protected:
    void SetUp() override
    {
        // The page imports the OpenGlRender module, so its types must be registered before the
        // engine loads the text.
        register_qml_types();
        start();
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->loadData(page_qml);
        ASSERT_FALSE(engine->rootObjects().isEmpty());
        item = engine->rootObjects().first()->findChild<OpenGlRender*>("obj_opengl_render");
        ASSERT_TRUE(item);
        center->qml_init(engine.get());
        // The renderer as the first synchronisation makes it, ready without OpenGL.
        item->sync();
        renderer = OpenGlRenderTestAccess::renderer(*item);
        DrawWindowTestAccess::prepare(*renderer);
    }
    void TearDown() override
    {
        // center was given a plain pointer to the engine, so it is destroyed first.
        center.reset();
        engine.reset();
        LiveView::TearDown();
    }
    const ReliefGrid& grid() const { return DrawWindowTestAccess::grid(*renderer); }
    // Sum of the colours: 0 until a frame was handed over.
    double colour_sum() const
    {
        double s = 0;
        for (float c : grid().colours())
            s += c;
        return s;
    }

    std::unique_ptr<QQmlApplicationEngine> engine;
    QPointer<OpenGlRender> item;
    DrawWindow* renderer = nullptr;
};

TEST_F(HotmapMessages, ViewMessagesNeedTheOpenPage)
{
    const QMatrix4x4 view = grid().view();
    send(UiInteration::UI_HOTMAP_SIG_DIRECTION, int(OpenGlRender::DIRECTION_TOP));
    send(UiInteration::UI_HOTMAP_SIG_ROTATE, QVariantList{30, 0});
    send(UiInteration::UI_HOTMAP_SIG_ZOOM, 5);
    EXPECT_EQ(grid().view(), view);
    EXPECT_EQ(Access::render_item(*center), nullptr);

    send(UiInteration::UI_HOTMAP_SIG_START, 0);
    EXPECT_EQ(Access::render_item(*center), item.data());
    send(UiInteration::UI_HOTMAP_SIG_DIRECTION, int(OpenGlRender::DIRECTION_TOP));
    EXPECT_EQ(grid().eye(), QVector3D(0, 2.5f, 0.5f));

    const QMatrix4x4 top = grid().view();
    // A rotation needs two values. An empty list or a single value must leave the view as it was.
    send(UiInteration::UI_HOTMAP_SIG_ROTATE, QVariantList());
    send(UiInteration::UI_HOTMAP_SIG_ROTATE, QVariantList{30});
    EXPECT_EQ(grid().view(), top);
    // The first value is divided by 2 pi to give degrees about the y axis, so 6.28318 is a turn of
    // 1 degree. It is multiplied on the right of the current view.
    send(UiInteration::UI_HOTMAP_SIG_ROTATE, QVariantList{6.28318, 0});
    QMatrix4x4 turned;
    turned.rotate(1.0f, 0, 1, 0);
    EXPECT_TRUE(qFuzzyCompare(grid().view(), top * turned));

    const QMatrix4x4 projection = grid().projection();
    send(UiInteration::UI_HOTMAP_SIG_ZOOM, 5.0);
    QMatrix4x4 in;
    // Zooming by 5 scales z by 1 - 5 / 100 = 0.95, on top of the current projection.
    in.scale(1, 1, 0.95f);
    EXPECT_EQ(grid().projection(), projection * in);
    // None of the five replies.
    EXPECT_TRUE(of_type(UiInteration::UI_HOTMAP_SIG_START).empty());
    EXPECT_TRUE(of_type(UiInteration::UI_HOTMAP_SIG_ZOOM).empty());
}

TEST_F(HotmapMessages, FramesReachTheItemOnlyWhileThePageIsOpen)
{
    select_first();
    ASSERT_TRUE(wait_displayed(3));
    EXPECT_EQ(colour_sum(), 0.0);   // never opened: nothing handed over

    send(UiInteration::UI_HOTMAP_SIG_START, 0);
    // The count is read after the start message, so the wait covers frames displayed with the page
    // open.
    const int seen = displayed;
    ASSERT_TRUE(wait_displayed(seen + 2));
    EXPECT_GT(colour_sum(), 0.0);
    bool deep = false;
    // Positions are x, y, z triples, so this visits each z. One value below 0 shows that a frame
    // changed the heights as well as the colours.
    for (size_t k = 2; k < grid().positions().size(); k += 3)
        deep = deep || grid().positions()[k] < 0.0f;
    EXPECT_TRUE(deep);

    // 25, then a frame before the item is gone: no data for it.
    DrawWindowTestAccess::prepare(*renderer);
    send(UiInteration::UI_HOTMAP_SIG_STOP, 0);
    EXPECT_EQ(Access::render_item(*center), nullptr);
    std::vector<uint8_t> image(1 << 20, 0x80), temp(1 << 20, 0);
    // Called directly, so that a frame arrives while the item still exists but is already
    // detached.
    Access::get_frame(*center, image.data(), temp.data());
    EXPECT_EQ(colour_sum(), 0.0);
    // The item was scheduled for deletion; later frames find none.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(item.isNull());
    const int after = displayed;
    EXPECT_TRUE(wait_displayed(after + 2));
}

TEST_F(HotmapMessages, StartWithoutThePageFindsNothing)
{
    // Replacing the engine destroys the old page with its item, so center must be given the new
    // engine before any message makes it search again.
    engine = std::make_unique<QQmlApplicationEngine>();
    engine->loadData("import QtQuick 2.12\nItem {}\n");
    center->qml_init(engine.get());
    send(UiInteration::UI_HOTMAP_SIG_START, 0);
    EXPECT_EQ(Access::render_item(*center), nullptr);
    // With no item found at the start, the stop and direction messages have to cope with a null
    // item.
    send(UiInteration::UI_HOTMAP_SIG_STOP, 0);
    send(UiInteration::UI_HOTMAP_SIG_DIRECTION, 2);
    EXPECT_EQ(Access::render_item(*center), nullptr);
}
