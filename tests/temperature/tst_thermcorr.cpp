// The correction library over the tables the build generates.

#include "temperature_test_support.h"
#include "thermcorr.h"
#include "thermcorr_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Far below absolute zero in degrees Celsius, so no real result can be mistaken for it.
const float sentinel = -12345.0f;

// Loads both generated tables once and shares them between the tests. A test that needs a damaged
// table changes its own copy, because a change to the shared one would reach the tests that run
// after it.
class Thermcorr : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        high = built_table("tau_high_gain.bin");
        low = built_table("tau_low_gain.bin");
    }
    static std::vector<uint16_t> high, low;

    // Corrects `t` with the high-gain table; the sentinel when it fails.
    static float corrected(const EnvParams& env, float t, const std::vector<uint16_t>& table = high)
    {
        float out = sentinel;
        // The error code is lost here, as each failure becomes the sentinel. Tests that care which
        // error came back call the library directly.
        const int r = enhance_distance_temp_correct(&env, table.data(), THERMCORR_MODE_TRILINEAR, t, &out);
        return r == THERMCORR_OK ? out : sentinel;
    }
};
std::vector<uint16_t> Thermcorr::high, Thermcorr::low;

TEST_F(Thermcorr, GeneratedTablesCarryGainAndRange)
{
    struct Expected {
        const std::vector<uint16_t>* table;
        int gain, valid_min, valid_max;
    } cases[] = {{&high, 1, -20, 150}, {&low, 0, -20, 600}};
    // The size is asserted before the header words are read, since reading them from a shorter
    // vector would run past its end.
    for (const Expected& c : cases) {
        const std::vector<uint16_t>& t = *c.table;
        ASSERT_GT(t.size(), size_t(THERMCORR_HEADER_WORDS));
        EXPECT_EQ(thermcorr_table_check(t.data(), t.size()), THERMCORR_OK);
        // Two characters share a word, the first in the low byte: 'Z' is 0x5A and 'Q' is 0x51, so
        // the word is 0x515A.
        EXPECT_EQ(t[THERMCORR_H_MAGIC0], 'Z' | ('Q' << 8));
        EXPECT_EQ(t[THERMCORR_H_MAGIC1], 'T' | ('C' << 8));
        EXPECT_EQ(t[THERMCORR_H_GAIN], c.gain);
        // The limits are signed numbers kept in unsigned words: -20 is stored as 65516, and the
        // cast turns it back.
        EXPECT_EQ(int16_t(t[THERMCORR_H_VALID_MIN]), c.valid_min);
        EXPECT_EQ(int16_t(t[THERMCORR_H_VALID_MAX]), c.valid_max);
        // The total is split over two 16-bit words. The high one is widened before the shift so
        // that the shift is done in unsigned 32-bit arithmetic. The total counts the header words
        // too, as it must equal the size of the whole table.
        const uint32_t total = t[THERMCORR_H_TOTAL_LO] | (uint32_t(t[THERMCORR_H_TOTAL_HI]) << 16);
        EXPECT_EQ(total, t.size());
        // No attenuation over no distance.
        EXPECT_EQ(t[THERMCORR_HEADER_WORDS], 65535);
    }
}

TEST_F(Thermcorr, TableCheckRefusesDamagedTables)
{
    // Each case changes one word, or the length, of a copy of the good high-gain table, so the
    // expected code comes from that single change.
    struct Case {
        const char* what;
        int word;      // word to change, -1 for none
        // For the empty range the upper limit is set to -20, the same as the lower limit of this
        // table.
        uint16_t value;
        // Words added to the table, negative to cut it. THERMCORR_HEADER_WORDS - long(high.size())
        // leaves just the header, and 5 - long(high.size()) leaves five words.
        long size_change;
        int expected;
    } cases[] = {
        {"intact", -1, 0, 0, THERMCORR_OK},
        {"wrong magic", THERMCORR_H_MAGIC0, 0x5A5A, 0, THERMCORR_ERR_TABLE},
        {"wrong second magic word", THERMCORR_H_MAGIC1, 0, 0, THERMCORR_ERR_TABLE},
        {"unknown version", THERMCORR_H_VERSION, 2, 0, THERMCORR_ERR_TABLE},
        {"unknown gain", THERMCORR_H_GAIN, 2, 0, THERMCORR_ERR_TABLE},
        {"empty valid range", THERMCORR_H_VALID_MAX, uint16_t(-20), 0, THERMCORR_ERR_TABLE},
        {"grid count against total", THERMCORR_H_AIR_COUNT, 24, 0, THERMCORR_ERR_TABLE},
        {"single-point axis", THERMCORR_H_HUM_COUNT, 1, 0, THERMCORR_ERR_TABLE},
        {"truncated by one word", -1, 0, -1, THERMCORR_ERR_LENGTH},
        {"one word too many", -1, 0, 1, THERMCORR_ERR_LENGTH},
        {"header only", -1, 0, THERMCORR_HEADER_WORDS - long(high.size()), THERMCORR_ERR_LENGTH},
        {"shorter than a header", -1, 0, 5 - long(high.size()), THERMCORR_ERR_LENGTH},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> t = high;
        if (c.word >= 0)
            t[size_t(c.word)] = c.value;
        // The sum is done in signed arithmetic because the change can be negative, and only the
        // result is turned back into a size.
        t.resize(size_t(long(t.size()) + c.size_change));
        EXPECT_EQ(thermcorr_table_check(t.data(), t.size()), c.expected) << c.what;
    }
    // The length is a valid one, so the null pointer is the only thing to object to.
    EXPECT_EQ(thermcorr_table_check(nullptr, high.size()), THERMCORR_ERR_NULL);
}

TEST_F(Thermcorr, IdentityAtEmissivityOneAndDistanceZero)
{
    for (float t : {-20.0f, 0.0f, 36.5f, 100.0f, 150.0f})
        for (float ambient : {-10.0f, 25.0f, 55.0f}) {
            // The members are distance, emissivity, humidity, ambient and reflected, in that
            // order. With emissivity 1 nothing is reflected and with distance 0 the air adds
            // nothing, so even a reflected temperature of 300 must leave the reading unchanged.
            const EnvParams env{0.0f, 1.0f, 0.8f, ambient, 300.0f};
            EXPECT_NEAR(corrected(env, t), t, 1e-4) << t << " " << ambient;
        }
}

TEST_F(Thermcorr, EqualReadingAmbientAndReflectedIsAFixedPoint)
{
    for (float t : {-5.0f, 25.0f, 60.0f})
        for (float e : {0.1f, 0.5f, 0.95f})
            for (float d : {0.25f, 5.0f, 80.0f}) {
                // Object, surroundings and air at one temperature radiate alike. The shares e and
                // 1 - e, and those of object and air, each add up to one, so the result is t
                // whatever the emissivity and distance.
                const EnvParams env{d, e, 0.5f, t, t};
                EXPECT_NEAR(corrected(env, t), t, 1e-3) << t << " " << e << " " << d;
            }
}

TEST_F(Thermcorr, MonotonicInTheReading)
{
    const EnvParams env{3.7f, 0.8f, 0.63f, 21.0f, 33.0f};
    float previous = corrected(env, -20.0f);
    // The sentinel is lower than any reading, so a failure here would let the first comparison of
    // the loop pass. Inside the loop a failure is caught, because the sentinel is not above the
    // previous value.
    ASSERT_NE(previous, sentinel);
    // Half degrees are exact in binary, so the loop lands on 150.0, the upper limit of the
    // high-gain table.
    for (float t = -19.5f; t <= 150.0f; t += 0.5f) {
        const float now = corrected(env, t);
        ASSERT_GT(now, previous) << t;
        previous = now;
    }
}

TEST_F(Thermcorr, EmissivityAndDistanceMoveTheResultAwayFromTheSurroundings)
{
    const EnvParams base{1.0f, 0.95f, 0.5f, 25.0f, 25.0f};
    for (float t : {60.0f, 0.0f}) {
        // The sign lets one set of checks serve both directions. At 60 the correction must go up,
        // while at 0 it must go down, and multiplying by -1 makes that a positive difference as
        // well.
        const float sign = t > 25.0f ? 1.0f : -1.0f; // above or below the surroundings
        const float at_base = corrected(base, t);
        EnvParams lower_e = base;
        lower_e.emissivity = 0.7f;
        EnvParams farther = base;
        farther.distance = 20.0f;
        // With less emissivity the reading holds more reflected radiation from the surroundings,
        // so the object must lie further from 25 than at the base.
        EXPECT_GT(sign * (corrected(lower_e, t) - at_base), 0.5f) << t;
        EXPECT_GT(sign * (corrected(farther, t) - at_base), 0.1f) << t;
        EXPECT_GT(sign * (at_base - t), 0.0f) << t;
    }
}

// Expected values computed by hand from the formula with the exact
// transmission model (not the table), at grid points and between them.
TEST_F(Thermcorr, ValuesAgainstHandComputation)
{
    struct Case {
        float t, d, e, h, ambient, reflected;
        // The expected values are exact while the library interpolates in a table, so the
        // tolerance has to cover that difference too. The last two rows are given 0.02 and 0.05 in
        // place of 0.005.
        double expected, tolerance;
    } cases[] = {
        {36.5f, 0.25f, 0.95f, 0.5f, 25.0f, 25.0f, 37.11226, 0.005},
        {36.5f, 4.0f, 0.95f, 0.5f, 25.0f, 25.0f, 37.23273, 0.005},
        {36.5f, 25.0f, 0.95f, 0.5f, 25.0f, 25.0f, 37.48834, 0.005},
        {100.0f, 1.0f, 0.9f, 0.5f, 25.0f, 25.0f, 106.91298, 0.005},
        {80.0f, 1.0f, 0.5f, 0.45f, 20.0f, 30.0f, 118.14319, 0.005},
        {-10.0f, 0.25f, 0.95f, 0.5f, 25.0f, 25.0f, -12.48628, 0.005},
        {36.5f, 100.0f, 1.0f, 0.0f, -40.0f, -40.0f, 37.23729, 0.005},
        {36.5f, 2.0f, 0.95f, 0.37f, 22.0f, 22.0f, 37.32590, 0.02},
        {120.0f, 7.3f, 0.8f, 0.62f, 31.5f, 40.0f, 137.50344, 0.05},
    };
    for (const Case& c : cases) {
        // The rows above start with the reading and EnvParams does not hold it, so the members are
        // put in order here.
        const EnvParams env{c.d, c.e, c.h, c.ambient, c.reflected};
        EXPECT_NEAR(corrected(env, c.t), c.expected, c.tolerance) << c.t << " at " << c.d << " m";
    }
    // Both gains carry the same physics.
    const EnvParams env{4.0f, 0.95f, 0.5f, 25.0f, 25.0f};
    // 36.5 lies within the valid range of both tables, so either may be used for it.
    EXPECT_FLOAT_EQ(corrected(env, 36.5f, low), corrected(env, 36.5f, high));
}

TEST_F(Thermcorr, ErrorsLeaveTheOutputAlone)
{
    const EnvParams good{0.25f, 0.95f, 0.5f, 25.0f, 25.0f};
    // Returns a copy of the good environment with one change applied, so each case differs from a
    // working call only in what its name says.
    auto with = [&](auto change) {
        EnvParams e = good;
        change(e);
        return e;
    };
    // The last case has no solution because, at emissivity 0.05, the surroundings at 50 degrees
    // already send more radiation than a reading of -20 stands for, which would leave the object
    // less than none. A reading of 151 appears twice, refused by the high-gain table and accepted
    // by the low-gain one.
    struct Case {
        const char* what;
        EnvParams env;
        float t;
        const std::vector<uint16_t>* table;
        int expected;
    } cases[] = {
        {"emissivity 0", with([](EnvParams& e) { e.emissivity = 0.0f; }), 36.5f, &high, THERMCORR_ERR_ENV},
        {"emissivity above 1", with([](EnvParams& e) { e.emissivity = 1.1f; }), 36.5f, &high, THERMCORR_ERR_ENV},
        {"negative distance", with([](EnvParams& e) { e.distance = -1.0f; }), 36.5f, &high, THERMCORR_ERR_ENV},
        {"beyond the grid", with([](EnvParams& e) { e.distance = 101.0f; }), 36.5f, &high, THERMCORR_ERR_ENV},
        {"humidity above 1", with([](EnvParams& e) { e.humidity = 1.5f; }), 36.5f, &high, THERMCORR_ERR_ENV},
        {"air above the grid", with([](EnvParams& e) { e.ambient = 81.0f; }), 36.5f, &high, THERMCORR_ERR_ENV},
        {"reflected below 0 K", with([](EnvParams& e) { e.reflected = -300.0f; }), 36.5f, &high, THERMCORR_ERR_ENV},
        {"not a number", with([](EnvParams& e) { e.distance = std::nanf(""); }), 36.5f, &high, THERMCORR_ERR_ENV},
        {"reading above high gain", good, 151.0f, &high, THERMCORR_ERR_RANGE},
        {"reading below range", good, -21.0f, &low, THERMCORR_ERR_RANGE},
        {"reading above low gain", good, 601.0f, &low, THERMCORR_ERR_RANGE},
        {"reading not a number", good, std::nanf(""), &high, THERMCORR_ERR_RANGE},
        {"reading in low gain", good, 151.0f, &low, THERMCORR_OK},
        {"colder than any object", with([](EnvParams& e) { e.emissivity = 0.05f; e.ambient = 50.0f; e.reflected = 50.0f; }),
         -20.0f, &high, THERMCORR_ERR_NO_SOLUTION},
    };
    for (const Case& c : cases) {
        // The output is set afresh for each case, so a value written by an earlier one cannot hide
        // or cause a failure.
        float out = sentinel;
        EXPECT_EQ(enhance_distance_temp_correct(&c.env, c.table->data(), THERMCORR_MODE_TRILINEAR, c.t, &out),
                  c.expected) << c.what;
        if (c.expected != THERMCORR_OK) {
            EXPECT_EQ(out, sentinel) << c.what;
        }
    }

    // One output serves all the calls below. It is checked once at the end, so a write by any of
    // them shows.
    float out = sentinel;
    EXPECT_EQ(enhance_distance_temp_correct(nullptr, high.data(), 8, 36.5f, &out), THERMCORR_ERR_NULL);
    EXPECT_EQ(enhance_distance_temp_correct(&good, nullptr, 8, 36.5f, &out), THERMCORR_ERR_NULL);
    EXPECT_EQ(enhance_distance_temp_correct(&good, high.data(), 8, 36.5f, nullptr), THERMCORR_ERR_NULL);
    // Everything but the mode is valid here: 8 is accepted where 7 is not.
    EXPECT_EQ(enhance_distance_temp_correct(&good, high.data(), 7, 36.5f, &out), THERMCORR_ERR_MODE);
    std::vector<uint16_t> bad = high;
    // The correction has to notice a damaged table by itself, as no thermcorr_table_check() comes
    // before it.
    bad[THERMCORR_H_MAGIC0] = 0;
    EXPECT_EQ(enhance_distance_temp_correct(&good, bad.data(), 8, 36.5f, &out), THERMCORR_ERR_TABLE);
    EXPECT_EQ(out, sentinel);
}

TEST_F(Thermcorr, LogLevelDecidesWhatReachesStandardError)
{
    // 1000 m is beyond the table's grid, so mode 8 gives a warning about the environment. Mode 7
    // gives an error about the mode, and that error comes first although the distance is just as
    // wrong.
    const EnvParams far{1000.0f, 0.95f, 0.5f, 25.0f, 25.0f};
    float out;
    // Returns what one call prints. The result code and the output are ignored, as only the text
    // matters here.
    auto stderr_of = [&](int mode) {
        testing::internal::CaptureStderr();
        enhance_distance_temp_correct(&far, high.data(), mode, 36.5f, &out);
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(thermcorr_log_register(3), THERMCORR_ERR_LEVEL);
    EXPECT_EQ(thermcorr_log_register(-1), THERMCORR_ERR_LEVEL);

    ASSERT_EQ(thermcorr_log_register(THERMCORR_LOG_OFF), THERMCORR_OK);
    EXPECT_EQ(stderr_of(7), "");
    EXPECT_EQ(stderr_of(8), "");

    ASSERT_EQ(thermcorr_log_register(THERMCORR_LOG_ERROR), THERMCORR_OK);
    EXPECT_EQ(stderr_of(7), "thermcorr: enhance_distance_temp_correct: unknown mode 7\n");
    // The environment message is a warning, so the error level holds it back.
    EXPECT_EQ(stderr_of(8), "");

    ASSERT_EQ(thermcorr_log_register(THERMCORR_LOG_WARNING), THERMCORR_OK);
    EXPECT_NE(stderr_of(8).find("thermcorr: environment outside the table"), std::string::npos);
    // A refused level leaves the level as it was.
    EXPECT_EQ(thermcorr_log_register(7), THERMCORR_ERR_LEVEL);
    // The warning still appears, so the refused 7 did not replace the warning level.
    EXPECT_NE(stderr_of(8), "");
    // The library keeps the level between calls, so it is switched off again for the tests that
    // follow.
    thermcorr_log_register(THERMCORR_LOG_OFF);
}

} // namespace
