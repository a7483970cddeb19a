import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.12
import "qrc:/ui"

Item {
    id: root
    width: 800
    height: 600

    Toast {
        id: toast
        anchors.centerIn: parent
    }

    BasicPopup {
        id: popup
        title: "Setting"
        content: Component {
            Item {
                implicitWidth: 200
                implicitHeight: 100
            }
        }
    }

    property int confirmed: 0
    Connections {
        target: popup.btn_confirm
        function onClicked() { root.confirmed += 1 }
    }

    BasicIconButton {
        id: silent_button
        x: 10
        y: 10
        tip_text: ""
    }

    BasicIconButton {
        id: tip_button
        x: 100
        y: 10
        tip_text: "Capture"
    }

    TextLineInput {
        id: field
        x: 10
        y: 100
        validator: IntValidator { bottom: 1; top: 60 }
    }

    BasicWindow {
        id: window_host
    }

    DeviceInfoButton {
        id: device_info
        x: 10
        y: 200
    }

    // The highest opacity the toast took since the last reset: a hold
    // shorter than a slow machine's frame is still seen here.
    property real toast_peak: 0
    Connections {
        target: toast
        function onOpacityChanged() { root.toast_peak = Math.max(root.toast_peak, toast.opacity) }
    }

    property int destroyed_pages: 0
    Component {
        id: page
        Item {
            width: 320
            height: 240
            Component.onDestruction: root.destroyed_pages += 1
        }
    }

    TestCase {
        name: "Widgets"
        when: windowShown

        function test_toast_minimum_width_and_fade() {
            compare(toast.opacity, 0.2, "opacity before the first message")
            toast_peak = 0
            toast.show("ok", 700)
            compare(toast.width, toast.min_width)
            tryCompare(root, "toast_peak", 1)
            tryCompare(toast, "opacity", 0)
            toast.show("a text clearly wider than one hundred and fifty pixels", 2000)
            verify(toast.width > 150)
            toast.stop()
            compare(toast.opacity, 0)
        }

        function test_toast_second_show_restarts() {
            toast.show("first", 1000)
            wait(700)
            toast.show("second", 8000)
            // The first message would have faded by now; the second holds
            // for seconds more, so a slow machine still sees it.
            wait(500)
            compare(toast.opacity, 1)
            tryCompare(toast, "opacity", 0, 15000)
            toast.stop()
        }

        function test_popup_confirm_row() {
            popup.open()
            tryCompare(popup, "opened", true)
            var with_row = popup.contentHeight
            compare(with_row, 100 + 50 + 60)
            compare(popup.contentWidth, 250)
            compare(popup.width, 250)
            compare(popup.height, with_row)
            // Centred in the window.
            compare(popup.x, (root.width - 250) / 2)
            verify(popup.btn_cancle.visible)
            popup.btn_confirm.visible = false
            verify(!popup.btn_cancle.visible)
            compare(popup.contentHeight, with_row - 60)
            popup.btn_confirm.visible = true
            // Confirm closes the popup, and a handler of the page runs too.
            confirmed = 0
            mouseClick(popup.btn_confirm)
            tryCompare(popup, "visible", false)
            compare(confirmed, 1)
        }

        function test_popup_never_closes_by_itself() {
            popup.open()
            tryCompare(popup, "opened", true)
            mouseClick(root, 5, 590)
            keyClick(Qt.Key_Escape)
            verify(popup.visible)
            mouseClick(popup.btn_close)
            tryCompare(popup, "visible", false)
        }

        function test_icon_button_tooltip() {
            var silent_tip = findChild(silent_button, "tool_tip")
            var shown_tip = findChild(tip_button, "tool_tip")
            verify(silent_tip && shown_tip)
            mouseMove(silent_button, 25, 25)
            verify(silent_button.hovered)
            wait(1300)
            verify(!silent_tip.visible, "no tooltip for an empty text")
            // The moment it appears, taken as it happens: a late poll on a
            // slow machine neither hides nor shortens the delay.
            var shown_at = 0
            var note_shown = function() {
                if (shown_tip.visible && shown_at === 0)
                    shown_at = Date.now()
            }
            shown_tip.visibleChanged.connect(note_shown)
            var hovered_at = Date.now()
            mouseMove(tip_button, 25, 25)
            tryCompare(shown_tip, "visible", true)
            shown_tip.visibleChanged.disconnect(note_shown)
            // The delay is 1000 ms; its timer may fire up to 5 % early.
            verify(shown_at - hovered_at >= 950, "the tooltip waits 1000 ms, shown after " + (shown_at - hovered_at))
            compare(shown_tip.y, tip_button.height)
            compare(shown_tip.x, (tip_button.width - shown_tip.width) / 2)
            mouseMove(root, 700, 500)
        }

        function test_text_line_input_validator_border() {
            field.forceActiveFocus()
            field.text = "75"
            verify(!field.acceptableInput)
            compare(String(field.background.border.color), "#ff0000")
            compare(field.background.border.width, 2)
            keyClick(Qt.Key_Return)
            verify(field.activeFocus, "unacceptable text keeps the focus")
            field.text = "30"
            compare(String(field.background.border.color), "#008000")
            keyClick(Qt.Key_Return)
            verify(!field.activeFocus)
            compare(field.background.border.width, 1)
        }

        function test_device_info_button_text() {
            compare(device_info.device_text, "Not connected")
            device_info.device_text = "Thermal Camera Z7"
            compare(device_info.text, "Thermal Camera Z7")
        }

        function test_window_close_button_destroys_page() {
            destroyed_pages = 0
            window_host.customItem = page
            tryCompare(window_host, "visible", true)
            compare(window_host.width, 320)
            compare(window_host.height, 240)
            var close_button = findChild(window_host.contentItem, "close_button")
            mouseClick(close_button)
            compare(destroyed_pages, 1)
            compare(window_host.customItem, null)
            tryCompare(window_host, "visible", false)
        }
    }
}
