// Packing pictures into JPEG files and reading them back.

#include "picture_test_util.h"
#include "picture_writer_setup.h"
#include "test_workdir.h"
#include "thpix_packer.h"
#include "thpix_unpacker.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The record the writer builds for its current settings.
struct ExpectedRecord
{
    // The record is zeroed before the writer fills it, so fields the writer leaves alone compare
    // as zero. Check `ok` before using `r`.
    explicit ExpectedRecord(ThpixPacker& packer)
    {
        std::memset(&r, 0, sizeof r);
        packer.init_record(&r);
        ok = packer.write_thpix_data_for_pack(&r);
    }
    ~ExpectedRecord()
    {
        // The coder's own release would also free the tables, which still belong to the writer, so
        // only the blocks and shape nodes are freed here.
        free_writer_allocations(r);
    }
    Thpix_AllData_t r;
    bool ok = false;
};

// Each test gets its own work directory, writer and reader. The members are public because the
// case functions of FailuresKeepTheFile reach them through a PackFiles reference, which protected
// access would not allow from a derived test class.
class PackFiles : public testing::Test
{
public:
    QString grab(const QString& name, int w = 64, int h = 48)
    {
        const QString path = wd.file(name);
        // EXPECT is used because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(write_bytes(path, make_jpeg(w, h)));
        return path;
    }
    TestWorkdir wd;
    ThpixPacker packer;
    ThpixUnpacker unpacker;
};

TEST_F(PackFiles, RoundTripOfEveryFieldAndBlock)
{
    load_every_setting(packer);
    const QString path = grab("Cap_round_trip.jpg");
    // Loaded before packing, since pack() rewrites the file at the same path.
    const QImage plain(path);
    LogCapture log;
    ASSERT_EQ(packer.pack(path), 0);

    CoderRecord opened;
    ASSERT_EQ(unpacker.open(path, &opened.r), 0);
    // Built from the same writer after packing, so the comparison relies on pack() leaving the
    // settings in place.
    ExpectedRecord expected(packer);
    ASSERT_TRUE(expected.ok);
    EXPECT_EQ(record_difference(expected.r, opened.r).toStdString(), "");
    EXPECT_EQ(+opened.r.image_org_type, 7);
    // 256 x 192 pixels of 2 bytes are 98304 bytes. Further down, table entry 1 is 65535 - 1 =
    // 65534. These fixed numbers catch an error that the writer would make in both records alike.
    EXPECT_EQ(+opened.r.ir_data_size, 98304u);
    EXPECT_EQ(+opened.r.temp_data_size, 98304u);
    EXPECT_EQ(+opened.r.temp_measure_num, 4);
    EXPECT_EQ(+opened.r.nuc_t_table[1], 65534);
    EXPECT_STREQ(opened.r.ir_camera_info.manufacturer, "kestrovan");
    EXPECT_EQ(QString::fromUtf8(opened.r.temp_measure_shape_info->next->next->label), "a rectangle labe");

    // The size the coder announced is the size written.
    const QStringList sizes = log.texts("debug").filter("cur_file_len = ");
    // Exactly one such line is expected, so sizes[0] is known to belong to this pack() call.
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_EQ(sizes[0], QString("cur_file_len = %1").arg(QFileInfo(path).size()));
    EXPECT_TRUE(log.has("debug", "get_file_bin_data = " + path));

    // Still an ordinary JPEG showing the same picture.
    const QImage packed(path);
    ASSERT_FALSE(packed.isNull());
    EXPECT_EQ(packed, plain);
}

// After free_data() a smaller capture without visible light is loaded. The visible-light block set
// earlier must not reach the new file, and the image blocks have the new size, 4 x 3 x 2 = 24
// bytes.
TEST_F(PackFiles, CaptureAfterOpeningKeepsOnlyItsOwnBlocks)
{
    load_every_setting(packer);
    packer.free_data();
    const uchar grey[4 * 3 * 2] = {1, 2, 3};
    const uchar temp[4 * 3 * 2] = {4, 5, 6};
    packer.set_picture_type(4);
    packer.set_data(1, temp, 4, 3, sizeof temp, 8, 16);
    packer.set_data(0, grey, 4, 3, sizeof grey, 5, 8);
    const QString path = grab("Cap_second.jpg");
    ASSERT_EQ(packer.pack(path), 0);
    CoderRecord opened;
    ASSERT_EQ(unpacker.open(path, &opened.r), 0);
    EXPECT_EQ(+opened.r.image_org_type, 4);
    EXPECT_EQ(+opened.r.vl_data_size, 0u);
    EXPECT_EQ(+opened.r.vl_data, nullptr);
    EXPECT_EQ(+opened.r.ir_data_size, 24u);
    EXPECT_EQ(+opened.r.ir_data[2], 3);
}

// Uses a path with Chinese and accented letters, and a writer with no settings at all, which still
// packs and gives picture type 1.
TEST_F(PackFiles, Utf8Path)
{
    const QString path = grab(QString::fromUtf8("图片 Zürich.jpg"));
    ASSERT_EQ(packer.pack(path), 0);
    CoderRecord opened;
    EXPECT_EQ(unpacker.open(path, &opened.r), 0);
    EXPECT_EQ(+opened.r.image_org_type, 1);
}

// The result tells the stage that failed: -3 for opening the file, -2 for a refusal by the coder,
// -1 for building the record. In each case the file must keep its bytes, and a missing file must
// not be created.
TEST_F(PackFiles, FailuresKeepTheFile)
{
    struct Case
    {
        const char* name;
        std::function<QString(PackFiles&, ThpixPacker&)> prepare;
        int result;
        QStringList errors;
    };
    const Case cases[] = {
        {"missing file", [](PackFiles& t, ThpixPacker&) { return t.wd.file("missing.jpg"); }, -3,
         {"open file failed"}},
        {"not a JPEG",
         [](PackFiles& t, ThpixPacker&) {
             const QString path = t.wd.file("notes.jpg");
             write_bytes(path, "just text");
             return path;
         },
         -2, {"thpix_coder_pack() fail:2"}},
        {"empty file",
         [](PackFiles& t, ThpixPacker&) {
             const QString path = t.wd.file("empty.jpg");
             write_bytes(path, "");
             return path;
         },
         -2, {"thpix_coder_pack() fail:2"}},
        {"picture type against the blocks",
         [](PackFiles& t, ThpixPacker& p) {
             // Static, because pack() runs after this function has returned and the writer may
             // still need the bytes.
             static const uchar bytes[12] = {};
             p.set_picture_type(1);
             p.set_data(1, bytes, 3, 2, 12, 8, 16);
             return t.grab("Cap_mismatch.jpg");
         },
         -1,
         {"image_org_type is unmatched with the actual original data!",
          "ThpixPacker::write_thpix_data_for_pack image_org_type error:4", "write_thpix_data_for_pack fail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new writer for each case keeps the settings of one case out of the next.
        ThpixPacker fresh;
        const QString path = c.prepare(*this, fresh);
        const bool existed = QFileInfo::exists(path);
        const QByteArray before = read_bytes(path);
        // Capture starts after the preparation, so the log holds only what pack() reports. The
        // errors must match in number and order.
        LogCapture log;
        EXPECT_EQ(fresh.pack(path), c.result);
        EXPECT_EQ(log.texts("error"), c.errors);
        EXPECT_EQ(QFileInfo::exists(path), existed);
        EXPECT_EQ(read_bytes(path), before);
    }
}

TEST_F(PackFiles, ReadOnlyFileIsRefusedAndKept)
{
    const QString path = grab("Cap_read_only.jpg");
    const QByteArray before = read_bytes(path);
    // Others may enter and list the directory but not create files in it, so the child can reach
    // the picture yet cannot put a new file in its place.
    ASSERT_TRUE(QFile::setPermissions(wd.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                                                      | QFile::ExeGroup));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Root may write anything: the write is tried by an unprivileged child.
    const int code = run_unprivileged([&] {
        // An exit code cannot be negative, so 10 is added: -3 becomes 7 and success would be 10.
        // 99 means the child could not even read the file, which would make the refusal
        // meaningless.
        QFile readable(path);
        return readable.open(QIODevice::ReadOnly) ? packer.pack(path) + 10 : 99;
    });
    EXPECT_EQ(code, 10 - 3) << "the child reads the file but cannot replace it";
    EXPECT_EQ(read_bytes(path), before);
}

TEST_F(PackFiles, PackRecordOfAnOpenedPicture)
{
    LogCapture log;
    CoderRecord none;
    // An all-zero record and a null one are both refused with -1, and the empty log shows that
    // this happens before any file work.
    EXPECT_EQ(packer.pack_record(grab("Cap_none.jpg"), &none.r), -1);
    EXPECT_EQ(packer.pack_record(grab("Cap_none.jpg"), nullptr), -1);
    EXPECT_TRUE(log.texts("error").isEmpty());
    EXPECT_TRUE(log.texts("debug").isEmpty()) << "refused before reading the file";

    load_every_setting(packer);
    const QString first = grab("Cap_first.jpg");
    ASSERT_EQ(packer.pack(first), 0);
    CoderRecord opened;
    ASSERT_EQ(unpacker.open(first, &opened.r), 0);

    // Save it again under a new name, from a byte copy as the core does.
    Thpix_AllData_t copy;
    // The copy shares its blocks, tables and nodes with `opened`, which remains the owner, so the
    // copy itself is never released.
    std::memcpy(&copy, &opened.r, sizeof copy);
    // Comparing the two records only compares pointers, so the block's bytes are saved separately
    // to show that packing does not alter them.
    const QByteArray ir_before(reinterpret_cast<const char*>(opened.r.ir_data), int(opened.r.ir_data_size));
    // The new size differs from the first picture's 64 x 48, so the last check proves that the
    // target's own image was kept while the record came from the other file.
    const QString second = grab("Cap_saved_again.jpg", 80, 60);
    ASSERT_EQ(packer.pack_record(second, &copy), 0);
    EXPECT_EQ(std::memcmp(&copy, &opened.r, sizeof copy), 0) << "the record is left as it was";
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(opened.r.ir_data), int(opened.r.ir_data_size)), ir_before);

    CoderRecord reopened;
    ASSERT_EQ(unpacker.open(second, &reopened.r), 0);
    EXPECT_EQ(record_difference(opened.r, reopened.r).toStdString(), "");
    EXPECT_EQ(QImage(second).size(), QSize(80, 60));
}

} // namespace
