import QtQuick 2.12
import ui_interation_type 1.0
import "painter_items.js" as Shapes

// Measurement overlay lying over the display image: the user draws points,
// lines, rectangles and circles on it, edits a shape's environment and alarm
// with a right click and deletes or restores shapes; every change goes to the
// core, whose results are drawn on the shapes. Shapes are kept in sensor
// pixels.
// Outside ids: ui_interation, main_window (temp_unit), toast, left_menu
// (resetItemTypeChecked), bottom_menu (item_label, recordData,
// saveRecordData, saveAllRecordData).
Item {
    id: control

    property real global_scale: 1
    property int xScale: 1
    property int yScale: 1
    property real canvasRotation: 0
    property real canvas_scale: 1
    property real mask_scale_width: 3
    property real mask_scale_height: 3
    property int real_img_width: 256
    property int real_img_height: 192
    property var global_temp_limit: [false, 30, 20]
    property var temp_color: ["red", "blue"]
    property bool enable_global_point: false
    property var last_item: []
    property var default_env_params: Shapes.standard_env.slice()
    property string item_color: "white"
    // Shape label -> [distance, emissivity, humidity, ambient, reflected,
    // alarm enabled, upper, lower]; "global0" is the whole frame.
    property var items_env_params: ({})

    // Shape bookkeeping: coordinates per type, the order of addition (the
    // undo order), one equation per line, the polygon being drawn, the
    // latest results, the press position, the tool and the shape whose
    // settings are edited ([type index, shape index]).
    property var map_items: Shapes.empty_items()
    property var typeRecord: []
    property var lines_equation: []
    property var tempPoly: []
    property var tempResult: Shapes.empty_results()
    property point press_position: Qt.point(0, 0)
    property string itemType: "none"
    property var currentShape: [-1, -1]
    // The result values as drawn: [{x, y, lx, ly, text, color}] in sensor pixels.
    property var result_labels: []
    // The shape being dragged out, [type, coordinates], or null.
    property var drag_item: null
    property bool delete_confirmed: false

    readonly property var drag_tools: ["line", "rect", "arc"]

    Component.onCompleted: rebuild_global_settings()
    onWidthChanged: calc_mask_scale()
    onHeightChanged: calc_mask_scale()
    onEnable_global_pointChanged: rebuild_global_settings()
    onDefault_env_paramsChanged: rebuild_global_settings()

    function calc_mask_scale() {
        if (width <= 0 || height <= 0 || real_img_width <= 0 || real_img_height <= 0)
            return
        mask_scale_width = width / real_img_width
        mask_scale_height = height / real_img_height
        global_scale = mask_scale_width
        rePaint()
    }

    function rebuild_global_settings() {
        items_env_params["global0"] = Shapes.global_settings(default_env_params, global_temp_limit)
    }

    function drawItem(type) {
        itemType = type
        tempPoly = []
        drag_item = null
    }

    function send(message) {
        ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_SET_TEMP_POS, message)
    }

    function send_settings(type, index) {
        send({ "env": [Shapes.type_index(type), index].concat(items_env_params[Shapes.shape_label(type, index)]) })
    }

    function tools_off() {
        drawItem("none")
        if (typeof left_menu.resetItemTypeChecked === "function")
            left_menu.resetItemTypeChecked()
    }

    // Checks the shape against the limits; true when it is kept.
    function store_item(type, coords) {
        var checked = Shapes.check_item(type, coords, map_items[type] ? map_items[type].length : 0,
                                        real_img_width, real_img_height)
        if (checked.reason === "limit") {
            toast.show(type + qsTr("Number of items exceeds upper limit") + "(10)", 1500)
            tools_off()
            return null
        }
        if (!checked.ok) {
            toast.show(type + qsTr(":  The drawing is not legal"), 1500)
            return null
        }
        var c = checked.coords
        map_items[type].push(c)
        typeRecord.push(type)
        if (type === "line")
            lines_equation.push(Shapes.line_equation(c[0], c[1], c[2], c[3]))
        var index = map_items[type].length - 1
        items_env_params[Shapes.shape_label(type, index)] = Shapes.new_settings(default_env_params, global_temp_limit)
        return c
    }

    function addItem(type, coords) {
        var c = store_item(type, coords)
        if (c === null)
            return false
        var message = {}
        message[type] = c
        send(message)
        send_settings(type, map_items[type].length - 1)
        console.log("addItem:", type, JSON.stringify(c))
        rePaint()
        return true
    }

    function prepareData(results) {
        tempResult = results
        rePaint()
    }

    function rePaint() {
        result_labels = Shapes.result_labels(tempResult, items_env_params, global_temp_limit, temp_color, item_color,
                                             main_window.temp_unit, enable_global_point,
                                             real_img_width, real_img_height)
        canvas.requestPaint()
    }

    function last_shape_label() {
        var type = typeRecord[typeRecord.length - 1]
        return Shapes.curve_label(bottom_menu.item_label, type, map_items[type].length - 1)
    }

    function remove_last() {
        var type = typeRecord.pop()
        var coords = map_items[type].pop()
        if (type === "line")
            lines_equation.pop()
        delete items_env_params[Shapes.shape_label(type, map_items[type].length)]
        last_item = [type, coords]
        delete_confirmed = false
        var message = {}
        message["del_" + type] = []
        send(message)
        rePaint()
    }

    // Deletes the shape added last. Its curve, when recorded, is saved first
    // once the deletion is confirmed; within a delete-all every recorded
    // curve is saved and all shapes go at once.
    function deleteItem(single) {
        if (single === undefined)
            single = true
        if (typeRecord.length === 0)
            return
        var label = last_shape_label()
        if (Shapes.is_recording(bottom_menu.recordData, label)) {
            if (!delete_confirmed) {
                recording_confirm.open()
                return
            }
            if (!single) {
                bottom_menu.saveAllRecordData()
                while (typeRecord.length > 0)
                    remove_last()
                return
            }
            bottom_menu.saveRecordData(label)
        }
        remove_last()
    }

    function deleteAllItem() {
        var count = typeRecord.length
        for (var i = 0; i < count; ++i) {
            delete_confirmed = true
            deleteItem(false)
        }
        delete_confirmed = false
    }

    function reStore() {
        if (last_item.length !== 2 || Shapes.type_index(last_item[0]) < 0 || last_item[0] === "global")
            return
        var item = last_item
        last_item = []
        addItem(item[0], item[1])
    }

    // Alarm limits of the shapes follow a change of the display unit.
    function tempUnitChange(last_unit, new_unit) {
        Shapes.convert_limits(items_env_params, last_unit, new_unit)
        rePaint()
    }

    function open_settings(x, y) {
        var hit = Shapes.hit_test(x, y, map_items, lines_equation)
        if (hit === null)
            return
        currentShape = hit
        var label = Shapes.shape_label(Shapes.type_names[hit[0]], hit[1])
        shape_dialog.show_settings(label, items_env_params[label], main_window.temp_unit)
    }

    function apply_settings(settings) {
        var type = Shapes.type_names[currentShape[0]]
        var index = currentShape[1]
        if (!map_items[type] || index < 0 || index >= map_items[type].length)
            return
        items_env_params[Shapes.shape_label(type, index)] = settings
        send_settings(type, index)
        rePaint()
    }

    function add_poly_point(x, y) {
        tempPoly.push([x, y])
        rePaint()
    }

    // A polygon of at least three points is kept without telling the core.
    function finish_poly() {
        if (tempPoly.length < 3)
            return
        var coords = []
        for (var i = 0; i < tempPoly.length; ++i)
            coords.push(tempPoly[i][0], tempPoly[i][1])
        tempPoly = []
        store_item("poly", coords)
        drawItem("none")
        rePaint()
    }

    // Drawing -------------------------------------------------------------

    function draw_label(ctx, text, x, y) {
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(xScale, yScale)
        ctx.rotate(-Math.PI / 2 * canvasRotation)
        ctx.fillText(text, 0, 0)
        ctx.restore()
    }

    function draw_shape(ctx, type, c, index) {
        var s = global_scale
        var at = Shapes.shape_label_position(type, c, real_img_width, real_img_height)
        ctx.beginPath()
        if (type === "point") {
            ctx.arc(c[0] * s, c[1] * s, 2, 0, 2 * Math.PI)
            ctx.fill()
        } else if (type === "line") {
            ctx.moveTo(c[0] * s, c[1] * s)
            ctx.lineTo(c[2] * s, c[3] * s)
            ctx.stroke()
        } else if (type === "rect") {
            ctx.rect(Math.min(c[0], c[2]) * s, Math.min(c[1], c[3]) * s, Math.abs(c[2] - c[0]) * s,
                     Math.abs(c[3] - c[1]) * s)
            ctx.stroke()
        } else if (type === "arc") {
            ctx.arc(c[0] * s, c[1] * s, c[2] * s, 0, 2 * Math.PI)
            ctx.stroke()
        } else {
            ctx.moveTo(c[0] * s, c[1] * s)
            for (var i = 2; i < c.length; i += 2)
                ctx.lineTo(c[i] * s, c[i + 1] * s)
            ctx.closePath()
            ctx.stroke()
        }
        if (index >= 0)
            draw_label(ctx, Shapes.shape_letters[type] + index, at[0] * s, at[1] * s)
    }

    function paint(ctx) {
        var s = global_scale
        ctx.reset()
        ctx.scale(canvas_scale, canvas_scale)
        ctx.strokeStyle = item_color
        ctx.fillStyle = item_color
        ctx.lineWidth = 1
        ctx.font = "14px sans-serif"
        for (var type in map_items)
            for (var i = 0; i < map_items[type].length; ++i)
                draw_shape(ctx, type, map_items[type][i], i)
        if (drag_item !== null)
            draw_shape(ctx, drag_item[0], drag_item[1], -1)
        if (tempPoly.length > 0) {
            ctx.beginPath()
            ctx.moveTo(tempPoly[0][0] * s, tempPoly[0][1] * s)
            for (var p = 1; p < tempPoly.length; ++p)
                ctx.lineTo(tempPoly[p][0] * s, tempPoly[p][1] * s)
            ctx.stroke()
        }
        for (var r = 0; r < result_labels.length; ++r) {
            var label = result_labels[r]
            ctx.fillStyle = label.color
            ctx.beginPath()
            ctx.arc(label.x * s, label.y * s, 2, 0, 2 * Math.PI)
            ctx.fill()
            draw_label(ctx, label.text, label.lx * s, label.ly * mask_scale_height)
        }
        ctx.fillStyle = item_color
        ctx.strokeStyle = item_color
    }

    Canvas {
        id: canvas
        objectName: "painter_canvas"
        // Drawn at the screen's pixel ratio, shown at the overlay's size.
        width: control.width * control.canvas_scale
        height: control.height * control.canvas_scale
        scale: 1 / control.canvas_scale
        transformOrigin: Item.TopLeft
        onPaint: control.paint(getContext("2d"))
    }

    MouseArea {
        id: painter_area
        objectName: "painter_area"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: control.itemType === "none" ? Qt.ArrowCursor : Qt.CrossCursor

        function dragged(mouse) {
            return Shapes.drag_shape(control.itemType, control.press_position.x, control.press_position.y,
                                     mouse.x, mouse.y, control.global_scale)
        }

        onPressed: {
            if (mouse.button === Qt.RightButton)
                return
            if (control.drag_tools.indexOf(control.itemType) >= 0) {
                control.press_position = Qt.point(Math.floor(mouse.x), Math.floor(mouse.y))
                return
            }
            // Without a drawing tool the display below drags the image.
            mouse.accepted = control.itemType === "point" || control.itemType === "poly"
        }
        onPositionChanged: {
            if (!(pressedButtons & Qt.LeftButton) || control.drag_tools.indexOf(control.itemType) < 0)
                return
            var shape = dragged(mouse)
            var checked = Shapes.check_item(shape[0], shape[1], 0, control.real_img_width, control.real_img_height)
            control.drag_item = checked.ok ? [shape[0], checked.coords] : null
            control.rePaint()
        }
        onReleased: {
            if (mouse.button !== Qt.LeftButton || control.drag_tools.indexOf(control.itemType) < 0)
                return
            control.drag_item = null
            var shape = dragged(mouse)
            if (!control.addItem(shape[0], shape[1]))
                control.rePaint()
        }
        onClicked: {
            if (mouse.button === Qt.RightButton)
                control.open_settings(mouse.x / control.global_scale, mouse.y / control.global_scale)
            else if (control.itemType === "point")
                control.addItem("point", [mouse.x / control.mask_scale_width, mouse.y / control.mask_scale_height])
            else if (control.itemType === "poly")
                control.add_poly_point(mouse.x / control.global_scale, mouse.y / control.global_scale)
        }
        onDoubleClicked: {
            if (mouse.button === Qt.LeftButton && control.itemType === "poly")
                control.finish_poly()
        }
    }

    ShapeSettingsDialog {
        id: shape_dialog
        objectName: "shape_dialog"
        onSig_settings_confirmed: control.apply_settings(settings)
    }

    BasicPopup {
        id: recording_confirm
        objectName: "recording_confirm"
        content: Component {
            Item {
                implicitWidth: 300
                implicitHeight: 60
                Text {
                    anchors.fill: parent
                    text: qsTr("This item is recording, are you sure to delete it?")
                    color: "white"
                    font: main_window.stand_font
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
        Connections {
            target: recording_confirm.btn_confirm
            function onClicked() {
                control.delete_confirmed = true
                control.deleteItem(true)
            }
        }
    }
}
