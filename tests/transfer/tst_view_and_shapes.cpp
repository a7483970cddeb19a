/*
 * Checks how angles and scales become the rotation and mirror/flip values of the picture record,
 * and how measuring shapes are kept in the linked list hanging from it. The list tests call the
 * free functions on a bare record, while the last test goes through Transfer and reads the same
 * fields from the record it exposes. shapes_of copies the list into plain values, so one
 * expectation covers its content, order and length. A bare record owns its nodes through the head
 * pointer and has to go through release_shapes at the end.
 */
#include "log_capture.h"
#include "shape_list.h"
#include "camera_test_support.h"
#include "transfer.h"
#include "view_orientation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using TransferView = SimcamTest;

namespace {

// The list head by value (the packed record's pointer field is unaligned).
const temp_measure_shape_info_t* head_of(const Thpix_AllData_t& record) { return record.temp_measure_shape_info; }

// The key names the shape type and the list holds its coordinates: shape("point", {10, 20}) gives
// one entry, "point" with 10 and 20.
QVariantMap shape(const char* key, const QVariantList& values) { return QVariantMap{{key, values}}; }

// A copy of one node without its next pointer, so it can be compared by value and outlives the
// node.
struct listed_shape_t
{
    // The expectations below use 1 for a point, 2 for a line, 3 for a rect and 4 for an arc.
    int type;
    std::vector<int> c; // x1, y1, x2_or_r1, y2_or_r2
    bool operator==(const listed_shape_t& o) const { return type == o.type && c == o.c; }
};

// Walks the list from the head, so the result has the order in which the nodes are linked.
std::vector<listed_shape_t> shapes_of(const Thpix_AllData_t& record)
{
    std::vector<listed_shape_t> out;
    const temp_measure_shape_info_t* node = head_of(record);
    for (; node; node = node->next)
        out.push_back({node->type, {node->x1, node->y1, node->x2_or_r1, node->y2_or_r2}});
    // The record counts its nodes apart from the links, so both must agree after every change. A
    // mismatch is reported without stopping, and the caller still gets the list.
    EXPECT_EQ(out.size(), size_t(record.temp_measure_num));
    return out;
}

class ShapeList : public testing::Test
{
protected:
    // Runs after each ShapeList test, also when the test has already emptied the list, so
    // release_shapes has to accept an empty record. It must reset both the head and the count.
    void TearDown() override
    {
        release_shapes(record);
        EXPECT_EQ(head_of(record), nullptr);
        EXPECT_EQ(record.temp_measure_num, 0);
    }
    // The braces zero the record: a null head and a count of 0 are the empty list the first
    // add_shape starts from.
    Thpix_AllData_t record{};
};

} // namespace

TEST(ViewOrientation, RotationFromDegrees)
{
    // Only the four exact quarter turns are recognised. Angles are not reduced modulo 360: -90
    // gives THPIX_ROTATE_0, not THPIX_ROTATE_270.
    const int degrees[] = {0, 90, 180, 270, 45, -90, 360, 1000};
    const uint8_t expected[] = {THPIX_ROTATE_0, THPIX_ROTATE_90, THPIX_ROTATE_180, THPIX_ROTATE_270,
                                THPIX_ROTATE_0, THPIX_ROTATE_0,  THPIX_ROTATE_0,   THPIX_ROTATE_0};
    for (size_t i = 0; i < sizeof degrees / sizeof *degrees; ++i)
        EXPECT_EQ(rotation_for_degrees(degrees[i]), expected[i]) << degrees[i];
}

TEST(ViewOrientation, MirrorAndFlipSequences)
{
    struct step_t
    {
        bool mirror; // else flip
        int scale;
        uint8_t after;
    };
    // A scale of -1 sets the step's own axis and 1 clears only that axis, so XY followed by a
    // mirror of 1 leaves Y. A scale of 0 clears both axes. With X set, -2 keeps it and 3 returns
    // to the origin.
    const std::vector<std::vector<step_t>> sequences = {
        {{true, -1, THPIX_MIRFLP_X}, {true, 1, THPIX_MIRFLP_ORIGIN}},
        {{true, -1, THPIX_MIRFLP_X}, {false, -1, THPIX_MIRFLP_XY}},
        {{false, -1, THPIX_MIRFLP_Y}, {true, -1, THPIX_MIRFLP_XY}, {true, 1, THPIX_MIRFLP_Y}},
        {{true, -1, THPIX_MIRFLP_X}, {false, -1, THPIX_MIRFLP_XY}, {false, 1, THPIX_MIRFLP_X}},
        {{true, -1, THPIX_MIRFLP_X}, {false, -1, THPIX_MIRFLP_XY}, {false, 0, THPIX_MIRFLP_ORIGIN}},
        {{false, -1, THPIX_MIRFLP_Y}, {true, 0, THPIX_MIRFLP_ORIGIN}},
        {{true, -1, THPIX_MIRFLP_X}, {true, -2, THPIX_MIRFLP_X}, {true, 3, THPIX_MIRFLP_ORIGIN}},
    };
    for (size_t s = 0; s < sequences.size(); ++s) {
        uint8_t value = THPIX_MIRFLP_ORIGIN;
        for (const step_t& step : sequences[s]) {
            // The result is fed into the next step, because the new value depends on the axes
            // already set.
            value = step.mirror ? mirror_for_scale(value, step.scale) : flip_for_scale(value, step.scale);
            EXPECT_EQ(value, step.after) << "sequence " << s;
        }
    }
}

TEST_F(ShapeList, DuplicateIsNotAddedAndOtherShapesAre)
{
    add_shape(record, shape("point", {10, 20}));
    add_shape(record, shape("point", {10, 20}));
    add_shape(record, shape("line", {10, 20, 30, 40}));
    add_shape(record, shape("line", {10, 20, 30, 41}));
    add_shape(record, shape("rect", {1, 2, 3, 4}));
    add_shape(record, shape("arc", {50, 60, 7}));
    add_shape(record, shape("arc", {50, 60, 7, 99})); // a circle compares centre and radius
    add_shape(record, shape("arc", {50, 60, 8}));
    // Eight calls leave six nodes, each new one at the end. Coordinates a type does not use are 0,
    // as in the last two slots of a point.
    EXPECT_EQ(shapes_of(record), (std::vector<listed_shape_t>{{1, {10, 20, 0, 0}},
                                                              {2, {10, 20, 30, 40}},
                                                              {2, {10, 20, 30, 41}},
                                                              {3, {1, 2, 3, 4}},
                                                              {4, {50, 60, 7, 0}},
                                                              {4, {50, 60, 8, 0}}}));
}

TEST_F(ShapeList, NodesCarryTheirLabels)
{
    add_shape(record, shape("point", {1, 1}));
    add_shape(record, shape("line", {1, 1, 2, 2}));
    add_shape(record, shape("rect", {1, 1, 2, 2}));
    add_shape(record, shape("arc", {1, 1, 2}));
    const char* const labels[] = {"点", "线", "框", "圆"};
    int i = 0;
    for (const temp_measure_shape_info_t* n = head_of(record); n; n = n->next, ++i) {
        // The buffer is zeroed first, so the comparison also covers the bytes behind the text, up
        // to 64.
        char expected[64] = {};
        std::strcpy(expected, labels[i]);
        EXPECT_EQ(std::memcmp(n->label, expected, sizeof expected), 0) << i;
        EXPECT_EQ(float(n->dist), 0.0f);
        EXPECT_EQ(float(n->avg_temp), 0.0f);
    }
    // Without this an empty list would skip the loop and pass.
    EXPECT_EQ(i, 4);
}

TEST_F(ShapeList, UnknownKeysAndShortListsAreRefused)
{
    LogCapture log;
    add_shape(record, shape("poly", {1, 2, 3, 4}));
    add_shape(record, QVariantMap{});
    add_shape(record, shape("line", {1, 2, 3}));
    add_shape(record, shape("point", {1}));
    // The value is a number instead of a list. It counts as a list with no coordinates, hence "got
    // 0" below.
    add_shape(record, QVariantMap{{"point", 5}});
    EXPECT_EQ(record.temp_measure_num, 0);
    EXPECT_EQ(head_of(record), nullptr);
    EXPECT_EQ(log.count_text("wrong type poly"), 1);
    // This is the message for the empty map, which has no key to name. The count of 1 relies on
    // whole messages being compared, since the one for poly starts with the same words.
    EXPECT_EQ(log.count_text("wrong type "), 1);
    EXPECT_EQ(log.count_text("add_temp_measure_shape_info line needs 4 coordinates, got 3"), 1);
    EXPECT_EQ(log.count_text("add_temp_measure_shape_info point needs 2 coordinates, got 1"), 1);
    EXPECT_EQ(log.count_text("add_temp_measure_shape_info point needs 2 coordinates, got 0"), 1);
}

TEST_F(ShapeList, DeleteRemovesTheLastShapeOfTheNamedType)
{
    add_shape(record, shape("line", {1, 1, 2, 2}));
    add_shape(record, shape("point", {5, 5}));
    add_shape(record, shape("line", {3, 3, 4, 4}));
    add_shape(record, shape("point", {6, 6}));
    // Only the key matters here; its list is empty. The line at 3, 3 goes although a point follows
    // it, so the node is unlinked from the middle.
    delete_last_shape(record, QVariantMap{{"del_line", QVariantList{}}});
    EXPECT_EQ(shapes_of(record),
              (std::vector<listed_shape_t>{{2, {1, 1, 2, 2}}, {1, {5, 5, 0, 0}}, {1, {6, 6, 0, 0}}}));
    delete_last_shape(record, QVariantMap{{"del_point", QVariantList{}}});
    delete_last_shape(record, QVariantMap{{"del_rect", QVariantList{}}}); // none: unchanged
    EXPECT_EQ(shapes_of(record), (std::vector<listed_shape_t>{{2, {1, 1, 2, 2}}, {1, {5, 5, 0, 0}}}));
    // The remaining line is the first node, so the head has to move on to the point.
    delete_last_shape(record, QVariantMap{{"del_line", QVariantList{}}});
    EXPECT_EQ(shapes_of(record), (std::vector<listed_shape_t>{{1, {5, 5, 0, 0}}}));
    delete_last_shape(record, QVariantMap{{"del_point", QVariantList{}}});
    EXPECT_EQ(record.temp_measure_num, 0);
    EXPECT_EQ(head_of(record), nullptr);
    // Deleting from an empty list must not take the count below 0.
    delete_last_shape(record, QVariantMap{{"del_point", QVariantList{}}});
    EXPECT_EQ(record.temp_measure_num, 0);

    add_shape(record, shape("arc", {9, 9, 3}));
    LogCapture log;
    delete_last_shape(record, QVariantMap{{"env", QVariantList{}}});
    EXPECT_EQ(log.count_text("wrong type env"), 1);
    EXPECT_EQ(record.temp_measure_num, 1);
    delete_last_shape(record, QVariantMap{{"del_arc", QVariantList{}}});
    EXPECT_EQ(head_of(record), nullptr);
}

TEST_F(TransferView, OrientationAndShapesLiveInThePictureRecord)
{
    load_scenario("one256");
    Transfer t;
    // A reference, so the checks below see what the setters change without fetching the record
    // again.
    const Thpix_AllData_t& record = t.picture_record();
    EXPECT_EQ(record.image_rotate, THPIX_ROTATE_0);
    EXPECT_EQ(record.image_mir_flip, THPIX_MIRFLP_ORIGIN);
    t.set_rotate(270);
    t.set_mirror(-1);
    t.set_flip(-1);
    EXPECT_EQ(record.image_rotate, THPIX_ROTATE_270);
    // Mirror and flip share one field: the mirror gives X and the flip then adds Y.
    EXPECT_EQ(record.image_mir_flip, THPIX_MIRFLP_XY);
    t.set_rotate(0);
    t.set_mirror(0);
    t.set_flip(0);
    EXPECT_EQ(record.image_rotate, THPIX_ROTATE_0);
    EXPECT_EQ(record.image_mir_flip, THPIX_MIRFLP_ORIGIN);

    t.add_temp_measure_shape_info(shape("point", {10, 20}));
    t.add_temp_measure_shape_info(shape("point", {10, 20}));
    t.add_temp_measure_shape_info(shape("rect", {0, 0, 5, 5}));
    // Three calls give two nodes, as the repeated point is dropped here too.
    EXPECT_EQ(record.temp_measure_num, 2);
    t.del_temp_measure_shape_info(QVariantMap{{"del_point", QVariantList{}}});
    EXPECT_EQ(shapes_of(record), (std::vector<listed_shape_t>{{3, {0, 0, 5, 5}}}));
    // Joins the rect, so the release has two nodes to free.
    t.add_temp_measure_shape_info(shape("line", {1, 2, 3, 4}));
    t.release_temp_measure_shape_info();
    EXPECT_EQ(record.temp_measure_num, 0);
    EXPECT_EQ(head_of(record), nullptr);
    // Shapes still listed at destruction are released with the frame source.
    t.add_temp_measure_shape_info(shape("arc", {1, 2, 3}));
}
