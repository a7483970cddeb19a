import QtQuick 2.12
import QtQuick.Window 2.12
import "qrc:/ui/upgrade_check.js" as UpgradeCheck

// Device information: firmware version, serial number and sensor identifier
// of the connected camera, and the check for newer firmware.
// Outside ids: none.
Window {
    id: control

    property alias text_fw_ver: fw_ver_value.text
    property alias text_sn: sn_value.text
    property alias text_sensor_id: sensor_id_value.text
    property bool click_upgrade_page: false
    property bool is_have_new_upgrade: false
    property string new_ver_num: ""
    property string new_ver_desc: ""
    property string new_ver_url: ""
    property string check_upgrade_project_name: "fw_z7"
    property string check_upgrade_channel_name: "z7"
    // Scheme and host of the update-check service; empty: no check.
    property string check_upgrade_base_url: ""
    // Answers of an earlier check are dropped.
    property int check_serial: 0
    property font row_font: Qt.font({ "family": "Microsoft YaHei", "pointSize": 10 })

    width: 400
    height: 375
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "#545454"
    visible: false

    // Forgets the known update: at every check and when the camera changes.
    function clear_upgrade_info() {
        ++check_serial
        is_have_new_upgrade = false
        new_ver_num = ""
        new_ver_desc = ""
        new_ver_url = ""
    }

    function get_if_has_upgrade(version) {
        clear_upgrade_info()
        var serial = check_serial
        if (!UpgradeCheck.is_version(version))
            return
        var url = UpgradeCheck.request_url(check_upgrade_base_url,
                                           UpgradeCheck.firmware_path(check_upgrade_project_name, version,
                                                                      check_upgrade_channel_name))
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
            is_have_new_upgrade = true
            console.log("new version detected: " + found.version)
        })
    }

    Item {
        anchors.fill: parent
        anchors.leftMargin: 50
        anchors.rightMargin: 50
        anchors.topMargin: 30
        anchors.bottomMargin: 40

        Column {
            anchors.fill: parent
            spacing: 8

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Device info")
                color: "white"
                font.family: "Microsoft YaHei"
                font.pointSize: 20
            }
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/image/device_info.png"
                sourceSize.width: 96
                sourceSize.height: 96
            }
            Item {
                width: parent.width
                height: 24
                Text {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Current firmware version:")
                    color: "#A0A0A0"
                    font: control.row_font
                }
                Text {
                    id: fw_ver_value
                    objectName: "fw_ver_value"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("???")
                    color: "#A0A0A0"
                    font.family: control.row_font.family
                    font.pointSize: control.row_font.pointSize
                    font.underline: control.is_have_new_upgrade
                    MouseArea {
                        objectName: "fw_ver_area"
                        anchors.fill: parent
                        cursorShape: control.is_have_new_upgrade ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: {
                            if (control.is_have_new_upgrade)
                                upgrade_prompt.open()
                        }
                    }
                }
            }
            Rectangle { width: parent.width; height: 2; color: "#6D6D6D" }
            Item {
                width: parent.width
                height: 24
                Text {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("SN")
                    color: "white"
                    font: control.row_font
                }
                Text {
                    id: sn_value
                    objectName: "sn_value"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("???")
                    color: "white"
                    font: control.row_font
                }
            }
            Rectangle { width: parent.width; height: 2; color: "#6D6D6D" }
            Item {
                width: parent.width
                height: 24
                Text {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Sensor ID")
                    color: "white"
                    font: control.row_font
                }
                Text {
                    id: sensor_id_value
                    objectName: "sensor_id_value"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("???")
                    color: "white"
                    font: control.row_font
                }
            }
            Rectangle { width: parent.width; height: 2; color: "#6D6D6D" }
        }
    }

    BasicIconButton {
        objectName: "btn_close_information"
        anchors.top: parent.top
        anchors.right: parent.right
        img_source: "qrc:/image/close.png"
        img_margin: 17
        tip_text: qsTr("Close")
        onClicked: {
            control.hide()
            console.log("quit information page")
        }
    }

    BasicPopup {
        id: upgrade_prompt
        objectName: "upgrade_prompt"
        content: Component {
            Item {
                implicitWidth: 250
                implicitHeight: 50
                Text {
                    anchors.fill: parent
                    text: qsTr("Are you sure to update firmware?")
                    color: "white"
                    font.pointSize: 12
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
        Connections {
            target: upgrade_prompt.btn_confirm
            function onClicked() {
                control.click_upgrade_page = !control.click_upgrade_page
                control.hide()
            }
        }
    }
}
