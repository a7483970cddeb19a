import QtQuick 2.12
import QtTest 1.12
import ui_interation_type 1.0
import "qrc:/ui"

Item {
    id: root
    width: 1300
    height: 1000

    // What the display and the colour bar find in the main window.
    QtObject {
        id: main_window
        property string temp_unit: "℃"
        property font stand_font: Qt.font({ "bold": true, "pointSize": 14 })
    }

    Toast {
        id: toast
        anchors.centerIn: parent
        z: 100
    }

    Display {
        id: display_area
        width: 612
        height: 424
    }

    InfoPanel {
        id: info_panel
        x: 10
        y: 10
    }

    TestCase {
        name: "Display"
        when: windowShown

        function item(name) {
            return findChild(display_area, name)
        }

        function init() {
            fake_core.clear()
            display_area.width = 612
            display_area.height = 424
            display_area.display_img.source = ""
            display_area.zoomReset()
            display_area.zoomOff()
            display_area.display_rotate = 0
            display_area.xScale = 1
            display_area.yScale = 1
            fake_core.clear()
        }

        function show_image() {
            fake_core.send_image("display", 256, 192, "red")
            tryCompare(display_area.display_img, "status", Image.Ready)
        }

        function test_size_steps_data() {
            return [
                { tag: "one short of the second step", w: 611, h: 423, iw: 256, ih: 192 },
                { tag: "second step", w: 612, h: 424, iw: 512, ih: 384 },
                { tag: "height limits", w: 2000, h: 424, iw: 512, ih: 384 },
                { tag: "width limits", w: 611, h: 2000, iw: 256, ih: 192 },
                { tag: "smaller than the base", w: 300, h: 200, iw: 256, ih: 192 },
                { tag: "fourth step", w: 1124, h: 808, iw: 1024, ih: 768 },
            ]
        }

        function test_size_steps(data) {
            display_area.width = data.w
            display_area.height = data.h
            var display_item = item("display_item")
            compare(display_item.width, data.iw)
            compare(display_item.height, data.ih)
            compare(display_area.display_img.width, data.iw)
            compare(display_area.display_img.height, data.ih)
        }

        function test_wheel_ignored_without_image() {
            display_area.zoomOn()
            mouseWheel(display_area, 300, 200, 0, 120)
            compare(display_area.display_scale, 1)
            mouseWheel(display_area, 300, 200, 0, 120, Qt.NoButton, Qt.ControlModifier)
            compare(display_area.display_rotate, 0)
        }

        function test_wheel_zoom_limits() {
            show_image()
            mouseWheel(display_area, 300, 200, 0, 120)
            compare(display_area.display_scale, 1, "wheel zoom starts disabled")
            display_area.zoomOn()
            display_area.display_scale = 7.8
            mouseWheel(display_area, 300, 200, 0, 120)
            compare(display_area.display_scale, 8)
            mouseWheel(display_area, 300, 200, 0, 120)
            compare(display_area.display_scale, 8)
            display_area.display_scale = 1.2
            mouseWheel(display_area, 300, 200, 0, -120)
            compare(display_area.display_scale, 1)
            mouseWheel(display_area, 300, 200, 0, -120)
            compare(display_area.display_scale, 1)
            for (var i = 0; i < 5; ++i)
                mouseWheel(display_area, 300, 200, 0, 120)
            compare(display_area.display_scale, 2)
            compare(findChild(toast, "toast_text").text, "current zoom:2.0")
            display_area.zoomOff()
            compare(display_area.display_scale, 1)
            mouseWheel(display_area, 300, 200, 0, 120)
            compare(display_area.display_scale, 1)
        }

        function test_ctrl_wheel_rotates_without_telling_core() {
            show_image()
            display_area.display_rotate = 350
            mouseWheel(display_area, 300, 200, 0, 120, Qt.NoButton, Qt.ControlModifier)
            compare(display_area.display_rotate, 355)
            compare(findChild(toast, "toast_text").text, "Rotate 355°")
            mouseWheel(display_area, 300, 200, 0, 120, Qt.NoButton, Qt.ControlModifier)
            compare(display_area.display_rotate, 0)
            mouseWheel(display_area, 300, 200, 0, -120, Qt.NoButton, Qt.ControlModifier)
            compare(display_area.display_rotate, 355)
            compare(fake_core.count_of(UiInteration.UI_SIG_IMAGE_ROTATE_ANGLE), 0)
        }

        function test_drag_limits() {
            show_image()
            var img = display_area.display_img
            // Unzoomed the image cannot move.
            mouseDrag(display_area, 306, 212, 100, 80)
            compare(img.x, 0)
            compare(img.y, 0)
            display_area.zoomOn()
            mouseWheel(display_area, 306, 212, 0, 120)
            mouseWheel(display_area, 306, 212, 0, 120)
            mouseWheel(display_area, 306, 212, 0, 120)
            mouseWheel(display_area, 306, 212, 0, 120)
            mouseWheel(display_area, 306, 212, 0, 120)
            compare(display_area.display_scale, 2)
            // 512 x 384 at scale 2: x within -256 ... 256, y within -192 ... 192.
            mouseDrag(display_area, 306, 212, 290, 250)
            compare(img.x, 256)
            compare(img.y, 192)
            for (var i = 0; i < 3; ++i)
                mouseDrag(display_area, 306, 212, -300, -250)
            compare(img.x, -256)
            compare(img.y, -192)
            display_area.zoomReset()
            compare(img.x, 0)
            compare(img.y, 0)
            compare(display_area.display_scale, 1)
        }

        function test_view_changes_tell_core() {
            display_area.mirror()
            compare(display_area.xScale, -1)
            compare(fake_core.last(UiInteration.UI_SIG_IMAGE_MIRROR_STATUS), -1)
            display_area.flip()
            compare(display_area.yScale, -1)
            compare(fake_core.last(UiInteration.UI_SIG_IMAGE_FLIP_STATUS), -1)
            display_area.rotate(270)
            compare(display_area.display_rotate, 270)
            compare(fake_core.last(UiInteration.UI_SIG_IMAGE_ROTATE_ANGLE), 270)
            compare(findChild(toast, "toast_text").text, "Rotate 270°")
            display_area.reset_mirror_flip_rotate()
            compare(display_area.xScale, 1)
            compare(display_area.yScale, 1)
            compare(display_area.display_rotate, 0)
            compare(fake_core.last(UiInteration.UI_SIG_IMAGE_STATUS_RESET), 0)
            compare(fake_core.types(), [18, 17, 19, 20])
        }

        function test_info_panel_lists_view_state_and_drags_within_display() {
            display_area.display_scale = 1.2
            display_area.display_rotate = 90
            display_area.xScale = -1
            var texts = []
            for (var i = 0; i < 4; ++i)
                texts.push(findChild(info_panel, "info_" + i).text)
            compare(texts, ["Zoom:1.2", "Rotate:90", "Mirror:-1", "Flip:1"])
            mouseDrag(info_panel, 65, 75, 2000, 2000)
            compare(info_panel.x, display_area.width - info_panel.width)
            compare(info_panel.y, display_area.height - info_panel.height)
        }

        function test_display_refresh_clears_picture_in_picture() {
            display_area.visible = false
            show_image()
            verify(display_area.visible)
            var pip = item("pip_image")
            fake_core.send_image("pip", 120, 80, "blue")
            compare(String(pip.source).toLowerCase(), "image://pipprovider")
            tryCompare(pip, "status", Image.Ready)
            fake_core.send_image("display", 256, 192, "green")
            compare(String(pip.source), "")
            compare(String(display_area.display_img.source).toLowerCase(), "image://displayareaprovider")
        }
    }

    TestCase {
        name: "ColorBar"
        when: windowShown

        property var bar: display_area.pseudocolorbar

        function init() {
            main_window.temp_unit = "℃"
            bar.visible = false
            bar.pseudo_mode = false
            bar.lowest_temp = -10
            bar.highest_temp = 100
            findChild(bar, "lock_button").checked = true
            fake_core.clear()
        }

        function span(type) {
            return fake_core.last(type)
        }

        function fuzzy_span(actual, low, high) {
            fuzzyCompare(actual[0], low, 1e-9)
            fuzzyCompare(actual[1], high, 1e-9)
        }

        function test_show_sends_frame_range_in_celsius() {
            main_window.temp_unit = "℉"
            bar.lowest_temp = 32
            bar.highest_temp = 212
            bar.visible = true
            compare(fake_core.types(), [81, 80])
            fuzzy_span(span(81), 0, 100)
            fuzzy_span(span(80), 0, 100)
            compare(bar.low_temp, 32)
            compare(bar.high_temp, 212)
            bar.pseudo_mode = true
            compare(fake_core.types(), [81, 80, 81, 80])
        }

        function drag_handle(node, target_y) {
            var slider = findChild(bar, "range_slider")
            var handle = node.handle
            var from = handle.mapToItem(slider, 20, 10)
            mousePress(slider, from.x, from.y)
            mouseMove(slider, from.x, from.y + (target_y > from.y ? 10 : -10))
            mouseMove(slider, from.x, target_y)
            mouseRelease(slider, from.x, target_y)
        }

        function test_handles_keep_a_tenth_apart_data() {
            return [
                { tag: "stretch mode", iso: false, type: UiInteration.UI_CMD_SIG_SET_COLOR_BAR_SPAN },
                { tag: "isotherm mode", iso: true, type: UiInteration.UI_CMD_SIG_SET_ISO_COLOR_SPAN },
            ]
        }

        function test_handles_keep_a_tenth_apart(data) {
            bar.pseudo_mode = data.iso
            bar.visible = true
            fake_core.clear()
            var slider = findChild(bar, "range_slider")
            // Lower handle dragged onto the upper one (at the top).
            drag_handle(slider.first, 0)
            verify(fake_core.count_of(data.type) > 0)
            compare(fake_core.count_of(data.iso ? 80 : 81), 0)
            fuzzy_span(span(data.type), 99.9, 100)
            compare(slider.first.value, 99.9)
            compare(bar.low_temp, 99.9)
            // Upper handle dragged onto the lower one.
            slider.setValues(-10, 100)
            drag_handle(slider.second, slider.height)
            fuzzy_span(span(data.type), -10, -9.9)
            compare(bar.high_temp, -9.9)
        }

        function test_moved_value_rounded_and_converted() {
            main_window.temp_unit = "K"
            bar.lowest_temp = 263.15
            bar.highest_temp = 373.15
            bar.visible = true
            fake_core.clear()
            var slider = findChild(bar, "range_slider")
            drag_handle(slider.first, slider.height / 2)
            var sent = span(UiInteration.UI_CMD_SIG_SET_COLOR_BAR_SPAN)
            var low_k = bar.low_temp
            compare(Math.round(low_k * 10) / 10, low_k, "rounded to one decimal")
            fuzzyCompare(sent[0], low_k - 273.15, 1e-9)
            fuzzyCompare(sent[1], 100, 1e-9)
        }

        function test_unit_change_converts_span_and_range() {
            bar.visible = true
            bar.tempUnitChange("℃", "K")
            fuzzyCompare(bar.lowest_temp, 263.15, 1e-9)
            fuzzyCompare(bar.highest_temp, 373.15, 1e-9)
            fuzzyCompare(bar.low_temp, 263.15, 1e-9)
            fuzzyCompare(bar.high_temp, 373.15, 1e-9)
            var slider = findChild(bar, "range_slider")
            fuzzyCompare(slider.from, 263.15, 1e-9)
            fuzzyCompare(slider.to, 373.15, 1e-9)
            fuzzyCompare(slider.second.value, 373.15, 1e-9)
            bar.tempUnitChange("K", "℉")
            fuzzyCompare(bar.lowest_temp, 14, 1e-9)
            fuzzyCompare(bar.high_temp, 212, 1e-9)
            bar.tempUnitChange("℉", "℃")
            fuzzyCompare(bar.low_temp, -10, 1e-9)
            fuzzyCompare(bar.high_temp, 100, 1e-9)
        }

        function open_limits() {
            bar.visible = true
            mouseClick(findChild(bar, "edit_button"))
            var popup = findChild(bar, "limits_popup")
            tryCompare(popup, "opened", true)
            return popup
        }

        function test_limits_dialog_bounds_follow_unit_data() {
            return [
                { tag: "℃ lowest", unit: "℃", text: "-10.0", ok: true },
                { tag: "℃ below", unit: "℃", text: "-10.1", ok: false },
                { tag: "℃ highest", unit: "℃", text: "550.0", ok: true },
                { tag: "℃ above", unit: "℃", text: "550.1", ok: false },
                { tag: "K below -10 ℃", unit: "K", text: "-5.0", ok: false },
                { tag: "K at 300 ℃", unit: "K", text: "573.2", ok: true },
                { tag: "K above 550 ℃", unit: "K", text: "823.3", ok: false },
                { tag: "℉ at 1000", unit: "℉", text: "1000.0", ok: true },
                { tag: "℉ below 14", unit: "℉", text: "13.9", ok: false },
            ]
        }

        function test_limits_dialog_bounds_follow_unit(data) {
            main_window.temp_unit = data.unit
            var popup = open_limits()
            var high = findChild(popup.contentItem, "high_field")
            high.text = data.text
            compare(high.acceptableInput, data.ok)
            popup.close()
        }

        function test_limits_dialog_confirm_sends_span() {
            var popup = open_limits()
            var high = findChild(popup.contentItem, "high_field")
            var low = findChild(popup.contentItem, "low_field")
            compare(high.text, "100.0")
            compare(low.text, "-10.0")
            high.text = "20"
            low.text = "30"
            verify(!popup.btn_confirm.enabled, "high must lie above low")
            high.text = "40"
            verify(popup.btn_confirm.enabled)
            fake_core.clear()
            mouseClick(popup.btn_confirm)
            tryCompare(popup, "visible", false)
            fuzzy_span(span(UiInteration.UI_CMD_SIG_SET_COLOR_BAR_SPAN), 30, 40)
            compare(bar.low_temp, 30)
            compare(bar.high_temp, 40)
        }
    }
}
