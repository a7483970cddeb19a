// Temperature conversions between the display units "℃", "℉" and "K".
// The core works in ℃; an empty or unknown unit is taken as ℃.
.pragma library

function to_celsius(t, unit) {
    if (unit === "℉")
        return (t - 32) / 1.8
    if (unit === "K")
        return t - 273.15
    return t
}

function from_celsius(t, unit) {
    if (unit === "℉")
        return t * 1.8 + 32
    if (unit === "K")
        return t + 273.15
    return t
}

function convert(t, from_unit, to_unit) {
    return from_celsius(to_celsius(t, from_unit), to_unit)
}
