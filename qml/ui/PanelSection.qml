import QtQuick 2.12

// A section of the right panel: a header with its title and a toggle that
// shows or hides the content below it.
Column {
    id: control

    property alias title: title_text.text
    property alias toggle: toggle
    default property alias content: body.data
    readonly property bool shown: !toggle.checked

    width: 220

    Rectangle {
        width: parent.width
        height: 30
        color: "#202020"
        Text {
            id: title_text
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.bold: true
            font.pointSize: 12
        }
        BasicIconButton {
            id: toggle
            objectName: "section_toggle"
            anchors.right: parent.right
            width: 30
            height: 30
            checkable: true
            img_margin: 7
            img_source: checked ? "qrc:/image/arrow_down.png" : "qrc:/image/arrow_up.png"
            tip_text: checked ? qsTr("Hide menu") : qsTr("Show menu")
        }
    }

    Column {
        id: body
        width: parent.width
        visible: control.shown
        topPadding: 8
        bottomPadding: 8
        spacing: 6
    }
}
