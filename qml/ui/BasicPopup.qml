import QtQuick 2.12
import QtQuick.Templates 2.12 as T

// Standard modal dialog frame: title bar with a close button, a loaded
// content and an optional Confirm/Cancel row. It closes only through its
// buttons or the page.
T.Popup {
    id: control

    property alias content: loader.sourceComponent
    property alias loader: loader
    property alias title_item: title_item
    property alias btn_close: btn_close
    property alias btn_confirm: btn_confirm
    property alias btn_cancle: btn_cancle
    property string title: ""

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 0
    closePolicy: T.Popup.NoAutoClose

    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
    contentWidth: (loader.item ? loader.item.implicitWidth : 0) + 50
    contentHeight: (loader.item ? loader.item.implicitHeight : 0) + title_item.height + button_row.height

    background: Rectangle {
        color: "#545454"
        MouseArea {
            anchors.fill: parent
            // Takes the focus away from text fields of the content.
            onPressed: { parent.forceActiveFocus(); mouse.accepted = false }
        }
    }

    contentItem: Item {
        Item {
            id: title_item
            anchors.top: parent.top
            width: parent.width
            height: visible ? 50 : 0
            Text {
                anchors.centerIn: parent
                text: qsTr(control.title)
                color: "white"
                font.bold: true
                font.pointSize: 16
            }
            BasicIconButton {
                id: btn_close
                anchors.right: parent.right
                anchors.top: parent.top
                width: 50
                height: 50
                img_source: "qrc:/image/close.png"
                img_margin: 17
                tip_text: qsTr("Close")
                onClicked: control.close()
            }
        }

        Loader {
            id: loader
            anchors.top: title_item.bottom
            anchors.topMargin: 10
            anchors.bottom: button_row.top
            anchors.bottomMargin: 10
            anchors.horizontalCenter: parent.horizontalCenter
        }

        Item {
            id: button_row
            anchors.bottom: parent.bottom
            width: parent.width
            height: btn_confirm.visible ? 60 : 0
            BasicButton {
                id: btn_confirm
                anchors.right: parent.horizontalCenter
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
                width: 100
                height: 35
                text: qsTr("Confirm")
                background_color: "dodgerblue"
                opacity: hovered ? 0.7 : (enabled ? 1 : 0.3)
                onClicked: control.close()
            }
            BasicButton {
                id: btn_cancle
                anchors.left: parent.horizontalCenter
                anchors.leftMargin: 15
                anchors.verticalCenter: parent.verticalCenter
                width: 100
                height: 35
                visible: btn_confirm.visible
                text: qsTr("Cancel")
                background_color: "grey"
                opacity: hovered ? 0.7 : 1
                onClicked: control.close()
            }
        }
    }
}
