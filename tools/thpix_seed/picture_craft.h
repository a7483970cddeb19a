#pragma once

#include "thpix.h"

#include <QByteArray>
#include <QImage>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <functional>

// Making and taking apart radiometric pictures byte by byte: the seed tool
// and the tests build valid, damaged and foreign pictures with these.

// A colour gradient of w x h pixels, and the JPEG Qt's writer makes of it.
QImage gradient_image(int width, int height);
QByteArray make_jpeg(int width, int height, int quality = 90);

// Packs a record with the coder's encoder, each chunk at most chunk_max
// bytes; empty when the coder refuses.
QByteArray pack_in_chunks(const Thpix_AllData_t& record, const QByteArray& jpeg, size_t chunk_max);

// One radiometric segment of a file.
struct SegmentInfo
{
    int pos;       // offset of the FF byte
    int end;       // offset after the segment
    uint8_t item;
    int chunk;     // offset of the chunk bytes
    int chunk_len;
};
QList<SegmentInfo> radiometric_segments(const QByteArray& file);

// Rewrites a single-chunk item in place through `edit` (same length) and
// fixes its checksum.
QByteArray edit_item(const QByteArray& file, uint8_t item, const std::function<void(QByteArray&)>& edit);

// Sets the generation byte of every radiometric segment from the given one on.
QByteArray set_generation(QByteArray file, int from_segment, uint8_t generation);

// Removes the nth segment (0 first) that carries the item.
QByteArray drop_segment(QByteArray file, uint8_t item, int nth);
