// Measurement-shape, environment and workbook messages of the central module,
// sent through the interface bridge.
#include "live_view_fixture.h"
#include "log_capture.h"
#include "temperature_test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <vector>

namespace {

using UI = UiInteration;

// Plain copy of one shape node, so that whole lists can be compared by value. x2 and y2 hold the
// node's second pair whatever it means for the type: a circle sent as 120, 100, 15 is listed with
// x2 = 15, its radius, and y2 = 0.
struct listed_shape_t
{
    int type;
    int x1, y1, x2, y2;
    bool operator==(const listed_shape_t& o) const
    {
        return type == o.type && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
    }
};

// GoogleTest finds this operator through the type's namespace and prints the shapes with it when
// an EXPECT_EQ on two lists fails.
std::ostream& operator<<(std::ostream& os, const listed_shape_t& s)
{
    return os << "{" << s.type << ": " << s.x1 << "," << s.y1 << "," << s.x2 << "," << s.y2 << "}";
}

// Walks the linked list until either the count or the chain runs out, so a null head gives an
// empty vector and a count larger than the chain does not run past its end.
std::vector<listed_shape_t> listed(const Thpix_AllData_t& record)
{
    std::vector<listed_shape_t> out;
    const temp_measure_shape_info_t* node = record.temp_measure_shape_info;
    for (int i = 0; node && i < record.temp_measure_num; ++i, node = node->next)
        out.push_back({node->type, node->x1, node->y1, node->x2_or_r1, node->y2_or_r2});
    return out;
}

// Builds a message map with a single key. The key names the shape or the action, and the list
// carries its numbers.
QVariantMap one(const char* key, const QVariantList& values) { return {{QString::fromLatin1(key), values}}; }

class ShapeEnvWorkbook : public LiveView
{
protected:
    // The size set here has to match the 256 x 192 frame that measured_counts() passes in.
    void SetUp() override
    {
        start("none");
        Access::temperature(*center).set_image_size(256, 192);
    }

    // Entries per shape kind of a measurement over a uniform 25 C frame:
    // points, lines, rectangles, circles.
    std::vector<int> measured_counts()
    {
        std::vector<uint16_t> frame(256 * 192, scene_raw(25.0));
        const QVariantList results = Access::temperature(*center).measure_all(frame.data(), frame.size());
        std::vector<int> counts;
        // value() yields an invalid variant past the end and toList() turns that into an empty
        // list, so a kind absent from the results counts as 0.
        for (int kind = 0; kind < 4; ++kind)
            counts.push_back(int(results.value(kind).toList().size()));
        return counts;
    }

    std::vector<listed_shape_t> source_shapes() { return listed(Access::trans(*center).picture_record()); }

    QStringList toasts() const
    {
        QStringList out;
        for (const message_t& m : of_type(UI::UI_SIG_COMMON_TOAST))
            out << m.data.toString();
        return out;
    }
};

// The shapes are sent in an order that differs from the kind order. The counts come grouped by
// kind, while the source list must keep the order of sending, line first.
TEST_F(ShapeEnvWorkbook, ShapesReachTheMeasurementAndTheSourceList)
{
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("line", {10, 20, 100, 20}));
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("point", {50, 60}));
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("rect", {30, 30, 60, 70}));
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("arc", {120, 100, 15}));
    EXPECT_EQ(measured_counts(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(source_shapes(), (std::vector<listed_shape_t>{{THPIX_TM_SHAPE_LINE, 10, 20, 100, 20},
                                                            {THPIX_TM_SHAPE_POINT, 50, 60, 0, 0},
                                                            {THPIX_TM_SHAPE_RECTANGLE, 30, 30, 60, 70},
                                                            {THPIX_TM_SHAPE_CIRCLE, 120, 100, 15, 0}}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ShapeEnvWorkbook, LineDeleteRemovesTheLastLineInBothLists)
{
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("line", {10, 20, 100, 20}));
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("point", {50, 60}));
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("del_line", {}));
    EXPECT_EQ(measured_counts(), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(source_shapes(), (std::vector<listed_shape_t>{{THPIX_TM_SHAPE_POINT, 50, 60, 0, 0}}));
}

// The list is line, line, point when the delete arrives. The line at y = 40 must go although the
// point came after it, and the line at y = 20 must stay ahead of the point.
TEST_F(ShapeEnvWorkbook, DeleteTakesTheLastShapeOfItsTypeNotTheLastShape)
{
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("line", {10, 20, 100, 20}));
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("line", {10, 40, 100, 40}));
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("point", {50, 60}));
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("del_line", {}));
    EXPECT_EQ(measured_counts(), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(source_shapes(), (std::vector<listed_shape_t>{{THPIX_TM_SHAPE_LINE, 10, 20, 100, 20},
                                                            {THPIX_TM_SHAPE_POINT, 50, 60, 0, 0}}));
    // Nothing of the named type: both lists stay as they are.
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("del_arc", {}));
    EXPECT_EQ(measured_counts(), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(source_shapes().size(), 2u);
}

// None of the three later messages, the last an empty map, may add a shape: the point stays the
// only entry in both lists.
TEST_F(ShapeEnvWorkbook, EnvironmentAndPolygonKeysLeaveTheSourceListAlone)
{
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("point", {50, 60}));
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("env", {0, 0, 2.0, 0.9, 0.5, 20.0, 20.0}));
    send(UI::UI_CMD_SIG_SET_TEMP_POS, one("poly", {1, 2, 3, 4, 5, 6}));
    send(UI::UI_CMD_SIG_SET_TEMP_POS, QVariantMap());
    EXPECT_EQ(source_shapes(), (std::vector<listed_shape_t>{{THPIX_TM_SHAPE_POINT, 50, 60, 0, 0}}));
    EXPECT_EQ(measured_counts(), (std::vector<int>{1, 0, 0, 0}));
}

// The position in the list decides the parameter: distance, emissivity, humidity, ambient,
// reflected. The values arrive as doubles and are kept as floats, hence the comparison with a
// float tolerance.
TEST_F(ShapeEnvWorkbook, EnvironmentSetsTheDefaultParameters)
{
    send(UI::UI_CMD_SIG_SET_PARAM_ENV, QVariantList{1.5, 0.9, 0.6, 20.5, 22.0});
    EnvParams env = Access::temperature(*center).default_env();
    EXPECT_FLOAT_EQ(env.distance, 1.5f);
    EXPECT_FLOAT_EQ(env.emissivity, 0.9f);
    EXPECT_FLOAT_EQ(env.humidity, 0.6f);
    EXPECT_FLOAT_EQ(env.ambient, 20.5f);
    EXPECT_FLOAT_EQ(env.reflected, 22.0f);

    // A short list is refused with a log line and changes nothing.
    LogCapture log;
    // The capture exists before these two sends, so it can catch their log lines. Four values give
    // "got 4"; an invalid variant converts to an empty list and gives "got 0".
    send(UI::UI_CMD_SIG_SET_PARAM_ENV, QVariantList{3.0, 0.5, 0.1, 10.0});
    send(UI::UI_CMD_SIG_SET_PARAM_ENV, QVariant());
    // env is a copy taken before the refused messages, so it has to be fetched again for the
    // checks to mean anything.
    env = Access::temperature(*center).default_env();
    EXPECT_FLOAT_EQ(env.distance, 1.5f);
    EXPECT_FLOAT_EQ(env.reflected, 22.0f);
    EXPECT_EQ(log.count_containing("environment needs 5 values, got 4"), 1);
    EXPECT_EQ(log.count_containing("environment needs 5 values, got 0"), 1);
}

// Four samples of lowest, highest, average and time.
QVariantMap curve(const char* label)
{
    // The list is flat, 16 numbers for four samples: the first is 20, 30, 25, 1700000000 and the
    // last 23, 33, 28, 1700000003.
    QVariantList values;
    for (int i = 0; i < 4; ++i)
        values << 20.0 + i << 30.0 + i << 25.0 + i << 1700000000 + i;
    return {{QString::fromLatin1(label), values}};
}

// The folder is relative to the working directory. If it does not exist, the list is simply empty.
QStringList workbooks() { return QDir("record").entryList({"*.xlsx"}, QDir::Files); }

TEST_F(ShapeEnvWorkbook, CurveMessageWritesAWorkbookInTheNamedUnit)
{
    // The unit goes first because the workbook is written while the curve message is handled.
    send(UI::UI_TEMP_SIG_SET_UNIT, QStringLiteral("°F"));
    send(UI::UI_TEMP_SIG_CURVE, curve("Point1"));
    const QStringList files = workbooks();
    // Stops the test on a wrong count, since files[0] is read next.
    ASSERT_EQ(files.size(), 1);
    const QJsonObject cells = read_workbook("record/" + files[0])["cells"].toObject();
    QStringList units;
    for (const QJsonValue& v : cells)
        if (v.toString().startsWith("Unit:"))
            units << v.toString();
    // Comparing the whole list also proves that exactly one cell carries a unit.
    EXPECT_EQ(units, QStringList{"Unit:°F"});
    // No answer: the curve message is not acknowledged.
    EXPECT_TRUE(messages.empty());
}

TEST_F(ShapeEnvWorkbook, CsvMessageAnswersWithAToast)
{
    send(UI::UI_CMD_SIG_SET_CSV, QVariantMap{{"record", curve("Line1")}});
    EXPECT_EQ(workbooks().size(), 1);
    // No record, and a record the workbook cannot take.
    send(UI::UI_CMD_SIG_SET_CSV, QVariantMap{});
    // Two numbers do not fill even one sample of four, so this record is refused like the absent
    // one. Both failures must toast, and neither may leave a second workbook.
    send(UI::UI_CMD_SIG_SET_CSV, QVariantMap{{"record", QVariantMap{{"Line1", QVariantList{1, 2}}}}});
    EXPECT_EQ(toasts(), (QStringList{"Temp data saved successfully", "Failed to save temperature data",
                                     "Failed to save temperature data"}));
    EXPECT_EQ(workbooks().size(), 1);
}

TEST_F(ShapeEnvWorkbook, CsvMessageReportsAFolderThatCannotBeMade)
{
    // A regular file where the record folder belongs (made empty at start).
    ASSERT_TRUE(QDir().rmdir("record"));
    QFile blocker("record");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The curve itself is valid here, so the failure toast can only come from the folder: a
    // directory cannot be created under a name that a regular file holds.
    send(UI::UI_CMD_SIG_SET_CSV, QVariantMap{{"record", curve("Rect1")}});
    EXPECT_EQ(toasts(), QStringList{"Failed to save temperature data"});
}

} // namespace
