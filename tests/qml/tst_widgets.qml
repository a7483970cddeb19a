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
            toast.show("ok", 700)
            compare(toast.width, toast.min_width)
            tryCompare(toast, "opacity", 1, 200)
            tryCompare(toast, "opacity", 0, 2000)
            toast.show("a text clearly wider than one hundred and fifty pixels", 2000)
            verify(toast.width > 150)
            toast.stop()
            compare(toast.opacity, 0)
        }

        function test_toast_second_show_restarts() {
            toast.show("first", 1000)
            wait(700)
            toast.show("second", 2000)
            // The first message would have faded by now; the second holds
            // for another second.
            wait(500)
            compare(toast.opacity, 1)
            tryCompare(toast, "opacity", 0, 3000)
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
            mouseMove(tip_button, 25, 25)
            wait(500)
            verify(!shown_tip.visible, "the tooltip waits 1000 ms")
            tryCompare(shown_tip, "visible", true, 2000)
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
