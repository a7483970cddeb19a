#pragma once

#include <QString>

#include <cstdint>

// The palette the user chose (codes 100, 200, ... 1100) and its use on
// grey frames.
class PaletteSelector
{
public:
    PaletteSelector();

    // Selects one of the eleven codes; any other value logs
    // "color mode unsupported!" and keeps the current palette.
    bool set_palette(int code);
    int get_palette() const;
    // Colours `count` grey bytes into rgb (count * 3 bytes) with the
    // selected palette.
    bool apply(const uint8_t grey[], int count, uint8_t rgb[]) const;

    const QString& palette_name() const { return name; }

private:
    int32_t code = 100;
    QString name = QStringLiteral("YP0100");
};
