import QtQuick 2.12
import QtTest 1.12
import ui_interation_type 1.0
import OpenGlRender 1.0
import "qrc:/ui"

// The 3-D page in the modal window as the main window shows it: its view
// buttons, drags and wheel, and one start and one stop message per opening.
Item {
    id: root
    width: 400
    height: 300

    BasicWindow {
        id: host
    }

    Component {
        id: hotmap_page
        HotmapPage {}
    }

    TestCase {
        name: "HotmapPage"
        when: windowShown

        function open_page() {
            host.customItem = hotmap_page
            tryCompare(host, "visible", true)
            compare(host.width, 950)
            compare(host.height, 750)
            return findChild(host.contentItem, "hotmap_mouse_area")
        }

        function close_page() {
            mouseClick(findChild(host.contentItem, "close_button"))
            tryCompare(host, "visible", false)
        }

        function cleanup() {
            if (host.visible)
                close_page()
            fake_core.clear()
        }

        function test_start_and_stop_once_per_opening() {
            for (var round = 1; round <= 3; ++round) {
                fake_core.clear()
                open_page()
                compare(fake_core.count_of(UiInteration.UI_HOTMAP_SIG_START), 1, "opening " + round)
                compare(fake_core.last(UiInteration.UI_HOTMAP_SIG_START), 0)
                compare(fake_core.count_of(UiInteration.UI_HOTMAP_SIG_STOP), 0)
                verify(findChild(host.contentItem, "btn_3d").checked, "the page starts in the 3-D view")
                close_page()
                compare(fake_core.count_of(UiInteration.UI_HOTMAP_SIG_STOP), 1, "closing " + round)
                compare(fake_core.last(UiInteration.UI_HOTMAP_SIG_STOP), 0)
                compare(fake_core.count_of(UiInteration.UI_HOTMAP_SIG_START), 1)
            }
        }

        function test_view_buttons_send_their_directions() {
            open_page()
            var rows = [["btn_3d", OpenGlRender.DIRECTION_3D], ["btn_main", OpenGlRender.DIRECTION_MAIN],
                        ["btn_top", OpenGlRender.DIRECTION_TOP], ["btn_left", OpenGlRender.DIRECTION_LEFT],
                        ["btn_right", OpenGlRender.DIRECTION_RIGHT], ["btn_bottom", OpenGlRender.DIRECTION_BOTTOM],
                        ["btn_rear", OpenGlRender.DIRECTION_REAR]]
            var names = ["btn_3d", "btn_main", "btn_top", "btn_left", "btn_right", "btn_bottom", "btn_rear", "btn_drag"]
            for (var i = 0; i < rows.length; ++i) {
                mouseClick(findChild(host.contentItem, rows[i][0]))
                compare(fake_core.count_of(UiInteration.UI_HOTMAP_SIG_DIRECTION), i + 1)
                compare(fake_core.last(UiInteration.UI_HOTMAP_SIG_DIRECTION), i)
                compare(rows[i][1], i)
                for (var n = 0; n < names.length; ++n)
                    compare(findChild(host.contentItem, names[n]).checked, names[n] === rows[i][0], names[n])
            }
            mouseClick(findChild(host.contentItem, "btn_drag"))
            compare(fake_core.count_of(UiInteration.UI_HOTMAP_SIG_DIRECTION), 7, "Drag sends nothing")
            verify(findChild(host.contentItem, "btn_drag").checked)
            verify(!findChild(host.contentItem, "btn_rear").checked)
        }

        function test_drag_with_one_button_turns() {
            var area = open_page()
            mousePress(area, 100, 100, Qt.LeftButton)
            mouseMove(area, 130, 100, -1, Qt.LeftButton)
            compare(fake_core.last(UiInteration.UI_HOTMAP_SIG_ROTATE), [30, 0])
            verify(findChild(host.contentItem, "btn_drag").checked)
            verify(!findChild(host.contentItem, "btn_3d").checked)
            mouseMove(area, 125, 112, -1, Qt.LeftButton)
            compare(fake_core.last(UiInteration.UI_HOTMAP_SIG_ROTATE), [-5, 12])
            mouseRelease(area, 125, 112, Qt.LeftButton)

            mousePress(area, 200, 200, Qt.RightButton)
            mouseMove(area, 190, 240, -1, Qt.RightButton)
            compare(fake_core.last(UiInteration.UI_HOTMAP_SIG_ROTATE), [-10, 40])
            mouseRelease(area, 190, 240, Qt.RightButton)
            compare(fake_core.count_of(UiInteration.UI_HOTMAP_SIG_ROTATE), 3)

            // Hovering without a button sends nothing.
            mouseMove(area, 300, 300)
            compare(fake_core.count_of(UiInteration.UI_HOTMAP_SIG_ROTATE), 3)
        }

        function test_drag_with_both_buttons_sends_nothing() {
            var area = open_page()
            mousePress(area, 100, 100, Qt.LeftButton)
            mousePress(area, 100, 100, Qt.RightButton)
            mouseMove(area, 140, 120, -1, Qt.LeftButton | Qt.RightButton)
            mouseMove(area, 160, 130, -1, Qt.LeftButton | Qt.RightButton)
            compare(fake_core.count_of(UiInteration.UI_HOTMAP_SIG_ROTATE), 0)
            verify(findChild(host.contentItem, "btn_3d").checked)
            mouseRelease(area, 160, 130, Qt.RightButton)
            mouseRelease(area, 160, 130, Qt.LeftButton)
        }

        function test_wheel_zooms_by_five_per_notch() {
            var area = open_page()
            mouseWheel(area, 200, 200, 0, 120)
            compare(fake_core.last(UiInteration.UI_HOTMAP_SIG_ZOOM), 5)
            mouseWheel(area, 200, 200, 0, -120)
            compare(fake_core.last(UiInteration.UI_HOTMAP_SIG_ZOOM), -5)
            mouseWheel(area, 200, 200, 0, 240)
            compare(fake_core.last(UiInteration.UI_HOTMAP_SIG_ZOOM), 10)
            compare(fake_core.count_of(UiInteration.UI_HOTMAP_SIG_ZOOM), 3)
        }

        function test_hint_and_animated_frame() {
            open_page()
            var hint = findChild(host.contentItem, "hotmap_hint")
            compare(hint.text, "Change angle of view: left click and drag/right click and drag    Zoom: scroll wheel")
            compare(hint.y, 50)
            var relief = findChild(host.contentItem, "obj_opengl_render")
            compare(relief.width, 830)
            compare(relief.height, 750)
            var first = relief.frame
            // It rises and falls: any change shows it runs.
            tryVerify(function() { return relief.frame !== first }, 10000, "the frame property runs")
        }
    }
}
