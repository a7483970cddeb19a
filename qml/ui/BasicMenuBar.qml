import QtQuick 2.12
import QtQuick.Templates 2.12 as T

// Menu bar whose menus are laid out in one row of BasicMenuBarItem.
T.MenuBar {
    id: control

    property color background_color: "#535353"
    property color border_color: "#535353"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    font.pointSize: 14

    delegate: BasicMenuBarItem {}

    contentItem: Row {
        spacing: control.spacing
        Repeater {
            model: control.contentModel
        }
    }

    background: Rectangle {
        color: control.background_color
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: control.border_color
        }
    }
}
