// ThpixPacker: factory temperature parameters and user measurement parameters.

#include "thpix_packer.h"

#include "thpix_version.h"

#include <climits>
#include <cstring>

namespace {

// Taking long long lets both int and uint arguments arrive with their value unchanged, so neither
// -1 nor 4294967295 can turn into a flag.
bool is_flag(long long v) { return v == 0 || v == 1; }
// Both ends are included. A NaN fails both comparisons and is therefore refused.
bool in_range(float v, float low, float high) { return v >= low && v <= high; }

// The arguments are unsigned, so the parts without a lower limit start at 0. The upper limits also
// keep the later casts to uint8_t and uint16_t in write_factory_section free of loss.
bool factory_temps_valid(uint ems, uint tau, uint ta, uint tu, uint dist)
{
    return ems <= 128 && tau <= 128 && ta >= 250 && ta <= 330 && tu >= 250 && tu <= 330 && dist <= 640;
}

constexpr uint kRelTempMax = 16383;

} // namespace

// The five values are stored together or not at all: a ta of 249 gives -1 and also leaves ems and
// tau unchanged.
int ThpixPacker::set_factory_temp_params(uint ems, uint tau, uint ta, uint tu, uint dist)
{
    if (!factory_temps_valid(ems, tau, ta, tu, dist))
        return -1;
    settings.fact_ems = int32_t(ems);
    settings.fact_tau = int32_t(tau);
    settings.fact_ta = int32_t(ta);
    settings.fact_tu = int32_t(tu);
    settings.fact_dist = int32_t(dist);
    return 0;
}

// The checked part goes first, so a refusal leaves the four coefficients as they were too.
int ThpixPacker::set_factory_temp_params(const FactoryTempParams& p)
{
    if (set_factory_temp_params(p.ems, p.tau, p.ta, p.tu, p.dist) != 0)
        return -1;
    settings.fact_a0 = int32_t(p.a0);
    settings.fact_b0 = int32_t(p.b0);
    settings.fact_a1 = int32_t(p.a1);
    settings.fact_b1 = int32_t(p.b1);
    return 0;
}

// Coefficients are taken without a check. Passing kUnsetInt makes write_factory_section keep the
// record's own value for that one.
int ThpixPacker::set_factory_coefficients(int a0, int b0, int a1, int b1)
{
    settings.fact_a0 = a0;
    settings.fact_b0 = b0;
    settings.fact_a1 = a1;
    settings.fact_b1 = b1;
    return 0;
}

// The first value must fit 16 bits, so 65536 is refused; the other two may be negative, except for
// INT_MIN. The tests come before the stores, so a refusal changes none of the three.
int ThpixPacker::set_factory_params(uint first, int second, int third)
{
    if (first > 65535 || second == INT_MIN || third == INT_MIN)
        return -1;
    settings.fact_p[0] = int32_t(first);
    settings.fact_p[1] = second;
    settings.fact_p[2] = third;
    return 0;
}

// The table must hold at least kDistTableValues entries, since no length is passed to check
// against. The values are copied, so the caller may release its table afterwards.
int ThpixPacker::set_factory_distance_correct_table(const QString& version, const ushort* table)
{
    if (!is_version_text(version) || !table)
        return -1;
    settings.fact_version = version;
    std::memcpy(settings.dist_table.data(), table, kDistTableValues * sizeof(ushort));
    // Storing the length is what makes write_factory_section report the table; until then the
    // record keeps its own length.
    settings.dist_table_length = kDistTableValues;
    return 0;
}

// The same holds for this table, with kNucTableValues entries.
int ThpixPacker::set_nuc_table(const ushort* table)
{
    if (!table)
        return -1;
    std::memcpy(settings.nuc_t_table.data(), table, kNucTableValues * sizeof(ushort));
    settings.nuc_t_table_length = kNucTableValues;
    return 0;
}

// The steps run in order and stop at the first refusal. If nuc_table is null, the version and
// distance table are already stored when -1 comes back.
int ThpixPacker::set_factory_tables(const QString& version, const ushort* dist_table, const ushort* nuc_table,
                                    uint first, int second, int third)
{
    if (set_factory_distance_correct_table(version, dist_table) != 0)
        return -1;
    if (set_nuc_table(nuc_table) != 0)
        return -1;
    return set_factory_params(first, second, third);
}

// An entry of kUnsetInt is skipped. Values are stored one by one, so gain = 1 with env_correct = 2
// stores the gain and then returns -1. The arrays must keep the same order.
int ThpixPacker::set_factory_status(int gain, int env_correct, int dist_correct, int temp_map)
{
    const int values[] = {gain, env_correct, dist_correct, temp_map};
    uint8_t* targets[] = {&settings.status_gain, &settings.status_env_correct, &settings.status_dist_correct,
                          &settings.status_temp_map};
    for (int i = 0; i < 4; ++i) {
        if (values[i] == kUnsetInt)
            continue;
        if (!is_flag(values[i]))
            return -1;
        *targets[i] = uint8_t(values[i]);
    }
    return 0;
}

int ThpixPacker::set_fact_status_gain(uint flag)
{
    if (!is_flag(flag))
        return -1;
    settings.status_gain = uint8_t(flag);
    return 0;
}

int ThpixPacker::set_fact_status_env_correct(uint flag)
{
    if (!is_flag(flag))
        return -1;
    settings.status_env_correct = uint8_t(flag);
    return 0;
}

int ThpixPacker::set_fact_status_dist_correct(uint flag)
{
    if (!is_flag(flag))
        return -1;
    settings.status_dist_correct = uint8_t(flag);
    return 0;
}

int ThpixPacker::set_fact_status_temp_map(uint flag)
{
    if (!is_flag(flag))
        return -1;
    settings.status_temp_map = uint8_t(flag);
    return 0;
}

// The limit of 16383 fits in 16 bits, so the cast below keeps the value; the shutter and lens
// setters rely on the same limit.
int ThpixPacker::set_fact_rel_sensor_temp(uint value)
{
    if (value > kRelTempMax)
        return -1;
    settings.rel_sensor_temp = uint16_t(value);
    return 0;
}

int ThpixPacker::set_fact_rel_shutter_temp(uint value)
{
    if (value > kRelTempMax)
        return -1;
    settings.rel_shutter_temp = uint16_t(value);
    return 0;
}

int ThpixPacker::set_fact_rel_lens_temp(uint value)
{
    if (value > kRelTempMax)
        return -1;
    settings.rel_lens_temp = uint16_t(value);
    return 0;
}

// The marker is tested first so that an absent part is skipped instead of being refused as
// negative. The setters run inside the conditions, so parts before a refused one stay stored.
int ThpixPacker::set_fact_rel_temps(int sensor, int shutter, int lens)
{
    if (sensor != kUnsetInt && (sensor < 0 || set_fact_rel_sensor_temp(uint(sensor)) != 0))
        return -1;
    if (shutter != kUnsetInt && (shutter < 0 || set_fact_rel_shutter_temp(uint(shutter)) != 0))
        return -1;
    if (lens != kUnsetInt && (lens < 0 || set_fact_rel_lens_temp(uint(lens)) != 0))
        return -1;
    return 0;
}

// Parts equal to the marker are skipped, and the rest go through their setters, which hold the
// ranges. With env_temp = 25 and dist = 30 the first is stored, the second exceeds 20 and returns
// -1, and the remaining parts are not tried.
int ThpixPacker::set_env_params(float env_temp, float dist, float ems, float hum, float ref_temp)
{
    if (env_temp != kUnsetFloat && set_env_temp(env_temp) != 0)
        return -1;
    if (dist != kUnsetFloat && set_dist(dist) != 0)
        return -1;
    if (ems != kUnsetFloat && set_ems(ems) != 0)
        return -1;
    if (hum != kUnsetFloat && set_hum(hum) != 0)
        return -1;
    if (ref_temp != kUnsetFloat && set_ref_temp(ref_temp) != 0)
        return -1;
    return 0;
}

int ThpixPacker::set_env_temp(float value)
{
    if (!in_range(value, -20.0f, 60.0f))
        return -1;
    settings.env_temp = value;
    return 0;
}

int ThpixPacker::set_ref_temp(float value)
{
    if (!in_range(value, -20.0f, 60.0f))
        return -1;
    settings.ref_temp = value;
    return 0;
}

int ThpixPacker::set_dist(float value)
{
    if (!in_range(value, 0.0f, 20.0f))
        return -1;
    settings.dist = value;
    return 0;
}

int ThpixPacker::set_ems(float value)
{
    if (!in_range(value, 0.0f, 1.0f))
        return -1;
    settings.ems = value;
    return 0;
}

int ThpixPacker::set_hum(float value)
{
    if (!in_range(value, 0.0f, 1.0f))
        return -1;
    settings.hum = value;
    return 0;
}

// Works like set_env_params: absent parts are skipped, and the first refused one ends the call
// with the earlier ones kept.
int ThpixPacker::set_temp_display_params(int temp_unit, int center, int max, int min)
{
    if (temp_unit != kUnsetInt && set_temp_unit(temp_unit) != 0)
        return -1;
    if (center != kUnsetInt && set_center_temp(center) != 0)
        return -1;
    if (max != kUnsetInt && set_max_temp(max) != 0)
        return -1;
    if (min != kUnsetInt && set_min_temp(min) != 0)
        return -1;
    return 0;
}

// Which units are accepted is decided by is_key under this enum name, so the string must match the
// name is_key knows.
int ThpixPacker::set_temp_unit(int unit)
{
    if (!is_key("temp_unit_type_e", unit))
        return -1;
    settings.temp_unit = unit;
    return 0;
}

int ThpixPacker::set_center_temp(int flag)
{
    if (!is_flag(flag))
        return -1;
    settings.center_temp = flag;
    return 0;
}

int ThpixPacker::set_max_temp(int flag)
{
    if (!is_flag(flag))
        return -1;
    settings.max_temp = flag;
    return 0;
}

int ThpixPacker::set_min_temp(int flag)
{
    if (!is_flag(flag))
        return -1;
    settings.min_temp = flag;
    return 0;
}
