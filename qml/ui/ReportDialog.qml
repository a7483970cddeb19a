import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Dialogs 1.3
import ui_interation_type 1.0
import "report_request.js" as ReportRequest

// The report dialog of the picture-analysis bar: folder, logo, texts,
// conditions, pictures and the shapes to report; "Generate report" sends
// the request to the core. The bar's report state lives in `menu`.
// Outside ids: ui_interation.
BasicPopup {
    id: dialog

    property var menu: null
    // Labels of the shapes per group when the dialog opened.
    property var group_labels: [[], [], [], []]
    property string logo_shown: "qrc:/image/quorel_logo.png"
    readonly property var body: loader.item

    btn_cancle.visible: false
    btn_confirm.text: qsTr("Generate report")
    btn_confirm.width: 220

    // Without "Cancel" the one button sits in the middle.
    Component.onCompleted: {
        btn_confirm.anchors.right = undefined
        btn_confirm.anchors.horizontalCenter = btn_confirm.parent.horizontalCenter
    }

    function results_of(group) {
        return (menu && menu.tempResult && menu.tempResult[group]) || []
    }

    onAboutToShow: {
        var labels = []
        for (var g = 0; g < ReportRequest.groups.length; ++g)
            labels.push(ReportRequest.labels_of(menu.tempResult, g))
        group_labels = labels
        body.prepare()
        // Every shape starts in the request as unchosen.
        body.set_all(true)
        body.set_all(false)
    }

    function generate() {
        var request = ReportRequest.request(menu.report_params, menu.checkedTempResult, menu.logoPath,
                                            menu.reportPath, menu.image2_source)
        menu.report_params = request
        console.log("report_pop", JSON.stringify(request))
        ui_interation.slot_from_ui(UiInteration.UI_OFFLINE_GENERATE_REPORT, request)
        close()
    }

    Connections {
        target: dialog.btn_confirm
        function onClicked() { dialog.generate() }
    }

    FileDialog {
        id: folder_dialog
        title: "Select file"
        selectFolder: true
        selectExisting: false
        folder: dialog.menu && dialog.menu.reportPath !== "" ? "file://" + dialog.menu.reportPath : ""
        // The core turns the URL into its folder and answers with the path.
        onAccepted: {
            ui_interation.slot_from_ui(UiInteration.UI_OFFLINE_PATH, String(fileUrl))
            ui_interation.slot_from_ui(UiInteration.UI_OFFLINE_PATH, "")
        }
    }
    FileDialog {
        id: logo_dialog
        title: "choose logo file"
        selectExisting: true
        nameFilters: ["Image files (*.jpg *.png)"]
        onAccepted: dialog.body.choose_logo(String(fileUrl))
    }
    FileDialog {
        id: image2_dialog
        selectExisting: true
        nameFilters: ["Image files (*.jpg *.png)"]
        onAccepted: dialog.menu.image2_source = String(fileUrl)
    }

    content: Component {
        Item {
            id: body
            implicitWidth: 500
            implicitHeight: 400
            property font stand_font: dialog.menu ? dialog.menu.stand_font : Qt.font({ "bold": true, "pointSize": 14 })
            property font row_font: Qt.font({ "pointSize": 11 })
            property var group_names: [qsTr("Point"), qsTr("Line"), qsTr("Rectangle"), qsTr("Circle")]

            function group_item(g) { return group_repeater.itemAt(g) }

            // The blocks of every shape, all groups.
            function shape_blocks() {
                var out = []
                for (var g = 0; g < group_repeater.count; ++g) {
                    var blocks = group_item(g).blocks
                    for (var i = 0; i < blocks.count; ++i)
                        if (blocks.itemAt(i))
                            out.push(blocks.itemAt(i))
                }
                return out
            }

            function shape_boxes() {
                return shape_blocks().map(function(block) { return block.box })
            }

            // A new report: the texts shown are the texts sent; no comment
            // of an earlier report stays.
            function prepare() {
                for (var i = 0; i < detail_repeater.count; ++i) {
                    var field = detail_repeater.itemAt(i).field
                    if (field.text !== "")
                        store_text(field.key, field.text)
                }
                var blocks = shape_blocks()
                for (var b = 0; b < blocks.length; ++b)
                    blocks[b].comment.text = ""
            }

            function set_all(checked) {
                var boxes = shape_boxes()
                for (var i = 0; i < boxes.length; ++i)
                    boxes[i].checked = checked
                update_all_state()
            }

            function update_all_state() {
                var boxes = shape_boxes(), n = 0
                for (var i = 0; i < boxes.length; ++i)
                    n += boxes[i].checked ? 1 : 0
                all_box.checkState = n === 0 ? Qt.Unchecked : (n === boxes.length ? Qt.Checked : Qt.PartiallyChecked)
            }

            function shape_chosen(label, entry, checked) {
                var m = dialog.menu.checkedTempResult
                m[label] = checked ? ReportRequest.chosen_result(entry) : []
                dialog.menu.checkedTempResult = m
                update_all_state()
            }

            function choose_logo(url) {
                dialog.logo_shown = url
                if (logo_box.checked)
                    dialog.menu.logoPath = url
            }

            function store_text(key, text) {
                dialog.menu.report_params[key] = text
            }

            ScrollView {
                id: scroll
                objectName: "report_scroll"
                anchors.fill: parent
                clip: true
                contentWidth: 490
                ScrollBar.vertical.policy: ScrollBar.AlwaysOn

                Column {
                    width: 490
                    spacing: 12

                    Text {
                        width: parent.width
                        text: qsTr("Generate report")
                        font.pointSize: 20
                        font.bold: true
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                    }

                    Row {
                        spacing: 10
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Save path:")
                            font: body.stand_font
                            color: "white"
                        }
                        Rectangle {
                            width: 280
                            height: Math.max(30, path_text.implicitHeight + 8)
                            radius: 5
                            color: "white"
                            Text {
                                id: path_text
                                objectName: "report_path_text"
                                anchors.fill: parent
                                anchors.margins: 4
                                text: dialog.menu ? dialog.menu.reportPath : ""
                                wrapMode: Text.WrapAnywhere
                                verticalAlignment: Text.AlignVCenter
                                font: body.row_font
                            }
                        }
                        BasicIconButton {
                            width: 30
                            height: 30
                            anchors.verticalCenter: parent.verticalCenter
                            img_source: "qrc:/image/folder.png"
                            img_margin: 3
                            tip_text: qsTr("Select path")
                            onClicked: folder_dialog.open()
                        }
                    }

                    Row {
                        spacing: 10
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("logo") + ":"
                            font: body.stand_font
                            color: "white"
                        }
                        BasicButton {
                            width: 100
                            height: 60
                            text: ""
                            boarder_color: "white"
                            onClicked: logo_dialog.open()
                            contentItem: Image {
                                objectName: "logo_image"
                                source: dialog.logo_shown
                                fillMode: Image.PreserveAspectFit
                            }
                        }
                        BasicCheckBox {
                            id: logo_box
                            objectName: "logo_box"
                            anchors.verticalCenter: parent.verticalCenter
                            checked: true
                            onToggled: dialog.menu.logoPath = checked ? dialog.logo_shown : ""
                        }
                    }

                    Text {
                        text: qsTr("Details of Report")
                        font: body.stand_font
                        color: "white"
                    }
                    Rectangle {
                        width: parent.width
                        height: Math.max(100, details.implicitHeight + 20)
                        color: "#535353"
                        radius: 10
                        border.color: "black"
                        border.width: 1
                        Column {
                            id: details
                            anchors.centerIn: parent
                            spacing: 6
                            Repeater {
                                id: detail_repeater
                                model: [[qsTr("Name of Report"), "name"], [qsTr("Author of Report"), "author"],
                                        [qsTr("Location of Report"), "addr"]]
                                Row {
                                    property alias field: detail_field
                                    spacing: 10
                                    Text {
                                        width: 170
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData[0]
                                        font: body.row_font
                                        color: "white"
                                    }
                                    TextLineInput {
                                        id: detail_field
                                        readonly property string key: modelData[1]
                                        objectName: "field_" + modelData[1]
                                        width: 270
                                        height: 28
                                        maximumLength: 100
                                        font: body.row_font
                                        onEditingFinished: body.store_text(modelData[1], text)
                                    }
                                }
                            }
                        }
                    }

                    Text {
                        text: qsTr("Detecting conditions")
                        font: body.stand_font
                        color: "white"
                    }
                    Rectangle {
                        width: parent.width
                        height: 130
                        color: "#535353"
                        radius: 10
                        border.color: "black"
                        border.width: 1
                        Grid {
                            anchors.centerIn: parent
                            columns: 2
                            rowSpacing: 12
                            columnSpacing: 20
                            Repeater {
                                model: [qsTr("Distance"), qsTr("Emissivity"), qsTr("Ambient humidity"),
                                        qsTr("Ambient temperature")]
                                Row {
                                    spacing: 6
                                    Text {
                                        width: 130
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData
                                        font: body.row_font
                                        color: "white"
                                        wrapMode: Text.Wrap
                                    }
                                    ValueLabel {
                                        objectName: "condition_" + index
                                        text: dialog.menu && dialog.menu.report_params["global0"]
                                              ? ReportRequest.fixed2(dialog.menu.report_params["global0"][index]) : ""
                                    }
                                }
                            }
                        }
                    }

                    Text {
                        text: qsTr("Picture")
                        font: body.stand_font
                        color: "white"
                    }
                    Row {
                        spacing: 20
                        Image {
                            objectName: "report_view_image"
                            width: 210
                            height: 140
                            fillMode: Image.PreserveAspectFit
                            source: dialog.menu ? dialog.menu.image_source : ""
                        }
                        BasicButton {
                            width: 210
                            height: 140
                            text: ""
                            boarder_color: "white"
                            onClicked: image2_dialog.open()
                            contentItem: Image {
                                objectName: "image2_image"
                                source: dialog.menu ? dialog.menu.image2_source : ""
                                fillMode: Image.PreserveAspectFit
                            }
                            BasicIconButton {
                                objectName: "btn_image2_reset"
                                anchors.right: parent.right
                                anchors.top: parent.top
                                width: 20
                                height: 20
                                img_source: "qrc:/image/close.png"
                                img_margin: 3
                                onClicked: dialog.menu.image2_source = "qrc:/image/open_pic.png"
                            }
                        }
                    }

                    BasicCheckBox {
                        id: all_box
                        objectName: "all_box"
                        text: qsTr("All")
                        font: body.stand_font
                        nextCheckState: function() { return checkState === Qt.Checked ? Qt.Unchecked : Qt.Checked }
                        onClicked: body.set_all(checkState === Qt.Checked)
                    }

                    Repeater {
                        id: group_repeater
                        model: ReportRequest.groups.length
                        ReportShapeGroup {
                            width: 490
                            title: body.group_names[index] + "(" + ReportRequest.groups[index][1] + ")"
                            labels: dialog.group_labels[index]
                            results: dialog.results_of(index)
                            text_font: body.row_font
                            title_font: body.stand_font
                            onChosen: body.shape_chosen(label, entry, checked)
                            onCommented: body.store_text(label + "comments", text)
                        }
                    }
                }
            }
        }
    }
}
