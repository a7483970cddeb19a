import QtQuick 2.12

// Small panel listing the display's zoom, rotation, mirror and flip; it can
// be dragged within the display area.
// Outside ids: display_area.
Item {
    id: control

    width: 130
    height: 150

    Rectangle {
        anchors.fill: parent
        color: "#424242"
        opacity: 0.8
        radius: 5
    }

    Column {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10
        Repeater {
            model: [
                qsTr("Zoom:") + display_area.display_scale.toFixed(1),
                qsTr("Rotate:") + display_area.display_rotate,
                qsTr("Mirror:") + display_area.xScale,
                qsTr("Flip:") + display_area.yScale
            ]
            Text {
                objectName: "info_" + index
                text: modelData
                color: "white"
                font.pointSize: 12
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        drag.target: control
        drag.minimumX: 0
        drag.minimumY: 0
        drag.maximumX: display_area.width - control.width
        drag.maximumY: display_area.height - control.height
    }
}
