import QtQuick 2.12

// Short message box that appears, holds and fades out.
Rectangle {
    id: control

    property int min_width: 150

    height: 50
    width: min_width
    radius: 15
    antialiasing: true
    color: "gray"
    opacity: 0.2

    function show(text, duration) {
        message.text = text
        metrics.text = text
        control.width = Math.max(metrics.advanceWidth + 50, min_width)
        fade.complete()
        hold.duration = Math.max(0, duration - 1 - 500)
        fade.start()
    }

    function stop() {
        fade.complete()
    }

    TextMetrics {
        id: metrics
        font: message.font
    }

    Text {
        id: message
        objectName: "toast_text"
        anchors.fill: parent
        color: "white"
        font.pointSize: 13
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    SequentialAnimation {
        id: fade
        NumberAnimation { target: control; property: "opacity"; to: 1; duration: 1 }
        PauseAnimation { id: hold }
        NumberAnimation { target: control; property: "opacity"; to: 0; duration: 500 }
    }
}
