import QtQuick 2.12

// One row of the shape dialog: its text and a field that accepts numbers of
// spec {bottom, top, decimals}.
// Outside ids: none.
Row {
    id: control

    property alias text: row_text.text
    property alias field: row_field
    property var spec: ({ "bottom": 0, "top": 0, "decimals": 0 })

    spacing: 5
    height: 30

    Text {
        id: row_text
        width: 205
        height: parent.height
        color: "white"
        font.pointSize: 11
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    TextLineInput {
        id: row_field
        width: 90
        height: parent.height
        validator: DoubleValidator {
            bottom: control.spec.bottom
            top: control.spec.top
            decimals: control.spec.decimals
            notation: DoubleValidator.StandardNotation
            locale: "C"
        }
    }
}
