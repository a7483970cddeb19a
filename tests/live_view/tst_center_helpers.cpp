// The orientation operation, the stored-frame measurement, shape results and
// the command-handle slot of the central module.
#include "center_test_access.h"
#include "cmd_handle_slot.h"
#include "dev_cmd_table.h"
#include "shape_results.h"
#include "test_workdir.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using Access = CenterModuleTestAccess;

namespace {

// A 3 x 2 image whose pixels all differ.
QImage numbered_image()
{
    // Red numbers the column and green the row, so a pixel that lands in the wrong place shows
    // where it came from: (2, 1) is (20, 150, 7).
    QImage image(3, 2, QImage::Format_RGB888);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(10 * x, 100 + 50 * y, 7));
    return image;
}

// Where pixel (x, y) of a w x h image lands: mirrored and/or flipped, then
// turned clockwise by quarter turns.
QPoint oriented(int x, int y, int w, int h, bool mirror, bool flip, int quarters, QSize* size)
{
    // Mirror and flip use the size before turning, so they must come before the loop swaps w and
    // h. Done after a single quarter turn they would act on the other axis.
    if (mirror)
        x = w - 1 - x;
    if (flip)
        y = h - 1 - y;
    // One clockwise turn sends (x, y) to (h - 1 - y, x). For (2, 1) in a 3 x 2 image that is (0,
    // 2) in a 2 x 3 image.
    for (int q = 0; q < quarters; ++q) {
        // Both new coordinates are computed before either is stored, because ny needs the old x.
        const int nx = h - 1 - y, ny = x;
        x = nx;
        y = ny;
        std::swap(w, h);
    }
    *size = QSize(w, h);
    return QPoint(x, y);
}

// Zeroed memory matters: shapes that get no result are later expected to read 0. The caller owns
// the list and gives it back with free_list.
temp_measure_shape_info_t* node(uint8_t type, temp_measure_shape_info_t* next)
{
    auto* n = static_cast<temp_measure_shape_info_t*>(std::calloc(1, sizeof(temp_measure_shape_info_t)));
    n->type = type;
    n->next = next;
    return n;
}

void free_list(temp_measure_shape_info_t* n)
{
    // The successor is read before the node is freed; afterwards n->next would be a read of freed
    // memory.
    while (n) {
        temp_measure_shape_info_t* next = n->next;
        std::free(n);
        n = next;
    }
}

// One result entry has eight values: lowest, highest and average temperature, the position of the
// lowest, the position of the highest, and a last value that is 0 here.
QVariantList entry(float low, float high, float avg, int lx, int ly, int hx, int hy)
{
    return {low, high, avg, lx, ly, hx, hy, 0};
}

} // namespace

TEST(CenterModuleOrientation, MirrorFlipThenClockwiseTurn)
{
    TestWorkdir wd;
    CenterModule center;
    Transfer& t = Access::trans(center);
    const QImage input = numbered_image();
    for (int mirror = 0; mirror < 2; ++mirror) {
        for (int flip = 0; flip < 2; ++flip) {
            for (int quarters = 0; quarters < 4; ++quarters) {
                // -1 switches a mirror or flip on and 1 switches it off. All three settings are
                // written on each pass, so nothing carries over from the previous combination.
                t.set_mirror(mirror ? -1 : 1);
                t.set_flip(flip ? -1 : 1);
                t.set_rotate(90 * quarters);
                const QImage out = center.orient_image(input);
                SCOPED_TRACE(testing::Message() << "mirror " << mirror << " flip " << flip << " turn " << quarters);
                for (int y = 0; y < 2; ++y) {
                    for (int x = 0; x < 3; ++x) {
                        QSize size;
                        const QPoint p = oriented(x, y, 3, 2, mirror, flip, quarters, &size);
                        // A wrong size ends the test here, before pixel() is asked for a point
                        // outside the image.
                        ASSERT_EQ(out.size(), size);
                        EXPECT_EQ(out.pixel(p), input.pixel(x, y)) << x << "," << y;
                    }
                }
            }
        }
    }
    // Mirrored, flipped and half turned is the image itself.
    t.set_mirror(-1);
    t.set_flip(-1);
    t.set_rotate(180);
    // For example, (0, 0) is mirrored and flipped to (2, 1), and two quarter turns bring it back
    // through (0, 2) to (0, 0).
    EXPECT_EQ(center.orient_image(input), input);
}

TEST(CenterModuleResults, ResultsGoToTheShapesOfTheirType)
{
    // point, line, point, polygon-like type 7, circle, rectangle
    temp_measure_shape_info_t* head = node(1, node(2, node(1, node(7, node(4, node(3, nullptr))))));
    // The group index is the shape type less one: points, lines, rectangles, circles. Type 7 has
    // no group of its own, so its node must stay untouched.
    const QVariantList results = {
        QVariantList{QVariant(entry(1, 2, 3, 4, 5, 6, 7)), QVariant(entry(11, 12, 13, 14, 15, 16, 17))},
        QVariantList{QVariant(entry(21, 22, 23, 24, 25, 26, 27))},
        QVariantList{},                                     // no rectangle result
        QVariantList{QVariant(QVariantList{1, 2, 3})},      // a short circle entry
        QVariantList{}, QVariantList{}, 0,
    };
    // Within a type, entries are handed out in list order: the third node is the second point and
    // takes the second point entry, 11 to 17, although a line stands between them.
    apply_shape_results(head, 6, results);
    const temp_measure_shape_info_t* p = head;
    const struct { float low, high, avg; uint16_t lx, ly, hx, hy; } expected[] = {
        {1, 2, 3, 4, 5, 6, 7}, {21, 22, 23, 24, 25, 26, 27}, {11, 12, 13, 14, 15, 16, 17},
        {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& e : expected) {
        // A list shorter than the table stops the test here instead of dereferencing null.
        ASSERT_TRUE(p);
        // Packed fields, read by value.
        EXPECT_FLOAT_EQ(float(p->min_temp), e.low);
        EXPECT_FLOAT_EQ(float(p->max_temp), e.high);
        EXPECT_FLOAT_EQ(float(p->avg_temp), e.avg);
        EXPECT_EQ(uint16_t(p->min_temp_x), e.lx);
        EXPECT_EQ(uint16_t(p->min_temp_y), e.ly);
        EXPECT_EQ(uint16_t(p->max_temp_x), e.hx);
        EXPECT_EQ(uint16_t(p->max_temp_y), e.hy);
        p = p->next;
    }
    // The count bounds the walk, and short result lists are tolerated.
    temp_measure_shape_info_t* second = head->next->next;
    // The marker sits in the third node. With a count of 2 the walk must end before it; one step
    // too far would overwrite -1 with 11.
    second->min_temp = -1;
    apply_shape_results(head, 2, results);
    EXPECT_FLOAT_EQ(float(second->min_temp), -1);
    apply_shape_results(head, 6, QVariantList{});
    apply_shape_results(nullptr, 3, results);
    free_list(head);
}

TEST(CenterModuleResults, StoredFrameIsMeasuredIntoTheFrameSourceShapes)
{
    TestWorkdir wd(true);
    CenterModule center;
    // The spy is connected before the first call, so that the silence of the empty record is
    // really observed.
    QSignalSpy to_ui(center.interation_object(), &UiInteration::sig_to_ui);
    // The module's own record is empty: nothing happens.
    center.update_results_from_file_frame();
    EXPECT_TRUE(to_ui.isEmpty());

    // A 4 x 2 "Y16" block in 1/64 K: 25 C everywhere, 80 C at (2, 1).
    const int w = 4, h = 2;
    // This is a reference to the module's own record, so the assignments below are what
    // update_results_from_file_frame() reads.
    Thpix_AllData_t& r = Access::picture_record(center);
    auto* block = static_cast<uint16_t*>(std::malloc(size_t(w * h) * 2));
    for (int i = 0; i < w * h; ++i)
        block[i] = uint16_t(4770 * 4);
    // 5650 is 353.125 K in 1/16 K, about 79.98 C; times 4 it becomes 1/64 K and still fits 16
    // bits. The background's 4770 is 298.125 K, about 24.98 C.
    block[1 * w + 2] = uint16_t(5650 * 4);
    r.temp_data = reinterpret_cast<uint8_t*>(block);
    r.temp_data_size = uint64_t(w * h * 2);
    r.temp_data_format = THPIX_FORMAT_Y16;
    r.temp_width = w;
    r.temp_height = h;

    temperature_namespace::Temperature& t = Access::temperature(center);
    t.set_image_size(w, h);
    // The point is registered twice: here for the measurement, and below with the frame source,
    // whose list receives the result. Both need the same shapes in the same order, as results are
    // matched by type and position.
    t.update_shapes({{"point", QVariantList{2, 1}}});
    Access::trans(center).add_temp_measure_shape_info({{"point", QVariantList{2, 1}}});

    center.update_results_from_file_frame();
    ASSERT_EQ(to_ui.size(), 1);
    EXPECT_EQ(to_ui[0][0].value<UiInteration::UiSigType_e>(), UiInteration::UI_CMD_SIG_SET_TEMP_POS);
    const QVariantList results = to_ui[0][1].value<QVariant>().toList();
    // Index 0 holds the points and index 5 the whole frame. Entries 5 and 6 of a result are the
    // hottest pixel's x and y, here (2, 1).
    ASSERT_EQ(results.size(), 7);
    const QVariantList point = results[0].toList().at(0).toList();
    const QVariantList whole = results[5].toList().at(0).toList();
    EXPECT_EQ(whole[5].toInt(), 2);
    EXPECT_EQ(whole[6].toInt(), 1);
    // Stored into the frame source's shape list.
    const temp_measure_shape_info_t* shape = Access::trans(center).picture_record().temp_measure_shape_info;
    ASSERT_TRUE(shape);
    EXPECT_FLOAT_EQ(float(shape->max_temp), point[1].toFloat());
    EXPECT_NEAR(float(shape->max_temp), 80.0, 3.0);
    EXPECT_EQ(int(shape->max_temp_x), 2);
    EXPECT_EQ(int(shape->max_temp_y), 1);

    // A block shorter than its size says, or of another format, is not read.
    to_ui.clear();
    // 15 bytes where 4 x 2 two-byte pixels need 16.
    r.temp_data_size = uint64_t(w * h * 2 - 1);
    center.update_results_from_file_frame();
    // The size is made right again, so that the next call can only be turned down for its format.
    r.temp_data_size = uint64_t(w * h * 2);
    r.temp_data_format = THPIX_FORMAT_Y14;
    center.update_results_from_file_frame();
    EXPECT_TRUE(to_ui.isEmpty());
}

TEST(CmdHandleSlot, SupersededHandlesWaitForTheCommand)
{
    CmdHandleSlot slot;
    EXPECT_EQ(slot.get(), nullptr);
    // Handles come from the heap because the slot takes them over and releases them; the test
    // frees none itself.
    auto make = [] { return static_cast<dev_cmd_handle_t*>(std::calloc(1, sizeof(dev_cmd_handle_t))); };
    dev_cmd_handle_t* a = make();
    dev_cmd_handle_t* b = make();
    slot.replace(a);
    // Setting the current handle again must not count it as superseded, or a later release would
    // free the handle still in use.
    slot.replace(a);
    EXPECT_EQ(slot.superseded_count(), 0);
    slot.replace(b);
    EXPECT_EQ(slot.get(), b);
    EXPECT_EQ(slot.superseded_count(), 1);
    // A pending command may still use the old handle.
    slot.release_superseded(true);
    EXPECT_EQ(slot.superseded_count(), 1);
    // This write is valid only because the release above was told a command is pending. After the
    // next release a is gone and must not be touched.
    a->flag = 7;   // still allocated
    slot.release_superseded(false);
    EXPECT_EQ(slot.superseded_count(), 0);
    // This leaves b superseded and a fresh handle current, so the slot's destructor has both kinds
    // to release.
    slot.replace(make());
    // The rest goes with the slot.
}
