import QtQuick 2.12
import QtQuick.Templates 2.12 as T

// Button naming the connected device, with an arrow to its details.
T.Button {
    id: control

    property alias device_text: control.text

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    text: qsTr("Not connected")
    font.pointSize: 14
    opacity: enabled ? 1 : 0.3

    contentItem: Row {
        spacing: 5
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: "white"
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/image/arrow_right_white_small.png"
        }
    }

    background: Rectangle {
        color: control.hovered ? "#888" : "transparent"
    }
}
