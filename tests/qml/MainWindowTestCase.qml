import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.12

// A test case on a fresh main window: no settings file, an empty record of
// the core's messages; `host` is the item the window is created in.
TestCase {
    property Item host: null
    property var win: null
    property var main_component: Qt.createComponent("qrc:/main.qml")

    when: windowShown

    function init() {
        workdir_files.remove("ui_settings.ini")
        fake_core.clear()
    }

    function open_window() {
        compare(main_component.status, Component.Ready, main_component.errorString())
        win = createTemporaryObject(main_component, host)
        verify(win !== null)
        tryVerify(function() { return win.visibility !== Window.Hidden })
        waitForRendering(win.contentItem)
        return win
    }

    function find(name) {
        return findChild(win.contentItem, name)
    }

    function toast_text() {
        return findChild(find("toast"), "toast_text").text
    }
}
