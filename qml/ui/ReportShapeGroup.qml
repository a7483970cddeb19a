import QtQuick 2.12
import "report_request.js" as ReportRequest

// One shape type of the report dialog: its name, then a block per shape with
// its check box, its temperatures and a comment field.
Column {
    id: control

    property string title: ""
    property var labels: []
    property var results: []
    property font text_font
    property font title_font
    property alias blocks: block_repeater

    signal chosen(string label, var entry, bool checked)
    signal commented(string label, string text)

    spacing: 6

    Text {
        text: control.title
        font: control.title_font
        color: "white"
    }

    Rectangle {
        width: control.width
        height: control.labels.length * 100
        visible: control.labels.length > 0
        color: "#535353"
        radius: 10
        border.color: "black"
        border.width: 1

        Repeater {
            id: block_repeater
            model: control.labels

            Item {
                id: block
                property alias box: shape_box
                property alias comment: comment_field
                y: index * 100
                width: control.width
                height: 100

                BasicCheckBox {
                    id: shape_box
                    objectName: "shape_box_" + modelData
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData
                    font: control.text_font
                    onCheckedChanged: control.chosen(modelData, control.results[index], checked)
                }

                Column {
                    x: 75
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Repeater {
                        // Highest, lowest and average: entries hold [lowest, highest, average, ...].
                        model: [[qsTr("Highest temperature"), 1], [qsTr("Lowest temperature"), 0],
                                [qsTr("Average temperature"), 2]]
                        Row {
                            spacing: 6
                            Text {
                                width: 170
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData[0]
                                font.pointSize: 10
                                color: "white"
                                elide: Text.ElideRight
                            }
                            ValueLabel {
                                text: control.results[block.index_of_block]
                                      ? ReportRequest.fixed2(control.results[block.index_of_block][modelData[1]]) : ""
                            }
                        }
                    }
                }

                Column {
                    x: 335
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Text {
                        text: qsTr("Comments")
                        font: control.text_font
                        color: "white"
                    }
                    TextLineInput {
                        id: comment_field
                        objectName: "comment_" + modelData
                        width: 145
                        height: 28
                        maximumLength: 100
                        font: control.text_font
                        onEditingFinished: control.commented(modelData, text)
                    }
                }

                readonly property int index_of_block: index

                Rectangle {
                    visible: index > 0
                    width: parent.width
                    height: 2
                    color: "white"
                }
            }
        }
    }
}
