import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.12
import ui_interation_type 1.0

Item {
    id: root
    width: 100
    height: 100

    MainWindowTestCase {
        id: tc
        name: "MainWindow"
        host: root

        function camera_buttons_enabled() {
            var bar = find("connect_device_menu")
            return [find("btn_cap").enabled, find("btn_record").enabled, find("btn_ffc").enabled,
                    find("btn_set_gain").enabled]
        }

        function show_frame() {
            fake_core.send_image("display", 256, 192, "red")
            var display = find("display_area")
            tryCompare(display.display_img, "status", Image.Ready)
        }

        function test_start_tells_core_the_orientation() {
            open_window()
            compare(fake_core.sent().slice(0, 2), [[18, 1], [17, 1]])
        }

        function test_restored_mirror_reaches_core() {
            verify(workdir_files.write("ui_settings.ini", "[General]\ndisplay_mirror=-1\ndisplay_flip=1\n"))
            open_window()
            compare(find("display_area").xScale, -1)
            compare(find("display_area").yScale, 1)
            compare(fake_core.sent().slice(0, 2), [[18, -1], [17, 1]])
        }

        function test_answers_shown_as_toasts_data() {
            return [
                { tag: "stream started", type: 9, data: true, text: "Start success" },
                { tag: "stream failed", type: 9, data: false, text: "Start failed" },
                { tag: "stop failed", type: 10, data: false, text: "Stop failed" },
                { tag: "device connected", type: 11, data: 0, text: "Device connected" },
                { tag: "ffc done", type: 62, data: true, text: "FFC calibrated" },
                { tag: "ffc busy", type: 62, data: false, text: "FFC busy" },
                { tag: "capture not armed", type: 46, data: false, text: "Screenshot failed" },
                { tag: "core text", type: 124, data: "Report save success", text: "Report save success" },
                { tag: "stream info", type: 7, data: "384x288", text: "Stream info: 384x288" },
            ]
        }

        function test_answers_shown_as_toasts(data) {
            open_window()
            fake_core.send(data.type, data.data)
            compare(toast_text(), data.text)
        }

        function test_scan_fills_device_list() {
            open_window()
            var bar = find("connect_device_menu")
            var menu = bar.device_menu
            win.switch_screen_disp_src("camera")
            fake_core.send(UiInteration.UI_DEV_SIG_SCAN, 2)
            compare(menu.count, 2)
            compare(menu.itemAt(0).text, "Thermal Camera0")
            compare(menu.itemAt(1).text, "Thermal Camera1")
            tryCompare(menu, "opened", true)
            verify(bar.enabled)
            verify(!menu.itemAt(0).connect_icon_visible)

            fake_core.clear()
            // The list lays out its new entries on the next frame.
            tryVerify(function() { return menu.height > menu.itemAt(1).y })
            mouseClick(menu.itemAt(1))
            // Selecting a camera starts its stream in the Ironbow palette.
            compare(fake_core.sent(), [[6, 1], [9, 0], [78, true], [79, true], [74, "300"], [81, [-20, 200]],
                                       [80, [-20, 200]]])
            compare(bar.cur_sel_dev_idx, 1)

            // A later scan marks the selected camera.
            fake_core.send(UiInteration.UI_DEV_SIG_SCAN, 2)
            compare(menu.count, 2)
            verify(menu.itemAt(1).connect_icon_visible)
            verify(!menu.itemAt(0).connect_icon_visible)

            fake_core.send(UiInteration.UI_DEV_SIG_SCAN, 0)
            compare(menu.count, 0)
            verify(!bar.enabled)
        }

        function test_device_selected() {
            open_window()
            win.file_open_flag = true
            fake_core.send(UiInteration.UI_DEV_SIG_SEL, true)
            verify(win.centerAreaIsBusy)
            verify(!win.file_open_flag)
            compare(camera_buttons_enabled(), [true, true, true, true])
            compare(toast_text(), "Device has been selected")
        }

        function test_device_selection_refused() {
            open_window()
            var bar = find("connect_device_menu")
            bar.cur_sel_dev_idx = 1
            bar.set_connect_device_menu_btn_status(true)
            fake_core.send(UiInteration.UI_DEV_SIG_SEL, false)
            compare(bar.cur_sel_dev_idx, -1)
            verify(!win.centerAreaIsBusy)
            compare(camera_buttons_enabled(), [false, false, false, false])
            compare(toast_text(), "Device selection failed")
        }

        function test_stream_start_refused_disables_camera_buttons() {
            open_window()
            fake_core.send(UiInteration.UI_DEV_SIG_SEL, true)
            fake_core.send(UiInteration.UI_DEV_SIG_START, false)
            compare(camera_buttons_enabled(), [false, false, false, false])
        }

        function test_stop_clears_view() {
            open_window()
            var display = find("display_area")
            show_frame()
            display.pseudocolorbar.visible = true
            win.centerAreaIsBusy = true
            win.file_open_flag = true
            find("connect_device_menu").cur_sel_dev_idx = 0
            fake_core.send(UiInteration.UI_DEV_SIG_STOP, true)
            compare(String(display.display_img.source), "")
            verify(!display.pseudocolorbar.visible)
            verify(!win.centerAreaIsBusy)
            verify(!win.file_open_flag)
            compare(find("connect_device_menu").cur_sel_dev_idx, -1)
            compare(toast_text(), "Stop success")
        }

        function test_capture_answer_starts_flight() {
            open_window()
            var thumbnail = find("thumbnail_area")
            fake_core.send(UiInteration.UI_CAP_START, true)
            compare(toast_text(), "Screenshot saved")
            tryVerify(function() { return thumbnail.opacity > 0.5 }, 500)
            compare(thumbnail.x, win.width - 400)
            tryCompare(thumbnail, "opacity", 0, 3000)
            fuzzyCompare(thumbnail.x, find("top_menu").x + 400, 0.5)
            fuzzyCompare(thumbnail.scale, 0.1, 0.001)
        }

        function test_thumbnail_shows_latest_capture_or_recording() {
            open_window()
            var thumbnail = find("thumbnail_area")
            var image = findChild(thumbnail, "thumb_image")
            var badge = findChild(thumbnail, "badge")
            fake_core.send_image("video", 256, 192, "blue")
            compare(String(image.source).toLowerCase(), "image://thumbnailvideoprovider")
            compare(String(badge.source), "qrc:/image/video_save.png")
            tryCompare(image, "status", Image.Ready)
            fake_core.send_image("thumbnail", 256, 192, "red")
            compare(String(image.source).toLowerCase(), "image://thumbnailareaprovider")
            compare(String(badge.source), "")
            compare(thumbnail.opacity, 0, "invisible until the next flight")
        }

        function test_capture_button_sends_grab() {
            open_window()
            show_frame()
            var bar = find("connect_device_menu")
            win.switch_screen_disp_src("camera")
            bar.set_connect_device_menu_btn_status(true)
            fake_core.clear()
            mouseClick(find("btn_cap"))
            tryVerify(function() { return fake_core.count_of(46) > 0 }, 10000)
            compare(fake_core.sent(), [[46, { "width": 768, "height": 576 }]])
        }

        function test_recording() {
            open_window()
            var bar = find("connect_device_menu")
            win.switch_screen_disp_src("camera")
            bar.set_connect_device_menu_btn_status(true)
            fake_core.clear()
            mouseClick(find("btn_record"))
            verify(bar.rec_status)
            verify(find("btn_record").checked)
            compare(fake_core.sent(), [[51, true]])
            compare(toast_text(), "Start Recording")
            fake_core.send(UiInteration.UI_REC_START, false)
            verify(!bar.rec_status)
            compare(toast_text(), "Recording failed")

            mouseClick(find("btn_record"))
            fake_core.send(UiInteration.UI_REC_START, true)
            verify(bar.rec_status)
            fake_core.clear()
            mouseClick(find("btn_record"))
            compare(fake_core.sent(), [[53, 0]])
            fake_core.send(UiInteration.UI_REC_STOP, true)
            verify(!bar.rec_status)
            compare(toast_text(), "Video saved")
            tryVerify(function() { return find("thumbnail_area").opacity > 0.5 }, 500)
        }

        // The core answers at once, as it does when a start is refused.
        function test_refused_recording_shows_only_the_answer() {
            open_window()
            var bar = find("connect_device_menu")
            win.switch_screen_disp_src("camera")
            bar.set_connect_device_menu_btn_status(true)
            fake_core.reply(UiInteration.UI_REC_START, [[UiInteration.UI_REC_START, false]])
            mouseClick(find("btn_record"))
            verify(!bar.rec_status)
            verify(!find("btn_record").checked)
            compare(toast_text(), "Recording failed")
            wait(100)
            compare(toast_text(), "Recording failed")

            // A recording whose file could not be completed is not "saved".
            fake_core.clear()
            mouseClick(find("btn_record"))
            fake_core.send(UiInteration.UI_REC_START, true)
            verify(bar.rec_status)
            var flight = find("thumbnail_area").opacity
            mouseClick(find("btn_record"))
            fake_core.send(UiInteration.UI_REC_STOP, false)
            verify(!bar.rec_status)
            compare(toast_text(), "Recording failed")
            wait(300) // no flight to the album starts
            compare(find("thumbnail_area").opacity, flight)
        }

        function test_recording_frame_request_answered_with_grab() {
            open_window()
            show_frame()
            fake_core.clear()
            fake_core.send(UiInteration.UI_REC_ONE_FRAME, true)
            tryVerify(function() { return fake_core.count_of(52) > 0 }, 10000)
            compare(fake_core.sent(), [[52, { "width": 768, "height": 576 }]])
        }

        function test_gain_switch() {
            open_window()
            var bar = find("connect_device_menu")
            var button = find("btn_set_gain")
            win.switch_screen_disp_src("camera")
            bar.set_connect_device_menu_btn_status(true)
            compare(bar.gain_range_text, "wide range 150℃~550℃")
            fake_core.clear()
            mouseClick(button)
            compare(fake_core.sent(), [[77, 0]])
            compare(bar.gain_status, 0)
            compare(bar.gain_range_text, "high quality -20℃~150℃")
            verify(!button.enabled)
            tryCompare(bar.popup_set_gain, "opened", true)

            fake_core.send(UiInteration.UI_CMD_SIG_SET_GAIN, false)
            compare(bar.gain_status, 1, "a refused switch keeps the old gain")
            verify(button.enabled)
            tryCompare(bar.popup_set_gain, "visible", false)
            compare(toast_text(), "Gain setting failed")

            mouseClick(button)
            fake_core.send(UiInteration.UI_CMD_SIG_SET_GAIN, true)
            compare(bar.gain_status, 0)
            compare(toast_text(), "Gain setting success")

            fake_core.send(UiInteration.UI_CMD_SIG_GET_GAIN, 1)
            compare(bar.gain_status, 1)
            compare(String(button.img_source), "qrc:/image/high_gain.png")
        }

        function test_part_number_data() {
            return [
                { tag: "Z7, 17 characters", pn: "Z7ABCDEFGHIJKLMNH", model: "Z7", gain: false },
                { tag: "16 characters", pn: "Z7ABCDEFGHIJKLMH", model: "", gain: true },
                { tag: "Z7 Pro", pn: "Z7ABCDEFGHIJKLMNS", model: "Z7 Pro", gain: true },
                { tag: "other model", pn: "X9ABCDEFGHIJKLMNH", model: "", gain: true },
                { tag: "Z7, other letter", pn: "Z7ABCDEFGHIJKLMNQ", model: "", gain: true },
            ]
        }

        function test_part_number(data) {
            open_window()
            var bar = find("connect_device_menu")
            fake_core.send(UiInteration.UI_CMD_SIG_READ_PN, data.pn)
            compare(bar.connected_device_text, "Thermal Camera " + data.pn)
            compare(toast_text(), "Thermal Camera " + data.pn)
            compare(find("btn_set_gain").enabled, data.gain)
            compare(bar.judge_z7_z7pro(data.pn), data.model)
        }

        function test_results_reach_colour_bar_in_display_unit() {
            open_window()
            win.temp_unit = "℉"
            var entry = [20, 30, 25, 1, 2, 3, 4, 1700000000]
            var results = [[], [[0, 10, 5, 5, 6, 7, 8, 1700000000]], [], [], [], [entry], 1700000000]
            fake_core.send(UiInteration.UI_CMD_SIG_SET_TEMP_POS, results)
            var bar = find("display_area").pseudocolorbar
            fuzzyCompare(bar.lowest_temp, 68, 1e-9)
            fuzzyCompare(bar.highest_temp, 86, 1e-9)
            var converted = win.convert_results(results)
            compare(converted.length, 7)
            compare(converted[6], 1700000000)
            fuzzyCompare(converted[1][0][1], 50, 1e-9)
            compare(converted[1][0].slice(3), [5, 6, 7, 8])
            win.temp_unit = "K"
            fuzzyCompare(win.convert_results(results)[5][0][2], 298.15, 1e-9)
        }

        function test_picture_orientation_reports() {
            open_window()
            var display = find("display_area")
            fake_core.clear()
            fake_core.send(UiInteration.UI_SIG_IMAGE_FLIP_STATUS, 0)
            compare(fake_core.sent(), [])
            fake_core.send(UiInteration.UI_SIG_IMAGE_FLIP_STATUS, 3)
            compare(display.xScale, -1)
            compare(display.yScale, -1)
            compare(fake_core.sent(), [[18, -1], [17, -1]])
            fake_core.send(UiInteration.UI_SIG_IMAGE_ROTATE_ANGLE, 90)
            compare(display.display_rotate, 90)
            compare(fake_core.last(UiInteration.UI_SIG_IMAGE_ROTATE_ANGLE), 90)
            fake_core.send(UiInteration.UI_SIG_RESET_IMAGE_STATUS, "reset")
            compare(display.xScale, 1)
            compare(display.display_rotate, 0)
            compare(toast_text(), "Zoom OFF")
        }

        function test_open_routing_data() {
            return [
                { tag: "picture", url: "file:///tmp/a.JPG", picture: true },
                { tag: "video in a folder named jpg", url: "file:///tmp/jpg_clips/b.mp4", picture: false },
                { tag: "video in a folder with PNG", url: "file:///tmp/x-aPNGb/Rec_1.mp4", picture: false },
                { tag: "picture named like a video", url: "file:///tmp/mp4/clip.mp4.png", picture: true },
                { tag: "video", url: "file:///tmp/c.mp4", picture: false },
            ]
        }

        function test_open_routing(data) {
            open_window()
            find("display_area").mirror()
            fake_core.clear()
            find("top_menu").filename = data.url
            if (data.picture) {
                compare(fake_core.sent(), [[10, "photo"], [20, 0], [12, data.url]])
                compare(win.current_view, "photo")
                verify(win.centerAreaIsBusy)
                compare(find("display_area").xScale, 1)
            } else {
                compare(fake_core.sent(), [[10, "video"]])
                compare(win.current_view, "video")
                verify(!find("display_area").visible)
            }
            verify(!find("btn_openImage").visible)
        }

        function test_open_refused() {
            open_window()
            fake_core.reply(UiInteration.UI_SIG_OPEN_FILE, [[UiInteration.UI_SIG_OPEN_FILE, false]])
            find("top_menu").filename = "file:///tmp/a.png"
            verify(!win.file_open_flag)
            verify(!win.centerAreaIsBusy)
            verify(find("btn_openImage").visible)
            compare(toast_text(), "Failed to open the picture")
        }

        function test_save_needs_opened_picture_in_photo_view() {
            open_window()
            show_frame()
            var top = find("top_menu")
            top.filename = "file:///tmp/a.jpg"
            verify(!win.file_open_flag)
            fake_core.clear()
            top.save_file()
            wait(100)
            compare(fake_core.count_of(UiInteration.UI_SIG_SAVE_FILE), 0, "picture not opened")

            fake_core.send(UiInteration.UI_SIG_OPEN_FILE, true)
            verify(win.file_open_flag)
            top.save_file()
            tryVerify(function() { return fake_core.count_of(13) > 0 }, 10000)
            compare(fake_core.sent(), [[13, { "image_data": { "width": 768, "height": 576 },
                                                  "image_path": "file:///tmp/a.jpg" }]])

            win.switch_screen_disp_src("camera")
            fake_core.clear()
            top.save_file()
            wait(100)
            compare(fake_core.count_of(UiInteration.UI_SIG_SAVE_FILE), 0, "camera view")

            win.switch_screen_disp_src("photo")
            fake_core.send(UiInteration.UI_DEV_SIG_STOP, true)
            fake_core.clear()
            top.save_file()
            wait(100)
            compare(fake_core.count_of(UiInteration.UI_SIG_SAVE_FILE), 0, "after a stop")
        }

        function test_view_buttons() {
            open_window()
            fake_core.clear()
            fake_core.reply(UiInteration.UI_DEV_SIG_SCAN, [[UiInteration.UI_DEV_SIG_SCAN, 1]])
            mouseClick(find("btn_camera_view"))
            compare(fake_core.sent(), [[5, 0]])
            compare(win.current_view, "camera")
            verify(find("connect_device_menu").visible)
            verify(find("display_area").visible)
            var menu = find("connect_device_menu").device_menu
            compare(menu.count, 1)
            tryCompare(menu, "opened", true)
            menu.close()
            tryCompare(menu, "visible", false)

            fake_core.clear()
            mouseClick(find("btn_photo_view"))
            compare(fake_core.sent(), [[10, "photo"]])
            verify(find("btn_openImage").visible)
            verify(!find("connect_device_menu").visible)

            // Entered while a camera streams: the stop answer arrives at once,
            // the open-picture button stays hidden.
            mouseClick(find("btn_album_view"))
            compare(fake_core.last(UiInteration.UI_DEV_SIG_STOP), "album")
            verify(!find("btn_openImage").visible)
            verify(!find("display_area").visible)
            win.centerAreaIsBusy = true
            fake_core.reply(UiInteration.UI_DEV_SIG_STOP, [[UiInteration.UI_DEV_SIG_STOP, true]])
            mouseClick(find("btn_photo_view"))
            verify(!win.centerAreaIsBusy)
            verify(!find("btn_openImage").visible)
        }

        function test_camera_view_enables_buttons_only_for_a_camera_data() {
            return [
                { tag: "nothing selected", busy: false, picture: false, enabled: false },
                { tag: "camera selected", busy: true, picture: false, enabled: true },
                { tag: "picture open", busy: true, picture: true, enabled: false },
            ]
        }

        function test_camera_view_enables_buttons_only_for_a_camera(data) {
            open_window()
            win.centerAreaIsBusy = data.busy
            win.file_open_flag = data.picture
            win.switch_screen_disp_src("camera")
            compare(camera_buttons_enabled(), [data.enabled, data.enabled, data.enabled, data.enabled])
        }

        function test_language_menu() {
            open_window()
            var top = find("top_menu")
            var menu = findChild(top, "language_menu")
            compare(menu.count, 14)
            fake_core.send(UiInteration.UI_SYS_SIG_SWITCH_LANG, "Deutsch")
            var checked = []
            for (var i = 0; i < menu.count; ++i)
                if (menu.itemAt(i).checked)
                    checked.push(menu.itemAt(i).text)
            compare(checked, ["Deutsch"])

            fake_core.clear()
            verify(!top.switch_language("Klingon"))
            compare(fake_core.sent(), [])
            for (i = 0; i < menu.count; ++i)
                verify(!menu.itemAt(i).checked)
            verify(top.switch_language("Polski"))
            compare(fake_core.sent(), [[1, "Polski"]])
        }

        function test_close_request_asks_first() {
            open_window()
            var popup = findChild(win.contentItem, "closingConfirm")
            win.close()
            verify(win.visible)
            tryCompare(popup, "opened", true)
            mouseClick(popup.btn_cancle)
            tryCompare(popup, "visible", false)
            verify(win.visible)
            compare(fake_core.count_of(UiInteration.UI_SYS_SIG_CLOSE_ALL), 0)
        }

        function test_device_information_requests() {
            open_window()
            win.switch_screen_disp_src("camera")
            fake_core.clear()
            mouseClick(find("camera_button"))
            compare(fake_core.sent(), [[8, 0], [119, 0], [117, 0], [120, 0]])
        }

        function test_unit_conversion() {
            open_window()
            compare(win.changeUnit("℃", "℉", 25), "77.00")
            compare(win.changeUnit("K", "℃", "300"), "26.85")
            compare(win.changeUnit("℉", "K", 32), "273.15")
            var bar = find("display_area").pseudocolorbar
            win.last_temp_unit = "℃"
            win.temp_unit = "K"
            fuzzyCompare(bar.lowest_temp, 263.15, 1e-9)
            fuzzyCompare(bar.highest_temp, 373.15, 1e-9)
        }
    }
}
