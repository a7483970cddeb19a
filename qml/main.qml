import QtQuick 2.12
import QtQuick.Window 2.12

Window {
    id: main_window
    visible: true
    width: 1280
    height: 800
    title: "Zentiq"
    color: "#1e1e1e"

    Image {
        id: display_image
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        cache: false
        source: ""
    }

    Connections {
        target: display_area_provider
        function onCallQmlRefreshImg() {
            display_image.source = ""
            display_image.source = "image://DisplayAreaProvider"
        }
    }
}
