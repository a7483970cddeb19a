import QtQuick 2.12
import album_support_type 1.0
import "qrc:/ui/album_logic.js" as AlbumLogic

// One file of the album: its picture (a recording shows its thumbnail), its
// name below and the box that marks it; a double-click opens the file.
// Outside ids: none.
Item {
    id: control

    property string file_name: ""
    property string folder_path: ""
    property bool checked: false
    readonly property string file_path: folder_path + "/" + file_name
    readonly property string file_url: LocalFiles.from_path(file_path)
    // A recording shows its thumbnail; a missing one leaves the tile empty.
    readonly property string image_path: AlbumLogic.is_picture(file_name)
                                         ? file_path : AlbumLogic.thumbnail_path(file_path, file_name)

    signal toggled()
    signal opened(string url)

    objectName: "album_tile_" + file_name
    width: 200
    height: 150 + name_text.height + 4

    Rectangle {
        id: frame
        width: 200
        height: 150
        color: "transparent"
        border.width: 2
        border.color: control.checked ? "blue" : "#545454"

        Image {
            id: tile_image
            objectName: "tile_image"
            anchors.fill: parent
            anchors.margins: 2
            asynchronous: true
            fillMode: Image.Stretch
            sourceSize.width: 400
            source: LocalFiles.is_file(control.image_path) ? LocalFiles.from_path(control.image_path) : ""
        }

        MouseArea {
            anchors.fill: parent
            onDoubleClicked: control.opened(control.file_url)
        }

        Rectangle {
            id: check_box
            objectName: "tile_check"
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 10
            width: 20
            height: 20
            color: control.checked ? "white" : "transparent"
            border.width: 1
            border.color: "white"
            Image {
                anchors.fill: parent
                anchors.margins: 2
                source: control.checked ? "qrc:/image/menu_checked.png" : ""
            }
            MouseArea {
                anchors.fill: parent
                onClicked: control.toggled()
            }
        }
    }

    Text {
        id: name_text
        anchors.top: frame.bottom
        anchors.topMargin: 4
        width: 200
        text: control.file_name
        color: "white"
        font.pointSize: 12
        elide: Text.ElideMiddle
        horizontalAlignment: Text.AlignHCenter
    }
}
