// Arithmetic of the temperature curve: the y axis range and its labels, the
// time texts and the curve labels.
.pragma library

// Smallest margin above and below the values, in the display unit, so that
// a constant curve still has a range.
var min_pad = 0.5

// The five y axis labels, top to bottom, evenly spaced by a multiple of 0.1
// and covering [lo - pad, hi + pad]; lo and hi may come in either order.
// Without finite values the range is [1, 5].
function y_labels(lo, hi) {
    lo = Number(lo)
    hi = Number(hi)
    if (!isFinite(lo) || !isFinite(hi))
        return [5.0, 4.0, 3.0, 2.0, 1.0]
    if (lo > hi) {
        var t = lo
        lo = hi
        hi = t
    }
    var pad = Math.max((hi - lo) * 0.1, min_pad)
    // Whole tenths, so that every label shows its exact value.
    var bottom = Math.floor((lo - pad) * 10)
    var span = Math.ceil((hi + pad) * 10) - bottom
    var step = Math.max(1, Math.ceil(span / 4))
    // The rounding's surplus shared above and below.
    bottom -= Math.floor((step * 4 - span) / 2)
    var labels = []
    for (var i = 4; i >= 0; --i)
        labels.push((bottom + step * i) / 10)
    return labels
}

// Digits of the integer part, with the minus sign counted as one.
function label_digits(value) {
    var a = Math.abs(value)
    var d = a < 10 ? 1 : (a < 100 ? 2 : 3)
    return value < 0 ? d + 1 : d
}

// "h:mm:ss" of a number of seconds, hours without a leading zero.
function duration_text(seconds) {
    var s = Math.max(0, Math.floor(seconds))
    var h = Math.floor(s / 3600)
    var m = Math.floor(s / 60) % 60
    var r = s % 60
    return h + ":" + (m < 10 ? "0" : "") + m + ":" + (r < 10 ? "0" : "") + r
}

// The eleven x axis times of a chart whose left edge is at `min_x` seconds.
function x_labels(min_x) {
    var out = []
    for (var k = 0; k <= 10; ++k)
        out.push(min_x + 6 * k)
    return out
}

// A curve's label: the group name followed by the entry's index; the whole
// frame (group 5) has the group name alone.
function curve_label(item_label, group, index) {
    return group === 5 ? item_label[5] : item_label[group] + index
}

// The two lists hold the same texts in the same order.
function same_labels(a, b) {
    if (a.length !== b.length)
        return false
    for (var i = 0; i < a.length; ++i)
        if (a[i] !== b[i])
            return false
    return true
}
