import QtQuick 2.12
import QtQuick.Window 2.12
import ui_interation_type 1.0

// Firmware upgrade page: what the new version brings, the start of the
// upgrade in the core (message 61) and an estimated progress up to the
// core's answer.
// Outside ids: ui_interation.
Window {
    id: control

    property alias btn_close_window: panel.btn_close
    property int processing_time: 100000
    property real processing_num: 0
    property bool is_upgrading: false
    property string new_ver_num: ""
    property string new_ver_desc: ""
    property string new_ver_url: ""
    property bool is_have_new_upgrade: false
    // The last upgrade ended with a failure.
    property bool upgrade_failed: false

    width: 600
    height: 350
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "#545454"
    visible: false

    function set_new_upgrade_info(version, description, url) {
        new_ver_num = version
        new_ver_desc = description
        new_ver_url = url
        is_have_new_upgrade = version !== ""
        if (is_have_new_upgrade)
            whats_new.open()
    }

    function set_processing_num(percent, time) {
        processing_time = time
        processing_num = percent
        is_upgrading = true
    }

    function set_processing_status(on) {
        is_upgrading = on
        if (on) {
            estimate.restart()
        } else {
            estimate.stop()
            processing_num = 0
        }
    }

    function start_upgrade() {
        if (!is_have_new_upgrade) {
            console.log("cannot upgrade!")
            return
        }
        // The core flashes until it answers: no second start, no cancel.
        if (is_upgrading) {
            console.log("software upgrade is running!")
            return
        }
        console.log("software upgrade started!")
        upgrade_failed = false
        set_processing_num(0, 165000)
        set_processing_status(true)
        btn_close_window.visible = false
        whats_new.close()
        ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_FW_UPGRADE, new_ver_url)
    }

    // The core's answer to 61 ends the upgrade.
    function finish_upgrade(succeeded) {
        estimate.stop()
        upgrade_failed = !succeeded
        if (succeeded) {
            set_processing_num(100, 0)
        } else {
            processing_num = 0
        }
        is_upgrading = false
        btn_close_window.visible = true
    }

    function message_text() {
        if (upgrade_failed)
            return qsTr("Upgrade failed")
        if (processing_num <= 0)
            return qsTr("New version available")
        if (processing_num >= 100)
            return qsTr("Upgrade finished")
        return qsTr("Upgrading firmware.Don't exit the app or power off")
    }

    NumberAnimation {
        id: estimate
        target: control
        property: "processing_num"
        to: 99.9
        duration: Math.max(0, control.processing_time)
    }

    UpgradeProgressPanel {
        id: panel
        percent: control.processing_num
        decimals: 1
        message: control.message_text()
        btn_start.text: qsTr("Start")
        onClose_clicked: {
            control.hide()
            console.log("quit information page")
        }
    }

    WhatsNewPopup {
        id: whats_new
        version: control.new_ver_num
        description: control.new_ver_desc
        onUpgrade_clicked: control.start_upgrade()
    }
}
