import QtQuick 2.12

// The rotation dialog of the tool bar: 0°, 90°, 180° and 270° in one row.
BasicPopup {
    id: control

    property bool zero_checked: true
    property font stand_font: Qt.font({ "bold": true, "pointSize": 14 })

    signal angle_chosen(int angle)

    title: qsTr("Degree of rotation")

    Component.onCompleted: btn_confirm.visible = false

    content: Component {
        Item {
            implicitWidth: 300
            implicitHeight: 100
            Row {
                anchors.centerIn: parent
                spacing: 15
                Repeater {
                    model: [0, 90, 180, 270]
                    BasicRadio {
                        objectName: "rotate_" + modelData
                        text: modelData + "°"
                        font: control.stand_font
                        checked: modelData === 0 && control.zero_checked
                        onClicked: control.angle_chosen(modelData)
                    }
                }
            }
        }
    }
}
