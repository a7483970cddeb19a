import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.12
import ui_interation_type 1.0

// The main window's handling of the measurement overlay: the core's image
// size, stored shapes and results reach it; a stop, an opened picture and a
// camera selection delete its shapes.
Item {
    id: root
    width: 100
    height: 100

    MainWindowTestCase {
        name: "MainWindowOverlay"
        host: root

        function painter() {
            return find("display_area").painter
        }

        function shape_messages() {
            var out = []
            var sent = fake_core.sent()
            for (var i = 0; i < sent.length; ++i)
                if (sent[i][0] === UiInteration.UI_CMD_SIG_SET_TEMP_POS)
                    out.push(sent[i][1])
            return out
        }

        function test_image_size_sets_the_scales() {
            open_window()
            var p = painter()
            verify(p.width > 0)
            fake_core.send(UiInteration.UI_TEMP_SIG_SET_IMG_SIZE, [384, 288])
            compare([p.real_img_width, p.real_img_height], [384, 288])
            fuzzyCompare(p.mask_scale_width, p.width / 384, 1e-9)
            fuzzyCompare(p.mask_scale_height, p.height / 288, 1e-9)
            fuzzyCompare(p.global_scale, p.width / 384, 1e-9)
            fake_core.send(UiInteration.UI_TEMP_SIG_SET_IMG_SIZE, [0, 288])
            compare(p.real_img_width, 384, "a size without pixels is ignored")
        }

        function test_stored_shapes_of_a_picture_data() {
            return [
                { tag: "point", shape: [12, 34, "point"], sent: [{ "point": [12, 34] }], index: 0 },
                { tag: "rectangle", shape: [10, 20, 30, 40, "rect"], sent: [{ "rect": [10, 20, 30, 40] }], index: 2 },
                { tag: "circle", shape: [50, 60, 7, "arc"], sent: [{ "arc": [50, 60, 7] }], index: 3 },
                { tag: "line out of the image", shape: [10, 20, 400, 40, "line"], sent: [{ "line": [10, 20, 255, 40] }],
                  index: 1 },
                { tag: "too few coordinates", shape: [5, "rect"], sent: [] },
                { tag: "only a name", shape: ["point"], sent: [] },
                { tag: "empty", shape: [], sent: [] },
            ]
        }

        function test_stored_shapes_of_a_picture(data) {
            open_window()
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_SHAPE, data.shape)
            var sent = shape_messages()
            compare(sent.length, data.sent.length * 2)
            if (data.sent.length > 0) {
                compare(sent[0], data.sent[0])
                compare(sent[1].env.slice(0, 2), [data.index, 0])
            }
        }

        function test_results_reach_the_overlay_in_display_unit() {
            open_window()
            var p = painter()
            verify(p.addItem("point", [64, 96]))
            win.temp_unit = "℉"
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS,
                           [[[80, 80, 80, 64, 96, 64, 96, 1700000000]], [], [], [], [],
                            [[0, 100, 25, 1, 2, 3, 4, 1700000000]], 1700000000])
            compare(p.result_labels.map(function(l) { return l.text }), ["176.0℉", "176.0℉"])
            p.enable_global_point = true
            p.rePaint()
            compare(p.result_labels[3].text, "212.0℉")
        }

        function test_stop_clears_the_overlay() {
            open_window()
            var p = painter()
            p.drawItem("rect")
            verify(p.addItem("point", [1, 1]))
            verify(p.addItem("rect", [1, 1, 9, 9]))
            p.prepareData([[[1, 2, 3, 1, 1, 1, 1, 0]], [], [], [], [], [], 0])
            fake_core.clear()
            fake_core.send(UiInteration.UI_DEV_SIG_STOP, true)
            compare(shape_messages(), [{ "del_rect": [] }, { "del_point": [] }])
            compare(p.typeRecord, [])
            compare(p.itemType, "none")
            compare(p.result_labels, [])
        }

        function test_failed_stop_keeps_the_shapes() {
            open_window()
            verify(painter().addItem("point", [1, 1]))
            fake_core.clear()
            fake_core.send(UiInteration.UI_DEV_SIG_STOP, false)
            compare(shape_messages(), [])
            compare(painter().typeRecord, ["point"])
        }

        function test_opening_a_picture_deletes_the_shapes_first() {
            open_window()
            verify(painter().addItem("point", [1, 1]))
            fake_core.clear()
            find("top_menu").filename = "file:///tmp/a.jpg"
            var sent = fake_core.sent()
            compare(sent[0], [UiInteration.UI_CMD_SIG_SET_TEMP_POS, { "del_point": [] }])
            compare(sent[sent.length - 1], [UiInteration.UI_SIG_OPEN_FILE, "file:///tmp/a.jpg"])
        }

        function test_selecting_a_camera_deletes_the_shapes_first() {
            open_window()
            verify(painter().addItem("line", [1, 1, 50, 50]))
            fake_core.clear()
            find("connect_device_menu").select_device(0)
            compare(fake_core.sent().slice(0, 2), [[UiInteration.UI_CMD_SIG_SET_TEMP_POS, { "del_line": [] }],
                                                   [UiInteration.UI_DEV_SIG_SEL, 0]])
        }

        function test_unit_change_converts_the_shape_limits() {
            open_window()
            var p = painter()
            verify(p.addItem("point", [1, 1]))
            win.last_temp_unit = "℃"
            win.temp_unit = "℉"
            fuzzyCompare(p.items_env_params["point0"][6], 86, 1e-9)
            fuzzyCompare(p.items_env_params["point0"][7], 68, 1e-9)
        }

        function test_overlay_lies_over_the_image() {
            open_window()
            var image = find("display_area").display_img
            var p = painter()
            compare([p.width, p.height], [image.width, image.height])
            var a = p.mapToItem(null, 0, 0)
            var b = image.mapToItem(null, 0, 0)
            compare([a.x, a.y], [b.x, b.y])
            compare(p.canvas_scale, Screen.devicePixelRatio)
        }
    }
}
