/*
 * Runs fusion passes on one thread while a second thread keeps switching the mode, and counts the
 * pictures that match none of the four modes. The reference pictures are made first, with no other
 * thread running, from the same frames and at the same disparity. The passes then overlap with
 * switches, and each output is compared with all four references, because the mode in force at
 * that moment is unknown.
 */
#include "fusion.h"
#include "fusion_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kRows = 24, kCols = 32, kPixels = kRows * kCols;

// The mode switch replaces the fusion object under the lock that a pass
// holds: a pass running beside mode switches always produces the picture of
// one whole mode.
TEST(FusionThreads, ModeSwitchDuringPasses)
{
    register_test_palettes();
    const CalibResult c = parallel_cameras(40, kCols, kRows, 0.02);
    float table[64];
    ASSERT_GT(fusion_init(kRows, kCols, kRows, kCols, kRows, kCols, &c, kIdentityAffine, 0.2f, 4.0f,
                          table, 64),
              0);
    std::vector<std::uint8_t> vis(kPixels * 3), ir(kPixels);
    std::vector<std::uint16_t> temp(kPixels, 100);
    for (int i = 0; i < kPixels; ++i) {
        // The ranges fit a byte without wrapping: 0 to 199, 56 to 255, and at most 16 * 9 = 144.
        vis[3 * i] = static_cast<std::uint8_t>(i % 200);
        vis[3 * i + 1] = static_cast<std::uint8_t>(255 - i % 200);
        vis[3 * i + 2] = static_cast<std::uint8_t>(i % 17 * 9);
        ir[i] = static_cast<std::uint8_t>((i * 3) % 256);
    }
    fusion_set_disparity(3);
    std::array<std::vector<std::uint32_t>, 4> expected;
    for (int mode = 0; mode < 4; ++mode) {
        fusion_set_mode(mode);
        expected[mode].resize(kPixels);
        fusion_process(vis.data(), ir.data(), temp.data(), expected[mode].data());
    }
    // Were two modes to give equal pictures, a match would no longer tell which mode was drawn.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            ASSERT_NE(expected[a], expected[b]) << a << " " << b;

    std::atomic<bool> stop{false};
    std::thread switcher([&] {
        for (int i = 0; !stop.load(); ++i)
            fusion_set_mode(i % 4);
    });
    int mismatches = 0;
    std::vector<std::uint32_t> out(kPixels);
    for (int pass = 0; pass < 200; ++pass) {
        fusion_process(vis.data(), ir.data(), temp.data(), out.data());
        if (std::none_of(expected.begin(), expected.end(), [&](const auto& e) { return e == out; }))
            ++mismatches;
    }
    // The switcher loops until it sees this flag, so it must be set before the join, and the
    // context is released only when no thread uses it.
    stop = true;
    switcher.join();
    EXPECT_EQ(mismatches, 0);
    fusion_release();
}

} // namespace
