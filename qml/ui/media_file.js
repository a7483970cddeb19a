.pragma library

// Whether a URL or path names a picture (as opposed to a recording): decided
// by the file name's suffix, so that a folder called "png_exports" or a
// temporary folder "tmp-xPNGx" doesn't turn a recording into a picture.
function is_picture_url(url) {
    var path = String(url).replace(/[?#].*$/, "")
    return /\.(jpg|png)$/i.test(path)
}
