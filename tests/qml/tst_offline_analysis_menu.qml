import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.12
import ui_interation_type 1.0
import "qrc:/ui/report_request.js" as ReportRequest

// The picture-analysis bar and its report dialog in the main window.
Item {
    id: root
    width: 100
    height: 100

    MainWindowTestCase {
        id: tc
        name: "OfflineAnalysisMenu"
        host: root

        function bar() { return find("offline_analysis_menu") }
        function dialog() { return bar().report_dialog }
        // Items of the dialog, also those made by repeaters.
        function deep_find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            var kids = item.children || []
            for (var i = 0; i < kids.length; ++i) {
                var found = deep_find(kids[i], name)
                if (found)
                    return found
            }
            return null
        }
        function in_dialog(name) { return deep_find(dialog().contentItem, name) }
        // Scrolls the dialog to the item and clicks it.
        function click_in_dialog(name) {
            var item = in_dialog(name)
            verify(item !== null, name)
            var flick = in_dialog("report_scroll").contentItem
            var p = item.mapToItem(flick.contentItem, 0, 0)
            flick.contentY = Math.max(0, Math.min(p.y - 20, flick.contentHeight - flick.height))
            waitForRendering(item)
            mouseClick(item)
        }
        function painter() { return find("display_area").painter }
        function messages_of(type) {
            return fake_core.sent().filter(function(m) { return m[0] === type }).map(function(m) { return m[1] })
        }

        // A picture open in the picture view with a shown frame.
        function open_picture(name) {
            open_window()
            fake_core.reply(UiInteration.UI_SIG_OPEN_FILE, [[UiInteration.UI_SIG_OPEN_FILE, true]])
            find("top_menu").filename = name
            fake_core.send_image("display", 256, 192, "red")
            tryCompare(find("display_area").display_img, "status", Image.Ready)
            fake_core.clear()
        }

        // Two points and a rectangle with their results (display unit).
        function add_shapes() {
            var p = painter()
            verify(p.addItem("point", [10, 10]))
            verify(p.addItem("point", [20, 20]))
            verify(p.addItem("rect", [30, 30, 60, 60]))
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS,
                           [[[20, 20, 20, 10, 10, 10, 10, 1], [21.5, 21.5, 21.5, 20, 20, 20, 20, 1]], [],
                            [[10, 40, 25.25, 31, 32, 50, 51, 1]], [], [], [[0, 100, 25, 1, 2, 3, 4, 1]], 1])
        }

        function open_dialog() {
            mouseClick(find("btn_generate_report"))
            tryCompare(dialog(), "opened", true)
            tryVerify(function() { return fake_core.count_of(UiInteration.UI_OFFLINE_SET_IMAGE) === 1 })
        }

        function generate() {
            mouseClick(dialog().btn_confirm)
            tryCompare(dialog(), "visible", false)
            var sent = messages_of(UiInteration.UI_OFFLINE_GENERATE_REPORT)
            compare(sent.length, 1)
            fake_core.clear()
            return sent[0]
        }

        function test_asks_for_the_report_folder_at_start() {
            open_window()
            compare(messages_of(UiInteration.UI_OFFLINE_PATH), [""])
            fake_core.send(UiInteration.UI_OFFLINE_PATH, "/data/reports")
            compare(bar().reportPath, "/data/reports")
            compare(win.report_path, "/data/reports")
        }

        function test_report_button_follows_the_open_answer() {
            open_window()
            verify(!find("btn_generate_report").enabled)
            fake_core.send(UiInteration.UI_SIG_OPEN_FILE, true)
            verify(find("btn_generate_report").enabled)
            verify(find("btn_save_image").enabled)
            fake_core.send(UiInteration.UI_SIG_OPEN_FILE, false)
            verify(!find("btn_generate_report").enabled)
        }

        function test_request_without_chosen_shapes() {
            open_picture("file:///tmp/a.jpg")
            add_shapes()
            fake_core.send(UiInteration.UI_OFFLINE_PATH, "/data/reports")
            open_dialog()
            compare(in_dialog("all_box").checkState, Qt.Unchecked)
            var request = generate()
            compare(request.tempResult, { "P0": [], "P1": [], "R0": [] })
            compare(request.logoPath, "qrc:/image/quorel_logo.png")
            compare(request.image2Path, "qrc:/image/open_pic.png")
            compare(request.reportPath, "/data/reports")
            compare(request.point0, painter().items_env_params.point0)
            compare(request.rect0.length, 8)
            verify(request.global0 !== undefined)
        }

        function test_chosen_shape_and_no_logo() {
            open_picture("file:///tmp/a.jpg")
            add_shapes()
            open_dialog()
            click_in_dialog("shape_box_R0")
            compare(in_dialog("all_box").checkState, Qt.PartiallyChecked)
            click_in_dialog("logo_box")
            compare(bar().logoPath, "")
            var request = generate()
            compare(request.tempResult, { "P0": [], "P1": [], "R0": [10, 40, 25.25, 31, 32, 50, 51] })
            compare(request.logoPath, "")
            // Checking the box again restores the logo shown on the button.
            open_dialog()
            click_in_dialog("logo_box")
            compare(bar().logoPath, "qrc:/image/quorel_logo.png")
        }

        function test_all_chooses_every_shape() {
            open_picture("file:///tmp/a.jpg")
            add_shapes()
            open_dialog()
            click_in_dialog("all_box")
            compare(in_dialog("all_box").checkState, Qt.Checked)
            var request = generate()
            compare(Object.keys(request.tempResult).sort(), ["P0", "P1", "R0"])
            compare(request.tempResult.P1, [21.5, 21.5, 21.5, 20, 20, 20, 20])
        }

        function test_texts_and_comments_of_one_report_only() {
            open_picture("file:///tmp/a.jpg")
            add_shapes()
            open_dialog()
            var name = in_dialog("field_name")
            name.forceActiveFocus()
            name.text = "Boiler"
            name.editingFinished()
            var comment = in_dialog("comment_P0")
            comment.text = "valve"
            comment.editingFinished()
            var first = generate()
            compare(first.name, "Boiler")
            compare(first.P0comments, "valve")
            // The overlay's own map keeps no report keys.
            compare(painter().items_env_params.P0comments, undefined)
            open_dialog()
            compare(in_dialog("comment_P0").text, "")
            var second = generate()
            compare(second.P0comments, undefined)
            // The name still shown is sent again.
            compare(second.name, "Boiler")
        }

        function test_dialog_shows_the_conditions_and_the_grab() {
            open_picture("file:///tmp/a.jpg")
            add_shapes()
            open_dialog()
            var global = painter().items_env_params.global0
            compare(in_dialog("condition_0").text, Number(global[0]).toFixed(2))
            compare(in_dialog("condition_1").text, Number(global[1]).toFixed(2))
            tryCompare(in_dialog("report_view_image"), "status", Image.Ready)
            compare(fake_core.last(UiInteration.UI_OFFLINE_SET_IMAGE).width > 0, true)
            click_in_dialog("btn_image2_reset")
            compare(bar().image2_source, "qrc:/image/open_pic.png")
            dialog().close()
        }

        function test_pip_sends_4_then_5() {
            open_picture("file:///tmp/a.jpg")
            fake_core.send(UiInteration.UI_OFFLINE_VL_EN, true)
            verify(find("btn_dual_img_mode").visible)
            verify(!find("mode_row").visible)
            mouseClick(find("btn_dual_img_mode"))
            verify(find("mode_row").visible)
            verify(find("dist_slider").visible)
            mouseClick(find("btn_pip_mode"))
            mouseClick(find("btn_pip_mode"))
            mouseClick(find("btn_ir_mode"))
            mouseClick(find("btn_rgb_mode"))
            mouseClick(find("btn_mix_mode"))
            mouseClick(find("btn_spo_mode"))
            compare(messages_of(UiInteration.UI_CMD_SIG_SET_ALIGN_FUSION_MODE), [4, 5, 1, 0, 2, 3])
            mouseClick(find("btn_dual_img_mode"))
            verify(!find("mode_row").visible)
            verify(!find("dist_slider").visible)
        }

        function test_mode_icons_load() {
            open_picture("file:///tmp/a.jpg")
            fake_core.send(UiInteration.UI_OFFLINE_VL_EN, true)
            mouseClick(find("btn_dual_img_mode"))
            var names = ["btn_ir_mode", "btn_rgb_mode", "btn_pip_mode", "btn_mix_mode", "btn_spo_mode"]
            for (var i = 0; i < names.length; ++i) {
                var image = find(names[i]).contentItem.children[0]
                tryCompare(image, "status", Image.Ready)
            }
        }

        function test_distance_slider_sends_its_ends() {
            open_picture("file:///tmp/a.jpg")
            fake_core.send(UiInteration.UI_OFFLINE_VL_EN, true)
            mouseClick(find("btn_dual_img_mode"))
            var slider = find("dist_slider")
            mousePress(slider, 1, slider.height / 2)
            mouseMove(slider, slider.width / 2, slider.height / 2)
            mouseMove(slider, slider.width - 1, slider.height / 2)
            mouseRelease(slider, slider.width - 1, slider.height / 2)
            compare(messages_of(UiInteration.UI_CMD_SIG_SET_ALIGN_FUSION_DISPARITY), ["0.2", "4.0"])
            var strength = find("strength_slider")
            mousePress(strength, strength.width / 2, strength.height / 2)
            mouseRelease(strength, strength.width / 2, strength.height / 2)
            // A press reports the value before it, the release the new one.
            compare(messages_of(UiInteration.UI_CMD_SIG_SET_ALIGN_FUSION_STRENGTH), [0, 50])
        }

        function test_core_sets_the_sliders() {
            open_window()
            fake_core.send(UiInteration.UI_SIG_SET_DUAL_DISP, 1.5)
            fake_core.send(UiInteration.UI_SIG_SET_DUAL_STRENGTH, 30)
            compare(find("dist_slider").value, 1.5)
            compare(find("strength_slider").value, 30)
        }

        function test_save_data() {
            return [
                { tag: "jpg", name: "file:///tmp/a.jpg", sent: true },
                { tag: "png upper case", name: "file:///tmp/A.PNG", sent: true },
                { tag: "mp4", name: "file:///tmp/a.mp4", sent: false },
                { tag: "mp4 in a png folder", name: "file:///tmp/png/a.mp4", sent: false },
            ]
        }

        function test_save(data) {
            open_picture(data.name)
            find("btn_save_image").enabled = true
            mouseClick(find("btn_save_image"))
            if (data.sent) {
                tryVerify(function() { return fake_core.count_of(UiInteration.UI_SIG_SAVE_FILE) === 1 })
                var saved = fake_core.last(UiInteration.UI_SIG_SAVE_FILE)
                compare(saved.image_path, data.name)
                verify(saved.image_data.width > 0)
            } else {
                wait(200)
                compare(fake_core.count_of(UiInteration.UI_SIG_SAVE_FILE), 0)
            }
        }

        function test_undo_and_redo() {
            open_picture("file:///tmp/a.jpg")
            add_shapes()
            verify(!find("btn_offline_redo").enabled)
            mouseClick(find("btn_offline_undo"))
            compare(painter().typeRecord, ["point", "point"])
            verify(find("btn_offline_redo").enabled)
            mouseClick(find("btn_offline_redo"))
            compare(painter().typeRecord, ["point", "point", "rect"])
            verify(!find("btn_offline_redo").enabled)
        }

        function test_video_view_hides_the_dual_light_button() {
            open_window()
            fake_core.send(UiInteration.UI_OFFLINE_VL_EN, true)
            find("top_menu").filename = "file:///tmp/clip.mp4"
            verify(find("offline_analysis_menu").visible)
            verify(!find("btn_dual_img_mode").visible)
            verify(!find("btn_offline_undo").enabled)
            verify(!find("btn_save_image").enabled)
        }

        function test_request_helpers() {
            compare(ReportRequest.fresh_params({ "point0": [1], "P0comments": "x", "name": "n" }),
                    { "point0": [1], "name": "n" })
            compare(ReportRequest.labels_of([[1, 2], [], [3], [4]], 0), ["P0", "P1"])
            compare(ReportRequest.labels_of([[1, 2], [], [3], [4]], 3), ["C0"])
            compare(ReportRequest.distance_text(0), "0.2")
            compare(ReportRequest.distance_text(1), "4.0")
            compare(ReportRequest.strength_value(0.999), 99)
        }
    }
}
