#pragma once

#include "picture_craft.h"
#include "thpix.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

QByteArray read_bytes(const QString& path);
bool write_bytes(const QString& path, const QByteArray& bytes);

// Routes the log into a fresh file for the capture's lifetime.
class LogCapture
{
public:
    LogCapture();
    QStringList lines() const;
    // The message texts of the lines at a level ("debug", "warning", "error").
    QStringList texts(const char* level) const;
    bool has(const char* level, const QString& text) const;

private:
    QString path;
};

// A record released through the coder when it goes out of scope.
struct CoderRecord
{
    CoderRecord();
    ~CoderRecord();
    CoderRecord(const CoderRecord&) = delete;
    CoderRecord& operator=(const CoderRecord&) = delete;
    Thpix_AllData_t r;
};

// Frees what the picture writer allocates in a record it fills: the three
// blocks and the shape nodes (its tables belong to the writer).
void free_writer_allocations(Thpix_AllData_t& record);

bool is_all_zero(const Thpix_AllData_t& record);

// Fills every byte of a record from a seeded pattern, then makes it a valid
// record: three blocks of their formats' sizes, two small tables, `shapes`
// nodes, texts that end inside their fields. Blocks, tables and nodes are
// malloc'd: release the record with thpix_coder_unpack_release.
void fill_patterned_record(Thpix_AllData_t* record, uint32_t seed, int shapes = 3);

// Compares two records field for field (pointer fields aside) and the
// bytes of their blocks, tables and shape nodes. Empty when equal, else a
// description of the first difference.
QString record_difference(const Thpix_AllData_t& a, const Thpix_AllData_t& b);

// Packs a record into a JPEG through the coder's exported calls.
QByteArray pack_with_coder(const Thpix_AllData_t& record, const QByteArray& jpeg, Coder_Status_t* status = nullptr);

// Runs fn in a child process, as the user "nobody" when this process is
// root, and returns its exit code (-1 when it did not exit normally).
int run_unprivileged(const std::function<int()>& fn);
