// The picture reader: results, messages and what a refused file leaves.

#include "picture_test_util.h"
#include "test_workdir.h"
#include "thpix_packer.h"
#include "thpix_segments.h"
#include "thpix_unpacker.h"

#include <QFile>
#include <QMetaEnum>

#include <gtest/gtest.h>

#include <cstring>

namespace {

QStringList debug_lines;

// Receives Qt messages while it is installed. Only the debug level is kept, and nothing is passed
// on to the earlier handler, so warnings raised in that time vanish. A handler is a plain function
// without captures, which is why the lines go into a variable at namespace scope.
void collect_debug(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg)
        debug_lines << text;
}

// Gives each test a working directory of its own with one valid picture, held twice: as the file
// "picture" and as the bytes "good", from which damaged variants are made.
class Unpacker : public testing::Test
{
public:
    void SetUp() override
    {
        CoderRecord source;
        fill_patterned_record(&source.r, 11);
        good = pack_with_coder(source.r, make_jpeg(16, 16));
        // A fatal failure here makes GoogleTest skip the test body, so the tests may rely on a
        // non-empty "good" and an existing file.
        ASSERT_FALSE(good.isEmpty());
        picture = wd.file("Cap_good.jpg");
        ASSERT_TRUE(write_bytes(picture, good));
    }
    // Uses EXPECT, since the ASSERT macros return without a value and do not compile in a function
    // that returns a path.
    QString file_with(const QString& name, const QByteArray& bytes)
    {
        const QString path = wd.file(name);
        EXPECT_TRUE(write_bytes(path, bytes));
        return path;
    }
    TestWorkdir wd;
    QByteArray good;
    QString picture;
    ThpixUnpacker unpacker;
};

TEST_F(Unpacker, RefusalsReleaseThePreviousPicture)
{
    // The byte 10 past the start of each radiometric segment becomes 1, the number the "other
    // generation" case expects in its message. The positions come from "good" and hold for the
    // copy, which has the same length.
    QByteArray generation1 = good;
    for (const SegmentInfo& s : radiometric_segments(good))
        generation1[s.pos + 10] = 1;
    QByteArray bad_crc = good;
    const SegmentInfo ir = radiometric_segments(good)[1];
    // XOR with 1 changes the byte whatever it was, for example 0x40 to 0x41, so the damage cannot
    // turn out to be none.
    bad_crc[ir.chunk] = char(bad_crc[ir.chunk] ^ 1);
    const QByteArray wrong_type = edit_item(good, 0x02, [](QByteArray& s) { s[12] = 2; });

    struct Case
    {
        const char* name;
        QString path;
        int result;
        const char* error;
    };
    const Case cases[] = {
        {"empty file", file_with("empty.jpg", ""), -2, "thpix_coder_unpack_init FAILED! result 2"},
        {"text file", file_with("text.jpg", "not a picture"), -2, "thpix_coder_unpack_init FAILED! result 2"},
        {"plain JPEG", file_with("plain.jpg", make_jpeg(8, 8)), -2, "thpix_coder_unpack_init FAILED! result 3"},
        {"truncated picture", file_with("cut.jpg", good.left(good.size() / 2)), -2,
         "thpix_coder_unpack_init FAILED! result 5"},
        {"other generation", file_with("gen1.jpg", generation1), -1, "thpix coder version is wrong! version type 1"},
        {"damaged item", file_with("crc.jpg", bad_crc), -2, "thpix_coder_unpack FAILED! result 6"},
        {"inconsistent record", file_with("type.jpg", wrong_type), -2, "thpix_coder_unpack FAILED! result 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoderRecord record;
        // The record is filled first, so that the zeroes checked below come from the refusal and
        // not from a fresh record. The capture starts after this open and holds the messages of
        // the refusal alone.
        ASSERT_EQ(unpacker.open(picture, &record.r), 0);
        LogCapture log;
        EXPECT_EQ(unpacker.open(c.path, &record.r), c.result);
        // Compares the whole list: a refusal logs exactly one error, not a chain of them.
        EXPECT_EQ(log.texts("error"), QStringList{c.error});
        EXPECT_TRUE(is_all_zero(record.r)) << "released and zeroed";
    }
}

// A missing file gives -1, as another generation does, but here the record keeps its picture. The
// result alone therefore does not tell a caller whether the record was released.
TEST_F(Unpacker, MissingFileLeavesTheRecord)
{
    CoderRecord record;
    ASSERT_EQ(unpacker.open(picture, &record.r), 0);
    Thpix_AllData_t before;
    // A bytewise copy, pointers included. It owns nothing and must not be released; the blocks
    // still belong to "record".
    std::memcpy(&before, &record.r, sizeof before);
    LogCapture log;
    EXPECT_EQ(unpacker.open(wd.file("nothing.jpg"), &record.r), -1);
    EXPECT_EQ(log.texts("error"), QStringList{"open file failed"});
    EXPECT_EQ(std::memcmp(&before, &record.r, sizeof before), 0);
    EXPECT_EQ(unpacker.open(picture, nullptr), -1);
}

TEST_F(Unpacker, OpeningTwiceGivesTheSameRecord)
{
    CoderRecord first;
    CoderRecord second;
    ASSERT_EQ(unpacker.open(picture, &first.r), 0);
    ASSERT_EQ(unpacker.open(picture, &second.r), 0);
    // An empty text means that no difference was found. "second" stays untouched afterwards and
    // serves as the reference for the reopened "first".
    EXPECT_EQ(record_difference(first.r, second.r).toStdString(), "");
    // Into the same record: the first copy's blocks are released (the
    // leak checker watches), the content stays.
    ASSERT_EQ(unpacker.open(picture, &first.r), 0);
    EXPECT_EQ(record_difference(first.r, second.r).toStdString(), "");
}

TEST_F(Unpacker, ReleaseAndReadOnlyFiles)
{
    Thpix_AllData_t zero;
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(unpacker.release(&zero), 0);
    EXPECT_TRUE(is_all_zero(zero));

    // Another user needs the execute right on the folder to reach a file in it; without it the
    // open would fail on the path and say nothing about the picture's own rights.
    ASSERT_TRUE(QFile::setPermissions(wd.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                                                      | QFile::ExeGroup));
    ASSERT_TRUE(QFile::setPermissions(picture, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // A picture the user may only read opens (tried without root's rights).
    EXPECT_EQ(run_unprivileged([&] {
                  CoderRecord record;
                  // Answers like a process: 0 when the picture opens with its three measurements,
                  // 1 otherwise.
                  return unpacker.open(picture, &record.r) == 0 && record.r.temp_measure_num == 3 ? 0 : 1;
              }),
              0);
}

TEST_F(Unpacker, LogsTheCoderVersionAndDumpsItsMembers)
{
    LogCapture log;
    // A second reader is built because the version is logged on construction, and the fixture's
    // own reader was built before the capture began.
    ThpixUnpacker reader;
    EXPECT_TRUE(log.has("debug", thpix_coder_version()));

    debug_lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect_debug);
    reader.dump_image_info();
    // The earlier handler returns before the check, so that a failure is reported with normal
    // logging in place.
    qInstallMessageHandler(previous);
    EXPECT_EQ(debug_lines, (QStringList{"// --------------- IMAGE INFO", "thpix_version = ", "thpix_sign = ",
                                        "image_org_type = -2000", "image_disp_type = -2000", "image_rotate = -2000",
                                        "image_mir_flip = -2000", "image_color_switchable = -2000",
                                        "image_cur_color = -2000"}));
}

// The same name has different numbers in the two classes: IR_AND_TEMP_AND_VL is 6 in the reader
// and 7 in the packer. A value must be translated by name, never cast from one to the other.
TEST(UnpackerEnums, ReaderNumbersPictureTypesItsOwnWay)
{
    const QMetaObject& meta = ThpixUnpacker::staticMetaObject;
    const QMetaEnum types = meta.enumerator(meta.indexOfEnumerator("picture_type_e"));
    EXPECT_EQ(types.keyToValue("ONLY_IR"), 0);
    EXPECT_EQ(types.keyToValue("NONE"), 7);
    EXPECT_EQ(types.keyToValue("IR_AND_TEMP_AND_VL"), 6);
    EXPECT_EQ(ThpixPacker::IR_AND_TEMP_AND_VL, 7);
    EXPECT_EQ(meta.indexOfEnumerator("temp_measure_shape_type_e") >= 0, true);
}

} // namespace
