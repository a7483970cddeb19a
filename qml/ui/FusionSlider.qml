import QtQuick 2.12
import QtQuick.Templates 2.12 as T
import QtQuick.Controls 2.12

// Slider of a fusion setting: grey groove with its covered part orange, a
// round handle showing the value, the setting's name as tooltip.
T.Slider {
    id: control

    property int decimals: 0
    property string tip_text: ""

    implicitWidth: 200
    implicitHeight: 20
    padding: 0
    opacity: enabled ? 1 : 0.3

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.availableWidth
        height: 10
        radius: 7
        color: "gray"
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 7
            color: "orange"
        }
    }

    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        width: 26
        height: 26
        radius: 13
        color: control.pressed ? "#f0f0f0" : "white"
        border.color: "black"
        Text {
            anchors.centerIn: parent
            text: control.value.toFixed(control.decimals)
            font.pixelSize: 10
            font.bold: true
            color: "black"
        }
    }

    ToolTip {
        visible: control.hovered && control.tip_text !== ""
        delay: 1000
        timeout: 5000
        y: control.height
        text: control.tip_text
    }
}
