/*
 * Builds JPEG pictures from a synthetic gradient, packs a record with them through the thpix
 * encoder, then finds and alters the radiometric segments of the result. Each alteration starts
 * from a fresh scan, because the offsets fit only the exact bytes scanned. A file the scan refuses
 * gives an empty list, so the edits return it unchanged.
 */
#include "picture_craft.h"

#include "thpix_crc32.h"
#include "thpix_encode.h"
#include "thpix_jpeg.h"
#include "thpix_segments.h"

#include <QBuffer>

#include <vector>

QImage gradient_image(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // Dividing by the last index makes the ramp end at exactly 255: at width 5, x = 2
            // gives 510 / 4 = 127. qMax avoids a division by zero for a one-pixel side.
            line[3 * x] = uchar(x * 255 / qMax(1, width - 1));
            line[3 * x + 1] = uchar(y * 255 / qMax(1, height - 1));
            // The cast wraps modulo 256: x + y = 40 gives 280, stored as 24.
            line[3 * x + 2] = uchar((x + y) * 7);
        }
    }
    return image;
}

QByteArray make_jpeg(int width, int height, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    gradient_image(width, height).save(&buffer, "JPG", quality);
    return bytes;
}

QByteArray pack_in_chunks(const Thpix_AllData_t& record, const QByteArray& jpeg, size_t chunk_max)
{
    const auto* data = reinterpret_cast<const uint8_t*>(jpeg.constData());
    uint64_t size = 0;
    if (!thpix::encoded_size(record, data, size_t(jpeg.size()), chunk_max, &size).ok())
        return QByteArray();
    QByteArray out(int(size), '\0');
    if (!thpix::encode(record, data, size_t(jpeg.size()), chunk_max, reinterpret_cast<uint8_t*>(out.data()), size)
             .ok())
        return QByteArray();
    return out;
}

QList<SegmentInfo> radiometric_segments(const QByteArray& file)
{
    QList<SegmentInfo> out;
    const auto* data = reinterpret_cast<const uint8_t*>(file.constData());
    thpix::JpegLayout layout;
    if (!thpix::scan_jpeg(data, size_t(file.size()), &layout).ok())
        return out;
    std::vector<thpix::ThpixSegment> segments;
    if (!thpix::collect_segments(data, layout, &segments).ok())
        return out;
    for (const thpix::ThpixSegment& s : segments)
        out << SegmentInfo{int(s.pos), int(s.chunk + s.chunk_len), s.item, int(s.chunk), int(s.chunk_len)};
    return out;
}

QByteArray edit_item(const QByteArray& file, uint8_t item, const std::function<void(QByteArray&)>& edit)
{
    QByteArray out = file;
    for (const SegmentInfo& s : radiometric_segments(file)) {
        if (s.item != item)
            continue;
        QByteArray chunk = out.mid(s.chunk, s.chunk_len);
        edit(chunk);
        out.replace(s.chunk, s.chunk_len, chunk);
        const uint32_t crc = thpix::crc32(reinterpret_cast<const uint8_t*>(chunk.constData()), size_t(chunk.size()));
        // The checksum is the four little-endian bytes just before the chunk; the length fields
        // stay as they were.
        thpix::write_le32(reinterpret_cast<uint8_t*>(out.data()) + s.chunk - 4, crc);
        break;
    }
    return out;
}

QByteArray set_generation(QByteArray file, int from_segment, uint8_t generation)
{
    const QList<SegmentInfo> segments = radiometric_segments(file);
    // The generation byte follows the two-byte marker, the two-byte length and the tag.
    for (int i = from_segment; i < segments.size(); ++i)
        file[segments[i].pos + 4 + int(sizeof thpix::kTag)] = char(generation);
    return file;
}

QByteArray drop_segment(QByteArray file, uint8_t item, int nth)
{
    for (const SegmentInfo& s : radiometric_segments(file)) {
        // The && counts nth down on matching items only, so nth = 1 passes one match and removes
        // the next.
        if (s.item == item && nth-- == 0)
            return file.remove(s.pos, s.end - s.pos);
    }
    return file;
}
