import QtQuick 2.12
import "curve_chart.js" as CurveChart

// Sixty-second chart of a highest (red) and a lowest (blue) temperature
// series drawn on a canvas; a horizontal drag scrolls the time axis.
// Outside ids: none.
Item {
    id: control

    property alias canvas: canvas
    property var axisY_label: [5.0, 4.0, 3.0, 2.0, 1.0]
    property var axisX_label: []
    // Seconds since the epoch at the left edge.
    property real min_X: Date.now() / 1000
    property int x_tickCount: 21
    property real min_Y: axisY_label[4]
    property real max_Y: axisY_label[0]
    // top, right, bottom, left
    property var margins: [20, 30, 30, 40]
    // [time, value] pairs
    property var series_h: []
    property var series_l: []
    // Newest values of the high and of the low series, one per sample, for
    // the automatic range.
    property var curve_y_list: []
    property var curve_low_list: []

    readonly property int range_samples: 60
    readonly property int window_seconds: 60

    implicitWidth: 1000
    implicitHeight: 200
    clip: true

    function set_y_range(min, max) {
        axisY_label = CurveChart.y_labels(min, max)
        min_Y = axisY_label[4]
        max_Y = axisY_label[0]
    }

    function scroll(step) {
        if (step > 0)
            min_X += 1
        else if (step < 0)
            min_X -= 1
    }

    // One sample of both series; the y range follows the recent samples.
    function append_point(time, high, low) {
        series_h.push([time, high])
        series_l.push([time, low])
        curve_y_list.push(high)
        curve_low_list.push(low)
        if (curve_y_list.length >= range_samples) {
            curve_y_list.shift()
            curve_low_list.shift()
        }
        var lo = Infinity, hi = -Infinity
        for (var i = 0; i < curve_y_list.length; ++i) {
            lo = Math.min(lo, curve_low_list[i], curve_y_list[i])
            hi = Math.max(hi, curve_low_list[i], curve_y_list[i])
        }
        console.log("range:", lo, hi)
        set_y_range(lo, hi)
        canvas.requestPaint()
    }

    function clear_series() {
        series_h = []
        series_l = []
        curve_y_list = []
        curve_low_list = []
        canvas.requestPaint()
    }

    onMin_XChanged: {
        axisX_label = CurveChart.x_labels(min_X)
        canvas.requestPaint()
    }
    onAxisY_labelChanged: canvas.requestPaint()
    Component.onCompleted: axisX_label = CurveChart.x_labels(min_X)

    Canvas {
        id: canvas
        objectName: "chart_canvas"
        anchors.fill: parent

        readonly property real plot_left: control.margins[3]
        readonly property real plot_top: control.margins[0]
        readonly property real plot_width: width - control.margins[1] - plot_left
        readonly property real plot_height: height - control.margins[2] - plot_top

        // Height of y tick i (0 at the top) and of a value; x of a time.
        function tick_y(i) {
            return plot_top + plot_height / 4 * i
        }
        function value_y(value) {
            return plot_top + plot_height / (control.max_Y - control.min_Y) * (control.max_Y - value)
        }
        function time_x(time) {
            return plot_left + plot_width / control.window_seconds * (time - control.min_X)
        }

        function draw_axes(ctx) {
            var bottom = height - control.margins[2]
            ctx.beginPath()
            ctx.moveTo(plot_left, plot_top)
            ctx.lineTo(plot_left, bottom)
            ctx.lineTo(width - control.margins[1], bottom)
            for (var i = 0; i < 5; ++i) {
                var y = tick_y(i)
                ctx.moveTo(plot_left - 5, y)
                ctx.lineTo(plot_left + 1, y)
                if (i < 4) {
                    ctx.moveTo(plot_left, y)
                    ctx.lineTo(plot_left + plot_width, y)
                }
            }
            for (var j = 0; j < control.x_tickCount; ++j) {
                var x = plot_left + plot_width / (control.x_tickCount - 1) * j
                ctx.moveTo(x, bottom)
                ctx.lineTo(x, bottom + 5)
            }
            ctx.stroke()
        }

        function draw_labels(ctx) {
            var bottom = height - control.margins[2]
            for (var i = 0; i < 5; ++i) {
                var value = Number(control.axisY_label[i])
                ctx.fillText(value.toFixed(1), plot_left - 6 * CurveChart.label_digits(value) - 22, tick_y(i) + 3)
            }
            for (var j = 0; j < control.x_tickCount; j += 2) {
                var t = control.axisX_label[j / 2]
                if (t === undefined)
                    continue
                var text = Qt.formatTime(new Date(t * 1000), "hh:mm:ss")
                // 30 px left of the tick, kept inside the chart.
                var x = Math.min(plot_left + plot_width / (control.x_tickCount - 1) * j - 30,
                                 width - ctx.measureText(text).width - 1)
                ctx.fillText(text, x, bottom + 20)
            }
        }

        function draw_series(ctx, series, colour) {
            if (!(control.max_Y > control.min_Y))
                return
            ctx.strokeStyle = colour
            ctx.beginPath()
            var started = false
            for (var i = 0; i < series.length; ++i) {
                var dt = series[i][0] - control.min_X
                if (dt < 0 || dt > control.window_seconds)
                    continue
                var x = time_x(series[i][0])
                var y = value_y(series[i][1])
                if (started) {
                    ctx.lineTo(x, y)
                } else {
                    ctx.moveTo(x, y)
                    started = true
                }
            }
            ctx.stroke()
        }

        onPaint: {
            var ctx = getContext("2d")
            ctx.clearRect(0, 0, width, height)
            ctx.lineWidth = 1
            ctx.strokeStyle = "#828282"
            ctx.fillStyle = "#828282"
            ctx.font = "14px sans-serif"
            draw_axes(ctx)
            draw_labels(ctx)
            if (control.series_h.length === 0 || control.series_l.length === 0)
                return
            draw_series(ctx, control.series_h, "red")
            draw_series(ctx, control.series_l, "#3551E8")
        }
    }

    MouseArea {
        id: drag_area
        objectName: "chart_drag_area"
        anchors.fill: parent
        property real start_x: 0
        onPressed: start_x = mouse.x
        onPositionChanged: {
            var dx = mouse.x - start_x
            if (Math.abs(dx) > control.width / 20) {
                // Dragging to the right shows earlier times.
                control.scroll(dx > 0 ? -1 : 1)
                start_x = mouse.x
            }
        }
    }
}
