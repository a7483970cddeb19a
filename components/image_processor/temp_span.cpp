/*
 * Converts Celsius to clamped 1/16 kelvin values: 25 degrees gives 298.15 * 16 = 4770.4, so 4770.
 */
#include "temp_span.h"

#include <cmath>

uint16_t celsius_to_raw(double celsius)
{
    const double raw = std::round((celsius + 273.15) * 16.0);
    // Written negated so that NaN ends here too; casting it would be undefined.
    if (!(raw > 0.0))
        return 0;
    if (raw >= 65535.0)
        return 65535;
    return uint16_t(raw);
}

temp_span_t make_temp_span(double low_celsius, double high_celsius)
{
    return {celsius_to_raw(low_celsius), celsius_to_raw(high_celsius)};
}
