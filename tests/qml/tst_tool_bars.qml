import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.12
import ui_interation_type 1.0

// The tool bars around the display, the settings dialog, the alarm and
// burst panel and the recording badge, in the main window with the
// recording core.
Item {
    id: root
    width: 100
    height: 100

    // A colour-bar handle drawn by the bar's own painter.
    Canvas {
        id: handle_canvas
        width: 40
        height: 20
        property var bar: null
        property real value: 0
        onPaint: if (bar) bar.paint_handle(this, value)
    }

    SignalSpy { id: item_type_spy; signalName: "itemType" }
    SignalSpy { id: delete_spy; signalName: "deleteItem" }
    SignalSpy { id: rotate_spy; signalName: "sig_mirror_flip_rotate" }
    SignalSpy { id: zoom_spy; signalName: "zoomType" }
    SignalSpy { id: alarm_spy; signalName: "alarm_parems" }

    TestCase {
        id: tc
        name: "ToolBars"
        when: windowShown

        property var win: null
        property var main_component: Qt.createComponent("qrc:/main.qml")
        readonly property var palette_sequence_tail: [[81, [-20, 200]], [80, [-20, 200]]]

        function init() {
            workdir_files.remove("ui_settings.ini")
            fake_core.clear()
        }

        function open_window() {
            compare(main_component.status, Component.Ready, main_component.errorString())
            win = createTemporaryObject(main_component, root)
            verify(win !== null)
            tryVerify(function() { return win.visibility !== Window.Hidden })
            waitForRendering(win.contentItem)
            item_type_spy.target = find("left_menu")
            delete_spy.target = find("left_menu")
            rotate_spy.target = find("left_menu")
            zoom_spy.target = find("left_menu")
            alarm_spy.target = find("right_menu")
            for (var spy of [item_type_spy, delete_spy, rotate_spy, zoom_spy, alarm_spy])
                spy.clear()
            return win
        }

        // Popups and menus are children of their documents, not of the
        // visual tree.
        function find(name) {
            return findChild(win, name) || findChild(win.contentItem, name)
        }

        function alarm_args(i) {
            return Array.prototype.slice.call(alarm_spy.signalArguments[i])
        }

        function toast_text() {
            return findChild(find("toast"), "toast_text").text
        }

        function show_frame() {
            fake_core.send_image("display", 256, 192, "red")
            tryCompare(find("display_area").display_img, "status", Image.Ready)
        }

        // Opens a menu with its tool-bar button and picks one entry.
        function pick(button_name, menu_name, index) {
            var menu = find(menu_name)
            mouseClick(find(button_name))
            tryCompare(menu, "opened", true)
            var entry = menu.itemAt(index)
            tryVerify(function() { return entry.height > 0 && entry.visible })
            mouseClick(entry)
            tryCompare(menu, "visible", false)
        }

        function popup_child(popup_name, name) {
            var popup = find(popup_name)
            return findChild(popup.loader.item, name)
        }

        // A measurement result list with only the whole frame (℃).
        function whole_frame(min, max, t) {
            return [[], [], [], [], [], [[min, max, (min + max) / 2, 1, 1, 2, 2, t]], t]
        }

        function test_palette_menu_sends_sequence_data() {
            return [
                { tag: "WhiteHot", index: 0, code: "100" },
                { tag: "Rainbow", index: 4, code: "500" },
                { tag: "Lava", index: 10, code: "1100" },
            ]
        }

        function test_palette_menu_sends_sequence(data) {
            open_window()
            var menu = find("palette_menu")
            compare(menu.count, 11)
            fake_core.clear()
            pick("btn_palette", "palette_menu", data.index)
            compare(fake_core.sent(), [[78, true], [79, true], [74, data.code]].concat(palette_sequence_tail))
            compare(String(find("display_area").pseudocolorbar.gradient), "qrc:/image/palette/" + data.tag + ".png")
            compare(menu.itemAt(data.index).text, data.tag)
        }

        function test_device_selection_picks_ironbow() {
            open_window()
            win.switch_screen_disp_src("camera")
            fake_core.send(UiInteration.UI_DEV_SIG_SCAN, 1)
            var menu = find("connect_device_menu").device_menu
            tryCompare(menu, "opened", true)
            tryVerify(function() { return menu.height > menu.itemAt(0).y })
            fake_core.clear()
            mouseClick(menu.itemAt(0))
            compare(fake_core.sent(), [[6, 0], [9, 0], [78, true], [79, true], [74, "300"]].concat(palette_sequence_tail))
            compare(String(find("display_area").pseudocolorbar.gradient), "qrc:/image/palette/Ironbow.png")
        }

        function test_colour_bar_menu() {
            open_window()
            var bar = find("display_area").pseudocolorbar
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS, whole_frame(-20, 300, 1700000000))
            fake_core.clear()
            pick("btn_temp_bar", "temp_bar_menu", 2)
            verify(bar.visible)
            verify(!bar.pseudo_mode)
            compare(toast_text(), "Stretch Mode")
            compare(fake_core.sent(), [[81, [-20, 300]], [80, [-20, 300]]])

            pick("btn_temp_bar", "temp_bar_menu", 1)
            verify(bar.pseudo_mode)
            compare(toast_text(), "Isothermal Mode")

            fake_core.clear()
            pick("btn_temp_bar", "temp_bar_menu", 0)
            verify(!bar.visible)
            var sent = fake_core.sent()
            compare(sent.slice(sent.length - 2), [[81, [-273.15, 500]], [80, [-273.15, 500]]])
        }

        // The handle's value stays inside its 40 px shape: no text pixel on
        // its right-hand border, short and long values alike.
        function test_colour_bar_values_fit_their_handles() {
            open_window()
            handle_canvas.bar = find("display_area").pseudocolorbar
            var values = [5, 100, -10, -273.1, 1022, -459.6]
            for (var i = 0; i < values.length; ++i) {
                handle_canvas.value = values[i]
                handle_canvas.requestPaint()
                wait(50)
                waitForRendering(handle_canvas)
                var image = grabImage(handle_canvas)
                var text_seen = false
                for (var x = 8; x < 30; ++x)
                    for (var y = 3; y < 18; ++y)
                        text_seen = text_seen || image.red(x, y) > 120
                verify(text_seen, "value " + values[i] + " drawn")
                for (x = 38; x < 40; ++x)
                    for (y = 3; y < 18; ++y)
                        verify(image.red(x, y) < 60, "value " + values[i] + " reaches x " + x + ", y " + y
                               + " (red " + image.red(x, y) + ")")
            }
        }

        function test_shape_tools_are_exclusive() {
            open_window()
            var tools = ["btn_point", "btn_line", "btn_rect", "btn_circle"]
            mouseClick(find("btn_point"))
            mouseClick(find("btn_line"))
            compare(tools.map(function(n) { return find(n).checked }), [false, true, false, false])
            mouseClick(find("btn_circle"))
            mouseClick(find("btn_circle"))
            mouseClick(find("btn_rect"))
            var types = []
            for (var i = 0; i < item_type_spy.count; ++i)
                types.push(item_type_spy.signalArguments[i][0])
            compare(types, ["point", "line", "arc", "none", "rect"])
            find("left_menu").resetItemTypeChecked()
            compare(tools.map(function(n) { return find(n).checked }), [false, false, false, false])
            compare(item_type_spy.count, 5, "unchecking from code selects no tool")
        }

        function test_global_temp_and_delete_all() {
            open_window()
            var global_temp = find("btn_global_temp")
            mouseClick(global_temp)
            verify(global_temp.checked)
            compare(toast_text(), "Enable Full Area temp. measuring")
            mouseClick(find("btn_rect"))
            mouseClick(find("btn_delete"))
            var popup = find("delete_confirm")
            tryCompare(popup, "opened", true)
            mouseClick(popup.btn_confirm)
            tryCompare(popup, "visible", false)
            verify(!global_temp.checked)
            verify(!find("btn_rect").checked)
            compare(delete_spy.count, 1)
            compare(delete_spy.signalArguments[0][0], "all")

            mouseClick(global_temp)
            mouseClick(global_temp)
            compare(toast_text(), "Disable Full Area temp. measuring")
        }

        function test_zoom_menu() {
            open_window()
            pick("btn_zoom", "zoom_menu", 0)
            pick("btn_zoom", "zoom_menu", 2)
            pick("btn_zoom", "zoom_menu", 1)
            compare([zoom_spy.signalArguments[0][0], zoom_spy.signalArguments[1][0], zoom_spy.signalArguments[2][0]],
                    ["on", "reset", "off"])
            compare(toast_text(), "Zoom OFF")
        }

        function test_mirror_menu_and_rotation_dialog() {
            open_window()
            var left = find("left_menu")
            var display = find("display_area")
            fake_core.clear()
            pick("btn_toobar_mirror", "mirror_menu", 0)
            pick("btn_toobar_mirror", "mirror_menu", 1)
            compare(fake_core.sent(), [[18, -1], [17, -1]])

            pick("btn_toobar_mirror", "mirror_menu", 2)
            var dialog = find("rotation_dialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Degree of rotation")
            verify(!dialog.btn_confirm.visible)
            verify(popup_child("rotation_dialog", "rotate_0").checked)
            fake_core.clear()
            mouseClick(popup_child("rotation_dialog", "rotate_180"))
            compare(fake_core.sent(), [[19, 180]])
            compare(display.display_rotate, 180)
            verify(!left.zeroIsChecked)
            verify(!popup_child("rotation_dialog", "rotate_0").checked)
            dialog.close()
            tryCompare(dialog, "visible", false)

            fake_core.clear()
            pick("btn_toobar_mirror", "mirror_menu", 3)
            compare(fake_core.sent(), [[20, 0]])
            verify(left.zeroIsChecked)
            verify(popup_child("rotation_dialog", "rotate_0").checked)
            compare(display.xScale, 1)
            compare(display.display_rotate, 0)
        }

        function test_reset_image_status() {
            open_window()
            var left = find("left_menu")
            left.resetImageStatus()
            compare(rotate_spy.count, 1)
            compare(rotate_spy.signalArguments[0][0], "reset")
            compare([zoom_spy.signalArguments[0][0], zoom_spy.signalArguments[1][0]], ["reset", "off"])
        }

        function open_settings() {
            mouseClick(find("btn_setting"))
            var dialog = find("settings_dialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Setting")
            return dialog
        }

        // A slider of the settings dialog moved by the user to a value.
        function move_slider(row_name, value) {
            var row = popup_child("settings_dialog", row_name)
            row.slider.value = value
            row.slider.moved()
            return row
        }

        function test_settings_sliders_send_at_once() {
            open_window()
            open_settings()
            fake_core.clear()
            move_slider("sharpness_row", 200.4)
            move_slider("contrast_row", 17)
            compare(fake_core.sent(), [[33, "200"], [35, "17"]])
            fake_core.clear()
            move_slider("distance_row", 1.234)
            move_slider("emissivity_row", 80.4)
            move_slider("humidity_row", 60)
            move_slider("reflected_row", 100.04)
            var sent = fake_core.sent()
            compare(sent.length, 4)
            compare(sent[3], [103, [1.23, 0.8, 0.6, 25, 100]])
            compare(find("left_menu").global_env_params, [1.23, 0.8, 0.6, 25, 100])
        }

        function test_fahrenheit_ambient_sent_in_celsius() {
            open_window()
            open_settings()
            var row = popup_child("settings_dialog", "ambient_row")
            fake_core.clear()
            mouseClick(popup_child("settings_dialog", "unit_1"))
            compare(win.temp_unit, "℉")
            compare(win.last_temp_unit, "℃")
            compare([row.from, row.to], [14, 131])
            fuzzyCompare(row.slider.value, 77, 1e-9)
            compare(fake_core.count_of(103), 0, "a unit change leaves the environment alone")
            move_slider("ambient_row", 77.0)
            var env = fake_core.last(103)
            fuzzyCompare(env[3], 25, 1e-9)
            compare(env.length, 5)
        }

        function test_kelvin_never_sends_a_clamped_value() {
            open_window()
            open_settings()
            var ambient = popup_child("settings_dialog", "ambient_row")
            var reflected = popup_child("settings_dialog", "reflected_row")
            fake_core.clear()
            mouseClick(popup_child("settings_dialog", "unit_2"))
            compare([ambient.from, ambient.to], [263, 328])
            fuzzyCompare(ambient.slider.value, 298.2, 1e-9)
            fuzzyCompare(reflected.slider.value, 298.2, 1e-9)
            mouseClick(popup_child("settings_dialog", "unit_0"))
            fuzzyCompare(ambient.slider.value, 25, 1e-9)
            compare(fake_core.count_of(103), 0)
            move_slider("reflected_row", 30)
            fuzzyCompare(fake_core.last(103)[3], 25, 1e-9)
        }

        function test_restored_settings_act_at_start_data() {
            return [
                { tag: "defaults", ini: "", sent: [] },
                { tag: "sharpness and humidity", ini: "sharpness_value=100\nhum_value=60\n",
                  sent: [[33, "100"], [103, [0.25, 0.95, 0.6, 25, 25]]] },
                { tag: "ambient in ℉", ini: "temp_unit_value=\\x2109\natmos_temp_value=86\ncontrast_value=7\n",
                  sent: [[35, "7"], [103, [0.25, 0.95, 0.5, 30, 25]]] },
                { tag: "default ambient in K", ini: "temp_unit_value=K\natmos_temp_value=298.15\n", sent: [] },
            ]
        }

        function test_restored_settings_act_at_start(data) {
            verify(workdir_files.write("ui_settings.ini", "[General]\n" + data.ini))
            open_window()
            var sent = fake_core.sent().filter(function(m) { return [33, 35, 103].indexOf(m[0]) >= 0 })
            compare(sent.length, data.sent.length)
            for (var i = 0; i < sent.length; ++i) {
                compare(sent[i][0], data.sent[i][0])
                if (sent[i][0] === 103)
                    for (var k = 0; k < 5; ++k)
                        fuzzyCompare(sent[i][1][k], data.sent[i][1][k], 1e-9)
                else
                    compare(sent[i][1], data.sent[i][1])
            }
        }

        function test_settings_written_to_file() {
            open_window()
            open_settings()
            mouseClick(popup_child("settings_dialog", "unit_1"))
            move_slider("ambient_row", 86)
            move_slider("sharpness_row", 99)
            tryVerify(function() { return workdir_files.read("ui_settings.ini").indexOf("atmos_temp_value=86") >= 0 },
                      10000)
            var text = workdir_files.read("ui_settings.ini")
            verify(text.indexOf("sharpness_value=99") >= 0, text)
            verify(text.indexOf("ref_temp_value=77") >= 0, text)
        }

        // Burst capture: thresholds, interval, repeated stamps and the shot count.
        function test_burst_capture_data() {
            return [
                { tag: "above high at a multiple of the interval", high: true, low: false, shots: 80,
                  frames: [[20, 35, 60]], pictures: 1, left: 79 },
                { tag: "same stamp again", high: true, low: false, shots: 80,
                  frames: [[20, 35, 60], [20, 35, 60]], pictures: 1, left: 79 },
                { tag: "not a multiple", high: true, low: false, shots: 80,
                  frames: [[20, 35, 61]], pictures: 0, left: 80 },
                { tag: "below both thresholds", high: true, low: true, shots: 80,
                  frames: [[26, 29, 60]], pictures: 0, left: 80 },
                { tag: "both directions", high: true, low: true, shots: 80,
                  frames: [[10, 40, 90]], pictures: 2, left: 78 },
                { tag: "low only", high: false, low: true, shots: 80,
                  frames: [[10, 40, 90], [10, 40, 120]], pictures: 2, left: 78 },
                { tag: "last shot", high: true, low: true, shots: 1,
                  frames: [[10, 40, 90], [10, 40, 120]], pictures: 1, left: 0 },
            ]
        }

        function arm_burst(high, low, shots) {
            var right = find("right_menu")
            find("high_switch").checked = high
            find("low_switch").checked = low
            find("high_field").text = "30"
            find("low_field").text = "25"
            find("interval_field").text = "30"
            find("shots_field").text = String(shots)
            verify(find("burst_confirm").enabled)
            find("burst_confirm").clicked()
            return right
        }

        function test_burst_capture(data) {
            open_window()
            show_frame()
            var right = arm_burst(data.high, data.low, data.shots)
            compare(right.auto_snap_params, [30, data.shots])
            compare(right.auto_snap_temp, [30, 25])
            compare(right.enable_auto_snap, [data.high, data.low])
            verify(right.snap_done)
            fake_core.clear()
            for (var i = 0; i < data.frames.length; ++i) {
                var f = data.frames[i]
                fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS, whole_frame(f[0], f[1], f[2]))
            }
            if (data.pictures > 0)
                tryVerify(function() { return fake_core.count_of(46) >= data.pictures }, 10000)
            wait(200)
            compare(fake_core.count_of(46), data.pictures)
            compare(right.auto_snap_params[1], data.left)
            compare(right.snap_done, data.left > 0)
            if (data.left !== data.shots)
                compare(find("shots_field").text, String(data.left))
        }

        function test_capture_answer_lets_burst_continue() {
            open_window()
            var right = arm_burst(true, false, 1)
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS, whole_frame(20, 35, 60))
            verify(!right.snap_done)
            fake_core.send(UiInteration.UI_CAP_START, true)
            verify(right.snap_done)
        }

        function test_both_switches_off_stop_burst() {
            open_window()
            var right = arm_burst(true, false, 80)
            mouseClick(find("btn_expand"))
            compare(right.width, 240)
            var high_switch = find("high_switch")
            tryVerify(function() { return high_switch.width > 0 && high_switch.visible })
            mouseClick(high_switch)
            verify(!high_switch.checked)
            verify(!right.snap_done)
        }

        function test_unit_switch_with_armed_burst_fires_no_capture() {
            open_window()
            show_frame()
            var right = arm_burst(true, false, 80)
            win.last_temp_unit = "℃"
            win.temp_unit = "℉"
            compare(find("high_field").text, "86.00")
            compare(find("low_field").text, "77.00")
            fuzzyCompare(right.auto_snap_temp[0], 86, 1e-9)
            fake_core.clear()
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS, whole_frame(20, 25, 60))
            wait(300)
            compare(fake_core.count_of(46), 0)
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS, whole_frame(20, 31, 90))
            tryVerify(function() { return fake_core.count_of(46) === 1 }, 10000)
        }

        function test_alarm_panel() {
            open_window()
            var right = find("right_menu")
            mouseClick(find("btn_expand"))
            var alarm_switch = find("alarm_switch")
            tryVerify(function() { return alarm_switch.visible && alarm_switch.width > 0 })
            verify(!find("upper_field").input.enabled)
            mouseClick(alarm_switch)
            compare(alarm_spy.count, 1)
            compare(alarm_args(0), ["30", "red", "20", "blue", true])
            verify(find("upper_field").input.enabled)

            find("upper_field").text = "abc"
            verify(!find("alarm_confirm").enabled)
            find("upper_field").text = "45.5"
            verify(find("alarm_confirm").enabled)
            mouseClick(find("alarm_confirm"))
            compare(alarm_args(1), ["45.5", "red", "20", "blue", true])

            win.last_temp_unit = "℃"
            win.temp_unit = "K"
            compare(find("upper_field").text, "318.65")
            compare(find("lower_field").text, "293.15")
            compare(alarm_args(2), ["318.65", "red", "293.15", "blue", true])
            find("upper_field").text = "5"
            verify(!find("alarm_confirm").enabled, "5 K is below the field's range")
        }

        function test_colour_dialog() {
            open_window()
            var right = find("right_menu")
            mouseClick(find("btn_expand"))
            var square = find("upper_square")
            tryVerify(function() { return square.visible && square.width > 0 })
            var dialog = find("color_dialog")
            mouseClick(square)
            wait(100)
            verify(!dialog.opened, "closed while the alarm is off")
            mouseClick(find("alarm_switch"))
            mouseClick(square)
            tryCompare(dialog, "opened", true)
            mouseClick(popup_child("color_dialog", "swatch_green"))
            compare(right.upper_color, "green")
            mouseClick(dialog.btn_cancle)
            compare(right.upper_color, "red")
            tryCompare(dialog, "visible", false)

            mouseClick(find("lower_square"))
            tryCompare(dialog, "opened", true)
            var canvas = popup_child("color_dialog", "color_canvas")
            tryVerify(function() { return dialog.pixels_ready })
            alarm_spy.clear()
            mouseClick(canvas, 280, 100)
            // A colour of the wheel: between two of its stops, so one channel
            // is empty and one at least half full; another place gives
            // another colour.
            var hex = right.lower_color
            compare(hex.length, 7, hex)
            var channels = [1, 3, 5].map(function(i) { return parseInt(hex.substr(i, 2), 16) })
            verify(Math.max.apply(null, channels) >= 120, hex)
            verify(Math.min.apply(null, channels) <= 5, hex)
            mouseClick(canvas, 20, 100)
            verify(right.lower_color !== hex, hex)
            mouseClick(canvas, 280, 100)
            compare(right.lower_color, hex)
            verify(right.lower_color !== "blue")
            mouseClick(dialog.btn_confirm)
            compare(alarm_spy.count, 1)
            compare(alarm_spy.signalArguments[0][3], right.lower_color)
            compare(alarm_spy.signalArguments[0][4], true)
        }

        function test_right_panel_by_view() {
            open_window()
            var right = find("right_menu")
            compare(right.width, 20)
            mouseClick(find("btn_expand"))
            compare(right.width, 240)
            win.switch_screen_disp_src("camera")
            compare(right.width, 20)
            verify(right.btn_expand_enabled)
            mouseClick(find("btn_expand"))
            win.switch_screen_disp_src("photo")
            compare(right.width, 20)
            verify(!right.btn_expand_enabled)
        }

        function test_recording_badge() {
            open_window()
            var bar = find("connect_device_menu")
            var badge = find("record_item")
            var rotate = find("item_rotate")
            win.switch_screen_disp_src("camera")
            bar.set_connect_device_menu_btn_status(true)
            verify(!badge.visible)
            mouseClick(find("btn_record"))
            verify(badge.visible)
            verify(!rotate.enabled)
            fake_core.send(UiInteration.UI_REC_START, true)
            compare(find("record_time").text, "0:00:00")
            tryCompare(find("record_time"), "text", "0:00:01", 10000)

            fake_core.clear()
            badge.item_record_timer.stop()
            badge.initTime = 3598
            badge.tick()
            compare(find("record_time").text, "0:59:58")
            compare(fake_core.count_of(53), 0)
            badge.tick()
            compare(find("record_time").text, "0:59:59")
            compare(fake_core.sent(), [[53, 0]])
            badge.tick()
            compare(fake_core.count_of(53), 2, "every tick from the limit on asks again")

            fake_core.clear()
            mouseClick(badge)
            compare(fake_core.sent(), [[53, 0]])
            fake_core.send(UiInteration.UI_REC_STOP, true)
            verify(!badge.visible)
            verify(!badge.item_record_timer.running)
            verify(rotate.enabled)

            // A new recording starts from zero; a refused one hides the badge.
            mouseClick(find("btn_record"))
            fake_core.send(UiInteration.UI_REC_START, true)
            compare(find("record_time").text, "0:00:00")
            fake_core.send(UiInteration.UI_REC_STOP, true)
            mouseClick(find("btn_record"))
            fake_core.send(UiInteration.UI_REC_START, false)
            verify(!badge.visible)
            verify(rotate.enabled)
        }

        function test_undo_redo() {
            open_window()
            var undo = find("btn_undo")
            var redo = find("btn_redo")
            win.switch_screen_disp_src("camera")
            verify(!redo.enabled)
            mouseClick(undo)
            verify(redo.enabled)
            mouseClick(redo)
            verify(!redo.enabled)
        }

        function test_gain_tooltip_after_clicks() {
            open_window()
            var bar = find("connect_device_menu")
            win.switch_screen_disp_src("camera")
            bar.set_connect_device_menu_btn_status(true)
            for (var i = 0; i < 3; ++i) {
                mouseClick(find("btn_set_gain"))
                fake_core.send(UiInteration.UI_CMD_SIG_SET_GAIN, true)
                compare(find("btn_set_gain").tip_text,
                        bar.gain_status === 1 ? "wide range 150℃~550℃" : "high quality -20℃~150℃")
            }
            compare(bar.gain_status, 0)
        }
    }
}
