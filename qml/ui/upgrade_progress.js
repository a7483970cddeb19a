.pragma library
// Progress display of the upgrade pages.

// Width of the progress bar at percent: a 30 px start, then linear to full.
function bar_width(percent, full) {
    if (percent <= 0)
        return 0
    if (percent >= 100)
        return full
    return percent / 100 * (full - 30) + 30
}

function percent_text(percent, decimals) {
    return percent <= 0 || percent >= 100 ? "" : Number(percent).toFixed(decimals) + "%"
}

function size_text(bytes, total) {
    if (total > 1048576)
        return (bytes / 1048576).toFixed(2) + "MB"
    if (total > 1024)
        return (bytes / 1024).toFixed(2) + "KB"
    return bytes + "B"
}

// Read and total bytes of a download, in the unit of the total.
function bytes_text(read, total) {
    return size_text(read, total) + "/" + size_text(total, total)
}
