import QtQuick 2.12

// A field of the right panel: its text above the input, with room right of
// the input for the field's own switch or colour square.
Column {
    id: control

    property alias title: title_text.text
    property alias text: input.text
    property alias validator: input.validator
    property alias acceptableInput: input.acceptableInput
    property alias input: input
    property alias input_enabled: input.enabled
    default property alias trailing: trailing_row.data

    signal editingFinished()

    x: 10
    width: 200
    spacing: 4

    Text {
        id: title_text
        width: parent.width
        color: "white"
        font.bold: true
        font.pointSize: 10
        wrapMode: Text.Wrap
    }

    Row {
        spacing: 10
        TextLineInput {
            id: input
            width: 120
            height: 28
            onEditingFinished: control.editingFinished()
        }
        Row {
            id: trailing_row
            anchors.verticalCenter: input.verticalCenter
        }
    }
}
