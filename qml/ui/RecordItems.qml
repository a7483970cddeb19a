import QtQuick 2.12
import ui_interation_type 1.0

// The recording badge: the running time of the recording, one tick a
// second from its start; from one hour on every tick asks the core to stop.
// A click stops the recording.
// Outside ids: ui_interation.
Item {
    id: control

    property alias item_record_btn: item_record_btn
    property alias item_record_timer: item_record_timer
    property int initTime: 0
    readonly property int limit_seconds: 3600

    width: 130
    height: 40
    visible: false

    // "0:" + minutes + ":" + seconds, both with two digits.
    function running_time(seconds) {
        var minutes = Math.floor(seconds / 60)
        var rest = seconds % 60
        return "0:" + (minutes < 10 ? "0" : "") + minutes + ":" + (rest < 10 ? "0" : "") + rest
    }

    function tick() {
        time_text.text = running_time(initTime)
        ++initTime
        if (initTime >= limit_seconds)
            ui_interation.slot_from_ui(UiInteration.UI_REC_STOP, 0)
    }

    // A recording began: the badge shows from 0:00:00.
    function start() {
        initTime = 0
        time_text.text = running_time(0)
        visible = true
        item_record_timer.restart()
    }

    function stop() {
        item_record_timer.stop()
        visible = false
    }

    Timer {
        id: item_record_timer
        interval: 1000
        repeat: true
        triggeredOnStart: true
        onTriggered: control.tick()
    }

    BasicButton {
        id: item_record_btn
        objectName: "item_record_btn"
        anchors.fill: parent
        radius: 10
        text: ""
        background_color: hovered ? (pressed ? Qt.rgba(51 / 255, 51 / 255, 0, 0.5) : Qt.rgba(32 / 255, 96 / 255, 1, 0.5))
                                  : Qt.rgba(51 / 255, 51 / 255, 51 / 255, 0.7)
        onClicked: ui_interation.slot_from_ui(UiInteration.UI_REC_STOP, 0)
        contentItem: Item {
            Image {
                id: rec_icon
                x: 10
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/image/recording.png"
                fillMode: Image.PreserveAspectFit
            }
            Text {
                id: time_text
                objectName: "record_time"
                anchors.left: rec_icon.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: control.running_time(0)
                color: "white"
                font.bold: true
                font.pointSize: 15
            }
        }
    }
}
