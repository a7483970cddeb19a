import QtQuick 2.12
import QtQuick.Templates 2.12 as T
import ui_interation_type 1.0

// Camera bar of the camera view: capture, recording, shutter calibration,
// gain switch, undo and redo of shapes, the connected camera's name and the
// list of cameras found.
// Outside ids: main_window, display_area, left_menu, record_item, toast, ui_interation.
Rectangle {
    id: control

    property alias device_menu: device_menu
    property alias connected_device_text: camera_text.text
    property alias btn_cap: btn_cap
    property bool rec_status: false
    property alias popup_set_gain: popup_set_gain
    property alias btn_set_gain: btn_set_gain
    property bool click_info_page: false
    property int cur_sel_dev_idx: -1
    property int gain_status: 1
    property string low_gain_lower_limit: "150"
    property string low_gain_upper_limit: "550"
    property string high_gain_lower_limit: "-20"
    property string high_gain_upper_limit: "150"
    property string gain_range_text: gain_status === 1
        ? qsTr("wide range") + " " + low_gain_lower_limit + main_window.temp_unit + "~" + low_gain_upper_limit + main_window.temp_unit
        : qsTr("high quality") + " " + high_gain_lower_limit + main_window.temp_unit + "~" + high_gain_upper_limit + main_window.temp_unit

    color: "#424242"

    function set_connect_device_menu_btn_status(enabled) {
        btn_cap.enabled = enabled
        btn_record.enabled = enabled
        btn_ffc.enabled = enabled
        btn_set_gain.enabled = enabled
    }

    // Tells the two camera models apart by the part number; only the Pro
    // model can switch its gain.
    function judge_z7_z7pro(pn_str) {
        console.log("pn_str:", pn_str)
        var pn = String(pn_str)
        if (pn.indexOf("Z7") === 0 && pn.charAt(16) === "H") {
            console.log("judge:Z7")
            btn_set_gain.enabled = false
            return "Z7"
        }
        if (pn.indexOf("Z7") === 0 && pn.charAt(16) === "S") {
            console.log("judge:Z7 Pro")
            btn_set_gain.enabled = true
            return "Z7 Pro"
        }
        console.log("judge:not Z7 or Z7 Pro")
        btn_set_gain.enabled = true
        return ""
    }

    function add_item(title, index) {
        device_menu.addItem(device_item.createObject(null, { "text": title, "dev_idx": index }))
    }

    function clean_all_item() {
        while (device_menu.count > 0)
            device_menu.removeItem(device_menu.itemAt(0))
    }

    function select_device(index) {
        console.log("UI_DEV_SIG_SEL:", index)
        cur_sel_dev_idx = index
        display_area.painter.deleteAllItem()
        ui_interation.slot_from_ui(UiInteration.UI_DEV_SIG_SEL, index)
        ui_interation.slot_from_ui(UiInteration.UI_DEV_SIG_START, 0)
        left_menu.select_palette(2)
    }

    Component {
        id: device_item
        BasicMenuItem {
            id: device_entry
            property int dev_idx: -1
            property bool connect_icon_visible: false
            left_padding: 30
            onTriggered: control.select_device(dev_idx)
            // Placed by the entry's size, not by anchors: an entry taken out of
            // the list loses its parent before its images go.
            Image {
                x: 10
                y: (device_entry.height - height) / 2
                source: "qrc:/image/green_point.png"
            }
            Image {
                x: device_entry.width - width - 20
                y: (device_entry.height - height) / 2
                source: "qrc:/image/connect.png"
                visible: device_entry.connect_icon_visible
            }
        }
    }

    BasicMenu {
        id: device_menu
        objectName: "device_menu"
        x: 0
        y: control.height
    }

    Row {
        id: button_row
        anchors.left: parent.left
        anchors.leftMargin: 50
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        BasicIconButton {
            id: btn_cap
            objectName: "btn_cap"
            img_source: "qrc:/image/capture.png"
            tip_text: qsTr("Capture")
            onClicked: {
                console.log("capture start")
                display_area.display_img.grabToImage(function(result) {
                    ui_interation.slot_from_ui(UiInteration.UI_CAP_START, result.image)
                })
            }
        }

        BasicIconButton {
            id: btn_record
            objectName: "btn_record"
            img_source: "qrc:/image/record.png"
            tip_text: qsTr("Record")
            checked: control.rec_status
            onClicked: {
                control.rec_status = !control.rec_status
                if (control.rec_status) {
                    record_item.visible = true
                    left_menu.item_rotate.enabled = false
                    // Before the request: a refusal's answer replaces it.
                    toast.show(qsTr("Start Recording"), 1500)
                    ui_interation.slot_from_ui(UiInteration.UI_REC_START, true)
                } else {
                    ui_interation.slot_from_ui(UiInteration.UI_REC_STOP, 0)
                }
            }
        }

        BasicIconButton {
            id: btn_ffc
            objectName: "btn_ffc"
            img_source: "qrc:/image/ffc.png"
            tip_text: qsTr("FFC")
            onClicked: {
                console.log("manual ffc start")
                ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_FFC_MANUAL, 0)
            }
        }

        BasicIconButton {
            id: btn_set_gain
            objectName: "btn_set_gain"
            img_source: control.gain_status === 1 ? "qrc:/image/high_gain.png" : "qrc:/image/low_gain.png"
            img_margin: 13
            tip_text: control.gain_range_text
            onClicked: {
                popup_set_gain.open()
                control.gain_status = control.gain_status === 1 ? 0 : 1
                enabled = false
                console.log("set gain to " + control.gain_status)
                ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_SET_GAIN, control.gain_status)
            }
        }

        BasicIconButton {
            id: btn_undo
            objectName: "btn_undo"
            img_source: "qrc:/image/left_arrow_btn.png"
            img_margin: 13
            tip_text: qsTr("Undo")
            onClicked: {
                display_area.painter.deleteItem()
                btn_redo.enabled = true
            }
        }

        BasicIconButton {
            id: btn_redo
            objectName: "btn_redo"
            img_source: "qrc:/image/right_arrow_btn.png"
            img_margin: 13
            tip_text: qsTr("Redo")
            enabled: false
            onClicked: {
                display_area.painter.reStore()
                enabled = false
            }
        }
    }

    BasicButton {
        id: camera_button
        objectName: "camera_button"
        anchors.left: button_row.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        text: ""
        onClicked: control.click_info_page = !control.click_info_page
        contentItem: Item {
            Text {
                id: camera_text
                anchors.right: arrow.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Not connected")
                color: "white"
                font.pointSize: 11
            }
            Image {
                id: arrow
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/image/arrow_right_white_small.png"
            }
        }
    }

    BasicPopup {
        id: popup_set_gain
        objectName: "popup_set_gain"
        closePolicy: T.Popup.CloseOnEscape
        Component.onCompleted: {
            title_item.visible = false
            btn_confirm.visible = false
        }
        content: Component {
            Item {
                implicitWidth: 200
                implicitHeight: 100
                Text {
                    anchors.centerIn: parent
                    text: qsTr("Changing Gain Mode…")
                    color: "white"
                    font: main_window.stand_font
                }
            }
        }
    }
}
