// ThpixPacker: mixing parameters, isotherm and colour bar, instrument information.

#include "thpix_packer.h"

#include <cstring>

namespace {

// A null pointer is accepted just with n == 0, meaning no correction bytes are given. The upper
// bound keeps the later memcpy inside settings.correction.
bool correction_size_valid(const void* data, int n) { return n >= 0 && n <= kCorrectionBytes && (data || n == 0); }

} // namespace

// The size check comes before the first assignment, so a bad correction changes none of the four
// settings. The numbers themselves are not checked: passing an unset marker puts that setting back
// to unset, and write_mix_section then leaves the record's own value.
int ThpixPacker::set_mix_params(int mix_type, float ratio, float offset, const void* correction, int n)
{
    if (!correction_size_valid(correction, n))
        return -1;
    settings.mix_type = mix_type;
    settings.fusion_intensity_ratio = ratio;
    settings.offset_adjustment = offset;
    // With n == 0 the stored correction stays. A shorter block replaces its first n bytes and
    // keeps the rest: n = 4 changes bytes 0 to 3.
    if (n > 0)
        std::memcpy(settings.correction, correction, size_t(n));
    return 0;
}

// Follows the same size and prefix rules as set_mix_params, without touching the other mixing
// settings.
int ThpixPacker::set_correction_asix(const void* data, int n)
{
    if (!correction_size_valid(data, n))
        return -1;
    if (n > 0)
        std::memcpy(settings.correction, data, size_t(n));
    return 0;
}

int ThpixPacker::set_mix_type(int type)
{
    settings.mix_type = type;
    return 0;
}

int ThpixPacker::set_fusion_intensity_ratio(float ratio)
{
    settings.fusion_intensity_ratio = ratio;
    return 0;
}

int ThpixPacker::set_offset_adjustment(float offset)
{
    settings.offset_adjustment = offset;
    return 0;
}

int ThpixPacker::set_mix_product_type(quint8 type)
{
    settings.mix_product_type = type;
    return 0;
}

int ThpixPacker::set_fusion_width(quint16 width)
{
    settings.fusion_width = width;
    return 0;
}

int ThpixPacker::set_fusion_height(quint16 height)
{
    settings.fusion_height = height;
    return 0;
}

// The maximum comes before the minimum in both pairs, and their order is not compared. An unset
// marker makes write_ins_and_colorbar_sections skip that value.
int ThpixPacker::set_isotherm_colorbar(float iso_max, float iso_min, float bar_max, float bar_min)
{
    isothermal_max = iso_max;
    isothermal_min = iso_min;
    chroma_bar_max = bar_max;
    chroma_bar_min = bar_min;
    return 0;
}

int ThpixPacker::set_isothermal_max(float value)
{
    isothermal_max = value;
    return 0;
}

int ThpixPacker::set_isothermal_min(float value)
{
    isothermal_min = value;
    return 0;
}

int ThpixPacker::set_chroma_bar_max(float value)
{
    chroma_bar_max = value;
    return 0;
}

int ThpixPacker::set_chroma_bar_min(float value)
{
    chroma_bar_min = value;
    return 0;
}

// Overwrites six values at once, so a caller who wants to change one uses its own setter. Both
// times are quint32 and sit side by side in the argument list, so swapping them compiles without
// complaint.
int ThpixPacker::set_ins_info(quint8 mode, quint32 time, quint32 time_hdr, quint8 state, quint8 enable, float temp)
{
    work_mode = mode;
    integral_time = time;
    integral_time_hdr = time_hdr;
    gain_state = state;
    temp_control_enable = enable;
    current_device_temp = temp;
    return 0;
}

int ThpixPacker::set_work_mode(quint8 mode)
{
    work_mode = mode;
    return 0;
}

int ThpixPacker::set_integral_time(quint32 time)
{
    integral_time = time;
    return 0;
}

int ThpixPacker::set_integral_time_hdr(quint32 time)
{
    integral_time_hdr = time;
    return 0;
}

int ThpixPacker::set_gain_state(quint8 state)
{
    gain_state = state;
    return 0;
}

int ThpixPacker::set_temp_control_enable(quint8 enable)
{
    temp_control_enable = enable;
    return 0;
}

int ThpixPacker::set_current_device_temp(float temp)
{
    current_device_temp = temp;
    return 0;
}
