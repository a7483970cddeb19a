import QtQuick 2.12
import QtQuick.Window 2.12

// Frameless window that shows one component: setting customItem loads it
// and opens the window, setting it to null closes the window.
Window {
    id: control

    property Component customItem: null

    flags: Qt.Window | Qt.FramelessWindowHint
    color: "#282828"

    onCustomItemChanged: {
        if (customItem) {
            loader.sourceComponent = customItem
            if (loader.item) {
                width = loader.item.width
                height = loader.item.height
            }
            show()
            console.log("window open")
        } else {
            close()
            console.log("window close")
        }
    }

    // Not anchored: the window takes the size of the loaded item.
    Loader {
        id: loader
    }

    BasicIconButton {
        objectName: "close_button"
        anchors.top: parent.top
        anchors.right: parent.right
        z: 1
        img_source: "qrc:/image/close.png"
        img_margin: 17
        tip_text: qsTr("Close")
        onClicked: {
            loader.sourceComponent = undefined
            control.customItem = null
            control.close()
        }
    }
}
