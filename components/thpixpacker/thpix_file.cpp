/*
 * Reads whole files into malloc'd memory and writes buffers back to disk. The descriptor is filled
 * only after a complete read, and its buffer must be released with free.
 */
#include "thpix_file.h"

#include "thpix_report.h"

#include <QFile>
#include <QSaveFile>

#include <cstdint>
#include <cstdlib>

bool read_file_bytes(const QString& path, File_Info_t* file)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        report_both("error", "open file failed");
        return false;
    }
    const qint64 size = f.size();
    // An empty file still gets one byte, because malloc(0) may return null and would look like a
    // lack of memory. Sizes above UINT32_MAX are refused since length has 32 bits.
    auto* data = size <= qint64(UINT32_MAX) ? static_cast<unsigned char*>(std::malloc(size_t(size ? size : 1)))
                                            : nullptr;
    if (!data) {
        report_both("error", "there is no more space!\n");
        return false;
    }
    if (f.read(reinterpret_cast<char*>(data), size) != size) {
        std::free(data);
        report_both("error", "open file failed");
        return false;
    }
    file->data = data;
    file->length = uint32_t(size);
    return true;
}

void get_file_bin_data(const QString& path, File_Info_t* file)
{
    report_both("debug", "get_file_bin_data = %s", path.toUtf8().constData());
    read_file_bytes(path, file);
}

bool save_file_bytes(const QString& path, const unsigned char* data, qint64 size)
{
    QSaveFile f(path);
    // QSaveFile writes to a temporary file; without commit the target is untouched.
    const bool saved = f.open(QIODevice::WriteOnly) && f.write(reinterpret_cast<const char*>(data), size) == size
        && f.commit();
    if (!saved)
        report_both("error", "write file failed: %s", f.errorString().toUtf8().constData());
    return saved;
}
