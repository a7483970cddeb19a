import QtQuick 2.12

// Small image of the latest capture or recording that flies from the lower
// right corner to the album button.
// Outside ids: main_window, top_menu.
Item {
    id: control

    width: 300
    height: 200
    opacity: 0

    function start_flight() {
        flight.restart()
    }

    Image {
        id: thumb_image
        objectName: "thumb_image"
        anchors.fill: parent
        cache: false
        fillMode: Image.Stretch
    }

    Image {
        id: badge
        objectName: "badge"
        anchors.centerIn: parent
        cache: false
    }

    Connections {
        target: thumbnail_area_provider
        function onCallQmlRefreshImg() {
            badge.source = ""
            thumb_image.source = ""
            thumb_image.source = "image://ThumbnailAreaProvider"
        }
    }

    Connections {
        target: thumbnail_video_provider
        function onCallQmlRefreshImg() {
            thumb_image.source = ""
            badge.source = "qrc:/image/video_save.png"
            thumb_image.source = "image://ThumbnailVideoProvider"
        }
    }

    ParallelAnimation {
        id: flight
        NumberAnimation {
            target: control; property: "x"; duration: 2000; easing.type: Easing.InQuint
            from: main_window.width - 400; to: top_menu.x + 400
        }
        NumberAnimation {
            target: control; property: "y"; duration: 2000; easing.type: Easing.InQuint
            from: main_window.height - 300; to: top_menu.y - 80
        }
        NumberAnimation {
            target: control; property: "scale"; duration: 2000; easing.type: Easing.InQuint
            from: 1; to: 0.1
        }
        NumberAnimation {
            target: control; property: "opacity"; duration: 2000; easing.type: Easing.InQuint
            from: 1; to: 0
        }
    }
}
