import QtQuick 2.12
import QtTest 1.12
import ui_interation_type 1.0
import "qrc:/ui"
import "qrc:/ui/curve_chart.js" as CurveChart

// The temperature curve strip on its own, with the ids of the main window it
// uses (main_window with its unit, toast) provided here.
Item {
    id: main_window
    width: 1000
    height: 400

    property string temp_unit: "℃"

    Toast {
        id: toast
        objectName: "toast"
    }

    Component {
        id: strip_component
        BottomMenu {
            width: 950
            anchors.bottom: parent.bottom
        }
    }

    TestCase {
        id: tc
        name: "BottomMenu"
        when: windowShown

        property var strip: null

        function init() {
            fake_core.clear()
            main_window.temp_unit = "℃"
            strip = createTemporaryObject(strip_component, main_window)
            verify(strip !== null)
        }

        // A result list in the display unit: entries [min, max, avg] per
        // group, completed with positions.
        function results(t, groups) {
            var out = []
            for (var g = 0; g < 6; ++g) {
                var entries = (groups[g] || []).map(function(e) { return [e[0], e[1], e[2], 1, 2, 3, 4, t] })
                out.push(entries)
            }
            out.push(t)
            return out
        }

        function one_point(t, min, max, avg) {
            return results(t, [[[min, max, avg]]])
        }

        function two_points(t) {
            return results(t, [[[20, 30, 25], [40, 50, 45]]])
        }

        function record_button() {
            return findChild(strip, "btn_curve_record")
        }

        function time_text() {
            return findChild(strip, "curve_record_time")
        }

        function combox() {
            return strip.combox_elements
        }

        function choose(index) {
            strip.btn_cllapse.checked = true
            waitForRendering(strip)
            var box = combox()
            mouseClick(box)
            tryCompare(box.popup, "opened", true)
            var entry = box.popup.contentItem.itemAtIndex(index)
            verify(entry !== null)
            mouseClick(entry)
            tryCompare(box.popup, "visible", false)
        }

        function test_one_sample_per_stamp() {
            strip.prepareData(one_point(1000, 20, 30, 25))
            mouseClick(record_button())
            verify(record_button().checked)
            strip.prepareData(one_point(1001, 21, 31, 26))
            strip.prepareData(one_point(1001, 22, 32, 27))
            compare(strip.recordData[qsTr("Point") + "0"], [21, 31, 26, 1001])
            compare(strip.recordTime, 1)
            // The first result named the curve; the second is on the chart.
            compare(strip.chart.series_h, [[1001, 31]])
            compare(strip.chart.series_l, [[1001, 21]])
        }

        function test_first_shape_is_displayed() {
            compare(combox().displayText, "None")
            verify(!record_button().enabled)
            strip.prepareData(one_point(1000, 20, 30, 25))
            compare(strip.chartLabel, ["Point0"])
            compare(strip.shown_label, "Point0")
            compare(combox().displayText, "Point0")
            verify(record_button().enabled)
            // The first result only names the curve; the next is drawn.
            compare(strip.chart.series_h.length, 0)
            strip.prepareData(one_point(1001, 20, 30, 25))
            compare(strip.chart.series_h, [[1001, 30]])
        }

        function test_labels_of_every_group() {
            var r = results(1000, [[[1, 2, 3]], [[1, 2, 3], [1, 2, 3]], [[1, 2, 3]], [[1, 2, 3]], [[1, 2, 3]],
                                   [[1, 2, 3]]])
            strip.prepareData(r)
            compare(strip.chartLabel, ["Point0", "Line0", "Line1", "Rectangle0", "Circle0", "Polygon0"])
            // With the global-temperature tool the whole frame has a curve too.
            strip.enable_global_point = true
            r[6] = 1001
            strip.prepareData(r)
            compare(strip.chartLabel, ["Point0", "Line0", "Line1", "Rectangle0", "Circle0", "Polygon0", "Global"])
        }

        function test_whole_frame_not_recordable_without_global_tool() {
            strip.prepareData(results(1000, [[], [], [], [], [], [[10, 40, 25]]]))
            compare(strip.chartLabel, [])
            compare(combox().count, 0)
            verify(!record_button().enabled)
            mouseClick(record_button())
            compare(Object.keys(strip.recordData), [])
        }

        function test_stop_sends_unit_then_curve_data() {
            return [
                { tag: "celsius", unit: "℃" },
                { tag: "fahrenheit", unit: "℉" },
                { tag: "kelvin", unit: "K" },
            ]
        }

        function test_stop_sends_unit_then_curve(data) {
            main_window.temp_unit = data.unit
            strip.prepareData(one_point(1000, 20, 30, 25))
            mouseClick(record_button())
            verify(time_text().visible)
            strip.prepareData(one_point(1001, 20.5, 31, 25.2))
            strip.prepareData(one_point(1002, 20.25, 31.5, 25.75))
            mouseClick(record_button())
            compare(fake_core.sent(), [[45, data.unit], [44, { "Point0": [20.5, 31, 25.2, 1001, 20.25, 31.5, 25.75, 1002] }]])
            verify(!record_button().checked)
            verify(!time_text().visible)
            compare(Object.keys(strip.recordData), [])
            compare(findChild(toast, "toast_text").text, "Stop recording")
        }

        function test_stop_without_samples_sends_nothing() {
            strip.prepareData(one_point(1000, 20, 30, 25))
            mouseClick(record_button())
            mouseClick(record_button())
            compare(fake_core.sent(), [])
            compare(Object.keys(strip.recordData), [])
            verify(!record_button().checked)
        }

        function test_save_all_sends_one_key_each() {
            strip.prepareData(two_points(1000))
            mouseClick(record_button())
            choose(1)
            compare(strip.shown_label, "Point1")
            mouseClick(record_button())
            strip.prepareData(two_points(1001))
            strip.saveAllRecordData()
            compare(fake_core.types(), [45, 44, 45, 44])
            var sent = fake_core.sent()
            var keys = [Object.keys(sent[1][1]), Object.keys(sent[3][1])].sort()
            compare(keys, [["Point0"], ["Point1"]])
            compare(sent[1][1][keys[0][0]].length, 4)
            compare(Object.keys(strip.recordData), [])
            verify(!record_button().checked, "the displayed curve's recording ended")
            // A label without a record sends nothing.
            fake_core.clear()
            strip.saveRecordData("Point0")
            compare(fake_core.sent(), [])
        }

        function test_window_close_saves_the_shown_curve() {
            strip.prepareData(two_points(1000))
            strip.save_shown_curve()
            compare(fake_core.sent(), [])
            mouseClick(record_button())
            strip.prepareData(two_points(1001))
            strip.save_shown_curve()
            compare(fake_core.sent(), [[45, "℃"], [44, { "Point0": [20, 30, 25, 1001] }]])
        }

        function test_record_time_text_data() {
            return [
                { tag: "start", samples: 0, text: "0:00:00" },
                { tag: "seconds", samples: 59, text: "0:00:59" },
                { tag: "minutes", samples: 61, text: "0:01:01" },
                { tag: "hour", samples: 3600, text: "1:00:00" },
                { tag: "1:02:05", samples: 3725, text: "1:02:05" },
                { tag: "ten hours", samples: 36000, text: "10:00:00" },
            ]
        }

        function test_record_time_text(data) {
            strip.recordTime = data.samples
            compare(time_text().text, data.text)
        }

        function test_samples_counted_as_seconds() {
            strip.prepareData(one_point(1000, 20, 30, 25))
            mouseClick(record_button())
            for (var t = 1001; t <= 1065; ++t)
                strip.prepareData(one_point(t, 20, 30, 25))
            compare(strip.recordTime, 65)
            compare(time_text().text, "0:01:05")
        }

        function test_switching_back_shows_record_length() {
            strip.prepareData(two_points(1000))
            compare(strip.shown_label, "Point0")
            mouseClick(record_button())
            for (var t = 1001; t <= 1010; ++t)
                strip.prepareData(two_points(t))
            compare(strip.recordData["Point0"].length, 40)

            choose(1)
            compare(strip.shown_label, "Point1")
            verify(!record_button().checked)
            verify(!time_text().visible)
            compare(strip.chart.series_h, [], "the other curve starts afresh")

            choose(0)
            verify(record_button().checked)
            verify(time_text().visible)
            compare(strip.recordTime, 10)
            compare(time_text().text, "0:00:10")

            // The record goes on while another curve is shown.
            choose(1)
            strip.prepareData(two_points(1011))
            strip.prepareData(two_points(1012))
            compare(strip.chart.series_h, [[1011, 50], [1012, 50]])
            choose(0)
            compare(strip.recordTime, 12)
        }

        function test_chooser_keeps_the_chosen_label() {
            strip.prepareData(two_points(1000))
            choose(1)
            strip.prepareData(two_points(1001))
            compare(strip.chart.series_h, [[1001, 50]])
            // A third shape leaves the chosen one displayed, with its curve.
            strip.prepareData(results(1002, [[[20, 30, 25], [40, 50, 45], [60, 70, 65]]]))
            compare(strip.shown_label, "Point1")
            compare(combox().currentIndex, 1)
            compare(strip.chart.series_h, [[1001, 50], [1002, 50]])
            // The chosen shape gone: the first entry, nothing remembered, the
            // curve cleared.
            strip.prepareData(results(1003, [[[20, 30, 25]], [[0, 5, 2]]]))
            compare(strip.shown_label, "Point0")
            compare(strip.remembered_label, "None")
            compare(strip.chart.series_h, [])
            // With one shape left it is displayed and remembered.
            strip.prepareData(results(1004, [[[20, 30, 25]]]))
            compare(strip.remembered_label, "Point0")
            // Every shape gone.
            strip.prepareData(results(1005, []))
            compare(strip.shown_label, "")
            compare(combox().displayText, "None")
            verify(!record_button().enabled)
        }

        function test_left_edge_returns_after_scrolling() {
            strip.prepareData(one_point(1000, 20, 30, 25))
            strip.prepareData(one_point(1001, 20, 30, 25))
            compare(strip.chart.min_X, 1001 - 48)
            strip.chart.scroll(1)
            strip.chart.scroll(1)
            compare(strip.chart.min_X, 1001 - 46)
            strip.chart.scroll(-1)
            compare(strip.chart.min_X, 1001 - 47)
            strip.prepareData(one_point(1002, 20, 30, 25))
            compare(strip.chart.min_X, 1002 - 48)
            // A drag to the right shows earlier times.
            strip.btn_cllapse.checked = true
            waitForRendering(strip)
            var area = findChild(strip, "chart_drag_area")
            mousePress(area, 100, 100)
            mouseMove(area, 160, 100)
            mouseMove(area, 220, 100)
            mouseRelease(area, 220, 100)
            compare(strip.chart.min_X, 1002 - 50)
            strip.prepareData(one_point(1003, 20, 30, 25))
            compare(strip.chart.min_X, 1003 - 48)
        }

        function test_x_axis_times() {
            strip.prepareData(one_point(1000, 20, 30, 25))
            strip.prepareData(one_point(1048, 20, 30, 25))
            compare(strip.chart.axisX_label, [1000, 1006, 1012, 1018, 1024, 1030, 1036, 1042, 1048, 1054, 1060])
        }

        function test_expand_and_collapse() {
            compare(strip.height, 50)
            var chart = findChild(strip, "curve_chart")
            verify(!chart.visible)
            mouseClick(strip.btn_cllapse)
            compare(strip.height, 270)
            verify(chart.visible)
            verify(findChild(strip, "curve_legend").visible)
            compare(strip.btn_cllapse.img_source, "qrc:/image/arrow_down.png")
            // The middle of the row toggles it too, while the button is enabled.
            var area = findChild(strip, "curve_expand_area")
            mouseClick(area, 5, 25)
            compare(strip.height, 50)
            strip.btn_cllapse.enabled = false
            mouseClick(area, 5, 25)
            compare(strip.height, 50)
        }

        function test_stop_collapses_and_keeps_records() {
            strip.prepareData(one_point(1000, 20, 30, 25))
            strip.btn_cllapse.checked = true
            mouseClick(record_button())
            strip.prepareData(one_point(1001, 20, 30, 25))
            strip.device_stopped()
            compare(strip.height, 50)
            verify(!strip.btn_cllapse.enabled)
            verify(!record_button().enabled)
            compare(strip.recordData["Point0"], [20, 30, 25, 1001])
            compare(fake_core.sent(), [])
        }

        function test_folder_button() {
            mouseClick(findChild(strip, "btn_curve_folder"))
            compare(fake_core.sent(), [[49, "record"]])
        }

        function test_failed_save_keeps_record() {
            fake_core.reply(UiInteration.UI_TEMP_SIG_CURVE,
                            [[UiInteration.UI_SIG_COMMON_TOAST, "Failed to save temperature data"]])
            strip.prepareData(one_point(1000, 20, 30, 25))
            mouseClick(record_button())
            strip.prepareData(one_point(1001, 20, 30, 25))
            mouseClick(record_button())
            compare(fake_core.types(), [45, 44])
            compare(strip.recordData["Point0"], [20, 30, 25, 1001])
            verify(record_button().checked, "the curve is still being recorded")
            verify(time_text().visible)
            compare(findChild(toast, "toast_text").text, "", "no 'Stop recording' over the failure")
            // A later save that succeeds drops it.
            fake_core.clear()
            fake_core.reply(UiInteration.UI_TEMP_SIG_CURVE,
                            [[UiInteration.UI_SIG_COMMON_TOAST, "Temp data saved successfully"]])
            strip.prepareData(one_point(1002, 21, 31, 26))
            mouseClick(record_button())
            compare(fake_core.last(44), { "Point0": [20, 30, 25, 1001, 21, 31, 26, 1002] })
            compare(Object.keys(strip.recordData), [])
            verify(!record_button().checked)
        }

        function test_y_range_data() {
            return [
                { tag: "rising", lo: 20, hi: 30 },
                { tag: "negative", lo: -15.5, hi: -5.25 },
                { tag: "across zero", lo: -3, hi: 4 },
                { tag: "constant", lo: 25, hi: 25 },
                { tag: "zero", lo: 0, hi: 0 },
                { tag: "kelvin", lo: 298.15, hi: 299.4 },
                { tag: "kelvin constant", lo: 353.15, hi: 353.15 },
                { tag: "reversed", lo: 30, hi: 20 },
            ]
        }

        function test_y_range(data) {
            var chart = strip.chart
            chart.set_y_range(data.lo, data.hi)
            var labels = chart.axisY_label
            compare(labels.length, 5)
            var lo = Math.min(data.lo, data.hi), hi = Math.max(data.lo, data.hi)
            verify(labels[4] < lo && labels[0] > hi, labels + " covers " + lo + ".." + hi)
            var step = labels[0] - labels[1]
            verify(step > 0)
            for (var i = 1; i < 5; ++i)
                fuzzyCompare(labels[i - 1] - labels[i], step, 1e-9)
            // Labels are whole tenths, so the one-decimal text is exact.
            for (var j = 0; j < 5; ++j)
                fuzzyCompare(Number(labels[j].toFixed(1)), labels[j], 1e-9)
            compare(chart.min_Y, labels[4])
            compare(chart.max_Y, labels[0])
            // A value at a label lies on its tick.
            for (var k = 0; k < 5; ++k)
                fuzzyCompare(chart.canvas.value_y(labels[k]), chart.canvas.tick_y(k), 1e-6)
        }

        function test_y_range_without_values() {
            compare(CurveChart.y_labels(NaN, 3), [5, 4, 3, 2, 1])
        }

        function test_range_follows_recent_samples() {
            var chart = strip.chart
            strip.prepareData(one_point(1000, 20, 30, 25))
            for (var t = 1001; t <= 1070; ++t)
                strip.prepareData(one_point(t, t < 1005 ? -40 : 20, t < 1005 ? 90 : 30, 25))
            // The extreme samples have left the 59 kept ones.
            compare(chart.curve_y_list.length, 59)
            verify(chart.axisY_label[0] < 40 && chart.axisY_label[4] > 10, chart.axisY_label)
        }

        function test_both_series_drawn_inside_the_range() {
            strip.btn_cllapse.checked = true
            strip.prepareData(one_point(1000, 20, 30, 25))
            for (var t = 1001; t <= 1010; ++t)
                strip.prepareData(one_point(t, -12.5, 41.5, 15))
            var chart = strip.chart
            verify(chart.min_Y < -12.5 && chart.max_Y > 41.5)
            waitForRendering(chart)
            var image = grabImage(main_window)
            var at = chart.canvas.mapToItem(main_window, chart.canvas.time_x(1005), 0)
            // The lines are antialiased: the strongest pixel of the column
            // within a pixel of the value.
            function strongest(y, channel) {
                var best = null
                for (var dy = -1; dy <= 1; ++dy) {
                    var p = image.pixel(Math.round(at.x), Math.round(at.y + y) + dy)
                    if (best === null || p[channel] > best[channel])
                        best = p
                }
                return best
            }
            var high = strongest(chart.canvas.value_y(41.5), "r")
            var low = strongest(chart.canvas.value_y(-12.5), "b")
            verify(high.r > 0.6 && high.r > high.g + 0.3 && high.r > high.b + 0.3, "red at the highest: " + high)
            verify(low.b > 0.6 && low.b > low.r + 0.3, "blue at the lowest: " + low)
        }
    }
}
