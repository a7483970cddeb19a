/*
 * Turns a camera reading into the temperature of the object itself. Pointers, mode, table header,
 * environment and reading are checked in that order, and the first failure returns with *corrected
 * untouched. The temperatures then become radiation signals, the reflected and air shares are
 * subtracted, and the remainder is converted back to degrees. The share the air lets through comes
 * from table_transmission, which does not check its arguments and so depends on environment_fits
 * having run first.
 */
#include "table_grid.h"
#include "thermcorr.h"
#include "thermcorr_log.h"

#include <cmath>

namespace {

// One-band Planck curve at the effective wavelength of the sensor: the
// signal of a black body, up to a constant factor that cancels out.
constexpr double second_radiation_constant = 14388.0; // micrometre kelvin
constexpr double wavelength = 10.0;                   // micrometres
constexpr double zero_celsius = 273.15;

// At 26.85 degrees (300 K) the exponent is 14388 / 3000 = 4.796 and the signal about 0.00833. The
// input must lie above absolute zero.
double signal_of(double celsius)
{
    return 1.0 / std::expm1(second_radiation_constant / (wavelength * (celsius + zero_celsius)));
}

// Inverse of signal_of; the signal must be positive, which the caller checks.
double celsius_of(double signal)
{
    return second_radiation_constant / (wavelength * std::log1p(1.0 / signal)) - zero_celsius;
}

bool environment_fits(const EnvParams& env, const thermcorr::TableGrid& grid)
{
    // An infinite reflected temperature would pass the last comparison below, so finiteness is
    // tested separately.
    const float values[] = {env.distance, env.emissivity, env.humidity, env.ambient, env.reflected};
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return env.emissivity > 0.0f && env.emissivity <= 1.0f && env.distance >= 0.0f
        && env.distance <= float(grid.dist_max) && env.humidity >= 0.0f && env.humidity <= 1.0f
        && env.ambient >= float(grid.air_min) && env.ambient <= float(grid.air_max)
        && double(env.reflected) > -zero_celsius;
}

} // namespace

extern "C" int enhance_distance_temp_correct(const EnvParams* env, const uint16_t* table, int mode,
                                             float temperature, float* corrected)
{
    using thermcorr::log_message;
    if (!env || !table || !corrected) {
        log_message(THERMCORR_LOG_ERROR, "enhance_distance_temp_correct: null argument");
        return THERMCORR_ERR_NULL;
    }
    if (mode != THERMCORR_MODE_TRILINEAR) {
        log_message(THERMCORR_LOG_ERROR, "enhance_distance_temp_correct: unknown mode %d", mode);
        return THERMCORR_ERR_MODE;
    }
    thermcorr::TableGrid grid;
    const int r = thermcorr::read_table_grid(table, &grid);
    if (r != THERMCORR_OK)
        return r;
    if (!environment_fits(*env, grid)) {
        log_message(THERMCORR_LOG_WARNING, "environment outside the table (d %g, e %g, h %g, a %g, r %g)",
                    double(env->distance), double(env->emissivity), double(env->humidity),
                    double(env->ambient), double(env->reflected));
        return THERMCORR_ERR_ENV;
    }
    if (!std::isfinite(temperature) || temperature < float(grid.valid_min) || temperature > float(grid.valid_max)) {
        log_message(THERMCORR_LOG_WARNING, "reading %g outside %d ... %d", double(temperature), grid.valid_min,
                    grid.valid_max);
        return THERMCORR_ERR_RANGE;
    }

    // The reading is the signal of a black body; it is made of the object's
    // own emission, the reflected surroundings and the air's emission:
    //   W = tau (e W_obj + (1 - e) W_refl) + (1 - tau) W_air
    const double tau = thermcorr::table_transmission(table, grid, env->distance, env->humidity, env->ambient);
    const double e = env->emissivity;
    const double w_read = signal_of(temperature);
    // The equation above solved for W_obj. With tau 0.8, e 0.5, a reading signal of 1.0 and 0.5
    // for both surroundings and air: (1.0 - 0.2 - 0.1) / 0.4 = 1.75.
    const double w_obj = (w_read - tau * (1.0 - e) * signal_of(env->reflected) - (1.0 - tau) * signal_of(env->ambient))
        / (e * tau);
    // W_obj is not positive when surroundings and air alone account for the whole reading. The
    // negated comparisons also catch NaN, which a tau of 0 can produce.
    if (!(tau > 0.0) || !(w_obj > 0.0) || !std::isfinite(w_obj)) {
        log_message(THERMCORR_LOG_WARNING, "reading %g has no object temperature (tau %g)", double(temperature), tau);
        return THERMCORR_ERR_NO_SOLUTION;
    }
    *corrected = float(celsius_of(w_obj));
    return THERMCORR_OK;
}
