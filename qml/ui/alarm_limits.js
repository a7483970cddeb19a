// Alarm limits of the measurement shapes across a unit change.
.pragma library
.import "temp_unit.js" as TempUnit

// A copy of the shapes' settings map (label -> [distance, emissivity,
// humidity, ambient, reflected, alarm enabled, upper, lower]) with the two
// limits converted between display units.
function convert_shape_limits(env_map, from_unit, to_unit) {
    var out = {}
    for (var label in env_map) {
        var settings = env_map[label].slice()
        if (settings.length >= 8) {
            settings[6] = TempUnit.convert(Number(settings[6]), from_unit, to_unit)
            settings[7] = TempUnit.convert(Number(settings[7]), from_unit, to_unit)
        }
        out[label] = settings
    }
    return out
}
