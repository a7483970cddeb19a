import QtQuick 2.12

// Colour choice for one alarm colour: a colour wheel canvas and six
// swatches. Every choice applies at once and remembers the colour it
// replaced; Cancel puts that colour back.
BasicPopup {
    id: control

    // "upper" or "lower": the colour being chosen.
    property string target: "upper"
    property string current_color: ""
    property string replaced_color: ""
    property bool pixels_ready: false

    signal color_taken(string target, string color)
    signal confirmed()

    function open_for(which) {
        target = which
        replaced_color = current_color
        open()
    }

    function take(color) {
        replaced_color = current_color
        color_taken(target, color)
    }

    // The canvas colour at a mouse position (canvas pixels, rounded down);
    // empty before the canvas has been painted.
    function pixel_color(canvas, mouse_x, mouse_y) {
        if (!pixels_ready)
            return ""
        var x = Math.max(0, Math.min(canvas.width - 1, Math.floor(mouse_x)))
        var y = Math.max(0, Math.min(canvas.height - 1, Math.floor(mouse_y)))
        var d = canvas.getContext("2d").getImageData(x, y, 1, 1).data
        return Qt.rgba(d[0] / 255, d[1] / 255, d[2] / 255, 1).toString()
    }

    Connections {
        target: control.btn_confirm
        function onClicked() {
            control.confirmed()
        }
    }
    Connections {
        target: control.btn_cancle
        function onClicked() {
            control.color_taken(control.target, control.replaced_color)
        }
    }

    content: Component {
        Item {
            implicitWidth: 300
            implicitHeight: 250

            Canvas {
                id: wheel
                objectName: "color_canvas"
                width: 300
                height: 200

                // Drawn once the canvas is available and whenever it shows;
                // its pixels are read from then on.
                function draw() {
                    if (available && visible)
                        requestPaint()
                }

                onPaint: {
                    var ctx = getContext("2d")
                    var g = ctx.createConicalGradient(150, 100, 300)
                    g.addColorStop(0, "red")
                    g.addColorStop(0.167, "yellow")
                    g.addColorStop(0.333, "green")
                    g.addColorStop(0.5, "cyan")
                    g.addColorStop(0.667, "blue")
                    g.addColorStop(0.833, "magenta")
                    g.addColorStop(1, "red")
                    ctx.fillStyle = g
                    ctx.fillRect(0, 0, width, height)
                }
                onPainted: control.pixels_ready = true
                onAvailableChanged: draw()
                onVisibleChanged: draw()

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        var picked = control.pixel_color(wheel, mouse.x, mouse.y)
                        if (picked !== "")
                            control.take(picked)
                    }
                }
            }

            Row {
                anchors.top: wheel.bottom
                anchors.topMargin: 10
                width: 300
                height: 30
                Repeater {
                    model: ["black", "white", "red", "green", "blue", "cyan"]
                    Rectangle {
                        objectName: "swatch_" + modelData
                        width: 50
                        height: 30
                        color: modelData
                        MouseArea {
                            anchors.fill: parent
                            onClicked: control.take(modelData)
                        }
                    }
                }
            }
        }
    }
}
