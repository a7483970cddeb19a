import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12
import QtMultimedia 5.12
import ui_interation_type 1.0
import album_support_type 1.0
import "qrc:/ui/album_logic.js" as AlbumLogic

// The video view: plays a recording with back, forward, pause, a progress
// slider and the speed; a file that cannot be played brings the codec offer,
// which names the GStreamer packages that are missing.
// Outside ids: ui_interation, toast, main_window (stand_font).
Rectangle {
    id: control

    property bool playStatus: false
    property alias video_mPlayer: media_player
    property alias codec_popup: codec_popup
    property alias progress: progress_slider
    property alias speed: speed_box
    // What the codec offer says beside its question.
    property string codec_detail: ""

    color: "black"

    function toggle_play() {
        if (playStatus)
            media_player.pause()
        else
            media_player.play()
    }

    function step(ms) {
        media_player.seek(AlbumLogic.stepped(media_player.position, ms, media_player.duration))
    }

    function show_progress() {
        if (!progress_slider.pressed)
            progress_slider.value = media_player.duration > 0 ? media_player.position / media_player.duration : 0
    }

    // The reason shown with the codec offer: the packages to install, or
    // the player's own text when every element is there.
    function codec_reason(error_text) {
        var missing = media_player.availability === MediaPlayer.ServiceMissing
                ? ["libqt5multimedia5-plugins"] : PlaybackPlugins.missing_packages()
        if (missing.length > 0)
            return qsTr("Missing GStreamer packages:") + " " + missing.join(", ")
        return error_text
    }

    // A hidden player does not go on playing.
    onVisibleChanged: if (!visible) media_player.stop()

    MediaPlayer {
        id: media_player
        onSourceChanged: {
            var url = String(source)
            if (url === "")
                return
            // A file gone from the album is said so, not offered a codec.
            var path = LocalFiles.to_path(url)
            if (path !== "" && !LocalFiles.is_file(path)) {
                console.log("video error:", "no such file", path)
                source = ""
                toast.show(qsTr("The file does not exist"), 2000)
                return
            }
            // The player takes the new media after this signal.
            Qt.callLater(play)
        }
        onPositionChanged: control.show_progress()
        onDurationChanged: control.show_progress()
        onPlaying: control.playStatus = true
        onPaused: control.playStatus = false
        onStopped: {
            control.playStatus = false
            console.log("video stoped")
        }
        onError: {
            var text = errorString
            console.log("video error:", text)
            control.codec_detail = control.codec_reason(text)
            source = ""
            codec_popup.open()
        }
    }

    VideoOutput {
        id: video_output
        objectName: "video_output"
        anchors.fill: parent
        scale: 0.75
        source: media_player
    }

    Rectangle {
        id: control_bar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 100
        color: "#80202020"
        border.width: 1
        border.color: "gray"

        // One line of controls; a view too narrow for the slider beside the
        // buttons puts it on a line of its own above them.
        GridLayout {
            id: control_row
            anchors.centerIn: parent
            columnSpacing: 10
            rowSpacing: 4
            // Everything but the progress slider keeps its size.
            readonly property real fixed_width: btn_backward.implicitWidth + btn_play.implicitWidth
                                                + btn_forward.implicitWidth + video_time.implicitWidth
                                                + speed_box.Layout.preferredWidth + 5 * columnSpacing
            readonly property real room: control_bar.width - 20
            readonly property bool narrow: room - fixed_width < 160
            readonly property int line: narrow ? 1 : 0

            BasicIconButton {
                id: btn_backward
                objectName: "btn_video_backward"
                Layout.row: control_row.line
                Layout.column: 0
                img_source: "qrc:/image/video_backward_bg.png"
                img_margin: 10
                tip_text: qsTr("Fast backward")
                onClicked: control.step(-5000)
            }
            BasicIconButton {
                id: btn_play
                objectName: "btn_video_play"
                Layout.row: control_row.line
                Layout.column: 1
                img_source: control.playStatus ? "qrc:/image/video_pause_btn.png" : "qrc:/image/video_play_btn.png"
                tip_text: qsTr("Play")
                onClicked: control.toggle_play()
            }
            BasicIconButton {
                id: btn_forward
                objectName: "btn_video_forward"
                Layout.row: control_row.line
                Layout.column: 2
                img_source: "qrc:/image/video_forward_bg.png"
                img_margin: 10
                tip_text: qsTr("Fast forward")
                onClicked: control.step(5000)
            }

            Slider {
                id: progress_slider
                objectName: "video_progress"
                Layout.row: 0
                Layout.column: control_row.narrow ? 0 : 3
                Layout.columnSpan: control_row.narrow ? 5 : 1
                Layout.preferredWidth: control_row.narrow
                                       ? Math.min(control_row.room, control_row.fixed_width - control_row.columnSpacing)
                                       : Math.min(400, control_row.room - control_row.fixed_width)
                Layout.preferredHeight: 30
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                padding: 0
                from: 0
                to: 1
                // Remembered while dragged, applied on release.
                property real dragged_fraction: 0
                onMoved: dragged_fraction = position
                onPressedChanged: {
                    if (pressed)
                        dragged_fraction = position
                    else
                        media_player.seek(dragged_fraction * media_player.duration)
                }
                background: Rectangle {
                    x: progress_slider.leftPadding
                    y: progress_slider.topPadding + (progress_slider.availableHeight - height) / 2
                    width: progress_slider.availableWidth
                    height: 9
                    radius: 2
                    color: "#949494"
                    Rectangle {
                        width: progress_slider.visualPosition * parent.width
                        height: parent.height
                        radius: 2
                        color: "#2B79D8"
                    }
                }
                handle: Rectangle {
                    x: progress_slider.leftPadding + progress_slider.visualPosition * (progress_slider.availableWidth - width)
                    y: progress_slider.topPadding + (progress_slider.availableHeight - height) / 2
                    width: 24
                    height: 24
                    radius: 15
                    border.width: 2
                    border.color: progress_slider.pressed ? "#E0E0E0" : "white"
                    color: progress_slider.pressed ? "#1E589F" : "#2B79D8"
                }
            }

            Text {
                id: video_time
                objectName: "video_time"
                Layout.row: control_row.line
                Layout.column: control_row.narrow ? 3 : 4
                text: AlbumLogic.clock_text(media_player.position) + "/" + AlbumLogic.clock_text(media_player.duration)
                color: "white"
                font.pointSize: 12
                font.bold: true
            }

            ComboBox {
                id: speed_box
                objectName: "video_speed"
                Layout.row: control_row.line
                Layout.column: control_row.narrow ? 4 : 5
                Layout.preferredWidth: 80
                model: [3, 2.5, 2, 1.5, 1.25, 1, 0.75, 0.5]
                currentIndex: 5
                onActivated: media_player.playbackRate = model[index]
            }
        }
    }

    BasicPopup {
        id: codec_popup
        objectName: "codec_popup"
        content: Component {
            Item {
                implicitWidth: 360
                implicitHeight: 90
                Column {
                    anchors.fill: parent
                    spacing: 10
                    Text {
                        width: parent.width
                        text: qsTr("Video open error,try to install codec?")
                        color: "white"
                        font: main_window.stand_font
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Text {
                        objectName: "codec_detail"
                        width: parent.width
                        text: control.codec_detail
                        color: "white"
                        font.pointSize: 11
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
        }
        Connections {
            target: codec_popup.btn_confirm
            function onClicked() {
                ui_interation.slot_from_ui(UiInteration.UI_SYS_SIG_INSTALL_CODEC, 0)
            }
        }
    }
}
