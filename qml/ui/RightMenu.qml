import QtQuick 2.12
import QtQuick.Controls 2.12
import Qt.labs.settings 1.1
import "temp_unit.js" as TempUnit
import "burst_capture.js" as Burst

// Collapsible right panel: the global temperature alarm with its colours,
// and burst capture triggered by temperature thresholds. Temperatures are
// in the display unit.
// Outside ids: main_window, connect_device_menu.
Rectangle {
    id: control

    property double lastTime: -1
    property bool snap_done: true
    property var auto_snap_params: [30, 80]
    property var auto_snap_temp: [30, 25]
    property var enable_auto_snap: [false, false]
    property font stand_font: Qt.font({ "bold": true, "pointSize": 12 })
    property alias btn_expand_enabled: btn_expand.enabled
    property alias btn_expand_checked: btn_expand.checked
    property string upper_color: "red"
    property string lower_color: "blue"
    // Bounds of the temperature fields, ℃ converted to the display unit.
    readonly property real bound_low: TempUnit.from_celsius(-10, main_window.temp_unit)
    readonly property real bound_high: TempUnit.from_celsius(550, main_window.temp_unit)

    signal alarm_parems(string upper, string upper_color, string lower, string lower_color, bool enabled)

    width: btn_expand.checked ? 240 : 20
    color: "#545454"
    clip: true

    function emit_alarm(enabled) {
        alarm_parems(upper_field.text, upper_color, lower_field.text, lower_color, enabled)
    }

    function confirm_burst() {
        snap_done = true
        auto_snap_params = [Number(interval_field.text), Number(shots_field.text)]
        auto_snap_temp = [Number(high_field.text), Number(low_field.text)]
        enable_auto_snap = [high_switch.checked, low_switch.checked]
    }

    function burst_switch_clicked() {
        if (!high_switch.checked && !low_switch.checked)
            snap_done = false
    }

    // Called with every measurement result list (display unit).
    function prepareData(results) {
        var whole = results[5]
        if (!whole || whole.length === 0)
            return
        var state = {
            "last_time": lastTime, "snap_done": snap_done, "interval": auto_snap_params[0],
            "shots_left": auto_snap_params[1], "high_on": enable_auto_snap[0], "high": auto_snap_temp[0],
            "low_on": enable_auto_snap[1], "low": auto_snap_temp[1]
        }
        var out = Burst.decide(state, whole[0][1], whole[0][0], Number(results[6]))
        for (var i = 0; i < out.shots; ++i)
            connect_device_menu.btn_cap.clicked()
        if (out.shots_left !== auto_snap_params[1]) {
            auto_snap_params = [auto_snap_params[0], out.shots_left]
            shots_field.text = String(out.shots_left)
        }
        lastTime = out.last_time
        snap_done = out.snap_done
    }

    function convert_text(field, last_unit, new_unit) {
        if (field.text !== "" && isFinite(Number(field.text)))
            field.text = main_window.changeUnit(last_unit, new_unit, field.text)
    }

    // The four temperature fields, the burst thresholds and the global alarm
    // limits in use follow the unit, so that nothing compares values of
    // different units (the overlay converts its shapes' own limits).
    function tempUnitChange(last_unit, new_unit) {
        convert_text(high_field, last_unit, new_unit)
        convert_text(low_field, last_unit, new_unit)
        convert_text(upper_field, last_unit, new_unit)
        convert_text(lower_field, last_unit, new_unit)
        auto_snap_temp = [TempUnit.convert(auto_snap_temp[0], last_unit, new_unit),
                          TempUnit.convert(auto_snap_temp[1], last_unit, new_unit)]
        emit_alarm(alarm_switch.checked)
    }

    Settings {
        fileName: "./ui_settings.ini"
        property alias high_temp_alarm_color: control.upper_color
        property alias low_temp_alarm_color: control.lower_color
    }

    BasicIconButton {
        id: btn_expand
        objectName: "btn_expand"
        width: 20
        height: parent.height
        checkable: true
        img_margin: 0
        img_source: checked ? "qrc:/image/arrow_right.png" : "qrc:/image/arrow_left.png"
        tip_text: checked ? qsTr("Hide menu") : qsTr("Show menu")
    }

    ScrollView {
        id: scroll
        anchors.left: btn_expand.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 220
        contentWidth: 220
        clip: true
        visible: btn_expand.checked

        Column {
            width: 220
            spacing: 2

            PanelSection {
                id: alarm_section
                objectName: "alarm_section"
                title: qsTr("Temperature alarm")

                Item {
                    width: 220
                    height: 30
                    Text {
                        x: 10
                        width: alarm_switch.x - 20
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Overtemperature alarm")
                        color: "white"
                        font.bold: true
                        font.pointSize: 10
                        wrapMode: Text.Wrap
                    }
                    BasicSwitch {
                        id: alarm_switch
                        objectName: "alarm_switch"
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        onClicked: control.emit_alarm(checked)
                    }
                }
                PanelField {
                    id: upper_field
                    objectName: "upper_field"
                    title: qsTr("Temperature upper limit") + "(" + main_window.temp_unit + ")"
                    text: "30"
                    input_enabled: alarm_switch.checked
                    validator: DoubleValidator {
                        bottom: control.bound_low
                        top: control.bound_high
                        decimals: 2
                        notation: DoubleValidator.StandardNotation
                        locale: "C"
                    }
                    onEditingFinished: control.emit_alarm(alarm_switch.checked)
                    ColorSquare {
                        objectName: "upper_square"
                        color: control.upper_color
                        onClicked: if (alarm_switch.checked) color_dialog.open_for("upper")
                    }
                }
                PanelField {
                    id: lower_field
                    objectName: "lower_field"
                    title: qsTr("Temperature lower limit") + "(" + main_window.temp_unit + ")"
                    text: "20"
                    input_enabled: alarm_switch.checked
                    validator: upper_field.validator
                    onEditingFinished: control.emit_alarm(alarm_switch.checked)
                    ColorSquare {
                        objectName: "lower_square"
                        color: control.lower_color
                        onClicked: if (alarm_switch.checked) color_dialog.open_for("lower")
                    }
                }
                BasicButton {
                    id: alarm_confirm
                    objectName: "alarm_confirm"
                    x: 10
                    width: 200
                    height: 30
                    text: qsTr("Confirm")
                    background_color: "dodgerblue"
                    enabled: upper_field.acceptableInput && lower_field.acceptableInput
                    onClicked: control.emit_alarm(alarm_switch.checked)
                }
            }

            PanelSection {
                id: burst_section
                objectName: "burst_section"
                title: qsTr("Burst shooting")

                PanelField {
                    id: high_field
                    objectName: "high_field"
                    title: qsTr("High temp capture") + "(" + main_window.temp_unit + ")"
                    text: "30"
                    input_enabled: high_switch.checked
                    validator: upper_field.validator
                    BasicSwitch {
                        id: high_switch
                        objectName: "high_switch"
                        onClicked: control.burst_switch_clicked()
                    }
                }
                PanelField {
                    id: low_field
                    objectName: "low_field"
                    title: qsTr("Low temp capture") + "(" + main_window.temp_unit + ")"
                    text: "25"
                    input_enabled: low_switch.checked
                    validator: upper_field.validator
                    onEditingFinished: if (burst_confirm.enabled) burst_confirm.clicked()
                    BasicSwitch {
                        id: low_switch
                        objectName: "low_switch"
                        onClicked: control.burst_switch_clicked()
                    }
                }
                PanelField {
                    id: interval_field
                    objectName: "interval_field"
                    title: qsTr("Burst shooting interval(s)")
                    text: "30"
                    validator: IntValidator { bottom: 1; top: 60 }
                }
                PanelField {
                    id: shots_field
                    objectName: "shots_field"
                    title: qsTr("Maximum number of burst shots")
                    text: "80"
                    validator: IntValidator { bottom: 1; top: 100 }
                }
                BasicButton {
                    id: burst_confirm
                    objectName: "burst_confirm"
                    x: 10
                    width: 200
                    height: 30
                    text: qsTr("Confirm")
                    background_color: "dodgerblue"
                    enabled: high_field.acceptableInput && low_field.acceptableInput
                             && interval_field.acceptableInput && shots_field.acceptableInput
                    onClicked: control.confirm_burst()
                }
            }
        }
    }

    ColorDialog {
        id: color_dialog
        objectName: "color_dialog"
        onColor_taken: {
            if (target === "upper")
                control.upper_color = color
            else
                control.lower_color = color
        }
        onConfirmed: control.emit_alarm(true)
        current_color: target === "upper" ? control.upper_color : control.lower_color
    }
}
