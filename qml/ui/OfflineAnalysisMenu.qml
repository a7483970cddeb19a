import QtQuick 2.12
import ui_interation_type 1.0
import "media_file.js" as MediaFile
import "report_request.js" as ReportRequest

// Bar above the display in the picture and video views: saves the view back
// into the opened picture, undoes and redoes shapes, switches the dual-light
// display mode with its distance and strength, and opens the report dialog.
// Outside ids: ui_interation, display_area (image, overlay), top_menu (filename).
Rectangle {
    id: control

    property alias dual_img_mode_en: btn_dual_img_mode.visible
    property alias generate_report_enable: btn_generate_report.enabled
    property alias btn_save_image: btn_save_image
    property alias btn_dual_img_mode: btn_dual_img_mode
    property alias btn_undo: btn_undo
    property alias btn_generate_report: btn_generate_report
    property alias btn_restore: btn_restore
    property alias distSlider: dist_slider
    property alias strengthSlider: strength_slider
    property alias report_dialog: report_dialog
    property bool dual_align: false
    // The picture-in-picture button's next choice: false mode 4, true mode 5.
    property bool pip2_mode: true
    property var image_info: ({})
    property string reportPath: ""
    property string logoPath: "qrc:/image/quorel_logo.png"
    property var tempResult: [[], [], [], [], []]
    property var checkedTempResult: ({})
    property var report_params: ({})
    property string image_source: ""
    property string image2_source: "qrc:/image/open_pic.png"
    property font stand_font: Qt.font({ "bold": true, "pointSize": 14 })

    color: "#424242"

    function send(type, data) {
        ui_interation.slot_from_ui(type, data)
    }

    function save_image() {
        console.log("save button")
        var name = String(top_menu.filename)
        if (!MediaFile.is_picture_url(name))
            return
        display_area.display_img.grabToImage(function(result) {
            image_info = { "image_data": result.image, "image_path": name }
            send(UiInteration.UI_SIG_SAVE_FILE, image_info)
        })
    }

    function open_report() {
        checkedTempResult = {}
        report_params = ReportRequest.fresh_params(display_area.painter.items_env_params)
        report_dialog.open()
        display_area.grabToImage(function(result) {
            image_source = result.url
            send(UiInteration.UI_OFFLINE_SET_IMAGE, result.image)
        })
    }

    function set_mode(mode) {
        send(UiInteration.UI_CMD_SIG_SET_ALIGN_FUSION_MODE, mode)
    }

    Component.onCompleted: send(UiInteration.UI_OFFLINE_PATH, "")

    Row {
        id: button_row
        anchors.left: parent.left
        anchors.leftMargin: 50
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        BasicIconButton {
            id: btn_save_image
            objectName: "btn_save_image"
            img_source: "qrc:/image/save.png"
            img_margin: 10
            tip_text: qsTr("Save")
            onClicked: control.save_image()
        }
        BasicIconButton {
            id: btn_generate_report
            objectName: "btn_generate_report"
            img_source: "qrc:/image/report.png"
            img_margin: 10
            tip_text: qsTr("Generate report")
            enabled: false
            onClicked: control.open_report()
        }
        BasicIconButton {
            id: btn_undo
            objectName: "btn_offline_undo"
            img_source: "qrc:/image/left_arrow_btn.png"
            img_margin: 10
            tip_text: qsTr("Undo")
            onClicked: {
                display_area.painter.deleteItem()
                btn_restore.enabled = true
            }
        }
        BasicIconButton {
            id: btn_restore
            objectName: "btn_offline_redo"
            img_source: "qrc:/image/right_arrow_btn.png"
            img_margin: 10
            tip_text: qsTr("Redo")
            enabled: false
            onClicked: {
                display_area.painter.reStore()
                enabled = false
            }
        }
        BasicIconButton {
            id: btn_dual_img_mode
            objectName: "btn_dual_img_mode"
            img_source: control.dual_align ? "qrc:/image/image_mode_chosen.png" : "qrc:/image/image_mode_btn.png"
            img_margin: 10
            tip_text: qsTr("Dual lights image mode")
            onClicked: control.dual_align = !control.dual_align
        }
    }

    Column {
        id: slider_column
        x: (control.width - width) / 2 + 50
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        visible: control.dual_align

        FusionSlider {
            id: dist_slider
            objectName: "dist_slider"
            from: 0.2
            to: 4.0
            stepSize: 0.1
            value: 0.2
            decimals: 1
            tip_text: qsTr("Fusion distance")
            onPressedChanged: control.send(UiInteration.UI_CMD_SIG_SET_ALIGN_FUSION_DISPARITY,
                                           ReportRequest.distance_text(position))
        }
        FusionSlider {
            id: strength_slider
            objectName: "strength_slider"
            from: 0
            to: 100
            value: 0
            tip_text: qsTr("Fusion strength")
            onPressedChanged: control.send(UiInteration.UI_CMD_SIG_SET_ALIGN_FUSION_STRENGTH,
                                           ReportRequest.strength_value(position))
        }
    }

    Row {
        id: mode_row
        objectName: "mode_row"
        anchors.left: slider_column.right
        anchors.leftMargin: 50
        anchors.verticalCenter: parent.verticalCenter
        visible: control.dual_align

        BasicIconButton {
            objectName: "btn_ir_mode"
            img_source: "qrc:/image/ir_mode"
            img_margin: 10
            tip_text: qsTr("IR mode")
            onClicked: control.set_mode(1)
        }
        BasicIconButton {
            objectName: "btn_rgb_mode"
            img_source: "qrc:/image/rgb_mode"
            img_margin: 10
            tip_text: qsTr("RGB mode")
            onClicked: control.set_mode(0)
        }
        BasicIconButton {
            objectName: "btn_pip_mode"
            img_source: "qrc:/image/pip_mode"
            img_margin: 10
            tip_text: qsTr("PIP mode")
            onClicked: {
                control.pip2_mode = !control.pip2_mode
                control.set_mode(control.pip2_mode ? 5 : 4)
            }
        }
        BasicIconButton {
            objectName: "btn_mix_mode"
            img_source: "qrc:/image/mix_mode"
            img_margin: 10
            tip_text: qsTr("MIX mode")
            // The sliders show with the mode buttons.
            onClicked: control.set_mode(2)
        }
        BasicIconButton {
            objectName: "btn_spo_mode"
            img_source: "qrc:/image/spo_mode"
            img_margin: 10
            tip_text: qsTr("SPO mode")
            onClicked: control.set_mode(3)
        }
    }

    ReportDialog {
        id: report_dialog
        objectName: "report_dialog"
        menu: control
    }
}
