import QtQuick 2.12
import ui_interation_type 1.0

// Vertical tool bar: measurement tools, whole-frame measurement, delete all,
// the 3-D page, zoom, palettes, colour-bar modes, mirror, flip and rotation,
// and the settings dialog.
// Outside ids: main_window, display_area, bottom_menu, toast, ui_interation.
Rectangle {
    id: control

    // The palette menu's entries: [code sent, name of the image and label].
    readonly property var pseudoColor: [
        ["100", QT_TRANSLATE_NOOP("LeftMenu", "WhiteHot")],
        ["200", QT_TRANSLATE_NOOP("LeftMenu", "BlackHot")],
        ["300", QT_TRANSLATE_NOOP("LeftMenu", "Ironbow")],
        ["400", QT_TRANSLATE_NOOP("LeftMenu", "RedHot")],
        ["500", QT_TRANSLATE_NOOP("LeftMenu", "Rainbow")],
        ["600", QT_TRANSLATE_NOOP("LeftMenu", "Jungle")],
        ["700", QT_TRANSLATE_NOOP("LeftMenu", "Aurora")],
        ["800", QT_TRANSLATE_NOOP("LeftMenu", "City")],
        ["900", QT_TRANSLATE_NOOP("LeftMenu", "Night")],
        ["1000", QT_TRANSLATE_NOOP("LeftMenu", "Sepia")],
        ["1100", QT_TRANSLATE_NOOP("LeftMenu", "Lava")]
    ]
    property alias btn_toobar_mirror: btn_toobar_mirror
    property alias item_rotate: item_rotate
    property alias btn_global_temp: btn_global_temp
    property alias palette_menu: palette_menu
    property alias settings_dialog: settings_dialog
    property bool zeroIsChecked: true
    // Default environment: distance m, emissivity, humidity, ambient ℃, reflected ℃.
    property var global_env_params: [0.25, 0.95, 0.5, 25.0, 25.0]
    // The 3-D page, shown in the main window's modal window.
    property Component hotmap_page: null
    property font stand_font: Qt.font({ "bold": true, "pointSize": 14 })

    signal itemType(string type)
    signal deleteItem(string type)
    signal gradientChanged(string type)
    signal zoomType(string type)
    signal sig_mirror_flip_rotate(var param)
    signal sig_show_window(var item)

    width: 50
    color: "#535353"

    function resetItemTypeChecked() {
        for (var i = 0; i < shape_tools.length; ++i)
            shape_tools[i].checked = false
    }

    function resetImageStatus() {
        console.log("reset image status")
        sig_mirror_flip_rotate("reset")
        zoomType("reset")
        zoomType("off")
    }

    // A palette chosen from the menu: the colour bar shows it, the core
    // enables colour bar and isotherm, takes the palette and both spans.
    function select_palette(index) {
        var entry = palette_menu.itemAt(index)
        gradientChanged(entry.image_url)
        ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_ENABLE_COLOR_BAR, true)
        ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_ENABLE_ISO_COLOR, true)
        ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_SET_PALETTE, entry.palette_code)
        ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_SET_ISO_COLOR_SPAN, [-20, 200])
        ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_SET_COLOR_BAR_SPAN, [-20, 200])
    }

    function shape_tool_clicked(button, type) {
        if (button.checked) {
            for (var i = 0; i < shape_tools.length; ++i)
                if (shape_tools[i] !== button)
                    shape_tools[i].checked = false
            itemType(type)
        } else {
            itemType("none")
        }
    }

    // The overlay and the curve strip measure the whole frame while the
    // global-temperature tool is checked.
    function follow_global_temp(on) {
        display_area.painter.enable_global_point = on
        display_area.painter.rePaint()
        bottom_menu.enable_global_point = on
    }

    function open_menu(menu, button, offset) {
        menu.x = control.width + 5
        menu.y = button.mapToItem(control, 0, 0).y + offset
        menu.open()
    }

    readonly property var shape_tools: [btn_point, btn_line, btn_rect, btn_circle]

    // Scrolls when the window is lower than the bar.
    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: button_column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: button_column
            width: control.width

            BasicIconButton {
                id: btn_point
                objectName: "btn_point"
                checkable: true
                img_source: "qrc:/image/point.png"
                img_margin: 13
                tip_text: qsTr("Point")
                onClicked: control.shape_tool_clicked(btn_point, "point")
            }
            BasicIconButton {
                id: btn_line
                objectName: "btn_line"
                checkable: true
                img_source: "qrc:/image/line.png"
                img_margin: 13
                tip_text: qsTr("Line")
                onClicked: control.shape_tool_clicked(btn_line, "line")
            }
            BasicIconButton {
                id: btn_rect
                objectName: "btn_rect"
                checkable: true
                img_source: "qrc:/image/rectangle.png"
                img_margin: 13
                tip_text: qsTr("Rectangle")
                onClicked: control.shape_tool_clicked(btn_rect, "rect")
            }
            BasicIconButton {
                id: btn_circle
                objectName: "btn_circle"
                checkable: true
                img_source: "qrc:/image/circle.png"
                img_margin: 13
                tip_text: qsTr("Circle")
                onClicked: control.shape_tool_clicked(btn_circle, "arc")
            }
            BasicIconButton {
                id: btn_global_temp
                objectName: "btn_global_temp"
                checkable: true
                img_source: "qrc:/image/two_points.png"
                img_margin: 13
                tip_text: qsTr("Global temp")
                onCheckedChanged: control.follow_global_temp(checked)
                onClicked: toast.show(checked ? qsTr("Enable Full Area temp. measuring")
                                              : qsTr("Disable Full Area temp. measuring"), 2000)
            }
            BasicIconButton {
                id: btn_delete
                objectName: "btn_delete"
                img_source: "qrc:/image/toolbar_delete.png"
                img_margin: 13
                tip_text: qsTr("Delete")
                onClicked: delete_confirm.open()
            }
            BasicIconButton {
                id: btn_hotmap
                objectName: "btn_hotmap"
                img_source: "qrc:/image/three_dimension.png"
                img_margin: 13
                tip_text: qsTr("3D heat map")
                onClicked: control.sig_show_window(control.hotmap_page)
            }
            BasicIconButton {
                id: btn_zoom
                objectName: "btn_zoom"
                img_source: "qrc:/image/zoom_in.png"
                img_margin: 13
                tip_text: qsTr("Zoom in")
                indicator.visible: true
                onClicked: control.open_menu(zoom_menu, this, 10)
            }
            BasicIconButton {
                id: btn_palette
                objectName: "btn_palette"
                img_source: "qrc:/image/palette.png"
                img_margin: 13
                tip_text: qsTr("Palette")
                indicator.visible: true
                onClicked: control.open_menu(palette_menu, this, -80)
            }
            BasicIconButton {
                id: btn_temp_bar
                objectName: "btn_temp_bar"
                img_source: "qrc:/image/temp_bar.png"
                img_margin: 13
                tip_text: qsTr("Temp bar")
                indicator.visible: true
                onClicked: control.open_menu(temp_bar_menu, this, 10)
            }
            BasicIconButton {
                id: btn_toobar_mirror
                objectName: "btn_toobar_mirror"
                img_source: "qrc:/image/mirror.png"
                img_margin: 13
                tip_text: qsTr("Mirror,flip and rotate")
                indicator.visible: true
                onClicked: control.open_menu(mirror_menu, this, 10)
            }
            BasicIconButton {
                id: btn_setting
                objectName: "btn_setting"
                img_source: "qrc:/image/setting.png"
                img_margin: 13
                tip_text: qsTr("Settings")
                onClicked: settings_dialog.open()
            }
        }
    }

    BasicMenu {
        id: zoom_menu
        objectName: "zoom_menu"
        width: 180
        background_color: "#535353"
        ToolMenuItem {
            text: qsTr("Zoom in")
            icon.source: "qrc:/image/zoom_in.png"
            onTriggered: control.zoomType("on")
        }
        ToolMenuItem {
            text: qsTr("Zoom out")
            icon.source: "qrc:/image/zoom_out.png"
            onTriggered: control.zoomType("off")
        }
        ToolMenuItem {
            text: qsTr("Reset")
            icon.source: "qrc:/image/zoom_reset.png"
            onTriggered: control.zoomType("reset")
        }
    }

    BasicMenu {
        id: palette_menu
        objectName: "palette_menu"
        width: 180
        background_color: "#535353"
        Instantiator {
            model: control.pseudoColor
            delegate: PaletteMenuItem {
                palette_code: modelData[0]
                palette_name: modelData[1]
                onTriggered: control.select_palette(index)
            }
            onObjectAdded: palette_menu.insertItem(index, object)
            onObjectRemoved: palette_menu.removeItem(object)
        }
    }

    BasicMenu {
        id: temp_bar_menu
        objectName: "temp_bar_menu"
        width: 180
        background_color: "#535353"
        ToolMenuItem {
            text: qsTr("Temp bar OFF")
            icon.source: "qrc:/image/temp_bar.png"
            onTriggered: {
                display_area.pseudocolorbar.visible = false
                ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_SET_ISO_COLOR_SPAN, [-273.15, 500])
                ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_SET_COLOR_BAR_SPAN, [-273.15, 500])
            }
        }
        ToolMenuItem {
            text: qsTr("Isothermal Mode")
            icon.source: "qrc:/image/temp_bar.png"
            onTriggered: {
                display_area.pseudocolorbar.visible = true
                display_area.pseudocolorbar.pseudo_mode = true
                toast.show(qsTr("Isothermal Mode"), 2000)
            }
        }
        ToolMenuItem {
            text: qsTr("Stretch Mode")
            icon.source: "qrc:/image/temp_bar.png"
            onTriggered: {
                display_area.pseudocolorbar.visible = true
                display_area.pseudocolorbar.pseudo_mode = false
                toast.show(qsTr("Stretch Mode"), 2000)
            }
        }
    }

    BasicMenu {
        id: mirror_menu
        objectName: "mirror_menu"
        width: 180
        background_color: "#535353"
        ToolMenuItem {
            text: qsTr("Mirror")
            icon.source: "qrc:/image/mirror.png"
            onTriggered: control.sig_mirror_flip_rotate("mirror")
        }
        ToolMenuItem {
            text: qsTr("Flip")
            icon.source: "qrc:/image/flip.png"
            onTriggered: control.sig_mirror_flip_rotate("flip")
        }
        ToolMenuItem {
            id: item_rotate
            objectName: "item_rotate"
            text: qsTr("Rotate")
            icon.source: "qrc:/image/rotate.png"
            onTriggered: rotation_dialog.open()
        }
        ToolMenuItem {
            text: qsTr("Reset")
            icon.source: "qrc:/image/reset.png"
            onTriggered: control.sig_mirror_flip_rotate("reset")
        }
    }

    RotationDialog {
        id: rotation_dialog
        objectName: "rotation_dialog"
        zero_checked: control.zeroIsChecked
        stand_font: control.stand_font
        onAngle_chosen: {
            if (angle !== 0)
                control.zeroIsChecked = false
            control.sig_mirror_flip_rotate(angle)
        }
    }

    SettingsDialog {
        id: settings_dialog
        objectName: "settings_dialog"
        stand_font: control.stand_font
        env_params: control.global_env_params
        onEnv_changed: control.global_env_params = params
    }

    BasicPopup {
        id: delete_confirm
        objectName: "delete_confirm"
        content: Component {
            Item {
                implicitWidth: 250
                implicitHeight: 50
                Text {
                    anchors.fill: parent
                    text: qsTr("Are you sure you want to delete all the items?")
                    color: "white"
                    font: control.stand_font
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
        Connections {
            target: delete_confirm.btn_confirm
            function onClicked() {
                btn_global_temp.checked = false
                control.deleteItem("all")
                control.resetItemTypeChecked()
            }
        }
    }
}
