import QtQuick 2.12
import QtQuick.Dialogs 1.3
import ui_interation_type 1.0
import "media_file.js" as MediaFile

// Top menu: logo, the File menu with the language menu, the three view
// buttons and the file dialogs.
// Outside ids: main_window, display_area, btn_openImage.
Rectangle {
    id: control

    property alias menubar_filedialog: open_dialog
    property alias menu_sources: view_buttons
    property string filename: ""
    property string save_filename: ""
    property var image_info: ({})
    property bool click_info_page: false
    property bool click_upgrade_page: false
    property var languages: ["简体中文", "English", "繁體中文", "日本語", "Русский", "Deutsch", "Español",
                             "Português", "Français", "Italiano", "Polski", "Čeština", "Українська", "Nederlands"]

    signal sig_menu_sel(string type)

    color: "#535353"

    function set_language_status(name) {
        var known = false
        for (var i = 0; i < language_menu.count; ++i) {
            var entry = language_menu.itemAt(i)
            entry.checked = entry.text === name
            known = known || entry.checked
        }
        if (!known)
            console.log("Unknown language!")
        return known
    }

    function switch_language(name) {
        if (!set_language_status(name))
            return false
        ui_interation.slot_from_ui(UiInteration.UI_SYS_SIG_SWITCH_LANG, name)
        return true
    }

    function is_picture(url) {
        return MediaFile.is_picture_url(url)
    }

    // Saving packs the opened picture's record into the file, so it needs a
    // successfully opened picture shown in the picture view.
    function can_save() {
        return main_window.file_open_flag && main_window.current_view === "photo" && is_picture(filename)
    }

    function send_save(path) {
        display_area.display_img.grabToImage(function(result) {
            image_info = { "image_data": result.image, "image_path": path }
            ui_interation.slot_from_ui(UiInteration.UI_SIG_SAVE_FILE, image_info)
        })
    }

    function open_file() {
        if (main_window.album_path !== "")
            open_dialog.folder = main_window.album_path
        open_dialog.open()
    }

    function save_file() {
        if (can_save())
            send_save(filename)
    }

    function save_file_as() {
        save_dialog.open()
    }

    Rectangle {
        id: logo
        width: 50
        height: 50
        color: "#535353"
        BasicIconButton {
            anchors.fill: parent
            img_source: "qrc:/image/logo.png"
            img_margin: 13
            onClicked: console.log("logo:version", main_window.global_soft_version)
        }
        Rectangle {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 20
            color: "white"
            opacity: 0.4
        }
    }

    BasicMenuBar {
        id: menu_bar
        anchors.left: logo.right
        anchors.top: parent.top
        height: 50

        BasicMenu {
            id: file_menu
            title: qsTr("File") + "(F)"
            BasicMenuItem {
                text: qsTr("Open") + "(Ctrl+D)"
                onTriggered: control.open_file()
            }
            BasicMenuItem {
                text: qsTr("Save") + "(Ctrl+S)"
                onTriggered: control.save_file()
            }
            BasicMenuItem {
                text: qsTr("Save as(Ctrl+Shift+S)")
                onTriggered: control.save_file_as()
            }
            BasicMenu {
                id: language_menu
                objectName: "language_menu"
                title: qsTr("Language")
            }
            BasicMenuItem {
                text: qsTr("Exit") + "(Alt+F4)"
                onTriggered: ui_interation.slot_from_ui(UiInteration.UI_SYS_SIG_CLOSE_ALL, 0)
            }
        }
    }

    Instantiator {
        model: control.languages
        delegate: BasicMenuItem {
            text: modelData
            checkable: true
            onTriggered: control.switch_language(modelData)
        }
        onObjectAdded: language_menu.insertItem(index, object)
        onObjectRemoved: language_menu.removeItem(object)
    }

    Row {
        id: view_buttons
        anchors.left: menu_bar.right
        anchors.leftMargin: 10
        anchors.bottom: menu_bar.bottom
        anchors.bottomMargin: 2
        height: 40
        spacing: 2

        BasicMenuButton {
            objectName: "btn_camera_view"
            height: parent.height
            leftPadding: 15
            rightPadding: 15
            text: qsTr("Connecting device") + "(D)"
            onClicked: {
                btn_openImage.visible = false
                control.sig_menu_sel("camera")
                ui_interation.slot_from_ui(UiInteration.UI_DEV_SIG_SCAN, 0)
            }
        }
        BasicMenuButton {
            objectName: "btn_photo_view"
            height: parent.height
            leftPadding: 15
            rightPadding: 15
            text: qsTr("Secondary analysis")
            onClicked: {
                var busy = main_window.centerAreaIsBusy
                control.sig_menu_sel("photo")
                if (!busy)
                    btn_openImage.visible = true
            }
        }
        BasicMenuButton {
            objectName: "btn_album_view"
            height: parent.height
            leftPadding: 15
            rightPadding: 15
            text: qsTr("Photo Album")
            onClicked: {
                btn_openImage.visible = false
                control.sig_menu_sel("album")
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: "black"
    }

    Shortcut {
        sequence: "Ctrl+D"
        onActivated: control.open_file()
    }
    Shortcut {
        sequence: "Ctrl+S"
        onActivated: control.save_file()
    }
    Shortcut {
        sequence: "Ctrl+Shift+S"
        onActivated: control.save_file_as()
    }

    FileDialog {
        id: open_dialog
        title: qsTr("Select file")
        nameFilters: ["media files(*.jpg *.png *.avi *.mp4)", "all files(*.*)"]
        onAccepted: {
            // An empty name first, so that choosing the same file opens it again.
            control.filename = ""
            control.filename = fileUrl.toString()
        }
    }

    FileDialog {
        id: save_dialog
        title: qsTr("Save file")
        selectExisting: false
        nameFilters: ["image files(*.jpg *.png)", "all files(*.*)"]
        onAccepted: {
            control.save_filename = fileUrl.toString()
            if (control.can_save() && control.is_picture(control.save_filename))
                control.send_save(control.save_filename)
        }
    }
}
