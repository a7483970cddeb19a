import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.12
import ui_interation_type 1.0
import "qrc:/ui/album_logic.js" as AlbumLogic

// The album in the main window: listing grouped by day, selection, rename
// and delete requests with the core's answers, opening files, and the
// player's own rules.
Item {
    id: root
    width: 200
    height: 150

    // Drawn into the album as real JPEG files.
    Rectangle {
        id: swatch
        width: 64
        height: 48
        color: "orange"
    }

    TestCase {
        id: tc
        name: "PhotoAlbum"
        when: windowShown

        property var win: null
        property var main_component: Qt.createComponent("qrc:/main.qml")
        property int run: 0
        property string folder: ""
        // Noon of two days, local time.
        readonly property double day1: new Date(2026, 2, 1, 12, 0, 0).getTime()
        readonly property double day2: new Date(2026, 2, 2, 12, 0, 0).getTime()

        function init() {
            workdir_files.remove("ui_settings.ini")
            fake_core.clear()
            // A folder of its own for every test function.
            run += 1
            folder = workdir_files.absolute("album_" + run)
        }

        function picture(name, modified) {
            if (!workdir_files.exists("swatch.jpg")) {
                var saved = false
                swatch.grabToImage(function(result) { saved = result.saveToFile("swatch.jpg") })
                tryVerify(function() { return saved }, 5000)
            }
            var path = folder + "/" + name
            verify(workdir_files.touch(path, modified), "the folder made")
            verify(workdir_files.copy("swatch.jpg", path))
            verify(workdir_files.touch(path, modified))
        }

        function recording(name, modified) {
            verify(workdir_files.touch(folder + "/" + name, modified))
        }

        // The main window, with the core answering the album's folder request.
        function open_window() {
            fake_core.reply(UiInteration.UI_CAP_PATH, [[UiInteration.UI_CAP_PATH, folder]])
            compare(main_component.status, Component.Ready, main_component.errorString())
            win = createTemporaryObject(main_component, root)
            verify(win !== null)
            tryVerify(function() { return win.visibility !== Window.Hidden })
            win.switch_screen_disp_src("album")
            // Keys go to the active window. Another program's window may
            // take the focus first: then it is asked again, but not sooner,
            // as a request arriving late moves the focus off the field.
            win.requestActivate()
            var asked = Date.now()
            tryVerify(function() {
                if (!win.active && Date.now() - asked > 3000) {
                    win.requestActivate()
                    asked = Date.now()
                }
                return win.active
            }, 10000)
            waitForRendering(win.contentItem)
            return album()
        }

        function album() {
            return findChild(win.contentItem, "photo_album")
        }

        function find(name) {
            return findChild(win.contentItem, name)
        }

        function tile(name) {
            return findChild(album(), "album_tile_" + name)
        }

        function toast_text() {
            return findChild(find("toast"), "toast_text").text
        }

        function check(name) {
            var t = tile(name)
            verify(t !== null, name)
            mouseClick(findChild(t, "tile_check"))
        }

        function type_text(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function wait_listed(count) {
            var a = album()
            tryVerify(function() {
                var n = 0
                for (var g = 0; g < a.filesGrouped.length; ++g)
                    n += a.filesGrouped[g][1].length
                return n === count
            }, 5000)
        }

        function test_listing_grouped_by_day_newest_first() {
            picture("a.jpg", day1 - 3600000)
            picture("b.jpg", day1)
            recording("c.mp4", day2 - 7200000)
            picture("d.jpg", day2)
            // Not listed: other suffixes, folders, hidden files.
            picture("e.png", day2)
            picture("sub/f.jpg", day2)
            picture(".g.jpg", day2)
            var a = open_window()
            compare(fake_core.sent().filter(function(m) { return m[0] === UiInteration.UI_CAP_PATH })[0],
                    [UiInteration.UI_CAP_PATH, ""], "no stored folder: the album asks the core")
            compare(a.albumPath, "file://" + folder)
            tryCompare(a, "filesGrouped", [["2026-03-02", ["d.jpg", "c.mp4"]], ["2026-03-01", ["b.jpg", "a.jpg"]]])
            compare(find("album_path_text").text, "Save Path:file://" + folder)
            // The pictures show themselves; the recording without a thumbnail
            // stays an empty tile with its name.
            tryCompare(findChild(tile("d.jpg"), "tile_image"), "status", Image.Ready)
            compare(String(findChild(tile("c.mp4"), "tile_image").source), "")
            verify(tile("c.mp4").visible)
            compare(win.album_path, "file://" + folder, "kept in the interface settings")
        }

        function test_folder_with_space_and_unicode() {
            folder = workdir_files.absolute("my album " + run + " 相册")
            picture("a.jpg", day1)
            var a = open_window()
            compare(a.albumPath, "file://" + folder)
            compare(a.folder_path, folder)
            wait_listed(1)
            tryCompare(findChild(tile("a.jpg"), "tile_image"), "status", Image.Ready)
        }

        function test_recording_shows_its_thumbnail() {
            recording("Rec_1.mp4", day1)
            picture("thumbnail/thumbnail_Rec_1.mp4.jpg", day1)
            open_window()
            wait_listed(1)
            var image = findChild(tile("Rec_1.mp4"), "tile_image")
            tryCompare(image, "status", Image.Ready)
            compare(String(image.source), "file://" + folder + "/thumbnail/thumbnail_Rec_1.mp4.jpg")
        }

        function test_regrouping_after_a_time_change() {
            picture("a.jpg", day1)
            picture("b.jpg", day1 - 60000)
            var a = open_window()
            tryCompare(a, "filesGrouped", [["2026-03-01", ["a.jpg", "b.jpg"]]])
            check("b.jpg")
            verify(workdir_files.touch(folder + "/b.jpg", day2))
            win.switch_screen_disp_src("album")
            tryCompare(a, "filesGrouped", [["2026-03-02", ["b.jpg"]], ["2026-03-01", ["a.jpg"]]])
            compare(a.checkedImages, ["b.jpg"], "the selection survives regrouping")
        }

        function test_selection_enables_edit_and_delete() {
            picture("a.jpg", day1)
            picture("b.jpg", day1 - 60000)
            recording("c.mp4", day1 - 120000)
            var a = open_window()
            wait_listed(3)
            var edit = find("btn_album_edit")
            var del = find("btn_album_delete")
            verify(!edit.enabled)
            verify(!del.enabled)
            check("b.jpg")
            compare(a.checkedImages, ["b.jpg"])
            compare(a.oldFileName, "b.jpg")
            verify(edit.enabled)
            verify(del.enabled)
            compare(findChild(tile("b.jpg"), "tile_check").color, "#ffffff")
            check("c.mp4")
            compare(a.checkedImages, ["b.jpg", "c.mp4"])
            compare(a.oldFileName, "b.jpg", "the first selected")
            verify(!edit.enabled)
            verify(del.enabled)
            check("b.jpg")
            compare(a.oldFileName, "c.mp4")
            verify(edit.enabled)
            check("c.mp4")
            compare(a.oldFileName, "")
            verify(!edit.enabled)
            verify(!del.enabled)
        }

        function test_rename_field_data() {
            return [
                { tag: "picture", old: "a.jpg", text: "summer", ok: true, sent: "summer.jpg" },
                { tag: "recording", old: "c.mp4", text: "summer", ok: true, sent: "summer.mp4" },
                { tag: "20 characters", old: "a.jpg", text: "abcdefghijklmnopqrst", ok: true,
                  sent: "abcdefghijklmnopqrst.jpg" },
                { tag: "21 characters", old: "a.jpg", text: "abcdefghijklmnopqrstu", ok: false },
                { tag: "empty", old: "a.jpg", text: "", ok: false },
                { tag: "dot", old: "a.jpg", text: "sum.mer", ok: false },
                { tag: "parent folder", old: "a.jpg", text: "..", ok: false },
                { tag: "slash", old: "a.jpg", text: "x/y", ok: false },
                { tag: "backslash", old: "a.jpg", text: "x\\y", ok: false },
                { tag: "quote", old: "a.jpg", text: "x\"y", ok: false },
                { tag: "angle", old: "a.jpg", text: "x<y", ok: false },
                { tag: "star", old: "a.jpg", text: "x*", ok: false },
                { tag: "bar", old: "a.jpg", text: "x|y", ok: false },
                { tag: "question", old: "a.jpg", text: "x?", ok: false },
                { tag: "hash", old: "a.jpg", text: "x#1", ok: false },
            ]
        }

        function test_rename_field(data) {
            picture("a.jpg", day1)
            recording("c.mp4", day1 - 60000)
            var a = open_window()
            wait_listed(2)
            check(data.old)
            mouseClick(find("btn_album_edit"))
            var popup = a.rename_popup
            tryCompare(popup, "opened", true)
            compare(findChild(popup.contentItem, "album_old_name").text, data.old)
            var field = popup.field
            compare(field.placeholderText, "New name(no suffix)")
            field.forceActiveFocus()
            field.text = data.text
            compare(field.acceptableInput, data.ok)
            compare(popup.btn_confirm.enabled, data.ok, "Confirm follows the field")
            fake_core.clear()
            if (data.ok) {
                mouseClick(popup.btn_confirm)
                compare(fake_core.sent(), [[UiInteration.UI_CAP_RENAME, [data.old, data.sent]]])
                compare(a.newFileName, data.sent)
                tryCompare(popup, "visible", false)
                mouseClick(find("btn_album_edit"))
                tryCompare(popup, "opened", true)
                compare(field.text, "", "the field starts empty next time")
                mouseClick(popup.btn_cancle)
                tryCompare(popup, "visible", false)
            } else {
                mouseClick(popup.btn_confirm)
                compare(fake_core.count_of(UiInteration.UI_CAP_RENAME), 0)
                verify(popup.opened, "a refused name keeps the dialog open")
                mouseClick(popup.btn_cancle)
                tryCompare(popup, "visible", false)
                compare(fake_core.count_of(UiInteration.UI_CAP_RENAME), 0)
            }
        }

        function test_typing_refuses_characters_and_length() {
            picture("a.jpg", day1)
            var a = open_window()
            wait_listed(1)
            check("a.jpg")
            mouseClick(find("btn_album_edit"))
            tryCompare(a.rename_popup, "opened", true)
            var field = a.rename_popup.field
            field.forceActiveFocus()
            type_text("sum.mer/..")
            compare(field.text, "summer")
            type_text("abcdefghijklmnopq")
            compare(field.text, "summerabcdefghijklmn", "at most 20 characters")
            verify(a.rename_popup.btn_confirm.enabled)
            mouseClick(a.rename_popup.btn_cancle)
            tryCompare(a.rename_popup, "visible", false)
        }

        function test_rename_ends_edit_with_suffix() {
            compare(AlbumLogic.renamed("Cap_1.jpg", "summer"), "summer.jpg")
            compare(AlbumLogic.renamed("Rec_1.mp4", "summer"), "summer.mp4")
            picture("a.jpg", day1)
            var a = open_window()
            wait_listed(1)
            check("a.jpg")
            mouseClick(find("btn_album_edit"))
            tryCompare(a.rename_popup, "opened", true)
            var field = a.rename_popup.field
            field.forceActiveFocus()
            type_text("summer")
            keyClick(Qt.Key_Return)
            compare(a.newFileName, "summer.jpg")
            verify(!field.activeFocus)
            mouseClick(a.rename_popup.btn_cancle)
        }

        function test_rename_answers() {
            picture("a.jpg", day1)
            picture("b.jpg", day1 - 60000)
            var a = open_window()
            wait_listed(2)
            check("a.jpg")
            check("b.jpg")
            fake_core.send(UiInteration.UI_CAP_RENAME, true)
            compare(a.checkedImages, ["b.jpg"], "the renamed name leaves the selection")
            compare(a.oldFileName, "b.jpg")
            check("a.jpg")
            fake_core.send(UiInteration.UI_CAP_RENAME, false)
            compare(a.checkedImages, [])
            verify(!find("btn_album_delete").enabled)
            compare(toast_text(), "Failed to rename the file")
        }

        function test_delete_asks_then_sends_selection() {
            picture("a.jpg", day1)
            picture("b.jpg", day1 - 60000)
            recording("c.mp4", day1 - 120000)
            var a = open_window()
            wait_listed(3)
            check("c.mp4")
            check("a.jpg")
            mouseClick(find("btn_album_delete"))
            var popup = a.delete_popup
            tryCompare(popup, "opened", true)
            fake_core.clear()
            mouseClick(popup.btn_cancle)
            tryCompare(popup, "visible", false)
            compare(fake_core.sent(), [])
            compare(a.checkedImages, ["c.mp4", "a.jpg"])

            mouseClick(find("btn_album_delete"))
            tryCompare(popup, "opened", true)
            mouseClick(popup.btn_confirm)
            compare(fake_core.sent(), [[UiInteration.UI_CAP_REMOVE, ["c.mp4", "a.jpg"]]])
            compare(a.checkedImages, [])
            verify(!find("btn_album_delete").enabled)
            verify(!find("btn_album_edit").enabled)
            fake_core.send(UiInteration.UI_CAP_REMOVE, false)
            compare(toast_text(), "Failed to delete the file")
        }

        function test_file_removed_behind_the_albums_back() {
            picture("a.jpg", day1)
            picture("b.jpg", day1 - 60000)
            var a = open_window()
            wait_listed(2)
            check("a.jpg")
            check("b.jpg")
            verify(workdir_files.remove(folder + "/a.jpg"))
            tryCompare(a, "filesGrouped", [["2026-03-01", ["b.jpg"]]], 5000)
            compare(a.checkedImages, ["b.jpg"], "a removed file leaves the selection")
            compare(a.oldFileName, "b.jpg")
            verify(find("btn_album_edit").enabled)
            verify(tile("a.jpg") === null)
        }

        function test_double_click_opens_picture_for_analysis() {
            picture("a.jpg", day1)
            open_window()
            wait_listed(1)
            fake_core.clear()
            mouseDoubleClickSequence(tile("a.jpg"), 100, 75)
            var url = "file://" + folder + "/a.jpg"
            compare(fake_core.last(UiInteration.UI_SIG_OPEN_FILE), url)
            compare(find("top_menu").filename, url)
            compare(win.current_view, "photo")
            // The same picture again is opened again.
            win.switch_screen_disp_src("album")
            fake_core.clear()
            mouseDoubleClickSequence(tile("a.jpg"), 100, 75)
            compare(fake_core.count_of(UiInteration.UI_SIG_OPEN_FILE), 1)
        }

        function test_folder_choice_sent_and_kept() {
            var a = open_window()
            var other = workdir_files.absolute("chosen_" + run)
            folder = other
            picture("x.jpg", day1)
            fake_core.clear()
            a.set_album_folder("file://" + other)
            compare(fake_core.sent(), [[UiInteration.UI_CAP_PATH, "file://" + other]])
            compare(win.album_path, "file://" + other)
            wait_listed(1)
            verify(tile("x.jpg") !== null)
            fake_core.clear()
            mouseClick(find("btn_open_folder"))
            compare(fake_core.sent(), [[UiInteration.UI_CAP_OPEN_FOLDER, "file://" + other]])
        }

        function test_stored_folder_sent_at_start() {
            verify(workdir_files.write("ui_settings.ini", "[General]\nalbum_path=file://" + folder + "\n"))
            picture("a.jpg", day1)
            var a = open_window()
            compare(fake_core.last(UiInteration.UI_CAP_PATH), "file://" + folder)
            compare(fake_core.count_of(UiInteration.UI_CAP_PATH), 1)
            wait_listed(1)
        }

        function test_missing_recording_said_so() {
            open_window()
            var player = find("video_player")
            player.video_mPlayer.source = "file://" + folder + "/gone.mp4"
            compare(String(player.video_mPlayer.source), "")
            compare(toast_text(), "The file does not exist")
            verify(!player.codec_popup.opened)
            verify(!player.playStatus)
        }

        function test_speed_chooser_sets_rate() {
            open_window()
            var player = find("video_player")
            compare(player.speed.currentText, "1")
            compare(player.video_mPlayer.playbackRate, 1)
            player.speed.activated(1)
            compare(player.video_mPlayer.playbackRate, 2.5)
            player.speed.activated(7)
            compare(player.video_mPlayer.playbackRate, 0.5)
        }

        // The control row stays inside the view between the tool bars at
        // every window width, down to the smallest one.
        function test_player_controls_fit_the_view() {
            open_window()
            var player = find("video_player")
            player.visible = true
            var names = ["btn_video_backward", "btn_video_play", "btn_video_forward",
                         "video_progress", "video_time", "video_speed"]
            var widths = [win.minimumWidth, 800, 1280]
            for (var w = 0; w < widths.length; ++w) {
                win.width = widths[w]
                waitForRendering(win.contentItem)
                for (var i = 0; i < names.length; ++i) {
                    var item = find(names[i])
                    var at = item.mapToItem(player, 0, 0)
                    verify(at.x >= 0 && at.x + item.width <= player.width,
                           names[i] + " at " + at.x + ".." + (at.x + item.width) + " in a view of "
                           + player.width + " at window width " + widths[w])
                }
            }
            player.visible = false
        }

        function test_player_rules() {
            compare(AlbumLogic.stepped(3000, -5000, 10000), 0)
            compare(AlbumLogic.stepped(3000, 5000, 10000), 8000)
            compare(AlbumLogic.stepped(8000, 5000, 10000), 10000)
            compare(AlbumLogic.clock_text(0), "00:00:00")
            compare(AlbumLogic.clock_text(3725999), "01:02:05")
            compare(AlbumLogic.clock_text(-5), "00:00:00")
        }
    }
}
