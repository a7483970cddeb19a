// Geometry and bookkeeping of the measurement shapes, in sensor pixels:
// checks of a new shape, line equations, the hit test, alarm colours, label
// places and the settings of a shape. No item, no window.
.pragma library
.import "temp_unit.js" as TempUnit

// Positions are the type indices of the shape messages.
var type_names = ["point", "line", "rect", "arc", "poly", "global"]
var shape_letters = { "point": "P", "line": "L", "rect": "R", "arc": "C", "poly": "poly" }
var max_items_per_type = 10
// Smallest width, height, radius or line extent of a legal shape.
var min_extent = 0.1
// Distance in sensor pixels within which a click hits a point or a line.
var hit_distance = 4
// [distance m, emissivity, humidity, ambient ℃, reflected ℃].
var standard_env = [0.25, 0.95, 0.5, 25.0, 25.0]
// Range of the camera's measurement in ℃, the range of the alarm limits.
var alarm_low_celsius = -20
var alarm_high_celsius = 600

// Coordinates a shape of the type holds (polygons: any even count from 6).
var coordinate_counts = { "point": 2, "line": 4, "rect": 4, "arc": 3 }

function type_index(type) {
    return type_names.indexOf(type)
}

function empty_items() {
    return { "point": [], "line": [], "rect": [], "arc": [], "poly": [] }
}

function empty_results() {
    return [[], [], [], [], [], []]
}

function clamp(v, low, high) {
    return Math.min(Math.max(v, low), high)
}

function numbers_of(coords) {
    if (!Array.isArray(coords) && !(coords && typeof coords.length === "number"))
        return null
    var out = []
    for (var i = 0; i < coords.length; ++i) {
        var v = Number(coords[i])
        if (coords[i] === null || coords[i] === "" || !isFinite(v))
            return null
        out.push(v)
    }
    return out
}

function coordinates_fit(type, count) {
    if (type === "poly")
        return count >= 6 && count % 2 === 0
    return coordinate_counts[type] === count
}

// A new shape of the type given `count` shapes of it exist already, on an
// image of w x h sensor pixels: {ok, reason ("limit" or "illegal"), coords}
// with the coordinates limited to the image.
function check_item(type, coords, count, w, h) {
    if (count >= max_items_per_type)
        return { "ok": false, "reason": "limit", "coords": [] }
    var c = numbers_of(coords)
    if (c === null || !coordinates_fit(type, c.length))
        return { "ok": false, "reason": "illegal", "coords": [] }
    var illegal = false
    if (type === "arc") {
        c[0] = Math.max(c[0], 0)
        c[1] = Math.max(c[1], 0)
        illegal = c[2] < min_extent
    } else {
        // The second point of lines and rectangles, and every point of a
        // polygon, lie inside the image; so does the first point.
        for (var i = 0; i < c.length; i += 2) {
            c[i] = clamp(c[i], 0, w - 1)
            c[i + 1] = clamp(c[i + 1], 0, h - 1)
        }
        if (type === "rect")
            illegal = Math.abs(c[2] - c[0]) < min_extent || Math.abs(c[3] - c[1]) < min_extent
        else if (type === "line")
            illegal = Math.abs(c[2] - c[0]) < min_extent && Math.abs(c[3] - c[1]) < min_extent
    }
    return { "ok": !illegal, "reason": illegal ? "illegal" : "", "coords": illegal ? [] : c }
}

// The shape drawn by a drag from (px, py) to (mx, my) in display pixels:
// [type, coordinates in sensor pixels].
function drag_shape(type, px, py, mx, my, scale) {
    var x0 = px / scale, y0 = py / scale, x1 = mx / scale, y1 = my / scale
    if (type === "arc")
        return ["arc", [x0, y0, Math.sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0))]]
    return [type, [x0, y0, x1, y1]]
}

// [kind, k, b]: kind 0 y = k·x + b, kind 1 x = k·y + b, kind 2 a point at
// the first end.
function line_equation(x0, y0, x1, y1) {
    var k = Math.abs(x1 - x0) < 1 ? 100 : (y1 - y0) / (x1 - x0)
    if (Math.abs(k) <= 1)
        return [0, k, y0 - k * x0]
    if (Math.abs(y1 - y0) < 1)
        return [2, k, y0 - k * x0]
    var ki = (x1 - x0) / (y1 - y0)
    return [1, ki, x0 - ki * y0]
}

function strictly_between(v, a, b) {
    return v > Math.min(a, b) && v < Math.max(a, b)
}

// [type index, shape index] of the first shape at (x, y), or null.
function hit_test(x, y, items, equations) {
    var i, c
    for (i = 0; i < items.point.length; ++i) {
        c = items.point[i]
        if (Math.abs(c[0] - x) < hit_distance && Math.abs(c[1] - y) < hit_distance)
            return [0, i]
    }
    for (i = 0; i < items.line.length; ++i) {
        c = items.line[i]
        var e = equations[i]
        if (!e || !(strictly_between(x, c[0], c[2]) || strictly_between(y, c[1], c[3])))
            continue
        if ((e[0] === 0 && Math.abs(e[1] * x + e[2] - y) < hit_distance)
                || (e[0] === 1 && Math.abs(e[1] * y + e[2] - x) < hit_distance)
                || (e[0] === 2 && Math.abs(c[0] - x) < hit_distance && Math.abs(c[1] - y) < hit_distance))
            return [1, i]
    }
    for (i = 0; i < items.rect.length; ++i) {
        c = items.rect[i]
        if (strictly_between(x, c[0], c[2]) && strictly_between(y, c[1], c[3]))
            return [2, i]
    }
    for (i = 0; i < items.arc.length; ++i) {
        c = items.arc[i]
        if (Math.sqrt((x - c[0]) * (x - c[0]) + (y - c[1]) * (y - c[1])) < c[2])
            return [3, i]
    }
    return null
}

// [maximum's colour, minimum's colour]. shape_alarm and global_alarm are
// [enabled, upper, lower]; colours [above upper, below lower].
function alarm_colours(min, max, shape_alarm, global_alarm, colours, item_color) {
    if (!shape_alarm[0] && !global_alarm[0])
        return [item_color, item_color]
    var limits = shape_alarm[0] ? shape_alarm : global_alarm
    var upper = Number(limits[1]), lower = Number(limits[2])
    var max_colour = max > upper ? colours[0] : (max < lower ? colours[1] : item_color)
    var min_colour = min < lower ? colours[1] : (min > upper ? colours[0] : item_color)
    return [max_colour, min_colour]
}

// Where a shape's label goes: [x, y] in sensor pixels.
function shape_label_position(type, c, w, h) {
    var x, y
    if (type === "point" || type === "rect") {
        x = type === "rect" ? (c[0] + c[2]) / 2 : c[0]
        y = type === "rect" ? (c[1] + c[3]) / 2 : c[1]
        return [x > w - 5 ? x - 6 : x, y < 5 ? y + 6 : y - 2]
    }
    if (type === "line") {
        x = (c[0] + c[2]) / 2
        y = (c[1] + c[3]) / 2
        return [x > w - 5 ? x - 8 : x + 2, y < 5 ? y + 8 : y - 2]
    }
    if (type === "arc")
        return [c[0] > w - 5 ? c[0] - 5 : c[0], c[1] < 5 ? c[1] + 5 : c[1] - 2]
    return [c[0] + 10, c[1] + 10]
}

// Where a result's value goes beside its dot at (x, y): [x, y].
function result_label_position(x, y, w, h) {
    return [x > w - 14 ? x - 16 : x + 2, y < 5 ? y + 3 : (y > h - 4 ? y : y + 2)]
}

function shape_label(type, index) {
    return type + index
}

// Label of a shape's temperature curve in the curve strip.
function curve_label(group_names, type, index) {
    var g = type_index(type)
    if (!group_names || g < 0 || group_names[g] === undefined)
        return ""
    return type === "global" ? String(group_names[g]) : String(group_names[g]) + index
}

function is_recording(records, label) {
    return label !== "" && !!records && records[label] !== undefined
}

// The default environment when it is a list of five numbers, else the
// standard one.
function environment(env) {
    var c = numbers_of(env)
    return c !== null && c.length === 5 ? c : standard_env.slice()
}

// Settings of a new shape: the environment, alarm off, the global limits.
function new_settings(env, global_alarm) {
    return environment(env).concat([false, Number(global_alarm[1]), Number(global_alarm[2])])
}

// Settings of the whole frame: the environment and the global alarm.
function global_settings(env, global_alarm) {
    return environment(env).concat([!!global_alarm[0], Number(global_alarm[1]), Number(global_alarm[2])])
}

// The labels of a result list: for each entry its lowest and highest value
// as {x, y, lx, ly, text, color}, in sensor pixels.
function result_labels(results, settings, global_alarm, colours, item_color, unit, with_global, w, h) {
    var out = []
    if (!results)
        return out
    var groups = with_global ? 6 : 5
    for (var g = 0; g < groups; ++g) {
        var group = results[g]
        if (!group)
            continue
        for (var j = 0; j < group.length; ++j) {
            var e = numbers_of(group[j])
            if (e === null || e.length < 7)
                continue
            // The whole frame follows the global alarm as it is now.
            var s = settings[type_names[g] + j]
            var shape_alarm = g === 5 ? global_alarm : (s ? [s[5], s[6], s[7]] : [false, 0, 0])
            var c = alarm_colours(e[0], e[1], shape_alarm, global_alarm, colours, item_color)
            var at_min = result_label_position(e[3], e[4], w, h)
            var at_max = result_label_position(e[5], e[6], w, h)
            out.push({ "x": e[3], "y": e[4], "lx": at_min[0], "ly": at_min[1],
                       "text": e[0].toFixed(1) + unit, "color": c[1] })
            out.push({ "x": e[5], "y": e[6], "lx": at_max[0], "ly": at_max[1],
                       "text": e[1].toFixed(1) + unit, "color": c[0] })
        }
    }
    return out
}

// Fields of the shape dialog: the row text, the accepted range in the unit
// the field is shown in, and the decimals.
function field_specs(unit) {
    var low = Math.round(TempUnit.from_celsius(alarm_low_celsius, unit) * 100) / 100
    var high = Math.round(TempUnit.from_celsius(alarm_high_celsius, unit) * 100) / 100
    return [
        { "name": "Distance(m):", "bottom": 0.25, "top": 5, "decimals": 2 },
        { "name": "Emissivity:", "bottom": 0.01, "top": 1, "decimals": 2 },
        { "name": "Humidity:", "bottom": 0, "top": 1, "decimals": 2 },
        { "name": "Atmospheric temperature:", "bottom": -10, "top": 55, "decimals": 1 },
        { "name": "Reflection temperature:", "bottom": -20, "top": 550, "decimals": 1 },
        { "name": "Alarm Value", "bottom": low, "top": high, "decimals": 2 },
        { "name": "Alarm Value", "bottom": low, "top": high, "decimals": 2 },
    ]
}

// Text of a setting in its field: at most the field's decimals.
function field_text(value, decimals, fixed) {
    var v = Number(value)
    if (!isFinite(v))
        return ""
    return fixed ? v.toFixed(decimals) : String(Number(v.toFixed(decimals)))
}

// Settings with the alarm limits converted between display units.
function convert_limits(settings_map, from_unit, to_unit) {
    for (var key in settings_map) {
        var s = settings_map[key]
        if (!s || s.length < 8)
            continue
        s[6] = TempUnit.convert(Number(s[6]), from_unit, to_unit)
        s[7] = TempUnit.convert(Number(s[7]), from_unit, to_unit)
    }
}
