import QtQuick 2.12
import QtQuick.Templates 2.12 as T
import QtQuick.Controls 2.12

// Square tool button showing an image, with a delayed tooltip; the small
// triangle (indicator) marks buttons that open a menu.
T.Button {
    id: control

    property alias img_source: icon_image.source
    property alias img_margin: icon_image.anchors.margins
    property string tip_text: ""
    property color background_color: control.hovered ? "#888" : "transparent"

    implicitWidth: 50
    implicitHeight: 50
    opacity: enabled ? 1 : 0.3

    contentItem: Item {
        Image {
            id: icon_image
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
        }
    }

    indicator: Image {
        x: control.width - width - 5
        y: control.height - height - 5
        source: "qrc:/image/small_white_triangle.png"
        visible: false
    }

    background: Rectangle {
        implicitWidth: 50
        implicitHeight: 50
        color: control.checked ? "#808080" : control.background_color
    }

    ToolTip {
        id: tool_tip
        objectName: "tool_tip"
        visible: control.hovered && control.tip_text !== ""
        delay: 1000
        timeout: 5000
        x: (control.width - width) / 2
        y: control.height
        contentItem: Text {
            text: control.tip_text
            color: "black"
            wrapMode: Text.Wrap
            width: 250
        }
        width: Math.min(250, contentItem.implicitWidth) + leftPadding + rightPadding
    }
}
