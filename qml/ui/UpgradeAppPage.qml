import QtQuick 2.12
import QtQuick.Window 2.12
import ui_interation_type 1.0
import "qrc:/ui/upgrade_check.js" as UpgradeCheck
import "qrc:/ui/upgrade_progress.js" as Progress

// Application upgrade page: asks the update-check service for a newer
// application, starts its download in the core (message 2) and shows the
// download's progress (every map of message 2).
// Outside ids: ui_interation.
Window {
    id: control

    property real processing_num: 0
    property string processing_str: ""
    property bool is_have_new_upgrade: false
    property bool is_upgrading: false
    property string new_ver_num: ""
    property string new_ver_desc: ""
    property string new_ver_url: ""
    property string check_upgrade_project_name: "z7viewer"
    // Scheme and host of the update-check service; empty: no check.
    property string check_upgrade_base_url: ""
    property int check_serial: 0

    width: 600
    height: 350
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "#545454"
    visible: false

    function get_if_has_upgrade(version) {
        var serial = ++check_serial
        is_have_new_upgrade = false
        new_ver_num = ""
        new_ver_desc = ""
        new_ver_url = ""
        if (!UpgradeCheck.is_version(version))
            return
        var url = UpgradeCheck.request_url(check_upgrade_base_url,
                                           UpgradeCheck.application_path(check_upgrade_project_name, version))
        if (url === "")
            return
        console.log("check_upgrade_url:", url)
        UpgradeCheck.get(url, function(status, body) {
            if (serial !== control.check_serial)
                return
            console.log("Response: " + UpgradeCheck.log_text(body))
            var found = UpgradeCheck.parse_answer(body)
            if (!found) {
                console.log("check upgrade failed!")
                return
            }
            new_ver_num = found.version
            new_ver_desc = found.description
            new_ver_url = found.url
            whats_new.open()
            is_have_new_upgrade = true
            console.log("new version detected: " + found.version)
        })
    }

    function process(progress) {
        if (!progress)
            return
        processing_str = Progress.bytes_text(Number(progress["read_bytes"]), Number(progress["total_bytes"]))
        processing_num = Number(progress["rate"])
        is_upgrading = true
    }

    function set_processing_status(on) {
        console.log(on ? "set_processing_status, start upgrade!" : "stop upgrade")
        is_upgrading = on
        processing_num = 1
        processing_num = 0
    }

    function start_upgrade() {
        if (!is_have_new_upgrade) {
            console.log("cannot upgrade!")
            return
        }
        if (is_upgrading) {
            set_processing_status(false)
            return
        }
        set_processing_status(true)
        ui_interation.slot_from_ui(UiInteration.UI_SYS_SIG_UPGRADE, new_ver_url)
        whats_new.close()
    }

    function message_text() {
        if (processing_num <= 0)
            return is_have_new_upgrade ? qsTr("New version available") : qsTr("You are up to date")
        if (processing_num >= 100)
            return qsTr("Upgrade finished")
        return qsTr("Now upgrading, ") + processing_str
    }

    UpgradeProgressPanel {
        id: panel
        bar_height: 40
        percent: control.processing_num
        decimals: 2
        message: control.message_text()
        btn_start.text: control.processing_num > 0 && control.processing_num < 100 ? qsTr("Cancel") : qsTr("Start")
        btn_start.enabled: control.is_have_new_upgrade && control.processing_num < 100
        onStart_clicked: control.start_upgrade()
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
