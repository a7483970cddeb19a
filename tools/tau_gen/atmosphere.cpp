#include "atmosphere.h"

#include <algorithm>
#include <cmath>

namespace {
// Water vapour content of saturated air (g/m^3) as a cubic in the air
// temperature, in the exponent.
constexpr double h2o_c0 = 1.5587;
constexpr double h2o_c1 = 0.06939;
constexpr double h2o_c2 = -0.00027816;
constexpr double h2o_c3 = 0.00000068455;
// Attenuation of the two terms: alpha + beta * sqrt(water content), and the
// weight of the first term.
constexpr double alpha1 = 0.006569;
constexpr double alpha2 = 0.01262;
constexpr double beta1 = -0.002276;
constexpr double beta2 = -0.00667;
constexpr double first_weight = 1.9;
} // namespace

double atmospheric_transmission(double distance, double humidity, double air)
{
    const double water = humidity * std::exp(h2o_c0 + air * (h2o_c1 + air * (h2o_c2 + air * h2o_c3)));
    const double root_d = std::sqrt(distance);
    const double root_w = std::sqrt(water);
    const double tau = first_weight * std::exp(-root_d * (alpha1 + beta1 * root_w))
        + (1.0 - first_weight) * std::exp(-root_d * (alpha2 + beta2 * root_w));
    return std::clamp(tau, 0.0, 1.0);
}
