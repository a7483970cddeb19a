// The picture coder through its exported calls: round trip, layout in the
// JPEG file, refusals.

#include "picture_test_util.h"
#include "thpix.h"
#include "thpix_encode.h"
#include "thpix_segments.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Runs the two reading calls in order and stops at the first refusal, so a caller sees one status.
// The refusal table calls them separately instead, because it expects a different answer from
// each.
Coder_Status_t unpack_into(const QByteArray& file, Thpix_AllData_t* record)
{
    const auto* data = reinterpret_cast<const unsigned char*>(file.constData());
    const Coder_Status_t init = thpix_coder_unpack_init(data, unsigned(file.size()), record);
    if (init != THPIX_OK)
        return init;
    return thpix_coder_unpack(data, unsigned(file.size()), record);
}

// A failed decode gives a null image, and two null images compare equal, so check isNull() before
// trusting a comparison.
QImage decode(const QByteArray& jpeg)
{
    QImage image;
    image.loadFromData(jpeg, "JPG");
    return image;
}

// Builds a marker segment and puts it at byte offset `at`, which must be a boundary between
// segments. The input array is left unchanged.
QByteArray insert_segment(const QByteArray& jpeg, int at, uint8_t marker, const QByteArray& payload)
{
    QByteArray seg;
    seg.append(char(0xFF)).append(char(marker));
    // The length field counts its own two bytes but not the marker. A 13-byte payload gives 15,
    // stored high byte first as 00 0F, and the whole segment takes 17 bytes. The field has 16
    // bits, so a payload can have at most 65533 bytes.
    const int field = payload.size() + 2;
    seg.append(char(field >> 8)).append(char(field & 0xFF));
    seg.append(payload);
    QByteArray out = jpeg;
    out.insert(at, seg);
    return out;
}

// Offset just after SOI and the leading APP0 of a Qt-written JPEG.
int after_app0(const QByteArray& jpeg)
{
    // SOI takes bytes 0 and 1 and the APP0 marker bytes 2 and 3, so the length starts at byte 4
    // and counts from there. A length of 16 gives offset 20.
    const int len = (uchar(jpeg[4]) << 8) | uchar(jpeg[5]);
    return 4 + len;
}

// Each test gets its own patterned record with three shapes and a small plain JPEG. Tests may
// replace blocks and tables in the record, but only with malloc'd memory, since its destructor
// releases them through the coder.
class Coder : public testing::Test
{
protected:
    void SetUp() override { fill_patterned_record(&source.r, 7); }
    CoderRecord source;
    const QByteArray jpeg = make_jpeg(32, 24);
};

TEST_F(Coder, RoundTripRestoresEveryByteAndKeepsTheImage)
{
    // Starts as an error so that the check passes only if packing really reports success.
    Coder_Status_t status = THPIX_ERR_ARGUMENT;
    const QByteArray picture = pack_with_coder(source.r, jpeg, &status);
    ASSERT_EQ(status, THPIX_OK);

    File_Info_t file{};
    // The coder takes a non-const pointer, so it gets a copy and the fixture's JPEG stays as the
    // reference.
    QByteArray input = jpeg;
    file.data = reinterpret_cast<unsigned char*>(input.data());
    file.length = unsigned(input.size());
    unsigned int size = 0;
    ASSERT_EQ(thpix_coder_get_pack_size(&source.r, &file, &size), THPIX_OK);
    // The announced size must be exact, not an upper bound, because callers size their output
    // buffer from it.
    EXPECT_EQ(int(size), picture.size());

    int generation = 0;
    EXPECT_EQ(thpix_coder_get_image_version(reinterpret_cast<const unsigned char*>(picture.constData()),
                                            unsigned(picture.size()), &generation),
              THPIX_OK);
    EXPECT_EQ(generation, 2);

    CoderRecord read;
    ASSERT_EQ(unpack_into(picture, &read.r), THPIX_OK);
    EXPECT_EQ(record_difference(source.r, read.r).toStdString(), "");

    // The embedded data leaves the image untouched.
    const QImage before = decode(jpeg);
    const QImage after = decode(picture);
    // Without this check two failed decodes would pass as equal images.
    ASSERT_FALSE(after.isNull());
    EXPECT_EQ(before, after);
    EXPECT_EQ(picture.left(2), QByteArray("\xFF\xD8"));
    // SOI, marker and length take 2 bytes each, so the APP0 identifier starts at byte 6. The
    // explicit length 5 keeps the closing NUL in the comparison.
    EXPECT_EQ(picture.mid(6, 5), QByteArray("JFIF\0", 5)) << "APP0 stays first";
}

// The patterned blocks, tables and shape list are small enough for one segment each, so the
// segment list is also the item list: seven sections and six data items. A one-digit item code n
// goes into APPn, and a two-digit code follows its first digit: 0x23 goes into APP2 (0xE2) and
// 0x51 into APP5 (0xE5).
TEST_F(Coder, ItemsGoIntoTheirSectionsInOrder)
{
    const QByteArray picture = pack_with_coder(source.r, jpeg);
    QList<uint8_t> items;
    QList<uint8_t> markers;
    for (const SegmentInfo& s : radiometric_segments(picture)) {
        items << s.item;
        markers << uint8_t(picture[s.pos + 1]);
    }
    EXPECT_EQ(items, (QList<uint8_t>{0x02, 0x21, 0x22, 0x23, 0x04, 0x41, 0x42, 0x05, 0x51, 0x06, 0x07, 0x08, 0x09}));
    EXPECT_EQ(markers,
              (QList<uint8_t>{0xE2, 0xE2, 0xE2, 0xE2, 0xE4, 0xE4, 0xE4, 0xE5, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9}));
}

// One segment holds less than 64 KiB, so these items must be split over several segments and
// joined again in order on reading.
TEST_F(Coder, LargeItemsAreChunkedAndReassembled)
{
    // A raw-dump sized visible-light block and a full nuc_t table.
    const size_t vl_size = 1280 * 720 * 3;
    // The old block is freed by hand because the record releases only the pointer it holds at the
    // end.
    std::free(source.r.vl_data);
    source.r.vl_data = static_cast<uint8_t*>(std::malloc(vl_size));
    for (size_t i = 0; i < vl_size; ++i)
        source.r.vl_data[i] = uint8_t(i * 31 + (i >> 9));
    source.r.vl_width = 1280;
    source.r.vl_height = 720;
    source.r.vl_data_size = vl_size;
    std::free(source.r.nuc_t_table);
    source.r.nuc_t_table = static_cast<uint16_t*>(std::calloc(32768, 2));
    // The last entry lies in the final chunk, so a lost or shortened tail changes the value read
    // back.
    source.r.nuc_t_table[32767] = 0xBEEF;
    source.r.nuc_t_table_length = 32768;

    const QByteArray picture = pack_with_coder(source.r, jpeg);
    int vl_chunks = 0;
    int nuc_chunks = 0;
    for (const SegmentInfo& s : radiometric_segments(picture)) {
        // The largest segment is the 2 marker bytes plus a length of 65535, which gives 65537.
        EXPECT_LE(s.end - s.pos, 65537);
        vl_chunks += s.item == 0x23;
        nuc_chunks += s.item == 0x42;
    }
    // Division rounded up: a partly filled last chunk still counts as one.
    EXPECT_EQ(vl_chunks, int((vl_size + thpix::kChunkMax - 1) / thpix::kChunkMax));
    // 32768 values of 2 bytes make 65536 bytes, just too many for one segment.
    EXPECT_EQ(nuc_chunks, 2);

    CoderRecord read;
    ASSERT_EQ(unpack_into(picture, &read.r), THPIX_OK);
    EXPECT_EQ(record_difference(source.r, read.r).toStdString(), "");
    EXPECT_EQ(decode(picture), decode(jpeg));
}

// Packing into a file that already carries a record must give the same bytes as packing into the
// file without it. Only the coder's own segments may be dropped, and other programs' segments have
// to survive.
TEST_F(Coder, RepackingReplacesOldDataAndKeepsForeignSegments)
{
    QByteArray base = insert_segment(jpeg, after_app0(jpeg), 0xE1, QByteArray("Exif\0\0MM-data", 13));
    // The colour profile uses APP2, the marker the coder also uses for its image blocks. A packer
    // that removed old data by marker alone would delete it. The explicit lengths keep the NUL
    // bytes inside both payloads.
    base = insert_segment(base, after_app0(base), 0xE2, QByteArray("ICC_PROFILE\0\1\1xyz", 17));
    const QByteArray first = pack_with_coder(source.r, base);

    CoderRecord other;
    // A different seed and one shape instead of three make any leftover of the first record
    // visible.
    fill_patterned_record(&other.r, 99, 1);
    const QByteArray second = pack_with_coder(other.r, first);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(radiometric_segments(second).size(), radiometric_segments(pack_with_coder(other.r, base)).size());
    EXPECT_EQ(second, pack_with_coder(other.r, base)) << "repacking gives the picture packed from the plain JPEG";
    EXPECT_TRUE(second.contains(QByteArray("Exif\0\0MM-data", 13)));
    EXPECT_TRUE(second.contains(QByteArray("ICC_PROFILE\0\1\1xyz", 17)));

    CoderRecord read;
    ASSERT_EQ(unpack_into(second, &read.r), THPIX_OK);
    EXPECT_EQ(record_difference(other.r, read.r).toStdString(), "");
}

// With no blocks, tables or shapes the six data items disappear, while the seven sections are
// still written. Reading such a picture must leave pointers and counts at zero.
TEST_F(Coder, EmptyListsAndTablesAreLeftOut)
{
    CoderRecord plain;
    plain.r.image_org_type = THPIX_PICTURE_NONE_OF_ALL;
    const QByteArray picture = pack_with_coder(plain.r, jpeg);
    QList<uint8_t> items;
    for (const SegmentInfo& s : radiometric_segments(picture))
        items << s.item;
    EXPECT_EQ(items, (QList<uint8_t>{0x02, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09}));
    CoderRecord read;
    ASSERT_EQ(unpack_into(picture, &read.r), THPIX_OK);
    EXPECT_TRUE(is_all_zero(read.r));
}

// Checks the file with a decoder other than Qt's. djpeg prints warnings about damaged data to its
// error output even when it still produces an image, so that output must be empty as well as the
// exit code 0.
TEST_F(Coder, PackedPictureDecodesCleanlyWithDjpeg)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.jpg");
    ASSERT_TRUE(write_bytes(path, pack_with_coder(source.r, make_jpeg(64, 48))));
    QProcess djpeg;
    djpeg.start("djpeg", {"-outfile", dir.filePath("picture.ppm"), path});
    ASSERT_TRUE(djpeg.waitForFinished(10000)) << "djpeg (libjpeg-turbo-progs) must be installed";
    EXPECT_EQ(djpeg.exitCode(), 0);
    EXPECT_EQ(djpeg.readAllStandardError().toStdString(), "");
    // The binary PPM header repeats the source size, 64 x 48, with 255 as the highest sample
    // value.
    EXPECT_TRUE(read_bytes(dir.filePath("picture.ppm")).startsWith("P6\n64 48\n255\n"));
}

// How the three reading calls answer a file: unpack_init, the generation
// found (0: none), unpack.
struct ReadCase
{
    // `make` derives the damaged file from a good picture or from the plain JPEG. The two statuses
    // are kept apart because unpack_init can accept a file that unpack refuses: a flipped chunk
    // byte gives THPIX_OK first and THPIX_ERR_CHECKSUM afterwards.
    const char* name;
    std::function<QByteArray(const QByteArray& picture, const QByteArray& jpeg)> make;
    Coder_Status_t init;
    int generation;
    Coder_Status_t unpack;
};

// Each case damages one property of a good picture and states what the three reading calls answer.
// Whatever the answer, the record has to stay all zero, so a caller never sees a half-filled one.
TEST_F(Coder, RefusalsTable)
{
    // A picture whose visible-light block spans three chunks.
    std::free(source.r.vl_data);
    // 400 x 150 x 3 is 180000 bytes. Two segments carry at most about 131000, so a third is needed
    // and there is a middle chunk to remove.
    const size_t vl_size = 400 * 150 * 3; // three chunks
    source.r.vl_data = static_cast<uint8_t*>(std::calloc(vl_size, 1));
    source.r.vl_width = 400;
    source.r.vl_height = 150;
    source.r.vl_data_size = vl_size;
    std::free(source.r.nuc_t_table);
    source.r.nuc_t_table = static_cast<uint16_t*>(std::calloc(32768, 2)); // two chunks
    source.r.nuc_t_table_length = 32768;
    const QByteArray picture = pack_with_coder(source.r, jpeg);
    ASSERT_FALSE(picture.isEmpty());
    const int app2_chunk = radiometric_segments(picture)[0].chunk;
    // Segments 0 to 2 hold items 0x02, 0x21 and 0x22, so 3 and 4 are the first two visible-light
    // chunks. The assertions below stop the test if that layout changes, since the edits rely on
    // these positions.
    const SegmentInfo vl1 = radiometric_segments(picture)[3];
    const SegmentInfo vl2 = radiometric_segments(picture)[4];
    ASSERT_EQ(vl1.item, 0x23);
    ASSERT_EQ(vl2.item, 0x23);

    const ReadCase cases[] = {
        {"empty file", [](const QByteArray&, const QByteArray&) { return QByteArray(); }, THPIX_ERR_NOT_JPEG, 0,
         THPIX_ERR_NOT_JPEG},
        {"text file", [](const QByteArray&, const QByteArray&) { return QByteArray("hello\n"); },
         THPIX_ERR_NOT_JPEG, 0, THPIX_ERR_NOT_JPEG},
        {"plain JPEG", [](const QByteArray&, const QByteArray& j) { return j; }, THPIX_ERR_NO_DATA, 0,
         THPIX_ERR_NO_DATA},
        {"cut inside a segment", [=](const QByteArray& p, const QByteArray&) { return p.left(vl1.pos + 100); },
         THPIX_ERR_TRUNCATED, 0, THPIX_ERR_TRUNCATED},
        {"cut inside the image", [](const QByteArray& p, const QByteArray&) { return p.left(p.size() - 40); },
         THPIX_ERR_TRUNCATED, 0, THPIX_ERR_TRUNCATED},
        {"cut before end of image", [](const QByteArray& p, const QByteArray&) { return p.left(p.size() - 1); },
         THPIX_ERR_TRUNCATED, 0, THPIX_ERR_TRUNCATED},
        {"generation 1", [](const QByteArray& p, const QByteArray&) { return set_generation(p, 0, 1); }, THPIX_OK, 1,
         THPIX_ERR_GENERATION},
        {"mixed generations", [](const QByteArray& p, const QByteArray&) { return set_generation(p, 5, 3); },
         THPIX_ERR_INCONSISTENT, 2, THPIX_ERR_GENERATION},
        {"flipped chunk byte",
         [=](QByteArray p, const QByteArray&) {
             // Flips a single bit of the data and leaves the headers alone, so only the checksum
             // can reveal it.
             p[vl2.chunk + 10] = char(p[vl2.chunk + 10] ^ 0x40);
             return p;
         },
         THPIX_OK, 2, THPIX_ERR_CHECKSUM},
        {"chunks swapped",
         [=](const QByteArray& p, const QByteArray&) {
             // Exchanges two whole segments. Each one stays intact by itself, and only their order
             // is wrong.
             return p.left(vl1.pos) + p.mid(vl2.pos, vl2.end - vl2.pos) + p.mid(vl1.pos, vl1.end - vl1.pos)
                 + p.mid(vl2.end);
         },
         THPIX_OK, 2, THPIX_ERR_INCONSISTENT},
        {"middle chunk missing", [](const QByteArray& p, const QByteArray&) { return drop_segment(p, 0x23, 1); },
         THPIX_OK, 2, THPIX_ERR_INCONSISTENT},
        {"last chunk missing", [](const QByteArray& p, const QByteArray&) { return drop_segment(p, 0x42, 1); },
         THPIX_OK, 2, THPIX_ERR_TRUNCATED},
        {"section missing", [](const QByteArray& p, const QByteArray&) { return drop_segment(p, 0x07, 0); },
         THPIX_OK, 2, THPIX_ERR_INCONSISTENT},
        {"block missing", [](const QByteArray& p, const QByteArray&) { return drop_segment(p, 0x21, 0); }, THPIX_OK,
         2, THPIX_ERR_INCONSISTENT},
        {"section repeated",
         [](const QByteArray& p, const QByteArray&) {
             // Puts a second copy of the final APP9 segment right behind the first.
             const SegmentInfo app9 = radiometric_segments(p).last();
             QByteArray out = p;
             return out.insert(app9.end, p.mid(app9.pos, app9.end - app9.pos));
         },
         THPIX_OK, 2, THPIX_ERR_INCONSISTENT},
        {"unknown item",
         [](QByteArray p, const QByteArray&) {
             // Skips the marker and length (4 bytes) and then 7 bytes of the payload to reach the
             // item code, changing 0x09 to 0x0A, a code no section uses.
             p[radiometric_segments(p).last().pos + 4 + 7] = char(0x0A);
             return p;
         },
         THPIX_OK, 2, THPIX_ERR_INCONSISTENT},
        {"item in another APPn",
         [](QByteArray p, const QByteArray&) {
             // Changes only the marker, from APP9 to APP10; the item code inside still says 0x09.
             p[radiometric_segments(p).last().pos + 1] = char(0xEA);
             return p;
         },
         THPIX_OK, 2, THPIX_ERR_INCONSISTENT},
        {"block size differs from its item",
         [](const QByteArray& p, const QByteArray&) {
             // The section now states a block size one higher than the bytes its item carries.
             return edit_item(p, 0x02, [](QByteArray& s) { s[32] = char(s[32] + 1); });
         },
         THPIX_OK, 2, THPIX_ERR_INCONSISTENT},
        {"block shorter than its pixels",
         [](const QByteArray& p, const QByteArray&) {
             return edit_item(p, 0x02, [](QByteArray& s) { s[42] = char(50); }); // ir_width 4 -> 50
         },
         THPIX_OK, 2, THPIX_ERR_INCONSISTENT},
        {"picture type disagrees",
         [](const QByteArray& p, const QByteArray&) {
             // 4 is the type the file tests use for a picture with blocks 0 and 1 only, while this
             // one also has visible light.
             return edit_item(p, 0x02, [](QByteArray& s) { s[12] = char(4); });
         },
         THPIX_OK, 2, THPIX_ERR_INCONSISTENT},
        {"shape count disagrees",
         [](const QByteArray& p, const QByteArray&) {
             // Byte 392 - 356 = 36 of the section holds the shape count. It now says 4, but the
             // shape item carries three nodes.
             return edit_item(p, 0x05, [](QByteArray& s) { s[392 - 356] = char(4); });
         },
         THPIX_OK, 2, THPIX_ERR_INCONSISTENT},
        {"table length disagrees",
         [](const QByteArray& p, const QByteArray&) {
             // Byte 332 - 104 = 228 belongs to a table length, which no longer matches the values
             // in the table's item.
             return edit_item(p, 0x04, [](QByteArray& s) { s[332 - 104] = char(6); });
         },
         THPIX_OK, 2, THPIX_ERR_INCONSISTENT},
        {"camera text without an end",
         [](const QByteArray& p, const QByteArray&) {
             // Fills a whole 64-byte text field with letters, leaving no NUL to end it.
             return edit_item(p, 0x09, [](QByteArray& s) { s.replace(64, 64, QByteArray(64, 'x')); });
         },
         THPIX_OK, 2, THPIX_ERR_INCONSISTENT},
        {"item longer than the file",
         [=](QByteArray p, const QByteArray&) {
             // The item length is a little-endian number 12 bytes before the chunk data. It now
             // claims 134217727 bytes, far more than the file has.
             thpix::write_le32(reinterpret_cast<uint8_t*>(p.data()) + app2_chunk - 12, 0x7FFFFFF);
             return p;
         },
         THPIX_OK, 2, THPIX_ERR_INCONSISTENT},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = c.make(picture, jpeg);
        // An empty file is passed as a valid pointer with length 0, so it is judged as a file and
        // not as a null argument.
        const auto* data = reinterpret_cast<const unsigned char*>(file.isNull() ? "" : file.constData());
        CoderRecord record;
        EXPECT_EQ(thpix_coder_unpack_init(data, unsigned(file.size()), &record.r), c.init);
        // The status is ignored here: a file without a generation leaves the 0 in place, which is
        // the value its case expects.
        int generation = 0;
        thpix_coder_get_image_version(data, unsigned(file.size()), &generation);
        EXPECT_EQ(generation, c.generation);
        // Called even if unpack_init refused the file, because unpack has to detect the damage by
        // itself.
        EXPECT_EQ(thpix_coder_unpack(data, unsigned(file.size()), &record.r), c.unpack);
        EXPECT_TRUE(is_all_zero(record.r)) << "a refused file fills nothing";
    }
}

// Null arguments are checked first, then records and JPEGs that must not be packed. A refusal
// returns no bytes and its own status.
TEST_F(Coder, PackRefusals)
{
    File_Info_t file{};
    QByteArray input = jpeg;
    file.data = reinterpret_cast<unsigned char*>(input.data());
    file.length = unsigned(input.size());
    unsigned int size = 0;
    EXPECT_EQ(thpix_coder_get_pack_size(nullptr, &file, &size), THPIX_ERR_ARGUMENT);
    EXPECT_EQ(thpix_coder_get_pack_size(&source.r, nullptr, &size), THPIX_ERR_ARGUMENT);
    EXPECT_EQ(thpix_coder_pack(&source.r, &file, nullptr), THPIX_ERR_ARGUMENT);

    struct PackCase
    {
        const char* name;
        std::function<void(Thpix_AllData_t&, QByteArray&)> spoil;
        Coder_Status_t expected;
    };
    // The last case claims 64 MiB plus one byte, 67108865, for a small block, so the size has to
    // be refused before the bytes are read. The "shape list too short" case claims four shapes
    // with three nodes in the list.
    const PackCase cases[] = {
        {"not a JPEG", [](Thpix_AllData_t&, QByteArray& j) { j = "GIF89a........"; }, THPIX_ERR_NOT_JPEG},
        {"JPEG cut short", [](Thpix_AllData_t&, QByteArray& j) { j.chop(20); }, THPIX_ERR_TRUNCATED},
        {"block size without bytes", [](Thpix_AllData_t& r, QByteArray&) { r.temp_data = nullptr; },
         THPIX_ERR_ARGUMENT},
        {"table length without values", [](Thpix_AllData_t& r, QByteArray&) { r.dist_table = nullptr; },
         THPIX_ERR_ARGUMENT},
        {"picture type disagrees", [](Thpix_AllData_t& r, QByteArray&) { r.image_org_type = 4; },
         THPIX_ERR_INCONSISTENT},
        {"shape list too short", [](Thpix_AllData_t& r, QByteArray&) { r.temp_measure_num = 4; },
         THPIX_ERR_INCONSISTENT},
        {"label without an end",
         [](Thpix_AllData_t& r, QByteArray&) { std::memset(r.temp_measure_shape_info->label, 'a', 64); },
         THPIX_ERR_INCONSISTENT},
        {"block too long", [](Thpix_AllData_t& r, QByteArray&) { r.ir_data_size = (uint64_t(64) << 20) + 1; },
         THPIX_ERR_ARGUMENT},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        CoderRecord record;
        fill_patterned_record(&record.r, 7);
        Thpix_AllData_t spoilt;
        // A byte copy shares the blocks and nodes with `record`, which stays their owner and frees
        // them once. Clearing a pointer in the copy therefore leaks nothing. The label case writes
        // into a shared node, which is why each case fills a new record.
        std::memcpy(&spoilt, &record.r, sizeof spoilt);
        QByteArray spoilt_jpeg = jpeg;
        c.spoil(spoilt, spoilt_jpeg);
        Coder_Status_t status = THPIX_OK;
        EXPECT_TRUE(pack_with_coder(spoilt, spoilt_jpeg, &status).isEmpty());
        EXPECT_EQ(status, c.expected);
    }
}

TEST(CoderRelease, ZeroRecordAndAppendedNodes)
{
    // Plain records are used for the ones released here, so that the test decides when and how
    // often release runs.
    Thpix_AllData_t zero;
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(thpix_coder_unpack_release(&zero), THPIX_OK);
    EXPECT_TRUE(is_all_zero(zero));
    EXPECT_EQ(thpix_coder_unpack_release(nullptr), THPIX_ERR_ARGUMENT);

    CoderRecord source;
    fill_patterned_record(&source.r, 3, 2);
    const QByteArray picture = pack_with_coder(source.r, make_jpeg(8, 8));
    Thpix_AllData_t read;
    std::memset(&read, 0, sizeof read);
    ASSERT_EQ(unpack_into(picture, &read), THPIX_OK);
    // The frame source appends nodes of its own; release frees them too
    // (the leak checker watches this).
    auto* extra = static_cast<temp_measure_shape_info_t*>(std::calloc(1, sizeof(temp_measure_shape_info_t)));
    // The picture has two nodes, so the second one's `next` is the end of the list. The count is
    // raised along with it to keep list and count in step.
    read.temp_measure_shape_info->next->next = extra;
    read.temp_measure_num = 3;
    EXPECT_EQ(thpix_coder_unpack_release(&read), THPIX_OK);
    // The unary plus hands the macro a copy of the field's value instead of a reference to the
    // field.
    EXPECT_EQ(+read.ir_data, nullptr);
    EXPECT_EQ(+read.temp_measure_shape_info, nullptr);
    EXPECT_EQ(+read.temp_measure_num, 0);
    EXPECT_EQ(+read.ir_data_size, 0u);
    // The first release cleared the pointers, so this one finds nothing left to free.
    EXPECT_EQ(thpix_coder_unpack_release(&read), THPIX_OK) << "a second release is harmless";
}

// Only asks for a non-empty text, so a new version number does not break the test.
TEST(CoderVersion, NamesItself)
{
    EXPECT_STRNE(thpix_coder_version(), "");
}

} // namespace
