// The temperature-curve workbook, read back with openpyxl.

#include "record_name.h"
#include "temp_workbook.h"
#include "temperature.h"
#include "temperature_test_support.h"
#include "test_workdir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using temperature_namespace::Temperature;

// Directories are left out and hidden files are included, so a folder called taken.xlsx does not
// count while a leftover partial file with a leading dot does. A missing record folder gives an
// empty list.
QStringList record_files() { return QDir(QStringLiteral("record")).entryList(QDir::Files | QDir::Hidden); }

// A missing key or a value that is not an array gives an empty list, so a comparison fails
// cleanly. Elements that are not strings become empty texts.
QStringList strings_of(const QJsonValue& v)
{
    QStringList s;
    for (const QJsonValue& e : v.toArray())
        s << e.toString();
    return s;
}

// The time zone is fixed to nine hours east of UTC (see CMakeLists.txt):
// 1700000000 is 2023-11-14 22:13:20 UTC, 2023-11-15 07:13:20 there.
class Workbook : public testing::Test
{
protected:
    Workbook() { log_to_current_dir(); }

    // Saves `record` and returns the one workbook written, or an empty text.
    QString save(const QVariantMap& record)
    {
        // The file name carries the time to the second and the clock may tick during the save. A
        // save begun at 07:13:20.9 and ended at 07:13:21.1 may be stamped 071320 or 071321, so
        // both ends are accepted.
        const QDateTime before = QDateTime::currentDateTime();
        const bool ok = t.save_temp_record(record);
        const QDateTime after = QDateTime::currentDateTime();
        const QStringList files = record_files();
        // Exactly one file is expected, so the record folder must hold no files beforehand and a
        // test can call this only once.
        if (!ok || files.size() != 1) {
            ADD_FAILURE() << "saved " << ok << ", files " << files.join(' ').toStdString();
            return QString();
        }
        // QVariantMap keeps its keys sorted, so firstKey() is the smallest key and not the one
        // listed first in the braces. It needs a non-empty map, which the early return above
        // ensures because an empty record is refused.
        const QString label = temperature_namespace::record_label(record.firstKey());
        const QString name = QStringLiteral("./") + QStringLiteral("record/") + files.first();
        EXPECT_TRUE(name == temperature_namespace::record_file_name(label, before)
                    || name == temperature_namespace::record_file_name(label, after))
            << name.toStdString();
        return name;
    }

    // Members are built in order of declaration, so the working directory is set up before the
    // Temperature object exists and is torn down after it.
    TestWorkdir wd{true};
    Temperature t;
};

TEST(RecordName, LabelAndTimeOfWriting)
{
    // Single-digit month, day, hour, minute and second show that each field is padded with zeros
    // to two digits.
    const QDateTime when(QDate(2024, 1, 2), QTime(3, 4, 5));
    EXPECT_EQ(temperature_namespace::record_file_name("point0", when), "./record/point0_20240102_030405.xlsx");
    EXPECT_EQ(temperature_namespace::record_label("line2"), "line2");
    EXPECT_EQ(temperature_namespace::record_label("a-b_C9"), "a-b_C9");
    // Dots and slashes turn into one underscore each: the six characters of "../../" give six
    // underscores, and the slash after "etc" gives one more.
    EXPECT_EQ(temperature_namespace::record_label("../../etc/x"), "______etc_x");
    EXPECT_EQ(temperature_namespace::record_label("/abs"), "_abs");
    // Replacement goes by character and not by UTF-8 byte: two Chinese characters and a space make
    // three underscores.
    EXPECT_EQ(temperature_namespace::record_label(QString::fromUtf8("温度 1")), "___1");
}

TEST_F(Workbook, OneSample)
{
    t.set_unit(QString::fromUtf8("℃"));
    // The four values of a sample are lowest, highest and average temperature, then the time in
    // seconds since 1970.
    const QString path = save({{"line0", QVariantList{20.5, 31.0, 25.2, 1700000000}}});
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith("./record/line0_"));
    const QJsonObject book = read_workbook(path);
    EXPECT_EQ(strings_of(book["sheets"]), QStringList{"Sheet1"});

    const QJsonObject cells = book["cells"].toObject();
    EXPECT_EQ(cells["A1"].toString(), "Time");
    EXPECT_EQ(cells["B1"].toString(), "Lowest temperature");
    EXPECT_EQ(cells["C1"].toString(), "Highest temperature");
    EXPECT_EQ(cells["D1"].toString(), "Average temperature");
    // With a single sample the start and the end are the same moment.
    EXPECT_EQ(cells["H1"].toString(), "Start time:2023-11-15 07:13:20");
    EXPECT_EQ(cells["H2"].toString(), "End time:2023-11-15 07:13:20");
    EXPECT_EQ(cells["H3"].toString(), QString::fromUtf8("Unit:℃"));
    EXPECT_EQ(cells["A2"].toString(), "07:13:20");
    EXPECT_EQ(cells["B2"].toDouble(), 20.5);
    EXPECT_EQ(cells["C2"].toDouble(), 31.0);
    // 20.5 and 31.0 are exact in binary but 25.2 is not. Comparing as float accepts a value that
    // passed through a float on its way, about 25.2000008.
    EXPECT_FLOAT_EQ(float(cells["D2"].toDouble()), 25.2f);
    // Four headings, three texts in column H and four values in row 2 make 11, so a stray cell
    // anywhere fails here.
    EXPECT_EQ(cells.size(), 11) << QJsonDocument(cells).toJson().toStdString();

    EXPECT_EQ(strings_of(book["merges"]), (QStringList{"H1:M1", "H2:M2", "H3:M3"}));
    const QJsonObject valign = book["valign"].toObject();
    for (const char* ref : {"H1", "H2", "H3"})
        EXPECT_EQ(valign[ref].toString(), "center") << ref;
    EXPECT_TRUE(valign["A1"].isNull());

    const QJsonArray charts = book["charts"].toArray();
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(charts[0]["type"].toString(), "LineChart");
    // One series for each temperature column, starting at row 2 to skip the headings. One sample
    // makes the range begin and end in the same row.
    EXPECT_EQ(strings_of(charts[0]["series"]),
              (QStringList{"Sheet1!$B$2:$B$2", "Sheet1!$C$2:$C$2", "Sheet1!$D$2:$D$2"}));

    // Anchored at I5; 800 x 300 pixels over default columns of 64 and rows
    // of 20 pixels end 12.5 columns and 15 rows further (offsets in EMU,
    // 9525 per pixel).
    const QJsonArray anchors = book["anchors"].toArray();
    ASSERT_EQ(anchors.size(), 1);
    const QJsonObject from = anchors[0]["from"].toObject(), to = anchors[0]["to"].toObject();
    // Anchor rows and columns count from zero, so row 4 and column 8 mean I5.
    EXPECT_EQ(from["row"].toInt(), 4);
    EXPECT_EQ(from["col"].toInt(), 8);
    EXPECT_EQ(from["rowOff"].toInt(), 0);
    EXPECT_EQ(from["colOff"].toInt(), 0);
    // 300 / 20 = 15 whole rows, and 4 + 15 = 19 with nothing left over.
    EXPECT_EQ(to["row"].toInt(), 19);
    EXPECT_EQ(to["rowOff"].toInt(), 0);
    // 800 / 64 = 12.5 columns: 8 + 12 = 20, and the half column left is 32 pixels, or 304800 EMU.
    EXPECT_EQ(to["col"].toInt(), 20);
    EXPECT_EQ(to["colOff"].toInt(), 32 * 9525);
}

TEST_F(Workbook, RowsPerSampleAndEndTimeOfTheLastSample)
{
    t.set_unit("K");
    // Three samples a minute apart, and one stray value that makes no sample.
    QVariantList values;
    for (int i = 0; i < 3; ++i)
        values << 290.0 + i << 300.0 + i << 295.5 + i << 1700000000.0 + 60 * i;
    // This is the thirteenth value: three groups of four are complete and this one is left over.
    values << 999.0;
    const QString path = save({{"rect1", values}});
    ASSERT_FALSE(path.isEmpty());
    const QJsonObject book = read_workbook(path);
    const QJsonObject cells = book["cells"].toObject();
    EXPECT_EQ(cells["H1"].toString(), "Start time:2023-11-15 07:13:20");
    // The last complete sample is at 1700000120, two minutes after the first, so the stray value
    // does not affect the end time.
    EXPECT_EQ(cells["H2"].toString(), "End time:2023-11-15 07:15:20");
    EXPECT_EQ(cells["H3"].toString(), "Unit:K");
    for (int i = 0; i < 3; ++i) {
        const QString row = QString::number(i + 2);
        // The last digit of the minute is 3 + i, which gives 07:13:20, 07:14:20 and 07:15:20 in
        // rows 2 to 4.
        EXPECT_EQ(cells["A" + row].toString(), QStringLiteral("07:1%1:20").arg(3 + i)) << i;
        EXPECT_EQ(cells["B" + row].toDouble(), 290.0 + i);
        EXPECT_EQ(cells["C" + row].toDouble(), 300.0 + i);
        EXPECT_EQ(cells["D" + row].toDouble(), 295.5 + i);
    }
    // Row 5 is where a fourth sample would stand if the stray value had made one.
    EXPECT_FALSE(cells.contains("A5"));
    const QJsonArray charts = book["charts"].toArray();
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(strings_of(charts[0]["series"]),
              (QStringList{"Sheet1!$B$2:$B$4", "Sheet1!$C$2:$C$4", "Sheet1!$D$2:$D$4"}));
}

TEST_F(Workbook, OnlyTheFirstKeyIsWritten)
{
    // "line0" sorts before "point0", so it is the first key although it is listed second.
    const QString path = save({{"point0", QVariantList{1, 2, 3, 1700000000}}, {"line0", QVariantList{4, 5, 6, 7}}});
    EXPECT_TRUE(path.startsWith("./record/line0_")) << path.toStdString();
}

TEST_F(Workbook, TooFewValuesOrNoKeyWriteNothing)
{
    // The folder is removed first so that the last check can show that a refused record does not
    // even create it.
    ASSERT_TRUE(QDir(QStringLiteral("record")).removeRecursively());
    EXPECT_FALSE(t.save_temp_record({{"line0", QVariantList{1, 2, 3}}}));
    // Three values and none are both short of the four that make one sample.
    EXPECT_FALSE(t.save_temp_record({{"line0", QVariantList{}}}));
    EXPECT_FALSE(t.save_temp_record(QVariantMap()));
    EXPECT_FALSE(QDir(QStringLiteral("record")).exists());
}

TEST_F(Workbook, MissingFolderIsCreated)
{
    ASSERT_TRUE(QDir(QStringLiteral("record")).removeRecursively());
    // save() returns a path only if a file was found, so a non-empty path shows that the folder
    // was made again.
    EXPECT_FALSE(save({{"arc3", QVariantList{1, 2, 3, 1700000000}}}).isEmpty());
}

TEST_F(Workbook, LabelCannotLeaveTheRecordFolder)
{
    const QString path = save({{"../../x", QVariantList{1, 2, 3, 1700000000}}});
    EXPECT_TRUE(path.startsWith("./record/______x_")) << path.toStdString();
    // Only files are listed, so the record folder itself does not count here.
    EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(QStringLiteral("..")).entryList({"*.xlsx"}, QDir::Files), QStringList());
}

TEST_F(Workbook, FolderThatCannotBeMadeAnswersFalse)
{
    ASSERT_TRUE(QDir(QStringLiteral("record")).removeRecursively());
    // A regular file under the folder's name makes creating the folder fail whatever the
    // permissions are.
    write_file(QStringLiteral("record"), "a file where the folder belongs");
    EXPECT_FALSE(t.save_temp_record({{"line0", QVariantList{1, 2, 3, 1700000000}}}));
    EXPECT_EQ(logged_count("Temperature::save_temp_record cannot create ./record"), 1);
}

TEST_F(Workbook, FailedWriteAnswersFalseAndLeavesNoFile)
{
    // A path that runs through a regular file cannot be opened, so this write fails before there
    // is any file to clean up.
    write_file(QStringLiteral("blocker"), "a regular file");
    temperature_namespace::TempWorkbook_t book;
    book.samples = {{1.0f, 2.0f, 3.0f, 1700000000}};
    EXPECT_FALSE(temperature_namespace::write_temp_workbook(QStringLiteral("blocker/book.xlsx"), book));

    // A folder in the way of the finished file: the partial file goes too.
    QDir().mkpath(QStringLiteral("record/taken.xlsx/inside"));
    EXPECT_FALSE(temperature_namespace::write_temp_workbook(QStringLiteral("record/taken.xlsx"), book));
    // The folder taken.xlsx is not listed, but a leftover partial file in record would be, even a
    // hidden one.
    EXPECT_EQ(record_files(), QStringList());
    // The same book is written without trouble to a free name, so the two failures above came from
    // the destination and not from the data.
    EXPECT_TRUE(temperature_namespace::write_temp_workbook(QStringLiteral("record/free.xlsx"), book));
    EXPECT_EQ(record_files(), QStringList{"free.xlsx"});
}

TEST_F(Workbook, RecordDirIsTheAbsoluteRecordFolder)
{
    EXPECT_EQ(t.record_dir(), QDir::current().absolutePath() + "/record");
    EXPECT_TRUE(QDir(t.record_dir()).isAbsolute());
}

} // namespace
