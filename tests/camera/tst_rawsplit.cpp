// The raw-frame splitter: image and temperature parts, and the conversion
// from 1/64 to 1/16 kelvin.
#include "rawsplit.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RawSplit, CutsTheImageAndTheLittleEndianTemperaturePart)
{
    // Four image bytes, then two temperature values with the low byte first: 34 12 is 0x1234 and
    // FF EE is 0xEEFF.
    std::vector<uint8_t> raw = {1, 2, 3, 4, 0x34, 0x12, 0xFF, 0xEE};
    uint8_t image[4] = {};
    uint16_t temp[2] = {};
    ASSERT_EQ(raw_data_cut(raw.data(), 4, 4, image, temp), 0);
    EXPECT_EQ(std::vector<uint8_t>(image, image + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(temp[0], 0x1234);
    EXPECT_EQ(temp[1], 0xEEFF);

    uint8_t only_image[8] = {};
    uint16_t untouched = 0xABCD;
    ASSERT_EQ(raw_data_cut(raw.data(), 8, 0, only_image, nullptr), 0);
    EXPECT_EQ(only_image[7], 0xEE);
    // With a temperature length of 0 the pointer may be null or valid; a valid target is not
    // written.
    EXPECT_EQ(raw_data_cut(raw.data(), 8, 0, only_image, &untouched), 0);
    EXPECT_EQ(untouched, 0xABCD);
}

TEST(RawSplit, ConvertsInPlaceAndIntoAnotherBuffer)
{
    // Four steps of 1/64 make one of 1/16, and the remainder is dropped: 4 * 4770 + 3 = 19083
    // gives 4770, and 0xFFFF gives 0x3FFF.
    std::vector<uint16_t> values = {4 * 4770, 4 * 4770 + 3, 0, 0xFFFF};
    std::vector<uint16_t> out(4);
    ASSERT_EQ(y16_to_y14(values.data(), 4, out.data()), 0);
    EXPECT_EQ(out, (std::vector<uint16_t>{4770, 4770, 0, 0x3FFF}));
    // Source and target may be the same buffer, with the same result.
    ASSERT_EQ(y16_to_y14(values.data(), 4, values.data()), 0);
    EXPECT_EQ(values, out);
}

TEST(RawSplit, RefusesBadArguments)
{
    uint8_t raw[8] = {}, image[8] = {};
    uint16_t temp[4] = {};
    EXPECT_EQ(raw_data_cut(nullptr, 4, 4, image, temp), -1);
    EXPECT_EQ(raw_data_cut(raw, -1, 4, image, temp), -1);
    EXPECT_EQ(raw_data_cut(raw, 4, 3, image, temp), -1);   // half a value
    EXPECT_EQ(raw_data_cut(raw, 4, 4, image, nullptr), -1);
    EXPECT_EQ(raw_data_cut(raw, 4, 4, nullptr, temp), -1);
    EXPECT_EQ(y16_to_y14(nullptr, 4, temp), -1);
    EXPECT_EQ(y16_to_y14(temp, -1, temp), -1);
    // Zero values need no buffers, so null pointers are accepted here, though they are refused for
    // a count of 4.
    EXPECT_EQ(y16_to_y14(nullptr, 0, nullptr), 0);
}
