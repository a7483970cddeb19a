#pragma once

#include "affine2d.h"
#include "map.h"

// A map from an output grid to a turned, cropped and scaled source, either
// affine or with a radial correction around the source centre.
class ManualMap : public Map
{
public:
    // rotation: 1 a quarter turn, 2 a half turn, 3 the other quarter turn.
    ManualMap(int rows_, int cols_, int source_height, int source_width, bool affine_mode,
              int rotation, int horizontal_crop, int vertical_crop);

    // Operations of the affine mode; each recomputes the entries.
    void rotate(double degrees);
    void mirror_horizontal();
    void mirror_vertical();
    void shift_horizontal(double x);
    void shift_vertical(double x);
    void zoom(double z);

    Affine transform = Affine(1, 0, 0, 0, 1, 0);
    bool affine = true;

private:
    void apply(const Affine& a);
    void recompute();
    int source_width_ = 0;
    int source_height_ = 0;
};

// Radius after the radial correction of a radius before it.
double corrected_radius(double radius);
