/*
 * Supports picture tests with file access, log capture, record building and comparison, packing,
 * and running code without root rights. Log capture points the shared logger at a new file and
 * reads that file back on each query. Patterned records are filled from a seed, so a test can send
 * one through a writer and reader and have record_difference() name the first mismatch. Blocks and
 * shape nodes in such records come from malloc and are released with free.
 */
#include "picture_test_util.h"

#include "logger.h"

#include <QFile>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

// A file that cannot be opened and an empty file both give an empty array, so callers cannot tell
// them apart.
QByteArray read_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write_bytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

namespace {

// One directory serves the whole process. It is created on first use and removed when the static
// object is destroyed at normal exit.
QString capture_dir()
{
    static QTemporaryDir dir;
    return dir.path();
}

} // namespace

// Numbering the files log_1.txt, log_2.txt and so on keeps the text of earlier captures out of
// this one.
LogCapture::LogCapture()
{
    static int serial = 0;
    path = capture_dir() + QString("/log_%1.txt").arg(++serial);
    Logger::instance().initBasic(path, "pictures_test");
}

// The text "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece, and comes out as "a", "b".
// Only that last empty piece is dropped; blank lines in between stay. A missing file gives an
// empty list.
QStringList LogCapture::lines() const
{
    QStringList out;
    for (const QByteArray& line : read_bytes(path).split('\n')) {
        QByteArray l = line;
        if (l.endsWith('\r'))
            l.chop(1);
        out << QString::fromUtf8(l);
    }
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Returns what follows the level tag, so time stamps and other prefixes do not matter to a test.
// Lines without the tag are skipped.
QStringList LogCapture::texts(const char* level) const
{
    const QString tag = QString("] [%1] ").arg(level);
    QStringList out;
    for (const QString& line : lines()) {
        const int at = line.indexOf(tag);
        if (at >= 0)
            out << line.mid(at + tag.size());
    }
    return out;
}

// The text must equal a whole message; a part of one does not match.
bool LogCapture::has(const char* level, const QString& text) const { return texts(level).contains(text); }

// Zeroing first means the destructor passes null pointers and zero counts to the release call if
// the test never fills the record.
CoderRecord::CoderRecord() { std::memset(&r, 0, sizeof r); }
CoderRecord::~CoderRecord() { thpix_coder_unpack_release(&r); }

// Frees the three image blocks and the shape nodes, but not the two tables. The record's pointers
// are not reset, so it must not be released a second time.
void free_writer_allocations(Thpix_AllData_t& record)
{
    std::free(record.ir_data);
    std::free(record.temp_data);
    std::free(record.vl_data);
    for (temp_measure_shape_info_t* n = record.temp_measure_shape_info; n;) {
        // next has to be read before the node holding it is freed.
        temp_measure_shape_info_t* next = n->next;
        std::free(n);
        n = next;
    }
}

// Looks at padding bytes too, so a record passes only if its whole memory was cleared.
bool is_all_zero(const Thpix_AllData_t& record)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    for (size_t i = 0; i < sizeof record; ++i) {
        if (p[i])
            return false;
    }
    return true;
}

namespace {

uint8_t* patterned_block(std::mt19937& gen, size_t size)
{
    auto* p = static_cast<uint8_t*>(std::malloc(size));
    for (size_t i = 0; i < size; ++i)
        p[i] = uint8_t(gen());
    return p;
}

// For a 32-byte field the zero lands at index 16 to 31, so the text ends inside the field. The
// field needs at least 2 bytes, or the modulo would divide by zero.
void end_text(char* field, size_t n, std::mt19937& gen)
{
    // A zero byte somewhere in the second half.
    field[n / 2 + gen() % (n / 2)] = 0;
}

} // namespace

// The same seed gives the same contents apart from pointer values, because the random draws happen
// in a fixed order; an extra draw changes every byte after it. shapes must fit the 16-bit count,
// and 0 leaves a null list.
void fill_patterned_record(Thpix_AllData_t* r, uint32_t seed, int shapes)
{
    std::mt19937 gen(seed);
    auto* bytes = reinterpret_cast<uint8_t*>(r);
    // The random fill has to come first: the assignments below then replace sizes and pointers
    // with usable ones, while the remaining fields keep their random values.
    for (size_t i = 0; i < sizeof *r; ++i)
        bytes[i] = uint8_t(gen());

    r->ir_data_format = THPIX_FORMAT_Y8;
    r->ir_width = 4;
    r->ir_height = 3;
    r->ir_data_size = 4 * 3 * 2;
    r->ir_data = patterned_block(gen, 24);
    r->temp_data_format = THPIX_FORMAT_Y14;
    r->temp_width = 4;
    r->temp_height = 3;
    r->temp_data_size = 4 * 3 * 2;
    r->temp_data = patterned_block(gen, 24);
    r->vl_data_format = THPIX_FORMAT_RGB;
    r->vl_width = 5;
    r->vl_height = 2;
    r->vl_data_size = 5 * 2 * 3;
    r->vl_data = patterned_block(gen, 30);
    r->image_org_type = THPIX_PICTURE_IR_AND_TEMP_AND_VL;

    // Table lengths count 16-bit entries, so 5 entries need 10 bytes and 7 need 14.
    r->dist_table_length = 5;
    r->dist_table = reinterpret_cast<uint16_t*>(patterned_block(gen, 10));
    r->nuc_t_table_length = 7;
    r->nuc_t_table = reinterpret_cast<uint16_t*>(patterned_block(gen, 14));

    r->temp_measure_num = uint16_t(shapes);
    r->temp_measure_shape_info = nullptr;
    temp_measure_shape_info_t* tail = nullptr;
    for (int i = 0; i < shapes; ++i) {
        auto* node = reinterpret_cast<temp_measure_shape_info_t*>(patterned_block(gen, sizeof(temp_measure_shape_info_t)));
        end_text(node->label, sizeof node->label, gen);
        node->next = nullptr;
        // Appending at the tail keeps the nodes in the order they were generated.
        if (tail)
            tail->next = node;
        else
            r->temp_measure_shape_info = node;
        tail = node;
    }
    for (camera_info_t* c : {&r->ir_camera_info, &r->vl_camera_info}) {
        end_text(c->manufacturer, sizeof c->manufacturer, gen);
        end_text(c->desc, sizeof c->desc, gen);
        end_text(c->pn, sizeof c->pn, gen);
        end_text(c->sn, sizeof c->sn, gen);
        end_text(c->fw_version, sizeof c->fw_version, gen);
    }
}

namespace {

// memcpy carries padding along, so the copies can be compared byte by byte. The pointers are
// cleared because equal records still own blocks at different addresses.
Thpix_AllData_t without_pointers(const Thpix_AllData_t& r)
{
    Thpix_AllData_t copy;
    std::memcpy(&copy, &r, sizeof copy);
    copy.ir_data = nullptr;
    copy.temp_data = nullptr;
    copy.vl_data = nullptr;
    copy.dist_table = nullptr;
    copy.nuc_t_table = nullptr;
    copy.temp_measure_shape_info = nullptr;
    return copy;
}

// Zero length counts as equal even for null pointers, which must not reach memcmp. With a length,
// one null pointer means a difference.
bool same_bytes(const void* a, const void* b, uint64_t n)
{
    if (n == 0)
        return true;
    return a && b && std::memcmp(a, b, size_t(n)) == 0;
}

} // namespace

// Returns an empty string for equal records. The fixed part is compared first, so once it matches,
// the sizes and counts of a also hold for b in the checks below.
QString record_difference(const Thpix_AllData_t& a, const Thpix_AllData_t& b)
{
    const Thpix_AllData_t pa = without_pointers(a);
    const Thpix_AllData_t pb = without_pointers(b);
    const auto* x = reinterpret_cast<const uint8_t*>(&pa);
    const auto* y = reinterpret_cast<const uint8_t*>(&pb);
    for (size_t i = 0; i < sizeof pa; ++i) {
        if (x[i] != y[i])
            return QString("record byte %1: %2 != %3").arg(i).arg(x[i]).arg(y[i]);
    }
    if (!same_bytes(a.ir_data, b.ir_data, a.ir_data_size))
        return "infrared block";
    if (!same_bytes(a.temp_data, b.temp_data, a.temp_data_size))
        return "temperature block";
    if (!same_bytes(a.vl_data, b.vl_data, a.vl_data_size))
        return "visible-light block";
    if (!same_bytes(a.dist_table, b.dist_table, uint64_t(a.dist_table_length) * 2))
        return "distance table";
    if (!same_bytes(a.nuc_t_table, b.nuc_t_table, uint64_t(a.nuc_t_table_length) * 2))
        return "nuc_t table";
    const temp_measure_shape_info_t* na = a.temp_measure_shape_info;
    const temp_measure_shape_info_t* nb = b.temp_measure_shape_info;
    for (int i = 0; i < a.temp_measure_num; ++i, na = na->next, nb = nb->next) {
        if (!na || !nb)
            return QString("shape list ends at node %1").arg(i);
        // Compares only the bytes in front of the next pointer, which differs between separately
        // allocated lists.
        if (std::memcmp(na, nb, offsetof(temp_measure_shape_info_t, next)) != 0)
            return QString("shape node %1").arg(i);
    }
    if (na || nb)
        return "shape list longer than temp_measure_num";
    return QString();
}

// Asks for the packed size first and then packs into a buffer of that size. A failure in either
// step gives an empty array, and the code goes to status unless that is null.
QByteArray pack_with_coder(const Thpix_AllData_t& record, const QByteArray& jpeg, Coder_Status_t* status)
{
    File_Info_t file;
    std::memset(&file, 0, sizeof file);
    QByteArray input = jpeg;
    // The non-const data() call detaches input from jpeg, so the coder gets a writable pointer
    // without touching the caller's bytes.
    file.data = reinterpret_cast<unsigned char*>(input.data());
    file.length = uint32_t(input.size());
    unsigned int size = 0;
    Coder_Status_t st = thpix_coder_get_pack_size(&record, &file, &size);
    QByteArray out;
    if (st == THPIX_OK) {
        out.resize(int(size));
        st = thpix_coder_pack(&record, &file, reinterpret_cast<unsigned char*>(out.data()));
    }
    if (status)
        *status = st;
    return st == THPIX_OK ? out : QByteArray();
}

// Runs fn in a forked child, so its changes to memory never reach the caller; only the exit code
// does, cut to its low 8 bits. Thus 256 would arrive as 0, and fn should avoid 250, which reports
// that rights could not be dropped.
int run_unprivileged(const std::function<int()>& fn)
{
    // Empties the stdio buffers before the fork; otherwise parent and child would both write the
    // pending output.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        // Groups go before the user id, because after setuid() the process no longer has the right
        // to change them. A child that is not root skips the step.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(250);
        const int code = fn();
        std::fflush(nullptr);
        // _exit() skips static destructors, which in the child would otherwise remove the log
        // directory the parent still uses.
        _exit(code);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    // A child killed by a signal has no exit code and is reported as -1, like a failed fork or
    // wait.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
