#pragma once

#include <QString>

// What is known of a finished firmware download.
struct firmware_download_t {
    QString url;            // as requested
    QString file;           // the file the downloader reports
    bool completed = false; // the downloader's outcome
    int http_status = 0;
    qint64 content_length = -1;
    qint64 file_size = -1;  // of the file on disk, -1 when missing
};

// Largest firmware image taken: the camera library receives it in one block.
constexpr qint64 firmware_max_bytes = 64 * 1024 * 1024;

// Only an https address with a host is downloaded.
bool firmware_url_acceptable(const QString& url);

// Why the download may not be flashed into expected_file; empty when it may:
// an https download that completed with HTTP 200, whose file is the expected
// one and holds exactly Content-Length bytes, between 1 byte and
// firmware_max_bytes.
QString firmware_download_fault(const firmware_download_t& download, const QString& expected_file);
