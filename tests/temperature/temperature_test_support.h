#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The correction table the build generated into the working directory's
// "tau_bin", as bytes and as 16-bit values.
QByteArray built_table_bytes(const char* file_name);
std::vector<uint16_t> built_table(const char* file_name);

// Writes `bytes` to `path` (relative to the current directory), creating
// its folder.
void write_file(const QString& path, const QByteArray& bytes);

// Sends the log to "logs/rotating-log.txt" in the current directory.
void log_to_current_dir();
// The lines logged there so far.
QStringList logged_lines();
// How many logged lines end with `text`.
int logged_count(const QString& text);

// What read_workbook.py (openpyxl) finds in the workbook at `path`: cells,
// merged ranges, alignments, charts and their anchors; empty on failure.
QJsonObject read_workbook(const QString& path);
// The texts of a JSON array.
QStringList json_strings(const QJsonValue& v);
