import QtQuick 2.12
import QtQuick.Controls 2.12
import ui_interation_type 1.0
import "curve_chart.js" as CurveChart

// Temperature curve strip along the bottom of the window: the chosen
// shape's highest and lowest temperature over the last 60 s, and the
// recording of shapes' curves into workbooks.
// Outside ids: ui_interation, main_window (temp_unit), toast.
Rectangle {
    id: control

    property var item_label: [qsTr("Point"), qsTr("Line"), qsTr("Rectangle"), qsTr("Circle"), qsTr("Polygon"),
                              qsTr("Global")]
    property var chartLabel: []
    property var tempResult: []
    property var lastTime: undefined
    // curve label -> [minimum, maximum, average, time, minimum, ...]
    property var recordData: ({})
    property int recordTime: 0
    property bool enable_global_point: false
    property font stand_font: Qt.font({ "family": "Microsoft YaHei", "pointSize": 12 })
    property alias combox_elements: combox_elements
    readonly property bool curve_record_status: btn_record.checked
    property alias btn_cllapse: btn_cllapse
    property alias btn_record: btn_record
    property alias chart: chart
    // The chooser's displayed label ("" while it has no entries) and the
    // label it keeps across changes of the list.
    property string shown_label: ""
    property string remembered_label: ""
    readonly property bool expanded: btn_cllapse.checked

    // Set while a workbook request is out: the core's answer arrives before
    // the request returns.
    property bool awaiting_save_answer: false
    property bool save_refused: false

    height: expanded ? 270 : 50
    color: "#424242"

    function prepareData(results) {
        if (!results || results.length < 7)
            return
        var t = results[6]
        if (t === lastTime)
            return
        tempResult = results
        var labels = []
        var groups = enable_global_point ? 6 : 5
        var recorded = false
        for (var g = 0; g < groups; ++g) {
            var group = results[g] || []
            for (var j = 0; j < group.length; ++j) {
                var entry = group[j]
                var label = CurveChart.curve_label(item_label, g, j)
                labels.push(label)
                if (label === shown_label) {
                    chart.min_X = t - 48
                    chart.append_point(t, entry[1], entry[0])
                }
                if (recordData.hasOwnProperty(label)) {
                    recordData[label].push(entry[0], entry[1], entry[2], t)
                    recorded = true
                }
            }
        }
        if (recorded)
            recordDataChanged()
        recordTime += 1
        if (!CurveChart.same_labels(labels, chartLabel))
            chartLabel = labels
        lastTime = t
    }

    // Sends the label's record to the core as a workbook and drops it; a
    // record the core could not write is kept (the core tells the user).
    // Answers whether the record is gone.
    function saveRecordData(label) {
        if (!recordData.hasOwnProperty(label))
            return false
        var values = recordData[label]
        if (values.length >= 4) {
            var record = {}
            record[label] = values
            save_refused = false
            awaiting_save_answer = true
            ui_interation.slot_from_ui(UiInteration.UI_TEMP_SIG_SET_UNIT, main_window.temp_unit)
            ui_interation.slot_from_ui(UiInteration.UI_TEMP_SIG_CURVE, record)
            awaiting_save_answer = false
        } else {
            console.log("curve has no samples, nothing to save:", label)
        }
        var saved = !save_refused
        if (saved)
            delete recordData[label]
        else
            console.log("curve kept after a failed save:", label)
        recordDataChanged()
        if (label === shown_label)
            show_record_state()
        return saved
    }

    function saveAllRecordData() {
        for (var label in recordData)
            saveRecordData(label)
    }

    // Saves the displayed curve when it is being recorded (window close).
    function save_shown_curve() {
        if (btn_record.checked)
            saveRecordData(shown_label)
    }

    // The camera stopped: collapsed, with both buttons disabled; records stay.
    function device_stopped() {
        btn_cllapse.checked = false
        btn_cllapse.enabled = false
    }

    // The record button and the time follow the displayed label's record.
    function show_record_state() {
        var recording = shown_label !== "" && recordData.hasOwnProperty(shown_label)
        btn_record.checked = recording
        time_text.visible = recording
        if (recording)
            recordTime = Math.floor(recordData[shown_label].length / 4)
    }

    function show_label(label) {
        var changed = label !== shown_label
        shown_label = label
        combox_elements.currentIndex = chartLabel.indexOf(label)
        if (!changed)
            return
        show_record_state()
        if (remembered_label !== shown_label)
            chart.clear_series()
    }

    function labels_changed() {
        combox_elements.model = chartLabel
        if (chartLabel.length === 1) {
            show_label(chartLabel[0])
            remembered_label = chartLabel[0]
        } else if (chartLabel.indexOf(remembered_label) >= 0) {
            show_label(remembered_label)
        } else {
            chart.clear_series()
            show_label(chartLabel.length > 0 ? chartLabel[0] : "")
            remembered_label = qsTr("None")
        }
    }

    function record_clicked() {
        var label = shown_label
        if (label === "") {
            btn_record.checked = false
            return
        }
        if (btn_record.checked) {
            recordData[label] = []
            recordDataChanged()
            time_text.visible = true
            recordTime = 0
        } else {
            time_text.visible = false
            if (saveRecordData(label))
                toast.show(qsTr("Stop recording"), 2000)
        }
    }

    onChartLabelChanged: labels_changed()

    Connections {
        target: ui_interation
        function onSig_to_ui(type, data) {
            if (control.awaiting_save_answer && type === UiInteration.UI_SIG_COMMON_TOAST
                    && String(data) === qsTranslate("CenterModule", "Failed to save temperature data"))
                control.save_refused = true
        }
    }

    Rectangle {
        id: title_row
        objectName: "curve_title_row"
        anchors.top: parent.top
        width: parent.width
        height: 50
        color: "#545454"

        Text {
            id: title_text
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(130, implicitWidth)
            text: qsTr("Temperature curve")
            color: "white"
            font: control.stand_font
        }

        MouseArea {
            id: expand_area
            objectName: "curve_expand_area"
            anchors.left: title_text.right
            anchors.right: time_text.left
            height: parent.height
            clip: true
            onClicked: {
                if (btn_cllapse.enabled)
                    btn_cllapse.checked = !btn_cllapse.checked
            }

            Row {
                id: legend
                objectName: "curve_legend"
                anchors.centerIn: parent
                spacing: 8
                visible: control.expanded

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 4
                    color: "red"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Highest temperature")
                    color: "white"
                    font: control.stand_font
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 4
                    color: "#3551E8"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Lowest temperature")
                    color: "white"
                    font: control.stand_font
                }
                ComboBox {
                    id: combox_elements
                    objectName: "combox_elements"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 120
                    height: 34
                    font: control.stand_font
                    displayText: control.shown_label !== "" ? control.shown_label : qsTr("None")
                    onActivated: {
                        var label = control.chartLabel[index]
                        control.show_label(label)
                        control.remembered_label = label
                    }
                    background: Rectangle {
                        color: "#888888"
                    }
                    contentItem: Text {
                        leftPadding: 8
                        text: combox_elements.displayText
                        font: combox_elements.font
                        color: "white"
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }
            }
        }

        Text {
            id: time_text
            objectName: "curve_record_time"
            anchors.right: btn_record.left
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(60, implicitWidth)
            text: CurveChart.duration_text(control.recordTime)
            color: "white"
            font: control.stand_font
            horizontalAlignment: Text.AlignHCenter
            visible: false
        }

        BasicIconButton {
            id: btn_record
            objectName: "btn_curve_record"
            anchors.right: btn_folder.left
            anchors.verticalCenter: parent.verticalCenter
            checkable: true
            enabled: btn_cllapse.enabled && combox_elements.count > 0
            img_source: checked ? "qrc:/image/recording.png" : "qrc:/image/video_play_btn.png"
            img_margin: 10
            tip_text: checked ? qsTr("Stop recording") : qsTr("Recording curve")
            onClicked: control.record_clicked()
        }

        BasicIconButton {
            id: btn_folder
            objectName: "btn_curve_folder"
            anchors.right: btn_cllapse.left
            anchors.verticalCenter: parent.verticalCenter
            img_source: "qrc:/image/folder.png"
            img_margin: 10
            tip_text: qsTr("Folder")
            onClicked: ui_interation.slot_from_ui(UiInteration.UI_CAP_OPEN_FOLDER, "record")
        }

        BasicIconButton {
            id: btn_cllapse
            objectName: "btn_curve_expand"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checkable: true
            img_source: checked ? "qrc:/image/arrow_down.png" : "qrc:/image/arrow_up.png"
            img_margin: 10
            tip_text: checked ? qsTr("Hide menu") : qsTr("Show menu")
        }
    }

    BasicCharts {
        id: chart
        objectName: "curve_chart"
        anchors.top: title_row.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 220
        visible: control.expanded
    }
}
