import QtQuick 2.12
import QtQuick.Templates 2.12 as T

// Flat text button of the dark theme.
T.Button {
    id: control

    property alias radius: basic_btn_background.radius
    property alias basic_btn_background: basic_btn_background
    property color text_color: "white"
    property color background_color: control.hovered ? (control.pressed ? "#555" : "#888") : "transparent"
    property color boarder_color: "transparent"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    opacity: enabled ? 1 : 0.3
    text: qsTr("Button")
    font.pointSize: 13

    contentItem: Item {
        Text {
            anchors.centerIn: parent
            width: control.width * 0.75
            text: control.text
            font: control.font
            color: control.text_color
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }
    }

    background: Rectangle {
        id: basic_btn_background
        implicitWidth: 100
        implicitHeight: 50
        radius: 0
        color: control.background_color
        border.color: control.boarder_color
    }
}
