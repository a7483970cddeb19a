import QtQuick 2.12
import QtQuick.Templates 2.12 as T

// One view button of the 3-D page: an icon above its caption; black while
// hovered or checked.
T.Button {
    id: control

    property alias img_source: icon_image.source
    property alias img_txt: caption.text

    implicitWidth: 120
    implicitHeight: 80
    width: 120
    height: 80

    contentItem: Item {
        Image {
            id: icon_image
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36
            height: 36
            sourceSize: Qt.size(36, 36)
            fillMode: Image.PreserveAspectFit
        }
        Text {
            id: caption
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            anchors.horizontalCenter: parent.horizontalCenter
            font.family: "Microsoft YaHei"
            font.pointSize: 13
            color: "white"
        }
    }

    background: Rectangle {
        color: control.hovered || control.checked ? "black" : "transparent"
    }
}
