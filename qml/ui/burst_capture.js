// Burst capture decision for one measurement result: how many pictures the
// result takes and the burst state after it. Temperatures in one unit.
.pragma library

// state: { last_time, snap_done, interval, shots_left, high_on, high, low_on, low }
// Returns { shots, last_time, snap_done, shots_left }.
function decide(state, max, min, t) {
    var out = { shots: 0, last_time: state.last_time, snap_done: state.snap_done, shots_left: state.shots_left }
    if (t === state.last_time || state.interval <= 0 || t % state.interval !== 0 || !state.snap_done)
        return out
    if (state.high_on && max > state.high && out.shots_left > 0) {
        ++out.shots
        --out.shots_left
    }
    if (state.low_on && min < state.low && out.shots_left > 0) {
        ++out.shots
        --out.shots_left
    }
    out.last_time = t
    if (out.shots_left <= 0)
        out.snap_done = false
    return out
}

