import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Dialogs 1.3
import Qt.labs.folderlistmodel 2.12
import ui_interation_type 1.0
import album_support_type 1.0
import "qrc:/ui/album_logic.js" as AlbumLogic

// The album: pictures and recordings of the album folder grouped by day,
// with selection, rename, delete and opening by double-click.
// Outside ids: ui_interation, toast, top_menu, main_window (stand_font).
Rectangle {
    id: control

    property string albumPath: ""
    property var filesGrouped: []
    property var checkedImages: []
    property string oldFileName: ""
    property string newFileName: ""
    // The names asked about when the question opened: a file removed
    // meanwhile is still named, so the core's refusal is shown.
    property var names_to_delete: []
    property string name_to_rename: ""
    // The local folder of albumPath.
    readonly property string folder_path: LocalFiles.to_path(albumPath)
    // The listing of the folder, made again for every folder and refresh
    // (a folder model created without a folder lists the working directory).
    property var folder_model: null
    property alias delete_popup: delete_popup
    property alias rename_popup: rename_popup

    color: "#282828"

    // Lists the folder again (the folder model re-reads it).
    function refresh() {
        var path = albumPath
        albumPath = ""
        albumPath = path
    }

    function relist() {
        if (folder_model !== null)
            folder_model.destroy()
        folder_model = albumPath !== "" && LocalFiles.is_folder(folder_path)
                ? folder_model_component.createObject(control, { "folder": albumPath }) : null
        regroup()
    }

    function regroup() {
        if (folder_model !== null && folder_model.status === FolderListModel.Loading)
            return
        var entries = []
        for (var i = 0; folder_model !== null && i < folder_model.count; ++i)
            entries.push({ "name": folder_model.get(i, "fileName"), "modified": folder_model.get(i, "fileModified") })
        filesGrouped = AlbumLogic.group_by_day(entries)
        // Files removed meanwhile leave the selection.
        set_selection(checkedImages.filter(function(name) { return LocalFiles.is_file(folder_path + "/" + name) }))
    }

    function set_selection(names) {
        checkedImages = names
        oldFileName = names.length > 0 ? names[0] : ""
    }

    function toggle_checked(name) {
        set_selection(AlbumLogic.toggled(checkedImages, name))
    }

    function is_checked(name) {
        return checkedImages.indexOf(name) >= 0
    }

    // An empty name first, so that opening the same file twice works.
    function open_entry(url) {
        top_menu.filename = ""
        top_menu.filename = url
    }

    function delete_selected() {
        ui_interation.slot_from_ui(UiInteration.UI_CAP_REMOVE, names_to_delete)
        set_selection([])
    }

    function rename_selected(text) {
        newFileName = AlbumLogic.renamed(name_to_rename, text)
        ui_interation.slot_from_ui(UiInteration.UI_CAP_RENAME, [name_to_rename, newFileName])
    }

    function set_album_folder(url) {
        albumPath = url
        ui_interation.slot_from_ui(UiInteration.UI_CAP_PATH, url)
    }

    Component.onCompleted: ui_interation.slot_from_ui(UiInteration.UI_CAP_PATH, albumPath)

    Connections {
        target: ui_interation
        function onSig_to_ui(type, data) {
            switch (type) {
            case UiInteration.UI_CAP_PATH:
                control.albumPath = LocalFiles.from_path(String(data))
                break
            case UiInteration.UI_CAP_RENAME:
                if (data === true) {
                    control.set_selection(control.checkedImages.filter(function(n) { return n !== control.oldFileName }))
                } else {
                    control.set_selection([])
                    toast.show(qsTr("Failed to rename the file"), 2000)
                }
                break
            case UiInteration.UI_CAP_REMOVE:
                if (data !== true)
                    toast.show(qsTr("Failed to delete the file"), 2000)
                break
            }
        }
    }

    onAlbumPathChanged: Qt.callLater(relist)

    Component {
        id: folder_model_component
        FolderListModel {
            nameFilters: ["*.jpg", "*.mp4"]
            showDirs: false
            showDotAndDotDot: false
            showOnlyReadable: true
            sortField: FolderListModel.Time
            onStatusChanged: Qt.callLater(control.regroup)
            onCountChanged: Qt.callLater(control.regroup)
            onDataChanged: Qt.callLater(control.regroup)
        }
    }

    Rectangle {
        id: top_bar
        width: parent.width
        height: 50
        color: "#424242"

        Text {
            id: path_text
            objectName: "album_path_text"
            anchors.left: parent.left
            anchors.leftMargin: 15
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, top_bar.width / 2)
            text: qsTr("Save Path:") + control.albumPath
            color: "white"
            font.pointSize: 14
            elide: Text.ElideRight
        }
        BasicIconButton {
            id: btn_select_folder
            objectName: "btn_select_folder"
            anchors.left: path_text.right
            img_source: "qrc:/image/arrow_right_white_small.png"
            img_margin: 15
            tip_text: qsTr("Select path")
            onClicked: {
                if (control.albumPath !== "")
                    folder_dialog.folder = control.albumPath
                folder_dialog.open()
            }
        }
        BasicIconButton {
            id: btn_open_folder
            objectName: "btn_open_folder"
            anchors.left: btn_select_folder.right
            img_source: "qrc:/image/open_pic.png"
            img_margin: 15
            tip_text: qsTr("Open picture")
            onClicked: ui_interation.slot_from_ui(UiInteration.UI_CAP_OPEN_FOLDER, control.albumPath)
        }
        BasicIconButton {
            id: btn_edit
            objectName: "btn_album_edit"
            anchors.right: parent.right
            anchors.rightMargin: 10
            img_source: "qrc:/image/edit.png"
            img_margin: 10
            tip_text: qsTr("Edit")
            enabled: control.checkedImages.length === 1
            onClicked: rename_popup.open()
        }
        BasicIconButton {
            id: btn_delete
            objectName: "btn_album_delete"
            anchors.right: btn_edit.left
            img_source: "qrc:/image/delete.png"
            img_margin: 10
            tip_text: qsTr("Delete")
            enabled: control.checkedImages.length > 0
            onClicked: delete_popup.open()
        }
    }

    Flickable {
        id: tiles_view
        objectName: "album_tiles"
        anchors.top: top_bar.bottom
        anchors.topMargin: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30
        anchors.left: parent.left
        anchors.leftMargin: 30
        anchors.right: parent.right
        clip: true
        contentHeight: groups_column.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: groups_column
            width: tiles_view.width
            spacing: 20
            Repeater {
                model: control.filesGrouped
                Column {
                    id: group_item
                    property var files: modelData[1]
                    width: groups_column.width
                    spacing: 10
                    Text {
                        text: modelData[0]
                        color: "white"
                        font.bold: true
                        font.pointSize: 14
                    }
                    Flow {
                        width: parent.width - 30
                        spacing: 30
                        Repeater {
                            model: group_item.files
                            AlbumTile {
                                file_name: modelData
                                folder_path: control.folder_path
                                checked: control.checkedImages.indexOf(modelData) >= 0
                                onToggled: control.toggle_checked(modelData)
                                onOpened: control.open_entry(url)
                            }
                        }
                    }
                }
            }
        }
    }

    FileDialog {
        id: folder_dialog
        title: qsTr("Select file")
        selectFolder: true
        selectExisting: true
        onAccepted: control.set_album_folder(fileUrl.toString())
    }

    BasicPopup {
        id: delete_popup
        objectName: "album_delete_popup"
        onOpened: control.names_to_delete = control.checkedImages.slice()
        content: Component {
            Item {
                implicitWidth: 300
                implicitHeight: 60
                Text {
                    anchors.fill: parent
                    text: qsTr("Are you sure you want to delete this image?")
                    color: "white"
                    font: main_window.stand_font
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
        Connections {
            target: delete_popup.btn_confirm
            function onClicked() {
                control.delete_selected()
            }
        }
    }

    BasicPopup {
        id: rename_popup
        objectName: "album_rename_popup"
        property var field: loader.item ? loader.item.field : null
        btn_confirm.enabled: field !== null && field.acceptableInput
        onOpened: {
            control.name_to_rename = control.oldFileName
            if (field)
                field.text = ""
        }
        content: Component {
            Item {
                property alias field: name_field
                implicitWidth: 300
                implicitHeight: 100
                Text {
                    id: old_name_text
                    objectName: "album_old_name"
                    anchors.top: parent.top
                    width: parent.width
                    text: control.name_to_rename
                    color: "white"
                    font: main_window.stand_font
                    elide: Text.ElideMiddle
                    horizontalAlignment: Text.AlignHCenter
                }
                TextLineInput {
                    id: name_field
                    objectName: "album_new_name"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 10
                    width: parent.width
                    height: 40
                    placeholderText: qsTr("New name(no suffix)")
                    validator: RegExpValidator { regExp: AlbumLogic.name_pattern }
                    onEditingFinished: control.newFileName = AlbumLogic.renamed(control.name_to_rename, text)
                }
            }
        }
        Connections {
            target: rename_popup.btn_confirm
            function onClicked() {
                control.rename_selected(rename_popup.field.text)
            }
        }
    }
}
