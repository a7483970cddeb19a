import QtQuick 2.12
import ui_interation_type 1.0
import OpenGlRender 1.0

// The 3-D relief of the live image: view buttons on the left, the relief
// on the right, turned by dragging with one mouse button and zoomed with
// the wheel. Outside ids: ui_interation.
Item {
    id: control

    width: 950
    height: 750

    property point last_position: Qt.point(0, 0)
    readonly property var buttons: [btn_3d, btn_main, btn_top, btn_left, btn_right, btn_bottom, btn_rear, btn_drag]

    function btn_status_clear() {
        for (var i = 0; i < buttons.length; ++i)
            buttons[i].checked = false
    }

    // A view button: its message (a direction, or none for "Drag") and the
    // exclusive check.
    function choose(button, direction) {
        console.log(button.objectName)
        if (direction !== undefined)
            ui_interation.slot_from_ui(UiInteration.UI_HOTMAP_SIG_DIRECTION, direction)
        btn_status_clear()
        button.checked = true
    }

    Rectangle {
        id: left_column
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 120
        color: "#3F3F3F"

        Column {
            HotmapButton {
                id: btn_3d
                objectName: "btn_3d"
                checked: true
                img_source: "qrc:/image/btn_3d.png"
                img_txt: qsTr("3D")
                onClicked: control.choose(btn_3d, OpenGlRender.DIRECTION_3D)
            }
            HotmapButton {
                id: btn_main
                objectName: "btn_main"
                img_source: "qrc:/image/btn_main.png"
                img_txt: qsTr("Main view")
                onClicked: control.choose(btn_main, OpenGlRender.DIRECTION_MAIN)
            }
            HotmapButton {
                id: btn_top
                objectName: "btn_top"
                img_source: "qrc:/image/btn_top.png"
                img_txt: qsTr("Top view")
                onClicked: control.choose(btn_top, OpenGlRender.DIRECTION_TOP)
            }
            HotmapButton {
                id: btn_left
                objectName: "btn_left"
                img_source: "qrc:/image/btn_left.png"
                img_txt: qsTr("Left view")
                onClicked: control.choose(btn_left, OpenGlRender.DIRECTION_LEFT)
            }
            HotmapButton {
                id: btn_right
                objectName: "btn_right"
                img_source: "qrc:/image/btn_right.png"
                img_txt: qsTr("Right view")
                onClicked: control.choose(btn_right, OpenGlRender.DIRECTION_RIGHT)
            }
            HotmapButton {
                id: btn_bottom
                objectName: "btn_bottom"
                img_source: "qrc:/image/btn_bottom.png"
                img_txt: qsTr("Bottom view")
                onClicked: control.choose(btn_bottom, OpenGlRender.DIRECTION_BOTTOM)
            }
            HotmapButton {
                id: btn_rear
                objectName: "btn_rear"
                img_source: "qrc:/image/btn_rear.png"
                img_txt: qsTr("Rear view")
                onClicked: control.choose(btn_rear, OpenGlRender.DIRECTION_REAR)
            }
            HotmapButton {
                id: btn_drag
                objectName: "btn_drag"
                img_source: "qrc:/image/btn_drag.png"
                img_txt: qsTr("Drag")
                onClicked: control.choose(btn_drag)
            }
        }
    }

    Item {
        id: right_area
        objectName: "hotmap_right_area"
        anchors.left: left_column.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        OpenGlRender {
            id: render
            objectName: "obj_opengl_render"
            anchors.fill: parent

            // Every change asks for a new frame: the relief is redrawn at
            // the window's rate.
            SequentialAnimation on frame {
                loops: Animation.Infinite
                NumberAnimation { to: 200; duration: 5000 }
                NumberAnimation { to: 0; duration: 5000 }
            }
        }

        Text {
            objectName: "hotmap_hint"
            anchors.top: parent.top
            anchors.topMargin: 50
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pointSize: 14
            font.bold: true
            color: "white"
            text: qsTr("Change angle of view: left click and drag/right click and drag    Zoom: scroll wheel")
        }

        MouseArea {
            id: mouse_area
            objectName: "hotmap_mouse_area"
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            hoverEnabled: true

            onPressed: control.last_position = Qt.point(mouse.x, mouse.y)
            onPositionChanged: {
                if (mouse.buttons !== Qt.LeftButton && mouse.buttons !== Qt.RightButton)
                    return
                control.btn_status_clear()
                btn_drag.checked = true
                console.log("drag", mouse.x, mouse.y, control.last_position.x, control.last_position.y)
                ui_interation.slot_from_ui(UiInteration.UI_HOTMAP_SIG_ROTATE,
                                           [mouse.x - control.last_position.x, mouse.y - control.last_position.y])
                control.last_position = Qt.point(mouse.x, mouse.y)
            }
            onWheel: ui_interation.slot_from_ui(UiInteration.UI_HOTMAP_SIG_ZOOM, wheel.angleDelta.y / 120 * 5)
        }
    }

    Component.onCompleted: {
        console.log("Component.onCompleted")
        ui_interation.slot_from_ui(UiInteration.UI_HOTMAP_SIG_START, 0)
    }
    Component.onDestruction: {
        console.log("Component.onDestruction")
        ui_interation.slot_from_ui(UiInteration.UI_HOTMAP_SIG_STOP, 0)
    }
}
