/*
 * Keeps a palette code and its name in step and hands the name to apply_palette, which does the
 * colouring. The constructor runs build_palette_map before any palette can be applied.
 */
#include "palette_selector.h"

#include "log_both.h"
#include "logger.h"
#include "palette.h"

PaletteSelector::PaletteSelector()
{
    build_palette_map();
}

bool PaletteSelector::set_palette(int new_code)
{
    switch (new_code) {
    case 100: case 200: case 300: case 400: case 500: case 600:
    case 700: case 800: case 900: case 1000: case 1100:
        code = new_code;
        // Padding to four digits makes 100 into YP0100 and 1100 into YP1100, six characters each.
        name = QStringLiteral("YP%1").arg(new_code, 4, 10, QLatin1Char('0'));
        return true;
    default:
        log_both("error", "color mode unsupported!");
        return false;
    }
}

int PaletteSelector::get_palette() const
{
    write_log("debug", "cur_palette:%d", code);
    return code;
}

bool PaletteSelector::apply(const uint8_t grey[], int count, uint8_t rgb[]) const
{
    // Codes below 100 wrap to huge unsigned values, so one comparison rejects both sides of 100
    // ... 1100.
    if (uint32_t(code) - 100u > 1000u)
        return false;
    // Six ASCII characters: copied into a short string, no temporary QByteArray.
    std::string bytes(size_t(name.size()), '\0');
    for (int i = 0; i < name.size(); ++i)
        bytes[size_t(i)] = name[i].toLatin1();
    return apply_palette(std::move(bytes), count, grey, rgb) == 0;
}
