/*
 * Builds and chains 2 x 3 transforms. The right operand acts on a point first, so the
 * about-a-point forms move the centre to the origin, transform, then move it back.
 */
#include "affine2d.h"

#include <cmath>

Affine compose(const Affine& m, const Affine& a)
{
    Affine out;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c)
            out(r, c) = m(r, 0) * a(0, c) + m(r, 1) * a(1, c);
        // The implied last row of a is 0 0 1, so m's translation enters the third column only.
        out(r, 2) += m(r, 2);
    }
    return out;
}

Affine translation(double dx, double dy)
{
    return Affine(1, 0, dx, 0, 1, dy);
}

Affine rotation_about(double degrees, double cx, double cy)
{
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return compose(compose(translation(cx, cy), Affine(c, -s, 0, s, c, 0)), translation(-cx, -cy));
}

Affine scale_about(double s, double cx, double cy)
{
    return compose(compose(translation(cx, cy), Affine(s, 0, 0, 0, s, 0)), translation(-cx, -cy));
}
