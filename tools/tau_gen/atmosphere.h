#pragma once

// Atmospheric transmission over a path of `distance` metres through air of
// relative humidity `humidity` (0 ... 1) at `air` degrees Celsius: the
// two-term model in the square root of the distance, with the water content
// of the air taken from the humidity and the air temperature. Clamped to
// 0 ... 1.
double atmospheric_transmission(double distance, double humidity, double air);
