import QtQuick 2.12
import QtTest 1.12
import ui_interation_type 1.0

// The temperature curve strip inside the main window: fed with the core's
// results, driven by stream start, stop and file open, locking the view
// buttons while it records, and saving curves when shapes are deleted.
Item {
    id: root
    width: 100
    height: 100

    MainWindowTestCase {
        name: "MainWindowCurves"
        host: root

        // A measurement result of the core (°C) with one point.
        function point_result(t, min, max) {
            return [[[min, max, (min + max) / 2, 1, 2, 3, 4, t]], [], [], [], [], [[min, max, 25, 0, 0, 5, 5, t]], t]
        }

        function test_results_reach_curve_strip_in_display_unit() {
            open_window()
            win.temp_unit = "K"
            var strip = find("bottom_menu")
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS, point_result(1000, 20, 30))
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS, point_result(1001, 21, 31))
            compare(strip.chartLabel, ["Point0"])
            compare(strip.chart.series_h.length, 1)
            fuzzyCompare(strip.chart.series_h[0][1], 304.15, 1e-9)
            fuzzyCompare(strip.chart.series_l[0][1], 294.15, 1e-9)
        }

        function test_curve_recording_locks_view_buttons() {
            open_window()
            var strip = find("bottom_menu")
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS, point_result(1000, 20, 30))
            mouseClick(strip.btn_record)
            verify(strip.curve_record_status)
            verify(!find("btn_camera_view").enabled)
            verify(!find("btn_photo_view").enabled)
            verify(!find("btn_album_view").enabled)
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS, point_result(1001, 20, 30))
            mouseClick(strip.btn_record)
            verify(find("btn_camera_view").enabled)
            verify(find("btn_album_view").enabled)
            compare(toast_text(), "Stop recording")
        }

        function test_failed_workbook_shown_and_curve_kept() {
            open_window()
            var strip = find("bottom_menu")
            fake_core.reply(UiInteration.UI_TEMP_SIG_CURVE,
                            [[UiInteration.UI_SIG_COMMON_TOAST, "Failed to save temperature data"]])
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS, point_result(1000, 20, 30))
            mouseClick(strip.btn_record)
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS, point_result(1001, 20, 30))
            mouseClick(strip.btn_record)
            compare(toast_text(), "Failed to save temperature data")
            compare(strip.recordData["Point0"], [20, 30, 25, 1001])
            verify(strip.curve_record_status)
        }

        function test_stream_start_stop_and_open_drive_curve_strip() {
            open_window()
            var strip = find("bottom_menu")
            strip.btn_cllapse.enabled = false
            fake_core.send(UiInteration.UI_DEV_SIG_START, true)
            verify(strip.btn_cllapse.enabled)
            mouseClick(strip.btn_cllapse)
            compare(strip.height, 270)
            fake_core.send(UiInteration.UI_DEV_SIG_STOP, true)
            compare(strip.height, 50)
            verify(!strip.btn_cllapse.enabled)
            verify(!strip.btn_record.enabled)
            fake_core.send(UiInteration.UI_DEV_SIG_START, true)
            find("top_menu").filename = "file:///tmp/picture.jpg"
            verify(!strip.btn_cllapse.enabled)
        }

        function test_deleting_all_shapes_saves_every_recorded_curve_once() {
            open_window()
            var strip = find("bottom_menu")
            var painter = find("painter_items")
            painter.addItem("point", [10, 10])
            painter.addItem("point", [20, 20])
            var two = function(t) {
                return [[[20, 30, 25, 1, 2, 3, 4, t], [40, 50, 45, 1, 2, 3, 4, t]], [], [], [], [], [], t]
            }
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS, two(1000))
            compare(strip.chartLabel, ["Point0", "Point1"])
            mouseClick(strip.btn_record)
            strip.btn_cllapse.checked = true
            waitForRendering(strip)
            var box = strip.combox_elements
            mouseClick(box)
            tryCompare(box.popup, "opened", true)
            mouseClick(box.popup.contentItem.itemAtIndex(1))
            tryCompare(box.popup, "visible", false)
            mouseClick(strip.btn_record)
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS, two(1001))
            fake_core.clear()
            painter.deleteAllItem()
            var curves = fake_core.sent().filter(function(m) { return m[0] === UiInteration.UI_TEMP_SIG_CURVE })
            compare(curves.length, 2)
            compare(curves.map(function(m) { return Object.keys(m[1])[0] }).sort(), ["Point0", "Point1"])
            compare(Object.keys(strip.recordData), [])
            compare(fake_core.count_of(UiInteration.UI_TEMP_SIG_SET_UNIT), 2)
        }
    }
}
