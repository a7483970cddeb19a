// Writes the correction tables "tau_high_gain.bin" and "tau_low_gain.bin"
// into the folder given as the only argument.

#include "atmosphere.h"
#include "thermcorr_table.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One output file and the header values that set it apart; the range limits may be negative.
struct GainTable {
    const char* file;
    int mode; // 1 high gain, 0 low gain
    int valid_min;
    int valid_max;
};

// The grid both gains share: distance 0 ... 100 m in steps of 0.1 in its
// square root (0.25 m, 1 m, 4 m and 25 m are grid points), humidity in
// steps of 0.05, air temperature -40 ... 80 degrees Celsius in steps of 5.
constexpr int dist_count = 101;
constexpr int dist_max = 100;
// Counts include both ends of the range, so 21 humidity values make 20 steps of 0.05.
constexpr int hum_count = 21;
constexpr int air_count = 25;
constexpr int air_min = -40;
constexpr int air_max = 80;

// Keeps a negative value as its 16-bit two's complement: -40 is stored as 0xFFD8.
uint16_t word_of(int value) { return uint16_t(int16_t(value)); }

// Returns the header followed by the transmissions, with distance varying slowest and air
// temperature fastest. The value for (d, h, a) lies at header size + (d * 21 + h) * 25 + a. The
// gain changes header words only; the transmissions are the same for both.
std::vector<uint16_t> build_table(const GainTable& gain)
{
    // The grid gives 101 * 21 * 25 = 53025 values, one word each, after the header.
    const uint32_t total = THERMCORR_HEADER_WORDS + uint32_t(dist_count * hum_count * air_count);
    std::vector<uint16_t> t(total, 0);
    t[THERMCORR_H_MAGIC0] = THERMCORR_MAGIC0;
    t[THERMCORR_H_MAGIC1] = THERMCORR_MAGIC1;
    t[THERMCORR_H_VERSION] = THERMCORR_TABLE_VERSION;
    t[THERMCORR_H_GAIN] = uint16_t(gain.mode);
    t[THERMCORR_H_VALID_MIN] = word_of(gain.valid_min);
    t[THERMCORR_H_VALID_MAX] = word_of(gain.valid_max);
    t[THERMCORR_H_DIST_COUNT] = dist_count;
    t[THERMCORR_H_HUM_COUNT] = hum_count;
    t[THERMCORR_H_AIR_COUNT] = air_count;
    t[THERMCORR_H_DIST_MAX] = dist_max;
    t[THERMCORR_H_AIR_MIN] = word_of(air_min);
    t[THERMCORR_H_AIR_MAX] = word_of(air_max);
    // The total is split over two words so that it is not bound to 16 bits.
    t[THERMCORR_H_TOTAL_LO] = uint16_t(total & 0xFFFF);
    t[THERMCORR_H_TOTAL_HI] = uint16_t(total >> 16);

    size_t at = THERMCORR_HEADER_WORDS;
    for (int d = 0; d < dist_count; ++d) {
        // Even steps in the root put more points at short range: d = 5 gives 0.5, which is 0.25 m,
        // and d = 100 gives 10, which is 100 m.
        const double root_d = std::sqrt(double(dist_max)) * d / (dist_count - 1);
        for (int h = 0; h < hum_count; ++h) {
            const double humidity = double(h) / (hum_count - 1);
            for (int a = 0; a < air_count; ++a) {
                const double air = air_min + double(air_max - air_min) * a / (air_count - 1);
                const double tau = atmospheric_transmission(root_d * root_d, humidity, air);
                // The transmission is clamped to 0 ... 1, so the scaled value stays between 0 and
                // THERMCORR_TAU_SCALE.
                t[at++] = uint16_t(std::lround(tau * THERMCORR_TAU_SCALE));
            }
        }
    }
    return t;
}

// Splits each word low byte first, so the file is the same whatever the byte order of the host.
bool write_le(const std::string& path, const std::vector<uint16_t>& words)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(words.size() * 2);
    for (uint16_t w : words) {
        bytes.push_back(uint8_t(w & 0xFF));
        bytes.push_back(uint8_t(w >> 8));
    }
    // Written under a temporary name and renamed when complete, so a failed write never leaves a
    // partial table under the final name.
    const std::string part = path + ".part";
    FILE* f = std::fopen(part.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closed even after a short write, and checked because buffered data may fail only here.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const GainTable gains[] = {
        {"tau_high_gain.bin", 1, -20, 150},
        {"tau_low_gain.bin", 0, -20, 600},
    };
    // The first failure ends the run; a table already written stays in place.
    for (const GainTable& gain : gains) {
        const std::string path = std::string(argv[1]) + "/" + gain.file;
        if (!write_le(path, build_table(gain))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
