import QtQuick 2.12
import QtQuick.Templates 2.12 as T

// Button of the menu row (view buttons of the top menu).
T.Button {
    id: control

    property color text_color: "white"
    property color background_color: (control.checked || control.hovered) ? "#4D72E0" : "#535353"
    property color boarder_color: (control.checked || control.hovered) ? "#2044AE" : "#535353"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    opacity: enabled ? 1 : 0.3
    text: qsTr("Button")
    font.pointSize: 14

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.text_color
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: 100
        implicitHeight: 50
        color: control.background_color
        border.color: control.boarder_color
    }
}
