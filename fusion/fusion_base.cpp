/*
 * Holds what the fusion modes share: luminance, the grid check that lets a mode index all three
 * inputs with one pixel number, and palette choice. Modes fetch the palette by name on each pass,
 * so choosing one only has to record its name.
 */
#include "fusion_base.h"

#include "palette_source.h"

void visible_luminance(const Image<3>& visible, Image<1>* grey)
{
    if (grey->rows != visible.rows || grey->cols != visible.cols)
        grey->allocate(visible.rows, visible.cols);
    const int n = visible.rows * visible.cols;
    for (int i = 0; i < n; ++i)
        grey->data[i] = static_cast<std::uint8_t>(luminance(visible.data + 3 * i));
}

bool same_grid(const Image<3>& visible, const Image<1>& infrared, const Temperature& temperature)
{
    return visible.rows == infrared.rows && visible.cols == infrared.cols
           && temperature.rows == infrared.rows && temperature.cols == infrared.cols;
}

void Fusion::set_param(int, int) {}

void PseudoColorFusion::default_palette()
{
    select_palette("YP0100");
}

void PseudoColorFusion::select_palette(const std::string& name)
{
    if (!palette_cache_contains(name)) {
        std::uint8_t rgb[768];
        if (!expand_palette(name, rgb))
            return;
        // Stored before the name changes, so a throw here keeps the old palette.
        palette_cache_store(name, rgb);
    }
    palette_name = name;
}
