import QtQuick 2.12
import ui_interation_type 1.0

// Centre of the camera and picture views: the core's image scaled to a whole
// multiple of 256 x 192, with zoom, drag, mirror, flip and rotation, the
// picture-in-picture image and the colour bar beside it.
// Outside ids: toast.
Item {
    id: control

    property alias xScale: painter_items.xScale
    property alias yScale: painter_items.yScale
    property alias display_rotate: display_item.rotation
    property alias display_scale: display_image.scale
    property alias display_img: display_image
    property alias pseudocolorbar: pseudo_color_bar
    property alias painter: painter_items
    property int base_width: 256 + 100
    property int base_height: 192 + 40
    property bool wheel_zoom_enabled: false

    onWidthChanged: size_step()
    onHeightChanged: size_step()

    function size_step() {
        var level_w = Math.floor((width - base_width) / 256)
        var level_h = Math.floor((height - base_height) / 192)
        var level = Math.max(0, Math.min(level_w, level_h))
        display_item.width = 256 * (1 + level)
        display_item.height = 192 * (1 + level)
    }

    function center_image() {
        display_image.x = 0
        display_image.y = 0
    }

    function zoomOn() {
        display_image.scale = 1
        center_image()
        wheel_zoom_enabled = true
        toast.show(qsTr("Zoom ON"), 1500)
    }

    function zoomOff() {
        zoomReset()
        wheel_zoom_enabled = false
        toast.show(qsTr("Zoom OFF"), 1500)
    }

    function zoomReset() {
        display_image.scale = 1
        center_image()
        toast.show(qsTr("Zoom reset completed"), 1500)
    }

    function mirror() {
        xScale = -xScale
        painter_items.rePaint()
        ui_interation.slot_from_ui(UiInteration.UI_SIG_IMAGE_MIRROR_STATUS, xScale)
        toast.show(qsTr("Mirror"), 1500)
    }

    function flip() {
        yScale = -yScale
        painter_items.rePaint()
        ui_interation.slot_from_ui(UiInteration.UI_SIG_IMAGE_FLIP_STATUS, yScale)
        toast.show(qsTr("Flip"), 1500)
    }

    function rotate(angle) {
        display_item.rotation = angle
        painter_items.canvasRotation = angle / 90
        painter_items.rePaint()
        ui_interation.slot_from_ui(UiInteration.UI_SIG_IMAGE_ROTATE_ANGLE, angle)
        toast.show(qsTr("Rotate ") + angle + qsTr("°"), 1500)
    }

    function reset_mirror_flip_rotate() {
        xScale = 1
        yScale = 1
        painter_items.canvasRotation = 0
        painter_items.rePaint()
        display_item.rotation = 0
        ui_interation.slot_from_ui(UiInteration.UI_SIG_IMAGE_STATUS_RESET, 0)
        toast.show(qsTr("Reset mirror flip and rotate"), 1500)
    }

    function wheel_step(angle_delta, ctrl_held) {
        if (display_image.source.toString() === "")
            return
        if (ctrl_held) {
            var r = (display_item.rotation + angle_delta / 120 * 5) % 360
            display_item.rotation = r < 0 ? r + 360 : r
            toast.show(qsTr("Rotate ") + display_item.rotation + qsTr("°"), 1500)
            return
        }
        if (!wheel_zoom_enabled)
            return
        var s = display_image.scale
        if (angle_delta > 0 && s < 8)
            s += 0.2
        else if (angle_delta < 0) {
            if (s > 1)
                s -= 0.2
            if (s <= 1)
                s = 1
        }
        display_image.scale = Math.round(s * 10) / 10
        toast.show(qsTr("current zoom:") + display_image.scale.toFixed(1), 1500)
        center_image()
    }

    // Under the image: drags the zoomed image within its limits and takes the wheel.
    MouseArea {
        id: drag_area
        anchors.fill: parent
        drag.target: display_image
        drag.minimumX: (display_item.width - display_image.width * display_image.scale) / 2
        drag.minimumY: (display_item.height - display_image.height * display_image.scale) / 2
        drag.maximumX: display_image.width * (display_image.scale - 1) / 2
        drag.maximumY: display_image.height * (display_image.scale - 1) / 2
        onWheel: control.wheel_step(wheel.angleDelta.y, (wheel.modifiers & Qt.ControlModifier) !== 0)
    }

    Item {
        id: display_item
        objectName: "display_item"
        anchors.centerIn: parent
        width: 768
        height: 576
        clip: true

        Image {
            id: display_image
            objectName: "display_image"
            width: display_item.width
            height: display_item.height
            cache: false
            fillMode: Image.Stretch
            transform: Scale {
                origin.x: display_item.width / 2
                origin.y: display_item.height / 2
                xScale: control.xScale
                yScale: control.yScale
            }
            // The measurement overlay fills the image.
            PainterItems {
                id: painter_items
                objectName: "painter_items"
                anchors.fill: parent
            }
        }

        Image {
            id: pip_image
            objectName: "pip_image"
            anchors.top: parent.top
            anchors.right: parent.right
            width: 240
            height: 160
            z: 100
            cache: false
            fillMode: Image.Stretch
        }
    }

    PseudoColorBar {
        id: pseudo_color_bar
        anchors.left: display_item.right
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        height: control.height * 0.8
    }

    Connections {
        target: display_area_provider
        function onCallQmlRefreshImg() {
            control.visible = true
            display_image.source = ""
            pip_image.source = ""
            display_image.source = "image://DisplayAreaProvider"
        }
    }

    Connections {
        target: picture_in_picture_provider
        function onCallQmlRefreshImg() {
            control.visible = true
            pip_image.source = ""
            pip_image.source = "image://PIPProvider"
        }
    }
}
