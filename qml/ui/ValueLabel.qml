import QtQuick 2.12

// A value on a small white label.
Rectangle {
    property alias text: value_text.text

    width: 70
    height: 25
    color: "white"

    Text {
        id: value_text
        anchors.centerIn: parent
        font.pointSize: 10
        color: "black"
    }
}
