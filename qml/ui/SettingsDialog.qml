import QtQuick 2.12
import Qt.labs.settings 1.1
import ui_interation_type 1.0
import "temp_unit.js" as TempUnit

// The settings dialog of the tool bar: sharpness, contrast, the default
// measurement environment and the temperature unit. Its values are kept in
// "./ui_settings.ini" and act at start when they differ from the defaults.
// Temperatures are held in ℃ so that a unit change never moves them; the
// sliders show them in the display unit.
// Outside ids: main_window, ui_interation.
BasicPopup {
    id: control

    property font stand_font: Qt.font({ "bold": true, "pointSize": 14 })
    // The default environment it edits (the tool bar's list).
    property var env_params: [0.25, 0.95, 0.5, 25.0, 25.0]

    property int sharpness: 128
    property int contrast: 128
    property real distance: 0.25
    property int emissivity: 95
    property int humidity: 45
    property real ambient_celsius: 25
    property real reflected_celsius: 25
    readonly property string unit: main_window.temp_unit
    property bool restored: false

    // Slider ranges of the two temperatures per display unit.
    readonly property var ambient_range: ({ "℃": [-10, 55], "℉": [14, 131], "K": [263, 328] })
    readonly property var reflected_range: ({ "℃": [-20, 550], "℉": [-6, 1022], "K": [253, 823] })

    signal env_changed(var params)

    title: qsTr("Setting")

    function range_of(table) {
        return table[unit] || table["℃"]
    }

    function shown_temp(celsius) {
        return Math.round(TempUnit.from_celsius(celsius, unit) * 10) / 10
    }

    function set_sharpness(value) {
        sharpness = Math.round(value)
        ini.sharpness_value = sharpness
        ui_interation.slot_from_ui(UiInteration.UI_IM_SHARPNESS_SET, sharpness.toFixed(0))
    }

    function set_contrast(value) {
        contrast = Math.round(value)
        ini.contrast_value = contrast
        ui_interation.slot_from_ui(UiInteration.UI_IM_CONTRAST_SET, contrast.toFixed(0))
    }

    // One element of the default environment changed: the tool bar's list
    // (which the overlay's whole-frame settings follow) and the core get the
    // new list.
    function set_env(index, value) {
        var params = env_params.slice()
        params[index] = value
        env_changed(params)
        send_env()
    }

    function send_env() {
        ui_interation.slot_from_ui(UiInteration.UI_CMD_SIG_SET_PARAM_ENV, env_params)
    }

    function set_distance(value) {
        distance = Number(value.toFixed(2))
        ini.dist_value = distance
        set_env(0, distance)
    }

    function set_emissivity(value) {
        emissivity = Math.round(value)
        ini.ems_value = emissivity
        set_env(1, emissivity / 100)
    }

    function set_humidity(value) {
        humidity = Math.round(value)
        ini.hum_value = humidity
        set_env(2, humidity / 100)
    }

    // value: in the display unit.
    function set_ambient(value) {
        ambient_celsius = TempUnit.to_celsius(Math.round(value * 10) / 10, unit)
        store_temperatures()
        set_env(3, ambient_celsius)
    }

    function set_reflected(value) {
        reflected_celsius = TempUnit.to_celsius(Math.round(value * 10) / 10, unit)
        store_temperatures()
        set_env(4, reflected_celsius)
    }

    // The file keeps the two temperatures in the display unit.
    function store_temperatures() {
        ini.atmos_temp_value = shown_temp(ambient_celsius)
        ini.ref_temp_value = shown_temp(reflected_celsius)
    }

    function choose_unit(new_unit) {
        main_window.last_temp_unit = main_window.temp_unit
        main_window.temp_unit = new_unit
    }

    // The stored values at start (the unit is restored by then); each that
    // differs from its default sends its message.
    function restore() {
        sharpness = ini.sharpness_value
        contrast = ini.contrast_value
        distance = ini.dist_value
        emissivity = ini.ems_value
        humidity = ini.hum_value
        if (ini.atmos_temp_value !== undefined)
            ambient_celsius = TempUnit.to_celsius(Number(ini.atmos_temp_value), unit)
        if (ini.ref_temp_value !== undefined)
            reflected_celsius = TempUnit.to_celsius(Number(ini.ref_temp_value), unit)
        if (sharpness !== 128)
            ui_interation.slot_from_ui(UiInteration.UI_IM_SHARPNESS_SET, sharpness.toFixed(0))
        if (contrast !== 128)
            ui_interation.slot_from_ui(UiInteration.UI_IM_CONTRAST_SET, contrast.toFixed(0))
        var params = env_params.slice()
        var changed = false
        if (distance !== 0.25) {
            params[0] = distance
            changed = true
        }
        if (emissivity !== 95) {
            params[1] = emissivity / 100
            changed = true
        }
        if (humidity !== 45) {
            params[2] = humidity / 100
            changed = true
        }
        if (Math.abs(ambient_celsius - 25) > 1e-9) {
            params[3] = ambient_celsius
            changed = true
        }
        if (Math.abs(reflected_celsius - 25) > 1e-9) {
            params[4] = reflected_celsius
            changed = true
        }
        if (changed) {
            env_changed(params)
            send_env()
        }
        restored = true
    }

    onUnitChanged: if (restored) store_temperatures()
    Component.onCompleted: {
        btn_confirm.visible = false
        restore()
    }

    Settings {
        id: ini
        fileName: "./ui_settings.ini"
        property int sharpness_value: 128
        property int contrast_value: 128
        property real dist_value: 0.25
        property int ems_value: 95
        property int hum_value: 45
        property var atmos_temp_value
        property var ref_temp_value
    }

    content: Component {
        Item {
            implicitWidth: 350
            implicitHeight: 500

            Column {
                anchors.fill: parent
                anchors.leftMargin: 10
                spacing: 6

                SettingSlider {
                    objectName: "sharpness_row"
                    title: qsTr("Sharpness:")
                    from: 0
                    to: 255
                    shown_value: control.sharpness
                    stand_font: control.stand_font
                    onMoved_to: control.set_sharpness(value)
                }
                SettingSlider {
                    objectName: "contrast_row"
                    title: qsTr("Contrast:")
                    from: 0
                    to: 255
                    shown_value: control.contrast
                    stand_font: control.stand_font
                    onMoved_to: control.set_contrast(value)
                }
                SettingSlider {
                    objectName: "distance_row"
                    title: qsTr("Distance(m):")
                    from: 0.25
                    to: 5
                    decimals: 2
                    shown_value: control.distance
                    stand_font: control.stand_font
                    onMoved_to: control.set_distance(value)
                }
                SettingSlider {
                    objectName: "emissivity_row"
                    title: qsTr("Emissivity:")
                    from: 1
                    to: 100
                    suffix: "%"
                    shown_value: control.emissivity
                    stand_font: control.stand_font
                    onMoved_to: control.set_emissivity(value)
                }
                SettingSlider {
                    objectName: "humidity_row"
                    title: qsTr("Humidity:")
                    from: 0
                    to: 100
                    suffix: "%"
                    shown_value: control.humidity
                    stand_font: control.stand_font
                    onMoved_to: control.set_humidity(value)
                }
                SettingSlider {
                    objectName: "ambient_row"
                    title: qsTr("Atmospheric temperature:")
                    from: control.range_of(control.ambient_range)[0]
                    to: control.range_of(control.ambient_range)[1]
                    decimals: 1
                    shown_value: control.shown_temp(control.ambient_celsius)
                    stand_font: control.stand_font
                    onMoved_to: control.set_ambient(value)
                }
                SettingSlider {
                    objectName: "reflected_row"
                    title: qsTr("Reflection temperature:")
                    from: control.range_of(control.reflected_range)[0]
                    to: control.range_of(control.reflected_range)[1]
                    decimals: 1
                    shown_value: control.shown_temp(control.reflected_celsius)
                    stand_font: control.stand_font
                    onMoved_to: control.set_reflected(value)
                }
                Text {
                    text: qsTr("Temperature unit:")
                    color: "white"
                    font: control.stand_font
                }
                Row {
                    spacing: 20
                    Repeater {
                        model: ["℃", "℉", "K"]
                        BasicRadio {
                            objectName: "unit_" + index
                            text: modelData
                            font: control.stand_font
                            checked: control.unit === modelData
                            onClicked: control.choose_unit(modelData)
                        }
                    }
                }
            }
        }
    }
}
