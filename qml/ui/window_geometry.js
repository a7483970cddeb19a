// Keeps a window's restored geometry on the screen area: the size within
// [minimum, area], the position so that the whole window lies inside.
.pragma library

function clamp(v, low, high) {
    return Math.max(low, Math.min(high, v))
}

function fit(x, y, width, height, min_width, min_height, area_x, area_y, area_width, area_height) {
    var w = clamp(Number(width) || min_width, min_width, Math.max(min_width, area_width))
    var h = clamp(Number(height) || min_height, min_height, Math.max(min_height, area_height))
    return {
        "x": clamp(Number(x) || 0, area_x, Math.max(area_x, area_x + area_width - w)),
        "y": clamp(Number(y) || 0, area_y, Math.max(area_y, area_y + area_height - h)),
        "width": w,
        "height": h
    }
}
