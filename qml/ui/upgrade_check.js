.pragma library
// Requests to the update-check service and the reading of its answers.

// Longest part of an answer written to the log.
var log_limit = 200

// A version as a camera or the application names it; anything else (an
// error text, a path) is never put into a request.
function is_version(text) {
    return typeof text === "string" && /^[0-9A-Za-z._-]{1,64}$/.test(text)
}

function firmware_path(project, version, channel) {
    return "/v/" + project + "-" + "0.0." + version + "-" + channel + "-android"
}

function application_path(project, version) {
    return "/v/" + project + "-" + version + "-offical-android"
}

// The request address, or "" when the base is not an https scheme and host.
function request_url(base, path) {
    var trimmed = String(base).replace(/\/+$/, "")
    if (!/^https:\/\/[^\/\s?#@]+$/.test(trimmed))
        return ""
    return trimmed + path
}

function log_text(body) {
    var text = String(body)
    return text.length > log_limit ? text.substring(0, log_limit) + "... (" + text.length + " characters)" : text
}

// {version, description, url} of a successful answer, null for anything else.
function parse_answer(body) {
    var answer
    try {
        answer = JSON.parse(body)
    } catch (e) {
        return null
    }
    if (answer === null || typeof answer !== "object" || Number(answer.code) !== 200)
        return null
    var data = answer.data
    if (data === null || typeof data !== "object")
        return null
    if (typeof data.version !== "string" || data.version.length === 0 || typeof data.downloadUrl !== "string")
        return null
    return { "version": data.version, "description": typeof data.description === "string" ? data.description : "",
             "url": data.downloadUrl }
}

// GET of url; done(status, body) once the answer is complete.
function get(url, done) {
    var request = new XMLHttpRequest()
    request.onreadystatechange = function() {
        if (request.readyState === XMLHttpRequest.DONE)
            done(request.status, request.responseText)
    }
    request.open("GET", url)
    request.send()
}
