import QtQuick 2.12
import "qrc:/ui/upgrade_progress.js" as Progress

// Layout shared by the upgrade pages: a message above a progress bar with
// its percentage, the Start button below, a close button at the top right.
Item {
    id: control

    property int bar_height: 30
    property real percent: 0
    property int decimals: 1
    property string message: ""
    property alias btn_start: btn_start
    property alias btn_close: btn_close

    signal start_clicked()
    signal close_clicked()

    anchors.fill: parent

    BasicIconButton {
        id: btn_close
        objectName: "btn_close_window"
        anchors.top: parent.top
        anchors.right: parent.right
        img_source: "qrc:/image/close.png"
        img_margin: 17
        tip_text: qsTr("Close")
        onClicked: control.close_clicked()
    }

    Text {
        objectName: "upgrade_message"
        anchors.bottom: bar.top
        anchors.bottomMargin: 25
        anchors.left: bar.left
        anchors.leftMargin: 10
        width: bar.width - 20
        text: control.message
        color: "white"
        font.family: "Microsoft YaHei"
        font.pointSize: 14
        wrapMode: Text.Wrap
    }

    Rectangle {
        id: bar
        anchors.centerIn: parent
        width: 500
        height: control.bar_height
        radius: 20
        color: "#D8D8D8"
        clip: true
        Rectangle {
            id: bar_fill
            objectName: "bar_fill"
            width: Progress.bar_width(control.percent, bar.width)
            height: parent.height
            radius: bar.radius
            color: "#007FCE"
        }
        Text {
            objectName: "percent_text"
            anchors.centerIn: parent
            text: Progress.percent_text(control.percent, control.decimals)
            color: "white"
            style: Text.Outline
            styleColor: "#545454"
            font.family: "Microsoft YaHei"
            font.pointSize: 14
        }
    }

    BasicButton {
        id: btn_start
        objectName: "btn_start"
        anchors.top: bar.bottom
        anchors.topMargin: 50
        anchors.horizontalCenter: bar.horizontalCenter
        width: 250
        height: 50
        radius: 5
        text: qsTr("Start")
        enabled: false
        background_color: pressed ? "#609BFF" : (hovered ? "#82B0FF" : "#2B79D7")
        onClicked: control.start_clicked()
    }
}
