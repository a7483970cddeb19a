// The map of a report request: the overlay's shape settings, the dialog's
// texts and comments, the chosen shapes' results, logo, folder and second
// picture. No item, no window.
.pragma library

// Shape groups of the report dialog, in the order of the measurement
// results: [type, letter].
var groups = [["point", "P"], ["line", "L"], ["rect", "R"], ["arc", "C"]]

function is_comment_key(key) {
    return /comments$/.test(key)
}

// A copy of the overlay's settings map without any comment typed for an
// earlier report.
function fresh_params(settings) {
    var out = {}
    for (var key in settings)
        if (!is_comment_key(key))
            out[key] = settings[key]
    return out
}

// The labels of the shapes of one group ("P0", "P1", ...) in the results
// [points, lines, rectangles, circles, ...].
function labels_of(results, group) {
    var entries = (results && results[group]) || []
    var out = []
    for (var i = 0; i < entries.length; ++i)
        out.push(groups[group][1] + i)
    return out
}

// The result the request carries for a chosen shape: the first seven values.
function chosen_result(entry) {
    var out = []
    for (var i = 0; i < 7 && entry && i < entry.length; ++i)
        out.push(Number(entry[i]))
    return out
}

// The two decimals the dialog shows; "" for a missing value.
function fixed2(value) {
    var v = Number(value)
    return value === undefined || value === null || !isFinite(v) ? "" : v.toFixed(2)
}

// The request: the parameters with the results, logo, folder and second
// picture set.
function request(params, checked, logo, folder, image2) {
    var out = {}
    for (var key in params)
        out[key] = params[key]
    var results = {}
    for (var label in checked)
        results[label] = checked[label]
    out["tempResult"] = results
    out["logoPath"] = String(logo)
    out["reportPath"] = String(folder)
    out["image2Path"] = String(image2)
    return out
}

// The fusion distance a slider position stands for, as sent: one decimal.
function distance_text(position) {
    return (position * (4.0 - 0.2) + 0.2).toFixed(1)
}

function strength_value(position) {
    return Math.floor(position * 100)
}
