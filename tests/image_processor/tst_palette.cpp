/*
 * Checks the built-in colour tables, the function that colours grey pixels through a named table,
 * and the selector that maps numeric codes to table names. Known colours at five indices per table
 * serve as the reference, and shape rules such as grey ramps and monotonic channels cover the
 * entries in between. The committed table text is also compared with the generator's output. The
 * tables are reached through a shared map that has to be built before a lookup, so the tests and
 * the table helper build it themselves, or let a selector do so.
 */
#include "palette.h"
#include "palette_generator.h"
#include "palette_selector.h"
#include "palette_tables.h"
#include "log_capture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Reference colours for one table, written as 0xRRGGBB like the result of entry.
struct given_t
{
    const char* name;
    uint32_t rgb[5];   // at 0, 64, 128, 192, 255
};

// Keep the rows ascending by name and in the order of builtin_palettes: the map test walks this
// list, the map and that array with one index. The number of rows is also the expected size of the
// map.
const given_t kGiven[] = {
    {"YP0100", {0x000000, 0x404040, 0x808080, 0xC0C0C0, 0xFFFFFF}},
    {"YP0103", {0x000205, 0x3F4245, 0x7F8285, 0xBEC2C5, 0xFDFFFF}},
    {"YP0200", {0xFFFFFF, 0xBFBFBF, 0x7F7F7F, 0x3F3F3F, 0x000000}},
    {"YP0203", {0xEBEBEB, 0xC7C7C7, 0x989898, 0x545454, 0x000000}},
    {"YP0204", {0xE6EEF3, 0xC2CACF, 0x939BA0, 0x50575C, 0x000308}},
    {"YP0300", {0x000027, 0x580BA5, 0xE14225, 0xF9BB00, 0xFEFFC3}},
    {"YP0301", {0x010101, 0x8D009E, 0xE74516, 0xFEB501, 0xFFFFF5}},
    {"YP0303", {0x010042, 0x0000E8, 0xFF0076, 0xFFFF23, 0xFFFFFF}},
    {"YP0304", {0x101010, 0x980F77, 0xEF2E0F, 0xECB10D, 0xEBEBB7}},
    {"YP0400", {0x000000, 0x484848, 0x919191, 0xD9D9D9, 0xFE0000}},
    {"YP0401", {0x000000, 0x383838, 0x727272, 0xABABAB, 0xFE0000}},
    {"YP0402", {0x010101, 0x555555, 0xAAAAAA, 0xE18383, 0xFF0202}},
    {"YP0500", {0x3C003C, 0x0F6799, 0xB2ED3B, 0xE39D01, 0xFE0000}},
    {"YP0501", {0x50145A, 0x4465C4, 0xB6ED3A, 0xF49D00, 0xB40001}},
    {"YP0502", {0x000000, 0x0000E8, 0x00C820, 0xFFDC00, 0xFE0000}},
    {"YP0503", {0x850A7F, 0x0900EF, 0x01FFC9, 0xBDFF00, 0xE70012}},
    {"YP0506", {0x000002, 0x0002F1, 0x00C1FF, 0xFDEC00, 0xFE0000}},
    {"YP0600", {0x000A00, 0x005469, 0x54F069, 0xFBC50A, 0xFF0300}},
    {"YP0601", {0x000000, 0x316362, 0xA6C742, 0xFFBB00, 0xFE0000}},
    {"YP0700", {0x000000, 0x4027CD, 0x1DC298, 0xEC2601, 0xFFFFFF}},
    {"YP0800", {0x0000FE, 0x1F94F3, 0x6DB18A, 0xFA782C, 0xFFFFFF}},
    {"YP0900", {0x000000, 0x071E00, 0x194E00, 0x419C01, 0xB4FFDC}},
    {"YP0901", {0x000000, 0x130900, 0x373B00, 0x309106, 0x00E5A0}},
    {"YP1000", {0x000000, 0x560901, 0x8F3B00, 0xC49000, 0xFFE63C}},
    {"YP1100", {0x000000, 0xAE0000, 0xF96000, 0xFCCF28, 0xFEFFF9}},
    {"YP1200", {0x012000, 0x0020ED, 0x59F025, 0xFEDF1F, 0xFFFFFF}},
    {"YP1201", {0x010101, 0x016450, 0x89FF21, 0xFF2347, 0xFEFEFE}},
    {"YP1204", {0x000008, 0x00CF31, 0x9966FF, 0xFF6100, 0xFEFEFE}},
    {"YP1205", {0x010101, 0x003EC2, 0x81FE00, 0xFE3E00, 0xFFF9F9}},
    {"YP1300", {0x000000, 0x5B5B5B, 0xB6B6B6, 0xFFE9A8, 0x000000}},
    {"YP1303", {0x000000, 0x5B5B5B, 0xB6B6B6, 0xFFC461, 0xFF0000}},
    {"YP1304", {0x000205, 0x5A5D61, 0xB4B9BD, 0xFDC04C, 0xFF0000}},
    {"YP1400", {0x000046, 0x5C5C5C, 0x939393, 0xC9C9C9, 0xFFFFFF}},
};
// The last step is 63 and not 64, because a table ends at index 255.
const int kGivenIndex[5] = {0, 64, 128, 192, 255};

// Palettes that are grey up to an index and then turn to a colour.
struct grey_start_t
{
    const char* name;
    int grey_until;
};
// grey_until is the last grey index itself: YP0400 is grey at 199 and coloured from 200 on.
const grey_start_t kGreyStart[] = {
    {"YP0400", 199}, {"YP0401", 231}, {"YP0402", 152}, {"YP1300", 179}, {"YP1303", 179},
};

// Builds the map on every call, so a test works alone and in any order. An unknown name makes at
// throw, and the reference points to the table the map refers to, not to a copy.
const PaletteTable& table(const char* name)
{
    build_palette_map();
    return *palette_map().at(name);
}

// Packs the three bytes so that they compare directly with kGiven: 0x58, 0x0B, 0xA5 become
// 0x580BA5.
uint32_t entry(const PaletteTable& t, int g)
{
    return uint32_t(t.rgb[g][0]) << 16 | uint32_t(t.rgb[g][1]) << 8 | t.rgb[g][2];
}

bool is_grey(const PaletteTable& t, int g)
{
    return t.rgb[g][0] == t.rgb[g][1] && t.rgb[g][1] == t.rgb[g][2];
}

// Returns null for a table without an entry in kGreyStart. GreyStartThenRed uses the result
// unchecked, so each name it loops over must be listed there.
const grey_start_t* grey_start_of(const char* name)
{
    for (const grey_start_t& g : kGreyStart)
        if (std::string(g.name) == name)
            return &g;
    return nullptr;
}

} // namespace

TEST(Palette, MapHoldsTheThirtyThreeTablesAscendingByName)
{
    build_palette_map();
    build_palette_map();
    // A copy of names and table pointers. Comparing it later shows that registering again neither
    // adds entries nor points them elsewhere.
    const PaletteMap before = palette_map();
    PaletteSelector one, two;   // each constructor registers again
    build_palette_map();
    EXPECT_EQ(palette_map(), before);
    // Has to stop the test on failure, because the loop below indexes kGiven once per map entry.
    ASSERT_EQ(palette_map().size(), std::size(kGiven));
    size_t i = 0;
    for (const auto& [name, t] : palette_map()) {
        EXPECT_EQ(name, kGiven[i].name);
        // Compares addresses: the map must refer to the built-in tables themselves.
        EXPECT_EQ(t, &builtin_palettes[i].table) << name;
        ++i;
    }
}

TEST(Palette, GivenEntriesOfEveryTable)
{
    for (const given_t& p : kGiven) {
        const PaletteTable& t = table(p.name);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(entry(t, kGivenIndex[k]), p.rgb[k]) << p.name << " at " << kGivenIndex[k];
    }
}

TEST(Palette, WhiteHotIsTheGreyRampAndBlackHotItsInverse)
{
    const PaletteTable& white = table("YP0100");
    const PaletteTable& black = table("YP0200");
    for (int g = 0; g < 256; ++g) {
        // Multiplying by 0x010101 repeats g in all three bytes, so 0x40 becomes 0x404040.
        EXPECT_EQ(entry(white, g), uint32_t(g) * 0x010101u) << g;
        EXPECT_EQ(entry(black, g), uint32_t(255 - g) * 0x010101u) << g;
    }
}

TEST(Palette, YP0203IsADarkeningGreyRamp)
{
    const PaletteTable& t = table("YP0203");
    for (int g = 0; g < 256; ++g) {
        EXPECT_TRUE(is_grey(t, g)) << g;
        // Entry 0 has no predecessor to compare with. Equal neighbours are allowed, so the ramp
        // may have flat steps.
        if (g) {
            EXPECT_LE(t.rgb[g][0], t.rgb[g - 1][0]) << g;
        }
    }
}

TEST(Palette, GreyStartThenRed)
{
    for (const char* name : {"YP0400", "YP0401", "YP0402"}) {
        const PaletteTable& t = table(name);
        // Up to this index the grey must not fall. After it red exceeds green and never falls,
        // while green and blue stay equal and never rise.
        const int until = grey_start_of(name)->grey_until;
        for (int g = 0; g <= until; ++g) {
            EXPECT_TRUE(is_grey(t, g)) << name << " " << g;
            if (g) {
                EXPECT_GE(t.rgb[g][0], t.rgb[g - 1][0]) << name << " " << g;
            }
        }
        // The first coloured entry is also compared with the last grey one, so red may not drop
        // and green may not jump up at the seam.
        for (int g = until + 1; g < 256; ++g) {
            EXPECT_GT(t.rgb[g][0], t.rgb[g][1]) << name << " " << g;
            EXPECT_EQ(t.rgb[g][1], t.rgb[g][2]) << name << " " << g;
            EXPECT_GE(t.rgb[g][0], t.rgb[g - 1][0]) << name << " " << g;
            EXPECT_LE(t.rgb[g][1], t.rgb[g - 1][1]) << name << " " << g;
        }
    }
}

TEST(Palette, GreyStartThenYellowOrangeRed)
{
    for (const char* name : {"YP1300", "YP1303"}) {
        const PaletteTable& t = table(name);
        for (int g = 0; g <= 179; ++g)
            EXPECT_TRUE(is_grey(t, g)) << name << " " << g;
        // Stops at 254 because the last entry may break the rule. Red is full throughout while
        // green and blue fade: YP1303 goes from FFC461 at 192 to FF0000 at 255.
        for (int g = 180; g < 255; ++g) {
            EXPECT_EQ(t.rgb[g][0], 255) << name << " " << g;
            EXPECT_GE(t.rgb[g][1], t.rgb[g][2]) << name << " " << g;
            EXPECT_FALSE(is_grey(t, g)) << name << " " << g;
            EXPECT_LE(t.rgb[g][1], t.rgb[g - 1][1]) << name << " " << g;
            EXPECT_LE(t.rgb[g][2], t.rgb[g - 1][2]) << name << " " << g;
        }
    }
    // Red to the end; only the very last entry of YP1300 is black.
    EXPECT_EQ(entry(table("YP1300"), 254), 0xFF0000u);
    EXPECT_EQ(entry(table("YP1300"), 255), 0x000000u);
}

// Derives the direction separately for each channel and section. In YP0300 from 64 to 128, red
// rises from 58 to E1 while blue falls from A5 to 25 (hexadecimal).
TEST(Palette, ColourRampsRunMonotonicallyBetweenGivenEntries)
{
    for (const given_t& p : kGiven) {
        const PaletteTable& t = table(p.name);
        const grey_start_t* grey = grey_start_of(p.name);
        for (int k = 0; k + 1 < 5; ++k) {
            const int a = kGivenIndex[k], b = kGivenIndex[k + 1];
            // Drops the section in which the grey part ends, and those after it. For YP0402, grey
            // until 152, the sections up to 128 are checked here and the one from 128 to 192 ends
            // the loop.
            if (grey && b > grey->grey_until)
                break;   // covered by the grey-start rules
            for (int c = 0; c < 3; ++c) {
                const int va = t.rgb[a][c], vb = t.rgb[b][c];
                for (int g = a + 1; g <= b; ++g) {
                    const int v = t.rgb[g][c], prev = t.rgb[g - 1][c];
                    // Equal ends count as rising, and the bounds below then admit just that one
                    // value, as for red in YP0303 from 192 to 255, which stays FF.
                    EXPECT_TRUE(va <= vb ? prev <= v : prev >= v) << p.name << " " << g << " channel " << c;
                    EXPECT_GE(v, std::min(va, vb)) << p.name << " " << g;
                    EXPECT_LE(v, std::max(va, vb)) << p.name << " " << g;
                }
            }
        }
    }
}

TEST(Palette, CommittedTablesMatchTheGenerator)
{
    // Opened without text mode, so the comparison is byte for byte and a changed line ending fails
    // too. The macro has to be a string literal, as it is joined with the path at compile time.
    QFile file(ZENTIQ_SOURCE_DIR "/components/image_processor/palette_tables.inc");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), palette_tables_text())
        << "regenerate components/image_processor/palette_tables.inc with zq_palette_gen";
}

TEST(ApplyPalette, ColoursThroughTheNamedTable)
{
    build_palette_map();
    std::vector<uint8_t> grey(256);
    for (int g = 0; g < 256; ++g)
        grey[size_t(g)] = uint8_t(255 - g);
    for (const given_t& p : kGiven) {
        std::vector<uint8_t> rgb(256 * 3, 0xAA);
        ASSERT_EQ(apply_palette(p.name, 256, grey.data(), rgb.data()), 0) << p.name;
        const PaletteTable& t = table(p.name);
        for (int i = 0; i < 256; ++i)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(rgb[size_t(3 * i + c)], t.rgb[255 - i][c]) << p.name << " " << i;
    }
}

TEST(ApplyPalette, WritesExactlyCountPixels)
{
    build_palette_map();
    for (int count : {1, 2, 3, 7}) {
        const std::vector<uint8_t> grey(size_t(count), 10);
        // Four bytes more than needed: for 7 pixels, bytes 0 to 20 are written and 21 to 24 must
        // keep the filler.
        std::vector<uint8_t> rgb(size_t(count) * 3 + 4, 0xEE);
        ASSERT_EQ(apply_palette("YP0100", count, grey.data(), rgb.data()), 0);
        for (size_t i = 0; i < size_t(count) * 3; ++i)
            EXPECT_EQ(rgb[i], 10) << count << " " << i;
        for (size_t i = size_t(count) * 3; i < rgb.size(); ++i)
            EXPECT_EQ(rgb[i], 0xEE) << count << " " << i;
    }
}

TEST(ApplyPalette, RefusedNamesAndBuffersLeaveTheOutput)
{
    build_palette_map();
    const uint8_t grey[4] = {0, 1, 2, 3};
    // The results fall into groups: -1 for a name of the wrong form, including lower case, -2 for
    // a well-formed name without a table, and -3 for a null buffer when there are pixels to
    // colour. A count of zero or less gives 0, even with null buffers. In all cases the output
    // stays as it was.
    const struct { const char* name; int count; bool null_grey; bool null_rgb; int result; } cases[] = {
        {"YP01", 4, false, false, -1},
        {"YP01000", 4, false, false, -1},
        {"", 4, false, false, -1},
        {"XP0100", 4, false, false, -1},
        {"yp0100", 4, false, false, -1},
        {"YQ0100", 4, false, false, -1},
        {"YP0150", 4, false, false, -2},
        {"YP1500", 4, false, false, -2},
        {"YP0100", 0, false, false, 0},
        {"YP0100", -3, false, false, 0},
        {"YP0100", 4, true, false, -3},
        {"YP0100", 4, false, true, -3},
        {"YP0100", 0, true, true, 0},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, 12> rgb;
        rgb.fill(0x5A);
        EXPECT_EQ(apply_palette(c.name, c.count, c.null_grey ? nullptr : grey, c.null_rgb ? nullptr : rgb.data()),
                  c.result) << c.name << " " << c.count;
        for (uint8_t b : rgb)
            EXPECT_EQ(b, 0x5A) << c.name;
    }
}

TEST(PaletteSelector, StartsWithWhiteHot)
{
    PaletteSelector selector;
    EXPECT_EQ(selector.get_palette(), 100);
    EXPECT_EQ(selector.palette_name(), "YP0100");
    // The test does not build the map itself, so run alone it relies on the constructor having
    // done so.
    EXPECT_EQ(palette_map().size(), std::size(kGiven));
}

// Valid codes are the multiples of 100 from 100 to 1100, and the name is the code padded to four
// digits: 300 gives YP0300.
TEST(PaletteSelector, AcceptsTheElevenCodesOnly)
{
    PaletteSelector selector;
    for (int code = 100; code <= 1100; code += 100) {
        EXPECT_TRUE(selector.set_palette(code)) << code;
        EXPECT_EQ(selector.get_palette(), code);
        EXPECT_EQ(selector.palette_name(), QString::asprintf("YP%04d", code));
    }
    // Selects something other than the initial 100, so a refusal that fell back to the default
    // would be noticed.
    ASSERT_TRUE(selector.set_palette(300));
    // 1200 is refused although a table YP1200 exists: the selector offers fewer palettes than the
    // map holds.
    for (int bad : {0, 150, 1200, -100, 99, 101, 1101}) {
        std::string log;
        EXPECT_FALSE(with_log(log, [&] { return selector.set_palette(bad); })) << bad;
        EXPECT_TRUE(logged(log, "error", "color mode unsupported!")) << log;
        EXPECT_EQ(selector.get_palette(), 300);
        EXPECT_EQ(selector.palette_name(), "YP0300");
    }
}

TEST(PaletteSelector, GetLogsTheCode)
{
    PaletteSelector selector;
    selector.set_palette(700);
    std::string log;
    // Reading the code also writes a debug line. with_log passes the returned value through, so
    // both are checked from one call.
    EXPECT_EQ(with_log(log, [&] { return selector.get_palette(); }), 700);
    EXPECT_TRUE(logged(log, "debug", "cur_palette:700")) << log;
}

TEST(PaletteSelector, AppliesTheSelectedTable)
{
    PaletteSelector selector;
    ASSERT_TRUE(selector.set_palette(1100));
    const uint8_t grey[3] = {0, 128, 255};
    uint8_t rgb[9] = {};
    ASSERT_TRUE(selector.apply(grey, 3, rgb));
    // Entries 0, 128 and 255 of YP1100, the same colours as in kGiven.
    const uint8_t expected[9] = {0x00, 0x00, 0x00, 0xF9, 0x60, 0x00, 0xFE, 0xFF, 0xF9};
    EXPECT_TRUE(std::equal(rgb, rgb + 9, expected));
    EXPECT_FALSE(selector.apply(nullptr, 3, rgb));
    // With no pixels to colour the call succeeds, while the null input above fails because three
    // pixels were asked for.
    EXPECT_TRUE(selector.apply(grey, 0, rgb));
}
