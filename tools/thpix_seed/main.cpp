// thpix_seed <corpus folder> <regressions folder>
//
// Writes the small pictures the unpacker's fuzzer starts from: valid
// pictures ("ok_*"), a plain JPEG and a picture of another generation into
// the corpus, and damaged pictures the reader must refuse ("bad_*") into the
// regressions folder.

#include "picture_craft.h"
#include "thpix.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A record whose blocks, tables and nodes are malloc'd here and freed with it.
class SeedRecord
{
public:
    SeedRecord()
    {
        // Null pointers and zero counts mark the parts not set; add_shape and the release rely on
        // this start.
        std::memset(&r, 0, sizeof r);
        // Copied by length because the value contains zero bytes, where a string copy would stop.
        std::memcpy(r.thpix_version, "\x00\x02\x01\x00", 4);
        std::memcpy(r.thpix_sign, "THPIX\0\0\0", 8);
        std::memcpy(r.fact_temp_version, "\x00\x01\x00\x01", 4);
        r.env_temp = 26.0f;
        r.dist = 6.0f;
        r.ems = 0.95f;
        r.hum = 0.5f;
        r.ref_temp = 25.0f;
        std::strcpy(r.ir_camera_info.manufacturer, "kestrovan");
        std::strcpy(r.ir_camera_info.desc, "Z7");
    }
    ~SeedRecord() { thpix_coder_unpack_release(&r); }
    // A copy would own the same pointers and release them a second time.
    SeedRecord(const SeedRecord&) = delete;
    SeedRecord& operator=(const SeedRecord&) = delete;

    // Fills one of three blocks: 0 is ir, 1 is temp and any other value is vl. The size is taken
    // as given and not checked against format, width and height, so the caller must keep them
    // consistent. Set a block at most once per record, since the pointer is replaced without
    // freeing the old one.
    void set_block(int which, uint16_t format, uint16_t w, uint16_t h, uint64_t size)
    {
        auto* data = static_cast<uint8_t*>(std::malloc(size));
        // A repeatable pattern, so each run writes the same bytes. Block 0 begins 0, 37, 74 and
        // block 1 begins 1, 38, 75, which makes mixed-up blocks visible.
        for (uint64_t i = 0; i < size; ++i)
            data[i] = uint8_t(i * 37 + which);
        if (which == 0) {
            r.ir_data = data;
            r.ir_data_size = size;
            r.ir_data_format = format;
            r.ir_width = w;
            r.ir_height = h;
            r.ir_bit_num = 8;
        } else if (which == 1) {
            r.temp_data = data;
            r.temp_data_size = size;
            r.temp_data_format = format;
            r.temp_width = w;
            r.temp_height = h;
            r.temp_bit_num = 16;
        } else {
            r.vl_data = data;
            r.vl_data_size = size;
            r.vl_data_format = format;
            r.vl_width = w;
            r.vl_height = h;
            r.vl_bit_num = 8;
        }
    }

    // Lengths count 16-bit values, not bytes. The first table stays all zero; the second rises by
    // 1000, so six values end at 5000. More than 66 values would wrap around.
    void set_tables(uint32_t dist_values, uint32_t nuc_values)
    {
        r.dist_table = static_cast<uint16_t*>(std::calloc(dist_values, 2));
        r.dist_table_length = dist_values;
        r.nuc_t_table = static_cast<uint16_t*>(std::calloc(nuc_values, 2));
        r.nuc_t_table_length = nuc_values;
        for (uint32_t i = 0; i < nuc_values; ++i)
            r.nuc_t_table[i] = uint16_t(i * 1000);
    }

    void add_shape(uint8_t type, const char* label, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2)
    {
        auto* node = static_cast<temp_measure_shape_info_t*>(std::calloc(1, sizeof(temp_measure_shape_info_t)));
        node->type = type;
        // The node is zeroed and the copy stops one byte early, so even a label that is too long
        // keeps its terminating zero.
        std::strncpy(node->label, label, sizeof node->label - 1);
        node->x1 = x1;
        node->y1 = y1;
        node->x2_or_r1 = x2;
        node->y2_or_r2 = y2;
        node->avg_temp = 30.5f;
        node->max_temp = 40.0f;
        node->min_temp = 20.0f;
        // Appending at the tail keeps the shapes in the order of the calls, and the count below
        // stays equal to the length of the list.
        temp_measure_shape_info_t* last = r.temp_measure_shape_info;
        while (last && last->next)
            last = last->next;
        if (last)
            last->next = node;
        else
            r.temp_measure_shape_info = node;
        ++r.temp_measure_num;
    }

    // The type is not derived from the blocks, so the caller chooses it to suit what was set.
    void set_type(uint8_t type) { r.image_org_type = type; }
    const Thpix_AllData_t& record() const { return r; }

private:
    Thpix_AllData_t r;
};

bool save(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QFile f(QDir(folder).filePath(name));
    // A short write counts as a failure too. Empty content passes, as zero bytes are written and
    // zero expected, which bad_empty.jpg needs.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "thpix_seed: cannot write %s\n", qPrintable(f.fileName()));
        return false;
    }
    return true;
}

// A small chunk_max splits even these tiny blocks over several segments; the default leaves them
// whole.
QByteArray packed(const SeedRecord& seed, const QByteArray& jpeg, size_t chunk_max = 65513)
{
    return pack_in_chunks(seed.record(), jpeg, chunk_max);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: thpix_seed <corpus folder> <regressions folder>\n");
        return 2;
    }
    const QString corpus = QString::fromLocal8Bit(argv[1]);
    const QString regressions = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(corpus) || !QDir().mkpath(regressions)) {
        std::fprintf(stderr, "thpix_seed: cannot create the output folders\n");
        return 1;
    }
    const QByteArray jpeg = make_jpeg(8, 8, 50);

    SeedRecord minimal;
    // A single byte with no dimensions, the smallest block used here.
    minimal.set_block(0, 0, 0, 0, 1);
    minimal.set_type(1);

    SeedRecord capture;
    capture.set_block(0, 5, 4, 3, 4 * 3 * 2);
    capture.set_block(1, 8, 4, 3, 4 * 3 * 2);
    capture.set_type(4);
    capture.set_tables(4, 6);
    capture.add_shape(1, "P1", 1, 2, 0, 0);
    capture.add_shape(3, "R1", 0, 0, 3, 2);

    SeedRecord dual;
    dual.set_block(0, 5, 4, 3, 4 * 3);
    // 6 * 4 * 3 = 72 bytes, more than one chunk of 40 can hold, so this record has to be split
    // when it is packed below.
    dual.set_block(2, 4, 6, 4, 6 * 4 * 3);
    dual.set_type(5);
    dual.add_shape(2, "L1", 0, 0, 3, 2);

    SeedRecord all;
    all.set_block(0, 9, 2, 2, 8);
    all.set_block(1, 9, 2, 2, 8);
    all.set_block(2, 10, 2, 2, 16);
    all.set_type(7);
    all.set_tables(2, 2);
    all.add_shape(4, "C1", 1, 1, 1, 0);
    all.add_shape(1, "P2", 0, 1, 0, 0);

    const QByteArray capture_file = packed(capture, jpeg);
    const QByteArray dual_chunked = packed(dual, jpeg, 40);
    // Checked before going on, because the damaged pictures are cut from these two files and index
    // into their segments.
    if (capture_file.isEmpty() || dual_chunked.isEmpty()) {
        std::fprintf(stderr, "thpix_seed: the coder refused a seed record\n");
        return 1;
    }
    // From here on a failed save skips all later ones, so the first error is the only one printed.
    bool ok = save(corpus, "ok_minimal.jpg", packed(minimal, jpeg));
    ok = ok && save(corpus, "ok_capture.jpg", capture_file);
    ok = ok && save(corpus, "ok_dual_chunked.jpg", dual_chunked);
    ok = ok && save(corpus, "ok_all_blocks.jpg", packed(all, jpeg, 200));
    ok = ok && save(corpus, "plain.jpg", jpeg);
    ok = ok && save(corpus, "generation1.jpg", set_generation(capture_file, 0, 1));

    const QList<SegmentInfo> segs = radiometric_segments(dual_chunked);
    // The first two chunks of the APP2 section change places.
    const SegmentInfo a = segs[0];
    const SegmentInfo b = segs[1];
    // Joins the bytes before a, then b, then a, then the rest. This relies on b following a
    // directly; bytes between them would be lost.
    const QByteArray swapped = dual_chunked.left(a.pos) + dual_chunked.mid(b.pos, b.end - b.pos)
        + dual_chunked.mid(a.pos, a.end - a.pos) + dual_chunked.mid(b.end);
    QByteArray damaged = capture_file;
    const int ir_chunk = radiometric_segments(capture_file)[1].chunk;
    // Flipping one bit always changes the byte but not any length, so the structure stays intact
    // and only the content is wrong.
    damaged[ir_chunk] = char(damaged[ir_chunk] ^ 0x10);
    QByteArray short_header = capture_file;
    // An APP9 tagged segment too short for its header.
    short_header.insert(2, QByteArray("\xFF\xE9\x00\x0ATHPIX\x00\x02\x09", 12));
    QByteArray long_item = capture_file;
    const SegmentInfo app9 = radiometric_segments(capture_file).last();
    // Changes a single byte, the fourth of the twelve that precede the chunk data.
    long_item[app9.chunk - 12 + 3] = 0x7F;

    // Apart from the empty file, each case below is a valid picture with one kind of damage, so a
    // wrongly accepted file points to the check concerned.
    ok = ok && save(regressions, "bad_empty.jpg", QByteArray());
    ok = ok && save(regressions, "bad_cut_in_segment.jpg", capture_file.left(capture_file.size() / 2));
    // A JPEG ends with a two-byte marker, so cutting three bytes also takes the last byte before
    // it.
    ok = ok && save(regressions, "bad_cut_in_image.jpg", capture_file.left(capture_file.size() - 3));
    ok = ok && save(regressions, "bad_checksum.jpg", damaged);
    ok = ok && save(regressions, "bad_chunks_swapped.jpg", swapped);
    ok = ok && save(regressions, "bad_chunk_missing.jpg", drop_segment(dual_chunked, 0x23, 1));
    ok = ok && save(regressions, "bad_short_header.jpg", short_header);
    ok = ok && save(regressions, "bad_item_longer_than_file.jpg", long_item);
    ok = ok && save(regressions, "bad_block_size.jpg",
                    edit_item(capture_file, 0x02, [](QByteArray& s) { s[48] = char(s[48] + 2); }));
    // The record holds two shapes, so a count of 9 promises more than the file contains.
    ok = ok && save(regressions, "bad_shape_count.jpg",
                    edit_item(capture_file, 0x05, [](QByteArray& s) { s[36] = 9; }));
    // Overwrites all 64 label bytes, including the terminating zero. The replacement has the same
    // length, so the fields after the label do not move.
    ok = ok && save(regressions, "bad_label_without_end.jpg", edit_item(capture_file, 0x51, [](QByteArray& s) {
                        s.replace(1, 64, QByteArray(64, 'L'));
                    }));
    ok = ok && save(regressions, "bad_section_missing.jpg", drop_segment(capture_file, 0x08, 0));
    ok = ok && save(regressions, "bad_mixed_generations.jpg", set_generation(capture_file, 3, 1));
    // Success means every picture in both folders was written.
    return ok ? 0 : 1;
}
