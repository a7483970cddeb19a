import QtQuick 2.12

// One row of the settings dialog: its text above a slider with the value
// shown to the right. The value follows `shown_value`; a move by the user
// emits `moved_to`.
Column {
    id: control

    property alias title: title_text.text
    property alias from: slider.from
    property alias to: slider.to
    property alias slider: slider
    property real shown_value: 0
    property int decimals: 0
    property string suffix: ""
    property font stand_font: Qt.font({ "bold": true, "pointSize": 14 })

    signal moved_to(real value)

    spacing: 4

    Text {
        id: title_text
        color: "white"
        font: control.stand_font
    }

    Row {
        spacing: 10
        BasicSlider {
            id: slider
            width: 270
            height: 24
            stepSize: control.decimals === 0 ? 1 : Math.pow(10, -control.decimals)
            // Re-read after a range change, so that the value never stays
            // clamped to a range it was set in before.
            value: { from; to; return control.shown_value }
            onMoved: control.moved_to(value)
        }
        Text {
            width: Math.max(40, implicitWidth)
            anchors.verticalCenter: slider.verticalCenter
            text: slider.value.toFixed(control.decimals) + control.suffix
            color: "white"
            font: control.stand_font
        }
    }
}
