// Custom mutator for the unpacker's fuzzer. Every radiometric item carries a
// CRC-32, so a plain byte mutation almost never gets past the checksum test.
// This mutator mostly mutates the bytes of one item and then writes the
// CRC-32 of every complete item back into its chunks' headers, so that the
// mutated fields reach the record checks; now and then it mutates the whole
// file and leaves the checksums alone, which keeps the framing and checksum
// checks exercised.

#include "thpix_crc32.h"
#include "thpix_jpeg.h"
#include "thpix_segments.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace {

using thpix::ThpixSegment;

std::vector<ThpixSegment> radiometric_segments(const uint8_t* data, size_t size)
{
    std::vector<ThpixSegment> segments;
    thpix::JpegLayout layout;
    if (!thpix::scan_jpeg(data, size, &layout).ok() || !thpix::collect_segments(data, layout, &segments).ok())
        segments.clear();
    return segments;
}

// Writes each complete item's CRC-32 into the headers of all its chunks. An
// item whose chunks do not follow each other without gaps is left alone.
void fix_checksums(uint8_t* data, size_t size)
{
    const std::vector<ThpixSegment> segments = radiometric_segments(data, size);
    std::array<std::vector<uint8_t>, 256> items;
    std::array<std::vector<const ThpixSegment*>, 256> chunks;
    for (const ThpixSegment& s : segments) {
        std::vector<uint8_t>& bytes = items[s.item];
        if (s.chunk_off != bytes.size() || bytes.size() > s.item_len || s.chunk_len > s.item_len - bytes.size())
            continue;
        bytes.insert(bytes.end(), data + s.chunk, data + s.chunk + s.chunk_len);
        chunks[s.item].push_back(&s);
        if (bytes.size() != s.item_len)
            continue;
        const uint32_t crc = thpix::crc32(bytes.data(), bytes.size());
        for (const ThpixSegment* c : chunks[s.item])  // the CRC follows tag, generation, item, length, offset
            thpix::write_le32(data + c->chunk - thpix::kSegmentHeader + sizeof thpix::kTag + 10, crc);
    }
}

// Mutates the bytes of one chunk in place, keeping its length.
bool mutate_one_chunk(uint8_t* data, size_t size, std::minstd_rand& random)
{
    const std::vector<ThpixSegment> segments = radiometric_segments(data, size);
    if (segments.empty())
        return false;
    const ThpixSegment& s = segments[random() % segments.size()];
    if (s.chunk_len == 0)
        return false;
    std::vector<uint8_t> bytes(data + s.chunk, data + s.chunk + s.chunk_len);
    const size_t kept = LLVMFuzzerMutate(bytes.data(), bytes.size(), bytes.size());
    std::memcpy(data + s.chunk, bytes.data(), kept < bytes.size() ? kept : bytes.size());
    return true;
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed)
{
    std::minstd_rand random(seed);
    const unsigned choice = random() % 8;
    if (choice == 0)
        return LLVMFuzzerMutate(data, size, max_size);  // checksums as they come
    if (choice >= 3 && mutate_one_chunk(data, size, random)) {
        fix_checksums(data, size);
        return size;
    }
    size = LLVMFuzzerMutate(data, size, max_size);
    fix_checksums(data, size);
    return size;
}
