import QtQuick 2.12
import QtQuick.Window 2.12
import Qt.labs.settings 1.1
import ui_interation_type 1.0
import "qrc:/ui"
import "qrc:/ui/media_file.js" as MediaFile
import "qrc:/ui/temp_unit.js" as TempUnit
import "qrc:/ui/window_geometry.js" as WindowGeometry

// The application window: menus and pages around the display, the view
// switch, the interface settings and the handler of every message the core
// sends.
Window {
    id: main_window

    property font stand_font: Qt.font({ "bold": true, "pointSize": 14 })
    property bool centerAreaIsBusy: false
    property string global_soft_title: qsTr("Zentiq View")
    property string global_soft_version: "0.6.3.rc"
    property string temp_unit: "℃"
    property string last_temp_unit: ""
    property bool file_open_flag: false
    // The view shown in the centre area: "", "camera", "photo", "video" or "album".
    property string current_view: ""
    property string album_path: ""
    property string report_path: ""
    // The 3-D page, which the left tool bar's 3-D button shows in global_window.
    property Component hotmap_page: Component { HotmapPage {} }

    visible: true
    width: 1020
    height: 820
    minimumWidth: 546
    minimumHeight: 572
    color: "#282828"
    title: global_soft_title + " " + global_soft_version

    function changeUnit(last_unit, new_unit, value) {
        return TempUnit.convert(Number(value), last_unit, new_unit).toFixed(2)
    }

    function switch_screen_disp_src(type) {
        console.log("switch_screen_disp_src:", type)
        connect_device_menu.visible = false
        offline_analysis_menu.visible = false
        photo_album.visible = false
        video_player.visible = false
        display_area.visible = false
        current_view = type === "clear" ? "" : type
        switch (type) {
        case "camera":
            connect_device_menu.visible = true
            display_area.visible = true
            right_menu.btn_expand_enabled = true
            right_menu.btn_expand_checked = false
            connect_device_menu.set_connect_device_menu_btn_status(centerAreaIsBusy && !file_open_flag)
            break
        case "photo":
            offline_analysis_menu.visible = true
            ui_interation.slot_from_ui(UiInteration.UI_DEV_SIG_STOP, "photo")
            display_area.visible = true
            right_menu.btn_expand_enabled = false
            right_menu.btn_expand_checked = false
            offline_analysis_menu.generate_report_enable = file_open_flag
            offline_analysis_menu.btn_save_image.enabled = file_open_flag
            offline_analysis_menu.btn_dual_img_mode.enabled = file_open_flag
            break
        case "video":
            offline_analysis_menu.visible = true
            offline_analysis_menu.dual_img_mode_en = false
            offline_analysis_menu.btn_save_image.enabled = false
            offline_analysis_menu.btn_dual_img_mode.enabled = false
            offline_analysis_menu.btn_undo.enabled = false
            offline_analysis_menu.btn_restore.enabled = false
            ui_interation.slot_from_ui(UiInteration.UI_DEV_SIG_STOP, "video")
            video_player.visible = true
            break
        case "album":
            ui_interation.slot_from_ui(UiInteration.UI_DEV_SIG_STOP, "album")
            photo_album.refresh()
            photo_album.visible = true
            break
        }
    }

    // Mirror, flip, reset or rotation of the display ("mirror", "flip",
    // "reset" or an angle).
    function mirror_flip_rotate(param) {
        if (param === "mirror")
            display_area.mirror()
        else if (param === "flip")
            display_area.flip()
        else if (param === "reset") {
            left_menu.zeroIsChecked = true
            display_area.reset_mirror_flip_rotate()
        }
        else if (!isNaN(Number(param)))
            display_area.rotate(Number(param))
    }

    function zoom_type(type) {
        if (type === "on")
            display_area.zoomOn()
        else if (type === "off")
            display_area.zoomOff()
        else if (type === "reset")
            display_area.zoomReset()
    }

    function open_media(name) {
        if (name === "")
            return
        btn_openImage.visible = false
        bottom_menu.btn_cllapse.enabled = false
        if (MediaFile.is_picture_url(name)) {
            display_area.painter.deleteAllItem()
            switch_screen_disp_src("photo")
            left_menu.resetImageStatus()
            centerAreaIsBusy = true
            ui_interation.slot_from_ui(UiInteration.UI_SIG_OPEN_FILE, name)
        } else {
            switch_screen_disp_src("video")
            // An empty source first, so that the same recording plays again.
            video_player.video_mPlayer.source = ""
            video_player.video_mPlayer.source = name
        }
    }

    function grab_display(type) {
        display_area.display_img.grabToImage(function(result) {
            ui_interation.slot_from_ui(type, result.image)
        })
    }

    // The measurement results in the display unit: temperatures converted,
    // positions and the time stamp copied.
    function convert_results(results) {
        var converted = []
        for (var g = 0; g < 6; ++g) {
            var group = results[g] || []
            var out = []
            for (var i = 0; i < group.length; ++i) {
                var e = group[i]
                out.push([TempUnit.from_celsius(e[0], temp_unit), TempUnit.from_celsius(e[1], temp_unit),
                          TempUnit.from_celsius(e[2], temp_unit), e[3], e[4], e[5], e[6]])
            }
            converted.push(out)
        }
        converted.push(results[6])
        return converted
    }

    function distribute_results(results) {
        var converted = convert_results(results)
        display_area.painter.prepareData(converted)
        offline_analysis_menu.tempResult = converted
        bottom_menu.prepareData(converted)
        right_menu.prepareData(converted)
        var whole = converted[5]
        if (whole.length > 0) {
            display_area.pseudocolorbar.lowest_temp = whole[0][0]
            display_area.pseudocolorbar.highest_temp = whole[0][1]
        }
    }

    function show_device_list(count) {
        connect_device_menu.clean_all_item()
        if (count > 0) {
            for (var i = 0; i < count; ++i)
                connect_device_menu.add_item(qsTr("Thermal Camera") + i, i)
            var selected = connect_device_menu.cur_sel_dev_idx
            if (selected >= 0 && selected < count)
                connect_device_menu.device_menu.itemAt(selected).connect_icon_visible = true
            connect_device_menu.device_menu.open()
            connect_device_menu.enabled = true
        } else {
            connect_device_menu.enabled = false
        }
    }

    function device_selected(opened) {
        file_open_flag = false
        information_page.clear_upgrade_info()
        if (opened) {
            centerAreaIsBusy = true
            connect_device_menu.set_connect_device_menu_btn_status(true)
            toast.show(qsTr("Device has been selected"), 2000)
        } else {
            connect_device_menu.cur_sel_dev_idx = -1
            centerAreaIsBusy = false
            connect_device_menu.set_connect_device_menu_btn_status(false)
            toast.show(qsTr("Device selection failed"), 2000)
        }
    }

    function stream_started(started) {
        if (started) {
            bottom_menu.btn_cllapse.enabled = true
            toast.show(qsTr("Start success"), 2000)
        } else {
            connect_device_menu.set_connect_device_menu_btn_status(false)
            toast.show(qsTr("Start failed"), 2000)
        }
    }

    function device_stopped(stopped) {
        if (!stopped) {
            toast.show(qsTr("Stop failed"), 2000)
            return
        }
        connect_device_menu.cur_sel_dev_idx = -1
        information_page.clear_upgrade_info()
        left_menu.btn_global_temp.checked = false
        left_menu.resetItemTypeChecked()
        connect_device_menu.connected_device_text = qsTr("Not connected")
        connect_device_menu.set_connect_device_menu_btn_status(false)
        var painter = display_area.painter
        painter.drawItem("none")
        painter.deleteAllItem()
        painter.prepareData([[], [], [], [], [], []])
        display_area.display_img.source = ""
        display_area.pseudocolorbar.visible = false
        bottom_menu.device_stopped()
        centerAreaIsBusy = false
        file_open_flag = false
        toast.show(qsTr("Stop success"), 2000)
    }

    function picture_opened(opened) {
        file_open_flag = opened
        if (!opened) {
            centerAreaIsBusy = false
            btn_openImage.visible = current_view === "photo"
            toast.show(qsTr("Failed to open the picture"), 2000)
        }
    }

    function capture_armed(armed) {
        right_menu.snap_done = true
        if (armed) {
            thumbnail_area.start_flight()
            toast.show(qsTr("Screenshot saved"), 2000)
        } else {
            toast.show(qsTr("Screenshot failed"), 2000)
        }
    }

    function recording_started(started) {
        if (started) {
            record_item.start()
        } else {
            record_item.stop()
            left_menu.item_rotate.enabled = true
            connect_device_menu.rec_status = false
            toast.show(qsTr("Recording failed"), 2000)
        }
    }

    // saved is false when no complete video was written.
    function recording_stopped(saved) {
        record_item.stop()
        left_menu.item_rotate.enabled = true
        if (saved) {
            thumbnail_area.start_flight()
            toast.show(qsTr("Video saved"), 2000)
        } else {
            toast.show(qsTr("Recording failed"), 2000)
        }
        connect_device_menu.rec_status = false
    }

    function gain_set(done) {
        if (done) {
            toast.show(qsTr("Gain setting success"), 2000)
        } else {
            // The camera kept its gain: show the state it still has.
            connect_device_menu.gain_status = connect_device_menu.gain_status === 1 ? 0 : 1
            toast.show(qsTr("Gain setting failed"), 2000)
        }
        connect_device_menu.popup_set_gain.close()
        connect_device_menu.btn_set_gain.enabled = true
    }

    function part_number_read(pn) {
        var text = qsTr("Thermal Camera ") + pn
        connect_device_menu.connected_device_text = text
        connect_device_menu.judge_z7_z7pro(pn)
        toast.show(text, 2000)
    }

    // A stored shape of the opened picture: [coordinates ..., type name].
    function add_stored_shape(shape) {
        if (!shape || shape.length < 2)
            return
        var coords = []
        for (var i = 0; i < shape.length - 1; ++i)
            coords.push(shape[i])
        display_area.painter.addItem(String(shape[shape.length - 1]), coords)
    }

    function set_image_size(size) {
        var w = Number(size[0]), h = Number(size[1])
        if (!(w > 0 && h > 0))
            return
        display_area.painter.real_img_width = w
        display_area.painter.real_img_height = h
        display_area.painter.calc_mask_scale()
    }

    function mirror_flip_status(code) {
        if (code === 1 || code === 3)
            mirror_flip_rotate("mirror")
        if (code === 2 || code === 3)
            mirror_flip_rotate("flip")
    }

    // The update-check names follow the product type.
    function set_check_upgrade_names(product) {
        if (product === "Z7") {
            information_page.check_upgrade_project_name = "fw_z7"
            information_page.check_upgrade_channel_name = "z7"
        } else if (product === "Z7 Module") {
            information_page.check_upgrade_project_name = "fw_z7"
            information_page.check_upgrade_channel_name = "z7_module"
        }
    }

    function firmware_upgrade_ended(succeeded) {
        upgrade_fw_page.finish_upgrade(succeeded)
        toast.show(succeeded ? qsTr("Firmware upgrade finished") : qsTr("Firmware upgrade failed"), 2000)
    }

    // The central handler of the core's messages.
    function sig_to_ui(type, data) {
        switch (type) {
        case UiInteration.UI_SYS_SIG_SWITCH_LANG:
            top_menu.set_language_status(data)
            break
        case UiInteration.UI_SYS_SIG_UPGRADE:
            upgrade_app_page.process(data)
            break
        case UiInteration.UI_DEV_SIG_PRODUCT_TYPE:
            set_check_upgrade_names(String(data))
            break
        case UiInteration.UI_CMD_SIG_READ_FW_VER:
            information_page.text_fw_ver = String(data)
            information_page.get_if_has_upgrade(String(data))
            break
        case UiInteration.UI_CMD_SIG_READ_SN:
            information_page.text_sn = String(data)
            break
        case UiInteration.UI_CMD_SIG_READ_SENSOR_ID:
            information_page.text_sensor_id = String(data)
            break
        case UiInteration.UI_CMD_SIG_FW_UPGRADE:
            firmware_upgrade_ended(data === true)
            break
        case UiInteration.UI_DEV_SIG_SCAN:
            show_device_list(Number(data))
            break
        case UiInteration.UI_DEV_SIG_SEL:
            device_selected(data === true)
            break
        case UiInteration.UI_DEV_SIG_STREAM_INFO:
            toast.show(qsTr("Stream info") + ": " + data, 2000)
            break
        case UiInteration.UI_DEV_SIG_START:
            stream_started(data === true)
            break
        case UiInteration.UI_DEV_SIG_STOP:
            device_stopped(data === true)
            break
        case UiInteration.UI_DEV_SIG_RESTART:
            toast.show(qsTr("Device connected"), 2000)
            break
        case UiInteration.UI_CMD_SIG_FFC_MANUAL:
            toast.show(data === true ? qsTr("FFC calibrated") : qsTr("FFC busy"), 2000)
            break
        case UiInteration.UI_CAP_START:
            capture_armed(data === true)
            break
        case UiInteration.UI_REC_START:
            recording_started(data === true)
            break
        case UiInteration.UI_REC_ONE_FRAME:
            grab_display(UiInteration.UI_REC_ONE_FRAME)
            break
        case UiInteration.UI_REC_STOP:
            recording_stopped(data === true)
            break
        case UiInteration.UI_CMD_SIG_READ_PN:
            part_number_read(data)
            break
        case UiInteration.UI_CMD_SIG_SET_GAIN:
            gain_set(data === true)
            break
        case UiInteration.UI_CMD_SIG_GET_GAIN:
            connect_device_menu.gain_status = Number(data)
            break
        case UiInteration.UI_CMD_SIG_SET_TEMP_POS:
            distribute_results(data)
            break
        case UiInteration.UI_CMD_SIG_SET_TEMP_SHAPE:
            add_stored_shape(data)
            offline_analysis_menu.btn_undo.enabled = true
            break
        case UiInteration.UI_TEMP_SIG_SET_IMG_SIZE:
            set_image_size(data)
            break
        case UiInteration.UI_SIG_RESET_IMAGE_STATUS:
            mirror_flip_rotate(data)
            zoom_type(data)
            zoom_type("off")
            break
        case UiInteration.UI_OFFLINE_VL_EN:
            offline_analysis_menu.dual_img_mode_en = data === true
            btn_openImage.visible = false
            break
        case UiInteration.UI_OFFLINE_PATH:
            offline_analysis_menu.reportPath = String(data)
            break
        case UiInteration.UI_SIG_SET_DUAL_DISP:
            offline_analysis_menu.distSlider.value = Number(data)
            break
        case UiInteration.UI_SIG_SET_DUAL_STRENGTH:
            offline_analysis_menu.strengthSlider.value = Number(data)
            break
        case UiInteration.UI_SIG_IMAGE_ROTATE_ANGLE:
            mirror_flip_rotate(Number(data))
            break
        case UiInteration.UI_SIG_IMAGE_FLIP_STATUS:
            mirror_flip_status(Number(data))
            break
        case UiInteration.UI_SIG_COMMON_TOAST:
            toast.show(String(data), 2000)
            break
        case UiInteration.UI_SIG_OPEN_FILE:
            offline_analysis_menu.generate_report_enable = data === true
            offline_analysis_menu.btn_save_image.enabled = data === true
            // Opening switched to the picture view before the answer came.
            offline_analysis_menu.btn_dual_img_mode.enabled = data === true
            picture_opened(data === true)
            break
        default:
            console.log("switch case default,sig to ui recived:", type, data)
            break
        }
    }

    onTemp_unitChanged: {
        display_area.pseudocolorbar.tempUnitChange(last_temp_unit, temp_unit)
        display_area.painter.tempUnitChange(last_temp_unit, temp_unit)
        right_menu.tempUnitChange(last_temp_unit, temp_unit)
    }

    onClosing: {
        close.accepted = false
        closingConfirm.open()
    }

    // A geometry restored from the settings file (another screen, a broken
    // value) is brought back onto this screen's available area.
    function keep_on_screen() {
        if (Screen.width <= 0 || Screen.height <= 0)
            return
        var g = WindowGeometry.fit(x, y, width, height, minimumWidth, minimumHeight, Screen.virtualX, Screen.virtualY,
                                   Math.min(Screen.width, Screen.desktopAvailableWidth),
                                   Math.min(Screen.height, Screen.desktopAvailableHeight))
        if (g.width !== width)
            width = g.width
        if (g.height !== height)
            height = g.height
        if (g.x !== x)
            x = g.x
        if (g.y !== y)
            y = g.y
    }

    Component.onCompleted: {
        keep_on_screen()
        console.log("availableWidth:", Screen.desktopAvailableWidth, "availableHeight:", Screen.desktopAvailableHeight,
                    "pixelDensity:", Screen.pixelDensity, "devicePixelRatio:", Screen.devicePixelRatio)
        display_area.painter.canvas_scale = Screen.devicePixelRatio
        // The core keeps the orientation it stores in captures: tell it the
        // restored one.
        ui_interation.slot_from_ui(UiInteration.UI_SIG_IMAGE_MIRROR_STATUS, display_area.xScale)
        ui_interation.slot_from_ui(UiInteration.UI_SIG_IMAGE_FLIP_STATUS, display_area.yScale)
    }

    Settings {
        id: ui_settings
        fileName: "./ui_settings.ini"
        property alias x: main_window.x
        property alias y: main_window.y
        property alias width: main_window.width
        property alias height: main_window.height
        property alias display_mirror: display_area.xScale
        property alias display_flip: display_area.yScale
        property alias album_path: main_window.album_path
        property alias report_path: main_window.report_path
        property alias temp_unit_value: main_window.temp_unit
    }

    Connections {
        target: ui_interation
        function onSig_to_ui(type, data) {
            main_window.sig_to_ui(type, data)
        }
    }

    Connections {
        target: left_menu
        function onItemType(type) {
            display_area.painter.drawItem(type)
        }
        function onDeleteItem(type) {
            if (type === "all")
                display_area.painter.deleteAllItem()
            else
                display_area.painter.deleteItem()
        }
        function onGradientChanged(type) {
            display_area.pseudocolorbar.gradient = type
        }
        function onZoomType(type) {
            main_window.zoom_type(type)
        }
        function onSig_mirror_flip_rotate(param) {
            main_window.mirror_flip_rotate(param)
        }
        function onSig_show_window(item) {
            if (item)
                global_window.customItem = item
        }
    }

    // The overlay's global alarm follows the right panel, element by
    // element so that bindings on the lists survive.
    Connections {
        target: right_menu
        function onAlarm_parems(upper, upper_color, lower, lower_color, enabled) {
            var painter = display_area.painter
            painter.global_temp_limit[0] = enabled
            painter.global_temp_limit[1] = Number(upper)
            painter.global_temp_limit[2] = Number(lower)
            painter.temp_color[0] = upper_color
            painter.temp_color[1] = lower_color
            painter.rePaint()
        }
    }

    Connections {
        target: top_menu
        function onSig_menu_sel(type) {
            main_window.switch_screen_disp_src(type)
        }
        function onFilenameChanged() {
            main_window.open_media(top_menu.filename)
        }
        function onClick_info_pageChanged() {
            ui_interation.slot_from_ui(UiInteration.UI_DEV_SIG_PRODUCT_TYPE, 0)
            ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_READ_FW_VER, 0)
            ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_READ_SN, 0)
            ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_READ_SENSOR_ID, 0)
            information_page.show()
        }
    }

    // Scheme and host of the update-check service ("https://host"); empty,
    // the default, turns the check off. A file of its own: the window's
    // settings file keeps only its own keys.
    Settings {
        id: upgrade_settings
        objectName: "upgrade_settings"
        fileName: "./update_check.ini"
        category: "Upgrade"
        property string check_base_url: ""
    }

    InformationPage {
        id: information_page
        objectName: "information_page"
        check_upgrade_base_url: upgrade_settings.check_base_url
        onClick_upgrade_pageChanged: {
            upgrade_fw_page.set_new_upgrade_info(new_ver_num, new_ver_desc, new_ver_url)
            upgrade_fw_page.btn_close_window.visible = true
            upgrade_fw_page.show()
        }
    }
    UpgradeFwPage {
        id: upgrade_fw_page
        objectName: "upgrade_fw_page"
    }
    UpgradeAppPage {
        id: upgrade_app_page
        objectName: "upgrade_app_page"
        check_upgrade_base_url: upgrade_settings.check_base_url
    }

    TopMenu {
        id: top_menu
        objectName: "top_menu"
        anchors.top: parent.top
        width: parent.width
        height: 50
        click_info_page: connect_device_menu.click_info_page
        // No view change while the displayed curve is being recorded.
        menu_sources.enabled: !bottom_menu.curve_record_status
    }

    LeftMenu {
        id: left_menu
        objectName: "left_menu"
        hotmap_page: main_window.hotmap_page
        anchors.left: parent.left
        anchors.top: top_menu.bottom
        anchors.bottom: parent.bottom
        z: 1
    }
    RightMenu {
        id: right_menu
        objectName: "right_menu"
        anchors.right: parent.right
        anchors.top: top_menu.bottom
        anchors.bottom: parent.bottom
        z: 1
    }
    BottomMenu {
        id: bottom_menu
        objectName: "bottom_menu"
        anchors.left: left_menu.right
        anchors.right: right_menu.left
        anchors.bottom: parent.bottom
    }
    OfflineAnalysisMenu {
        id: offline_analysis_menu
        objectName: "offline_analysis_menu"
        anchors.top: top_menu.bottom
        anchors.left: left_menu.right
        anchors.right: right_menu.left
        height: 50
        visible: false
        reportPath: main_window.report_path
        onReportPathChanged: main_window.report_path = reportPath
    }
    PhotoAlbum {
        id: photo_album
        objectName: "photo_album"
        anchors.top: top_menu.bottom
        anchors.bottom: bottom_menu.top
        anchors.left: left_menu.right
        anchors.right: right_menu.left
        anchors.margins: 1
        visible: false
        albumPath: main_window.album_path
        onAlbumPathChanged: if (albumPath !== "") main_window.album_path = albumPath
    }

    ConnectDeviceMenu {
        id: connect_device_menu
        objectName: "connect_device_menu"
        anchors.top: top_menu.bottom
        anchors.left: left_menu.right
        anchors.right: right_menu.left
        height: 50
        visible: false
    }

    Display {
        id: display_area
        objectName: "display_area"
        anchors.top: top_menu.bottom
        anchors.topMargin: 50
        anchors.bottom: bottom_menu.top
        anchors.left: left_menu.right
        anchors.right: right_menu.left
    }

    // New shapes take the default environment of the left menu.
    Binding {
        target: display_area.painter
        property: "default_env_params"
        value: left_menu.global_env_params
    }

    VideoMediaPlayer {
        id: video_player
        objectName: "video_player"
        anchors.fill: display_area
        visible: false
    }

    RecordItems {
        id: record_item
        objectName: "record_item"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: -50
        anchors.verticalCenterOffset: 250
    }

    Thumbnail {
        id: thumbnail_area
        objectName: "thumbnail_area"
        x: main_window.width - 400
        y: main_window.height - 300
    }

    BasicButton {
        id: btn_openImage
        objectName: "btn_openImage"
        anchors.centerIn: parent
        width: 170
        height: 180
        radius: 30
        visible: false
        background_color: pressed ? "#333333" : (hovered ? "#999999" : "transparent")
        onClicked: top_menu.open_file()
        contentItem: Item {
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.verticalCenter
                anchors.bottomMargin: 20
                source: "qrc:/image/open_pic.png"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.verticalCenter
                text: qsTr("Open the picture")
                font.family: "Times New Roman"
                font.pointSize: 15
                color: "white"
            }
        }
    }

    BasicWindow {
        id: global_window
        objectName: "global_window"
        modality: Qt.ApplicationModal
    }

    BasicPopup {
        id: closingConfirm
        objectName: "closingConfirm"
        content: Component {
            Item {
                implicitWidth: 250
                implicitHeight: 50
                Text {
                    anchors.fill: parent
                    text: qsTr("Are you sure to close this window?")
                    color: "white"
                    font: main_window.stand_font
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
        Connections {
            target: closingConfirm.btn_confirm
            function onClicked() {
                bottom_menu.save_shown_curve()
                display_area.painter.deleteAllItem()
                Qt.quit()
            }
        }
    }

    Toast {
        id: toast
        objectName: "toast"
        anchors.centerIn: parent
        z: 100
    }
}
