#pragma once

#include "thpix.h"

#include <QString>

// Reads a whole file (opened read-only) into a malloc'd buffer hung on the
// descriptor, which must come zeroed. Logs "open file failed" or "there is
// no more space!\n" and leaves the descriptor without data on failure.
bool read_file_bytes(const QString& path, File_Info_t* file);

// The writer's file reader: logs the path, then reads as above.
void get_file_bin_data(const QString& path, File_Info_t* file);

// Replaces the file atomically; a failed write keeps the old file.
bool save_file_bytes(const QString& path, const unsigned char* data, qint64 size);
