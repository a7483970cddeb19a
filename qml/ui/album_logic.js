.pragma library

// The album's rules without any item: grouping by day, selection, the
// rename field's rule and the name it gives, the player's time text.

// Characters a new name may not hold, and its length.
var name_pattern = /^[^\\".<>*|\/?#]{1,20}$/

function day_of(date) {
    return Qt.formatDate(date, "yyyy-MM-dd")
}

// entries: [{name, modified}] in listing order (newest first). A new group
// starts whenever the day differs from the previous entry's.
function group_by_day(entries) {
    var groups = []
    var last_day = null
    for (var i = 0; i < entries.length; ++i) {
        var day = day_of(entries[i].modified)
        if (day !== last_day) {
            groups.push([day, []])
            last_day = day
        }
        groups[groups.length - 1][1].push(entries[i].name)
    }
    return groups
}

// The selection with the name marked or unmarked; selection order is kept.
function toggled(selection, name) {
    var out = selection.slice()
    var at = out.indexOf(name)
    if (at >= 0)
        out.splice(at, 1)
    else
        out.push(name)
    return out
}

function acceptable_name(text) {
    return name_pattern.test(text)
}

// The new file name: the text with the suffix of the file being renamed.
function renamed(old_name, text) {
    return text + (/jpg$/.test(old_name) ? ".jpg" : ".mp4")
}

function is_picture(name) {
    return /jpg$/.test(name)
}

// The recording's thumbnail beside its file: <folder>/thumbnail/thumbnail_<name>.jpg
function thumbnail_path(file_path, name) {
    var folder = file_path.substring(0, file_path.length - name.length)
    return folder + "thumbnail/thumbnail_" + name + ".jpg"
}

function two_digits(n) {
    return (n < 10 ? "0" : "") + n
}

// Milliseconds as hh:mm:ss.
function clock_text(ms) {
    var s = Math.max(0, Math.floor(ms / 1000))
    return two_digits(Math.floor(s / 3600)) + ":" + two_digits(Math.floor(s / 60) % 60) + ":" + two_digits(s % 60)
}

// The seek target of the back and forward buttons, inside [0, duration].
function stepped(position, step, duration) {
    var target = Math.max(0, position + step)
    return duration > 0 ? Math.min(target, duration) : target
}
