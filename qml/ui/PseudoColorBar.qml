import QtQuick 2.12
import QtQuick.Templates 2.12 as T
import ui_interation_type 1.0
import "temp_unit.js" as TempUnit

// Colour bar beside the display: the palette strip with two handles whose
// span sets the colour-bar stretch (stretch mode) or the isotherm span
// (isotherm mode) in the core. Temperatures here are in the display unit.
// Outside ids: main_window.
Item {
    id: control

    property alias gradient: palette_image.source
    property real high_temp: 100
    property real low_temp: -10
    property real highest_temp: 100
    property real lowest_temp: -10
    property bool pseudo_mode: false

    // Bounds of the limits dialog, in ℃.
    readonly property real limit_low_celsius: -10
    readonly property real limit_high_celsius: 550

    width: 50
    visible: false

    onPseudo_modeChanged: mode_changed()
    onVisibleChanged: mode_changed()
    onLowest_tempChanged: range_slider.from = lowest_temp
    onHighest_tempChanged: range_slider.to = highest_temp

    // A handle of the range slider: an arrow pointing left with its value.
    function paint_handle(canvas, value) {
        var ctx = canvas.getContext("2d")
        ctx.reset()
        ctx.beginPath()
        ctx.moveTo(0, 10)
        ctx.lineTo(13.3, 0)
        ctx.lineTo(40, 0)
        ctx.lineTo(40, 20)
        ctx.lineTo(13.3, 20)
        ctx.closePath()
        ctx.fillStyle = "deepskyblue"
        ctx.strokeStyle = "deepskyblue"
        ctx.lineWidth = 2
        ctx.fill()
        ctx.stroke()
        ctx.fillStyle = "white"
        // The value fits the handle: a font narrower than Arial is not at
        // hand everywhere, so long values are drawn smaller.
        var text = value.toFixed(1)
        var size = 12
        ctx.font = size + "px Arial, sans-serif"
        while (size > 7 && ctx.measureText(text).width > 29) {
            size -= 1
            ctx.font = size + "px Arial, sans-serif"
        }
        ctx.fillText(text, 8, 14)
    }

    function round1(t) {
        return Math.round(t * 10) / 10
    }

    function send_span(low, high) {
        var unit = main_window.temp_unit
        var span = [TempUnit.to_celsius(low, unit), TempUnit.to_celsius(high, unit)]
        ui_interation.slot_from_ui(pseudo_mode ? UiInteration.UI_CMD_SIG_SET_ISO_COLOR_SPAN
                                               : UiInteration.UI_CMD_SIG_SET_COLOR_BAR_SPAN, span)
    }

    function mode_changed() {
        low_temp = lowest_temp
        high_temp = highest_temp
        range_slider.setValues(lowest_temp, highest_temp)
        var unit = main_window.temp_unit
        var span = [TempUnit.to_celsius(lowest_temp, unit), TempUnit.to_celsius(highest_temp, unit)]
        console.log("Pseudo_mode", pseudo_mode, span[0], span[1])
        ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_SET_ISO_COLOR_SPAN, span)
        ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_SET_COLOR_BAR_SPAN, span)
    }

    // A span chosen by the user: the moved end rounded to one decimal, the
    // ends kept at least 0.1 apart by moving the moved end, then sent in ℃.
    function set_span(low, high, lower_moved) {
        if (lower_moved)
            low = round1(low)
        else
            high = round1(high)
        if (high - low < 0.1 - 1e-9) {
            if (lower_moved)
                low = high - 0.1
            else
                high = low + 0.1
        }
        low_temp = low
        high_temp = high
        range_slider.setValues(low, high)
        send_span(low, high)
    }

    function tempUnitChange(last_unit, new_unit) {
        range_slider.from = -1000
        range_slider.to = 1000
        low_temp = TempUnit.convert(low_temp, last_unit, new_unit)
        high_temp = TempUnit.convert(high_temp, last_unit, new_unit)
        lowest_temp = TempUnit.convert(lowest_temp, last_unit, new_unit)
        highest_temp = TempUnit.convert(highest_temp, last_unit, new_unit)
        range_slider.from = lowest_temp
        range_slider.to = highest_temp
        range_slider.setValues(low_temp, high_temp)
    }

    BasicIconButton {
        id: lock_button
        objectName: "lock_button"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        checkable: true
        img_source: checked ? "qrc:/image/unlock.png" : "qrc:/image/lock.png"
        tip_text: checked ? qsTr("Unlock") : qsTr("Lock")
        img_margin: 10
    }

    Text {
        id: highest_text
        anchors.top: lock_button.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.margins: 5
        text: control.highest_temp.toFixed(1)
        color: "white"
        font.pointSize: 10
    }

    T.RangeSlider {
        id: range_slider
        objectName: "range_slider"
        anchors.top: highest_text.bottom
        anchors.bottom: lowest_text.top
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        anchors.horizontalCenter: parent.horizontalCenter
        width: 50
        orientation: Qt.Vertical
        from: -10
        to: 100
        stepSize: 0.1
        padding: 0
        enabled: lock_button.checked
        first.value: -10
        second.value: 100

        first.onMoved: control.set_span(first.value, second.value, true)
        second.onMoved: control.set_span(first.value, second.value, false)

        background: Item {
            id: bar
            x: (range_slider.width - width) / 2
            y: 10
            width: 20
            height: range_slider.height - 20

            // Part of the bar the palette strip covers.
            Item {
                id: strip_area
                width: parent.width
                y: control.pseudo_mode ? 0 : range_slider.second.visualPosition * bar.height
                height: control.pseudo_mode ? bar.height
                                            : (range_slider.first.visualPosition - range_slider.second.visualPosition) * bar.height
                clip: true
                Image {
                    id: palette_image
                    anchors.centerIn: parent
                    width: parent.height
                    height: parent.width
                    rotation: -90
                    fillMode: Image.Stretch
                }
            }
            Rectangle {
                width: parent.width
                height: range_slider.second.visualPosition * bar.height
                color: "#848484"
            }
            Rectangle {
                y: range_slider.first.visualPosition * bar.height
                width: parent.width
                height: bar.height - y
                color: "#242424"
            }
        }

        first.handle: Canvas {
            x: (range_slider.width - width) / 2 + 5
            y: range_slider.first.visualPosition * (range_slider.height - height)
            width: 40
            height: 20
            property real value: range_slider.first.value
            onValueChanged: requestPaint()
            onPaint: control.paint_handle(this, value)
        }
        second.handle: Canvas {
            x: (range_slider.width - width) / 2 + 5
            y: range_slider.second.visualPosition * (range_slider.height - height)
            width: 40
            height: 20
            property real value: range_slider.second.value
            onValueChanged: requestPaint()
            onPaint: control.paint_handle(this, value)
        }
    }

    Text {
        id: lowest_text
        anchors.bottom: edit_button.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.margins: 5
        text: control.lowest_temp.toFixed(1)
        color: "white"
        font.pointSize: 10
    }

    BasicIconButton {
        id: edit_button
        objectName: "edit_button"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        img_source: "qrc:/image/edit.png"
        tip_text: qsTr("Setting")
        img_margin: 10
        enabled: lock_button.checked
        onClicked: limits_popup.open()
    }

    BasicPopup {
        id: limits_popup
        objectName: "limits_popup"
        content: Component {
            Item {
                implicitWidth: 200
                implicitHeight: 150

                readonly property real bound_low: TempUnit.from_celsius(control.limit_low_celsius, main_window.temp_unit)
                readonly property real bound_high: TempUnit.from_celsius(control.limit_high_celsius, main_window.temp_unit)
                readonly property bool acceptable: high_field.acceptableInput && low_field.acceptableInput
                                                   && Number(high_field.text) > Number(low_field.text)

                Column {
                    anchors.centerIn: parent
                    spacing: 5
                    Text {
                        text: qsTr("High temperature") + "(" + main_window.temp_unit + ")"
                        color: "white"
                        font: main_window.stand_font
                    }
                    TextLineInput {
                        id: high_field
                        objectName: "high_field"
                        validator: DoubleValidator {
                            bottom: bound_low
                            top: bound_high
                            decimals: 1
                            notation: DoubleValidator.StandardNotation
                            locale: "C"
                        }
                        onEditingFinished: if (acceptableInput) control.high_temp = Number(text)
                    }
                    Text {
                        text: qsTr("Low temperature") + "(" + main_window.temp_unit + ")"
                        color: "white"
                        font: main_window.stand_font
                    }
                    TextLineInput {
                        id: low_field
                        objectName: "low_field"
                        validator: DoubleValidator {
                            bottom: bound_low
                            top: bound_high
                            decimals: 1
                            notation: DoubleValidator.StandardNotation
                            locale: "C"
                        }
                        onEditingFinished: if (acceptableInput) control.low_temp = Number(text)
                    }
                }

                Connections {
                    target: limits_popup
                    function onOpened() {
                        high_field.text = control.high_temp.toFixed(1)
                        low_field.text = control.low_temp.toFixed(1)
                    }
                }

                // Stores the edited span and sends it as a moved lower handle does.
                function confirm() {
                    if (!acceptable)
                        return
                    control.high_temp = Number(high_field.text)
                    control.low_temp = Number(low_field.text)
                    control.set_span(control.low_temp, control.high_temp, true)
                }
            }
        }
    }

    Binding {
        target: limits_popup.btn_confirm
        property: "enabled"
        value: limits_popup.loader.item !== null && limits_popup.loader.item.acceptable
    }

    Connections {
        target: limits_popup.btn_confirm
        function onClicked() {
            limits_popup.loader.item.confirm()
        }
    }
}
