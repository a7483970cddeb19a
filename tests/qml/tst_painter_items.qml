import QtQuick 2.12
import QtTest 1.12
import ui_interation_type 1.0
import "qrc:/ui"

// The measurement overlay with the recording stand-in for the core: shapes
// added by call and by synthesised mouse events, their messages, deletion,
// restore, the results drawn and the shape dialog.
Item {
    id: root
    width: 1000
    height: 800

    // What the overlay finds in the main window.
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

    QtObject {
        id: left_menu
        property int resets: 0
        property var global_env_params: [1.5, 0.9, 0.4, 20, 22]
        function resetItemTypeChecked() { resets += 1 }
    }

    // The curve strip: its group names and the curves being recorded.
    QtObject {
        id: bottom_menu
        property var item_label: ["Point", "Line", "Rectangle", "Circle", "Polygon", "Global"]
        property var recordData: ({})
        property var saved: []
        property int saved_all: 0
        function saveRecordData(label) {
            if (recordData[label] === undefined)
                return
            saved.push(label)
            delete recordData[label]
        }
        function saveAllRecordData() {
            saved_all += 1
            for (var label in recordData)
                saveRecordData(label)
        }
    }

    // The display under the overlay.
    Rectangle {
        anchors.fill: painter
        color: "black"
    }
    MouseArea {
        id: below
        anchors.fill: painter
        property int presses: 0
        onPressed: presses += 1
    }

    PainterItems {
        id: painter
        x: 50
        y: 50
        width: 768
        height: 576
        default_env_params: left_menu.global_env_params
    }

    TestCase {
        name: "PainterItems"
        when: windowShown

        readonly property var env: [1.5, 0.9, 0.4, 20, 22]

        function dialog() {
            return findChild(painter, "shape_dialog")
        }

        function recording_confirm() {
            return findChild(painter, "recording_confirm")
        }

        function toast_text() {
            return findChild(toast, "toast_text").text
        }

        // Payloads of the shape messages sent so far.
        function shape_messages() {
            var out = []
            var sent = fake_core.sent()
            for (var i = 0; i < sent.length; ++i)
                if (sent[i][0] === UiInteration.UI_CMD_SIG_SET_TEMP_POS)
                    out.push(sent[i][1])
            return out
        }

        function init() {
            dialog().close()
            recording_confirm().close()
            bottom_menu.recordData = {}
            painter.deleteAllItem()
            painter.drawItem("none")
            painter.last_item = []
            painter.global_temp_limit = [false, 30, 20]
            painter.enable_global_point = false
            painter.real_img_width = 256
            painter.real_img_height = 192
            painter.calc_mask_scale()
            painter.prepareData([[], [], [], [], [], []])
            main_window.temp_unit = "℃"
            bottom_menu.saved = []
            bottom_menu.saved_all = 0
            left_menu.resets = 0
            below.presses = 0
            toast.stop()
            fake_core.clear()
        }

        function test_add_item_sends_shape_then_environment_data() {
            return [
                { tag: "point", type: "point", c: [10.5, 20.25], index: 0 },
                { tag: "line", type: "line", c: [10, 20, 30, 40], index: 1 },
                { tag: "rectangle", type: "rect", c: [10, 20, 30, 40], index: 2 },
                { tag: "circle", type: "arc", c: [50, 60, 7.5], index: 3 },
            ]
        }

        function test_add_item_sends_shape_then_environment(data) {
            verify(painter.addItem(data.type, data.c))
            painter.global_temp_limit = [true, 40, -10]
            verify(painter.addItem(data.type, data.c))
            var shape = {}
            shape[data.type] = data.c
            compare(shape_messages(), [shape, { "env": [data.index, 0].concat(env, [false, 30, 20]) },
                                       shape, { "env": [data.index, 1].concat(env, [false, 40, -10]) }])
            compare(painter.items_env_params[data.type + "1"], env.concat([false, 40, -10]))
            compare(painter.typeRecord, [data.type, data.type])
        }

        function test_eleventh_shape_refused_data() {
            return [
                { tag: "point", type: "point", c: [5, 5] },
                { tag: "line", type: "line", c: [5, 5, 50, 60] },
                { tag: "rectangle", type: "rect", c: [5, 5, 50, 60] },
                { tag: "circle", type: "arc", c: [50, 50, 5] },
            ]
        }

        function test_eleventh_shape_refused(data) {
            painter.drawItem(data.type)
            for (var i = 0; i < 10; ++i)
                verify(painter.addItem(data.type, data.c))
            compare(shape_messages().length, 20)
            fake_core.clear()
            verify(!painter.addItem(data.type, data.c))
            compare(shape_messages(), [])
            compare(painter.map_items[data.type].length, 10)
            verify(toast_text().indexOf(data.type) === 0, toast_text())
            verify(/\(10\)$/.test(toast_text()), toast_text())
            compare(painter.itemType, "none")
            compare(left_menu.resets, 1)
        }

        function test_illegal_shapes_refused_data() {
            return [
                { tag: "rectangle without width", type: "rect", c: [10, 10, 10.05, 50] },
                { tag: "rectangle outside the image", type: "rect", c: [300, 200, 400, 300] },
                { tag: "line of a point", type: "line", c: [10, 10, 10.05, 10.05] },
                { tag: "circle without radius", type: "arc", c: [10, 10, 0.05] },
                { tag: "coordinate as text", type: "point", c: ["x", 10] },
                { tag: "too few coordinates", type: "line", c: [1, 2, 3] },
                { tag: "unknown type", type: "star", c: [1, 2] },
            ]
        }

        function test_illegal_shapes_refused(data) {
            verify(!painter.addItem(data.type, data.c))
            compare(shape_messages(), [])
            compare(painter.typeRecord, [])
            compare(toast_text(), data.type + ":  The drawing is not legal")
        }

        function test_shapes_kept_inside_the_image() {
            verify(painter.addItem("point", [256, 191.5]))
            verify(painter.addItem("line", [10, 10, 300, -5]))
            verify(painter.addItem("rect", [-4, 180, 400, 400]))
            var sent = shape_messages()
            compare(sent[0], { "point": [255, 191] })
            compare(sent[2], { "line": [10, 10, 255, 0] })
            compare(sent[4], { "rect": [0, 180, 255, 191] })
            compare(painter.lines_equation.length, 1)
        }

        function test_scales_follow_size_and_sensor() {
            compare([painter.mask_scale_width, painter.mask_scale_height, painter.global_scale], [3, 3, 3])
            painter.real_img_width = 384
            painter.real_img_height = 288
            painter.calc_mask_scale()
            compare([painter.mask_scale_width, painter.mask_scale_height, painter.global_scale], [2, 2, 2])
            painter.width = 512
            compare([painter.mask_scale_width, painter.global_scale], [4 / 3, 4 / 3])
            painter.width = 768
        }

        function test_point_click_at_the_right_edge() {
            painter.drawItem("point")
            mouseClick(painter, 767, 300)
            compare(shape_messages()[0], { "point": [255, 100] })
            compare(below.presses, 0)
        }

        function test_rectangle_dragged() {
            painter.drawItem("rect")
            mousePress(painter, 30, 60)
            mouseMove(painter, 60, 90, -1, Qt.LeftButton)
            compare(painter.drag_item, ["rect", [10, 20, 20, 30]])
            compare(shape_messages(), [], "nothing is sent while dragging")
            mouseMove(painter, 90, 150, -1, Qt.LeftButton)
            mouseRelease(painter, 90, 150)
            compare(painter.drag_item, null)
            compare(shape_messages(), [{ "rect": [10, 20, 30, 50] }, { "env": [2, 0].concat(env, [false, 30, 20]) }])
        }

        function test_circle_dragged() {
            painter.drawItem("arc")
            mousePress(painter, 150, 150)
            mouseMove(painter, 180, 190, -1, Qt.LeftButton)
            mouseRelease(painter, 180, 190)
            var sent = shape_messages()[0]
            compare(sent.arc.slice(0, 2), [50, 50])
            fuzzyCompare(sent.arc[2], 50 / 3, 1e-9)
        }

        function test_drags_leaving_the_image_data() {
            return [
                { tag: "rectangle past the corner", type: "rect", from: [600, 450], to: [900, 700],
                  sent: [200, 150, 255, 191] },
                { tag: "line past the top left", type: "line", from: [30, 30], to: [-100, -50], sent: [10, 10, 0, 0] },
            ]
        }

        function test_drags_leaving_the_image(data) {
            painter.drawItem(data.type)
            mousePress(painter, data.from[0], data.from[1])
            mouseMove(painter, data.to[0], data.to[1], -1, Qt.LeftButton)
            mouseRelease(painter, data.to[0], data.to[1])
            var shape = {}
            shape[data.type] = data.sent
            compare(shape_messages()[0], shape)
        }

        function test_zero_size_drags_refused_data() {
            return [{ tag: "rectangle", type: "rect" }, { tag: "line", type: "line" }, { tag: "circle", type: "arc" }]
        }

        function test_zero_size_drags_refused(data) {
            painter.drawItem(data.type)
            mousePress(painter, 300, 300)
            mouseRelease(painter, 300, 300)
            compare(shape_messages(), [])
            compare(toast_text(), data.type + ":  The drawing is not legal")
            compare(painter.itemType, data.type, "the tool stays for the next try")
        }

        function test_press_reaches_display_without_tool() {
            mousePress(painter, 100, 100)
            mouseRelease(painter, 100, 100)
            compare(below.presses, 1)
            painter.drawItem("line")
            mousePress(painter, 100, 100)
            mouseRelease(painter, 100, 100)
            compare(below.presses, 1)
        }

        function test_polygon_kept_without_message() {
            painter.drawItem("poly")
            mouseClick(painter, 30, 30)
            mouseClick(painter, 300, 30)
            compare(painter.tempPoly.length, 2)
            mouseDoubleClickSequence(painter, 150, 300)
            compare(painter.map_items.poly, [[10, 10, 100, 10, 50, 100]])
            compare(painter.typeRecord, ["poly"])
            compare(painter.itemType, "none")
            compare(shape_messages(), [])
            compare(painter.items_env_params["poly0"], env.concat([false, 30, 20]))
        }

        function test_undo_then_redo() {
            verify(painter.addItem("point", [40, 50]))
            fake_core.clear()
            painter.deleteItem()
            compare(shape_messages(), [{ "del_point": [] }])
            compare(painter.last_item, ["point", [40, 50]])
            compare(painter.items_env_params["point0"], undefined)
            fake_core.clear()
            painter.reStore()
            compare(shape_messages(), [{ "point": [40, 50] }, { "env": [0, 0].concat(env, [false, 30, 20]) }])
            fake_core.clear()
            painter.reStore()
            compare(shape_messages(), [], "only the shape deleted last comes back")
            painter.deleteItem()
            painter.deleteItem()
            compare(shape_messages(), [{ "del_point": [] }], "nothing left to delete")
        }

        function test_deletion_follows_the_order_of_addition() {
            verify(painter.addItem("point", [1, 1]))
            verify(painter.addItem("rect", [1, 1, 9, 9]))
            verify(painter.addItem("line", [1, 1, 9, 9]))
            verify(painter.addItem("point", [2, 2]))
            fake_core.clear()
            for (var i = 0; i < 4; ++i)
                painter.deleteItem()
            compare(shape_messages(), [{ "del_point": [] }, { "del_line": [] }, { "del_rect": [] }, { "del_point": [] }])
            compare(painter.lines_equation, [])
        }

        function test_deleting_a_recording_shape_asks_and_saves_its_curve() {
            verify(painter.addItem("point", [1, 1]))
            verify(painter.addItem("line", [1, 1, 90, 9]))
            bottom_menu.recordData = { "Line0": [20, 30, 25, 1], "Point0": [20, 30, 25, 1] }
            fake_core.clear()
            painter.deleteItem()
            tryCompare(recording_confirm(), "opened", true)
            compare(shape_messages(), [])
            compare(bottom_menu.saved, [])
            mouseClick(recording_confirm().btn_confirm)
            tryCompare(recording_confirm(), "opened", false)
            compare(bottom_menu.saved, ["Line0"])
            compare(shape_messages(), [{ "del_line": [] }])
            verify(bottom_menu.recordData["Point0"] !== undefined)

            // Cancel keeps the shape and its curve.
            fake_core.clear()
            painter.deleteItem()
            tryCompare(recording_confirm(), "opened", true)
            mouseClick(recording_confirm().btn_cancle)
            tryCompare(recording_confirm(), "opened", false)
            compare(shape_messages(), [])
            compare(painter.typeRecord, ["point"])
            compare(bottom_menu.saved, ["Line0"])
        }

        function test_delete_all_saves_every_recorded_curve_once() {
            verify(painter.addItem("point", [1, 1]))
            verify(painter.addItem("line", [1, 1, 90, 9]))
            verify(painter.addItem("rect", [1, 1, 9, 9]))
            bottom_menu.recordData = { "Line0": [20, 30, 25, 1], "Point0": [1, 2, 3, 4], "Global": [5, 6, 7, 8] }
            fake_core.clear()
            painter.deleteAllItem()
            compare(recording_confirm().opened, false)
            compare(bottom_menu.saved_all, 1)
            compare(bottom_menu.saved.slice().sort(), ["Global", "Line0", "Point0"])
            compare(shape_messages(), [{ "del_rect": [] }, { "del_line": [] }, { "del_point": [] }])
            compare(painter.typeRecord, [])
            compare(painter.map_items, { "point": [], "line": [], "rect": [], "arc": [], "poly": [] })
        }

        function test_delete_all_without_recording_saves_nothing() {
            verify(painter.addItem("point", [1, 1]))
            verify(painter.addItem("arc", [50, 50, 9]))
            bottom_menu.recordData = { "Global": [5, 6, 7, 8] }
            fake_core.clear()
            painter.deleteAllItem()
            compare(bottom_menu.saved_all, 0)
            compare(shape_messages(), [{ "del_arc": [] }, { "del_point": [] }])
        }

        function test_results_drawn_on_the_shapes() {
            verify(painter.addItem("point", [64, 96]))
            verify(painter.addItem("rect", [170, 55, 210, 85]))
            painter.global_temp_limit = [true, 30, 20]
            painter.prepareData([[[80.04, 80.04, 80.04, 64, 96, 64, 96, 0]], [],
                                 [[-0.02, 0.31, 0.1, 170, 55, 180, 60, 0]], [], [],
                                 [[-20, 300, 25, 10, 10, 200, 150, 0]], 1766140000])
            var texts = painter.result_labels.map(function(l) { return l.text + " " + l.color })
            compare(texts, ["80.0℃ red", "80.0℃ red", "-0.0℃ blue", "0.3℃ blue"])
            painter.enable_global_point = true
            painter.rePaint()
            compare(painter.result_labels.length, 6)
            compare(painter.result_labels[5].text, "300.0℃")
            painter.prepareData([[], [], [], [], [], []])
            compare(painter.result_labels, [])
        }

        function test_shapes_and_results_painted() {
            verify(painter.addItem("rect", [10, 20, 30, 50]))
            painter.prepareData([[], [], [[25, 99, 50, 15, 30, 15, 30, 0]], [], [], [], 0])
            waitForRendering(painter)
            var image = grabImage(painter)
            // The rectangle's left edge at x 30, its label "R0" right of its
            // centre (60, 105), the result's dot at (45, 90).
            verify(image.pixel(30, 120).r > 0.4)
            verify(lit_pixels(image, 58, 88, 78, 100) > 10)
            verify(image.pixel(45, 90).r > 0.9)
            compare(lit_pixels(image, 150, 150, 250, 250), 0)
        }

        // Pixels drawn in white over the black display.
        function lit_pixels(image, x0, y0, x1, y1) {
            var n = 0
            for (var y = y0; y <= y1; ++y)
                for (var x = x0; x <= x1; ++x)
                    n += image.pixel(x, y).r > 0.4 ? 1 : 0
            return n
        }

        function test_whole_frame_settings_follow_the_default_environment() {
            painter.global_temp_limit = [true, 35, 15]
            painter.enable_global_point = true
            compare(painter.items_env_params["global0"], env.concat([true, 35, 15]))
            left_menu.global_env_params = [2, 0.8, 0.3, 21, 23]
            compare(painter.items_env_params["global0"], [2, 0.8, 0.3, 21, 23, true, 35, 15])
            left_menu.global_env_params = env
        }

        function test_unit_change_converts_shape_limits() {
            verify(painter.addItem("point", [1, 1]))
            painter.tempUnitChange("℃", "℉")
            var s = painter.items_env_params["point0"]
            fuzzyCompare(s[6], 86, 1e-9)
            fuzzyCompare(s[7], 68, 1e-9)
            compare(s.slice(0, 5), env)
        }

        // Dialog ------------------------------------------------------------

        function open_dialog_on_point() {
            verify(painter.addItem("point", [20, 20]))
            fake_core.clear()
            mouseClick(painter, 61, 62, Qt.RightButton)
            tryCompare(dialog(), "opened", true)
            return dialog()
        }

        function field(name) {
            return findChild(dialog().form, name)
        }

        function type_into(name, text) {
            var f = field(name)
            f.forceActiveFocus()
            f.selectAll()
            keyClick(Qt.Key_Delete)
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
            return f
        }

        function test_right_click_opens_settings_of_the_hit_shape() {
            verify(painter.addItem("rect", [100, 100, 150, 150]))
            var d = open_dialog_on_point()
            compare(d.shape_label, "point0")
            compare(painter.currentShape, [0, 0])
            compare(field("distance_field").text, "1.50")
            compare(field("emissivity_field").text, "0.90")
            compare(field("humidity_field").text, "0.40")
            compare(field("ambient_field").text, "20.0")
            compare(field("reflected_field").text, "22.0")
            compare(field("upper_field").text, "30")
            compare(field("lower_field").text, "20")
            verify(!field("upper_field").enabled)
            verify(d.btn_confirm.enabled)
            d.close()
            mouseClick(painter, 375, 375, Qt.RightButton)
            tryCompare(dialog(), "opened", true)
            compare(d.shape_label, "rect0")
            compare(painter.currentShape, [2, 0])
        }

        function test_right_click_beside_shapes_opens_nothing() {
            verify(painter.addItem("point", [20, 20]))
            mouseClick(painter, 500, 500, Qt.RightButton)
            wait(50)
            compare(dialog().opened, false)
        }

        function test_confirm_sends_the_edited_settings() {
            var d = open_dialog_on_point()
            type_into("emissivity_field", "0.8")
            type_into("ambient_field", "-5.5")
            mouseClick(findChild(d.form, "alarm_switch"))
            verify(field("upper_field").enabled)
            type_into("upper_field", "-5")
            type_into("lower_field", "-15.25")
            verify(d.btn_confirm.enabled)
            compare(shape_messages(), [], "nothing is sent before Confirm")
            mouseClick(d.btn_confirm)
            tryCompare(d, "opened", false)
            var expected = [1.5, 0.8, 0.4, -5.5, 22, true, -5, -15.25]
            compare(shape_messages(), [{ "env": [0, 0].concat(expected) }])
            compare(painter.items_env_params["point0"], expected)
        }

        function test_cancel_keeps_the_settings() {
            var d = open_dialog_on_point()
            type_into("emissivity_field", "0.5")
            mouseClick(d.btn_cancle)
            tryCompare(d, "opened", false)
            compare(shape_messages(), [])
            compare(painter.items_env_params["point0"], env.concat([false, 30, 20]))
        }

        function test_bad_input_refused_in_the_dialog_data() {
            return [
                { tag: "text in a number field", field: "distance_field", text: "abc", shown: "",
                  refusal: "Distance(m):" },
                { tag: "emissivity above one", field: "emissivity_field", text: "1.5", shown: "1.5",
                  refusal: "Emissivity:" },
                { tag: "distance below the range", field: "distance_field", text: "0.1", shown: "0.1",
                  refusal: "Distance(m):" },
                { tag: "ambient below the range", field: "ambient_field", text: "-20", shown: "-20",
                  refusal: "Atmospheric temperature:" },
                { tag: "upper alarm above the camera's range", field: "upper_field", text: "700", shown: "700",
                  refusal: "Alarm Value(℃)" },
                { tag: "lower alarm below the camera's range", field: "lower_field", text: "-25", shown: "-25",
                  refusal: "Alarm Value(℃)" },
            ]
        }

        function test_bad_input_refused_in_the_dialog(data) {
            var d = open_dialog_on_point()
            mouseClick(findChild(d.form, "alarm_switch"))
            var f = type_into(data.field, data.text)
            compare(f.text, data.shown)
            verify(!f.acceptableInput)
            verify(!d.btn_confirm.enabled)
            var refusal = findChild(d.form, "refusal_text")
            verify(refusal.visible)
            verify(refusal.text.indexOf(data.refusal) >= 0, refusal.text)
            mouseClick(d.btn_confirm)
            wait(50)
            verify(d.opened, "a refused value keeps the dialog open")
            compare(shape_messages(), [])
            compare(painter.items_env_params["point0"], env.concat([false, 30, 20]))
        }

        function test_alarm_range_in_kelvin() {
            main_window.temp_unit = "K"
            var d = open_dialog_on_point()
            mouseClick(findChild(d.form, "alarm_switch"))
            type_into("upper_field", "873.15")
            type_into("lower_field", "253.15")
            verify(d.btn_confirm.enabled)
            type_into("lower_field", "200")
            verify(!d.btn_confirm.enabled)
            verify(findChild(d.form, "refusal_text").text.indexOf("Alarm Value(K)") >= 0)
        }
    }
}
