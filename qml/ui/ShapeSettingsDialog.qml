import QtQuick 2.12
import "painter_items.js" as Shapes

// Settings of one measurement shape: its environment and its alarm limits.
// "Confirm" is enabled only while every field holds an accepted value; the
// first refused field is named with its range below the fields. Confirming
// hands the eight settings over.
// Outside ids: none.
BasicPopup {
    id: control

    property string shape_label: ""
    property string unit: "℃"
    readonly property var specs: Shapes.field_specs(unit)
    readonly property var form: loader.item

    signal sig_settings_confirmed(var settings)

    title: shape_label

    // Shows the settings [distance, emissivity, humidity, ambient,
    // reflected, alarm enabled, upper, lower] of the shape named by label.
    function show_settings(label, settings, display_unit) {
        shape_label = label
        unit = display_unit
        form.load(settings || [])
        open()
    }

    btn_confirm.enabled: form ? form.refused < 0 : false

    Connections {
        target: control.btn_confirm
        function onClicked() {
            control.sig_settings_confirmed(control.form.values())
        }
    }

    content: Component {
        Item {
            id: form
            implicitWidth: 300
            implicitHeight: 400

            // Index of the first field whose text is not accepted, or -1.
            readonly property int refused: {
                for (var i = 0; i < fields.length; ++i)
                    if (!fields[i].acceptableInput)
                        return i
                return -1
            }
            readonly property var fields: [distance_row.field, emissivity_row.field, humidity_row.field,
                                           ambient_row.field, reflected_row.field, upper_row.field, lower_row.field]

            function load(settings) {
                for (var i = 0; i < 5; ++i)
                    fields[i].text = Shapes.field_text(settings[i], control.specs[i].decimals, true)
                alarm_switch.checked = !!settings[5]
                for (var j = 5; j < 7; ++j)
                    fields[j].text = Shapes.field_text(settings[j + 1], control.specs[j].decimals, false)
            }

            function values() {
                var out = []
                for (var i = 0; i < 5; ++i)
                    out.push(Number(fields[i].text))
                return out.concat([alarm_switch.checked, Number(fields[5].text), Number(fields[6].text)])
            }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8

                ShapeSettingRow {
                    id: distance_row
                    text: qsTr("Distance(m):")
                    spec: control.specs[0]
                    field.objectName: "distance_field"
                }
                ShapeSettingRow {
                    id: emissivity_row
                    text: qsTr("Emissivity:")
                    spec: control.specs[1]
                    field.objectName: "emissivity_field"
                }
                ShapeSettingRow {
                    id: humidity_row
                    text: qsTr("Humidity:")
                    spec: control.specs[2]
                    field.objectName: "humidity_field"
                }
                ShapeSettingRow {
                    id: ambient_row
                    text: qsTr("Atmospheric temperature:")
                    spec: control.specs[3]
                    field.objectName: "ambient_field"
                }
                ShapeSettingRow {
                    id: reflected_row
                    text: qsTr("Reflection temperature:")
                    spec: control.specs[4]
                    field.objectName: "reflected_field"
                }
                Row {
                    spacing: 5
                    height: 30
                    Text {
                        width: 205
                        height: parent.height
                        text: qsTr("Over temperature alarm:")
                        color: "white"
                        font.pointSize: 11
                        verticalAlignment: Text.AlignVCenter
                    }
                    BasicSwitch {
                        id: alarm_switch
                        objectName: "alarm_switch"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                ShapeSettingRow {
                    id: upper_row
                    text: qsTr("Alarm Value") + "(" + control.unit + ")"
                    spec: control.specs[5]
                    field.objectName: "upper_field"
                    field.enabled: alarm_switch.checked
                }
                ShapeSettingRow {
                    id: lower_row
                    text: qsTr("Alarm Value") + "(" + control.unit + ")"
                    spec: control.specs[6]
                    field.objectName: "lower_field"
                    field.enabled: alarm_switch.checked
                }

                Text {
                    id: refusal_text
                    objectName: "refusal_text"
                    width: 300
                    visible: form.refused >= 0
                    color: "#FF7070"
                    font.pointSize: 11
                    wrapMode: Text.Wrap
                    text: form.refused < 0 ? ""
                          : qsTr("Not accepted:") + " " + form.rows[form.refused].text + " "
                            + control.specs[form.refused].bottom + " … " + control.specs[form.refused].top
                }
            }

            readonly property var rows: [distance_row, emissivity_row, humidity_row, ambient_row, reflected_row,
                                         upper_row, lower_row]
        }
    }
}
