import QtQuick 2.12

// "What's New" dialog of the upgrade pages: the new version, its
// description and the Upgrade button.
BasicPopup {
    id: control

    property string version: ""
    property string description: ""

    signal upgrade_clicked()

    objectName: "whats_new"
    btn_confirm.visible: false
    content: Component {
        Item {
            implicitWidth: 400
            implicitHeight: 320
            Text {
                id: title_text
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("What's New")
                color: "white"
                font.family: "Microsoft YaHei"
                font.pointSize: 13
            }
            Text {
                id: version_text
                anchors.top: title_text.bottom
                anchors.topMargin: 15
                width: parent.width
                text: qsTr("Version:" + control.version)
                color: "white"
                font.family: "Microsoft YaHei"
                font.pointSize: 10
                elide: Text.ElideRight
            }
            Flickable {
                anchors.top: version_text.bottom
                anchors.topMargin: 10
                anchors.bottom: btn_upgrade.top
                anchors.bottomMargin: 15
                width: parent.width
                contentHeight: description_text.height
                clip: true
                Text {
                    id: description_text
                    width: parent.width
                    text: control.description
                    textFormat: Text.PlainText
                    color: "white"
                    font.family: "Microsoft YaHei"
                    font.pointSize: 10
                    wrapMode: Text.Wrap
                }
            }
            BasicButton {
                id: btn_upgrade
                objectName: "btn_upgrade"
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150
                height: 40
                radius: 5
                text: qsTr("Upgrade")
                background_color: pressed ? "#609BFF" : (hovered ? "#82B0FF" : "#2B79D7")
                onClicked: {
                    console.log("upgrade start")
                    control.upgrade_clicked()
                }
            }
        }
    }
}
