import QtQuick 2.12
import QtQuick.Templates 2.12 as T

// Single-line text field; the border tells whether the validator accepts
// the text, Enter on acceptable text ends the edit.
T.TextField {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 6
    leftPadding: 10
    selectByMouse: true
    color: "white"
    selectionColor: "#2B79D7"
    selectedTextColor: "white"
    placeholderTextColor: Qt.rgba(color.r, color.g, color.b, 0.5)
    verticalAlignment: TextInput.AlignVCenter
    opacity: enabled ? 1 : 0.3

    onAccepted: focus = false

    Text {
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        visible: !control.length && !control.preeditText
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: 150
        implicitHeight: 30
        color: "transparent"
        border.width: control.activeFocus ? 2 : 1
        border.color: control.acceptableInput ? "green" : "red"
    }
}
