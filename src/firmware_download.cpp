/*
 * Decides whether a finished download may be flashed by running its record through ordered tests
 * and returning the first fault as text. The address test also serves on its own, before a
 * download is started.
 */
#include "firmware_download.h"

#include <QUrl>

bool firmware_url_acceptable(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QString firmware_download_fault(const firmware_download_t& d, const QString& expected_file)
{
    if (!firmware_url_acceptable(d.url))
        return QStringLiteral("not an https address");
    if (d.file != expected_file)
        return QStringLiteral("another download ended: ") + d.file;
    if (!d.completed)
        return QStringLiteral("download failed");
    if (d.http_status != 200)
        return QStringLiteral("HTTP status %1").arg(d.http_status);
    // Must precede the size comparison: a missing file and a missing length are both -1 and would
    // count as equal.
    if (d.content_length < 0)
        return QStringLiteral("no Content-Length");
    if (d.file_size != d.content_length)
        return QStringLiteral("%1 bytes received of %2").arg(d.file_size).arg(d.content_length);
    // Exactly 67108864 bytes still passes; an empty file with Content-Length 0 gets past the
    // comparison and stops here.
    if (d.file_size <= 0 || d.file_size > firmware_max_bytes)
        return QStringLiteral("implausible size %1").arg(d.file_size);
    return QString();
}
