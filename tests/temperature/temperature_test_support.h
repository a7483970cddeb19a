#pragma once

#include <QByteArray>
#include <QJsonObject>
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

// What read_workbook.py finds in the workbook at `path`: its cells, merged
// ranges and charts as JSON. A failure is a test failure and gives {}.
QJsonObject read_workbook(const QString& path);
