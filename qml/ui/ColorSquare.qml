import QtQuick 2.12

// A 20 x 20 colour square that can be clicked.
Rectangle {
    id: control

    signal clicked()

    width: 20
    height: 20
    border.color: "white"

    MouseArea {
        anchors.fill: parent
        onClicked: control.clicked()
    }
}
