import QtQuick 2.12
import QtQuick.Templates 2.12 as T

// One title of the menu bar.
T.MenuBarItem {
    id: control

    property color text_color: "white"
    property color background_color: (control.down || control.highlighted) ? "#4D72E0" : "#535353"
    property color boarder_color: (control.down || control.highlighted) ? "#2044AE" : "#535353"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 10
    rightPadding: 10
    topPadding: 12
    bottomPadding: 12
    opacity: enabled ? 1 : 0.3

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.text_color
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        renderType: Text.NativeRendering
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitHeight: 30
        width: control.width
        height: control.height - 1
        color: control.background_color
        border.color: control.boarder_color
    }
}
