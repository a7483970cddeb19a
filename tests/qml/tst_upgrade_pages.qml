import QtQuick 2.12
import QtTest 1.12
import ui_interation_type 1.0
import "qrc:/ui"
import "qrc:/ui/upgrade_check.js" as UpgradeCheck
import "qrc:/ui/upgrade_progress.js" as Progress

// The device-information and upgrade pages without a network: request
// paths, answers, the progress display and what the firmware page sends.
Item {
    id: root

    InformationPage { id: info_page }
    UpgradeFwPage { id: fw_page }
    UpgradeAppPage { id: app_page }

    TestCase {
        name: "UpgradePages"
        when: windowShown

        function init() {
            fake_core.clear()
            fw_page.finish_upgrade(true)
            fw_page.processing_num = 0
            fw_page.upgrade_failed = false
            fw_page.is_have_new_upgrade = false
        }

        function test_request_paths() {
            compare(UpgradeCheck.firmware_path("fw_z7", "3.2.1", "z7"), "/v/fw_z7-0.0.3.2.1-z7-android")
            compare(UpgradeCheck.firmware_path("fw_z7", "3.2.1", "z7_module"), "/v/fw_z7-0.0.3.2.1-z7_module-android")
            compare(UpgradeCheck.application_path("z7viewer", "0.6.3"), "/v/z7viewer-0.6.3-offical-android")
            compare(UpgradeCheck.request_url("https://updates.example", "/v/x"), "https://updates.example/v/x")
            compare(UpgradeCheck.request_url("https://updates.example:8443/", "/v/x"), "https://updates.example:8443/v/x")
            // No address, a plain-http one or one with a path: no check.
            compare(UpgradeCheck.request_url("", "/v/x"), "")
            compare(UpgradeCheck.request_url("http://updates.example", "/v/x"), "")
            compare(UpgradeCheck.request_url("https://updates.example/api", "/v/x"), "")
            compare(UpgradeCheck.request_url("https://user@updates.example", "/v/x"), "")
            verify(UpgradeCheck.is_version("3.2.1"))
            verify(!UpgradeCheck.is_version("Read Error"))
            verify(!UpgradeCheck.is_version("1/../../x"))
            verify(!UpgradeCheck.is_version(""))
        }

        function test_answers_data() {
            return [
                { tag: "200", body: '{"code": 200, "data": {"version": "3.3.0", "description": "Faster",'
                                    + ' "downloadUrl": "https://updates.example/fw.bin"}}', version: "3.3.0" },
                { tag: "200 as text", body: '{"code": "200", "data": {"version": "3.3.0",'
                                            + ' "downloadUrl": "https://u.example/f"}}', version: "3.3.0" },
                { tag: "404", body: '{"code": 404, "msg": "no such version"}', version: "" },
                { tag: "not JSON", body: '<html>gateway timeout</html>', version: "" },
                { tag: "array", body: '[200]', version: "" },
                { tag: "no data", body: '{"code": 200}', version: "" },
                { tag: "URL not a text", body: '{"code": 200, "data": {"version": "3.3.0", "downloadUrl": 5}}',
                  version: "" },
                { tag: "empty version", body: '{"code": 200, "data": {"version": "", "downloadUrl": "x"}}',
                  version: "" },
            ]
        }

        function test_answers(data) {
            var found = UpgradeCheck.parse_answer(data.body)
            if (data.version === "") {
                compare(found, null)
            } else {
                compare(found.version, data.version)
                verify(found.url.indexOf("https://") === 0)
            }
        }

        function test_log_text_is_capped() {
            var long_body = new Array(5001).join("x")
            var text = UpgradeCheck.log_text(long_body)
            verify(text.length < 260)
            verify(text.indexOf("5000 characters") > 0)
            compare(UpgradeCheck.log_text("short"), "short")
        }

        function test_progress_bar_and_percentage() {
            fw_page.set_processing_num(82.4, 0)
            var fill = findChild(fw_page.contentItem, "bar_fill")
            verify(fill)
            fuzzyCompare(fill.width, 417.28, 0.001)
            compare(findChild(fw_page.contentItem, "percent_text").text, "82.4%")
            compare(findChild(fw_page.contentItem, "upgrade_message").text,
                    "Upgrading firmware.Don't exit the app or power off")
            compare(Progress.bar_width(0, 500), 0)
            compare(Progress.bar_width(100, 500), 500)
            fw_page.set_processing_num(100, 0)
            compare(findChild(fw_page.contentItem, "percent_text").text, "")
            compare(findChild(fw_page.contentItem, "upgrade_message").text, "Upgrade finished")
            compare(findChild(fw_page.contentItem, "btn_start").text, "Start")
            verify(!findChild(fw_page.contentItem, "btn_start").enabled)
        }

        function test_download_sizes() {
            app_page.process({ "rate": 50.0, "read_bytes": 5000, "total_bytes": 10000 })
            compare(app_page.processing_str, "4.88KB/9.77KB")
            compare(findChild(app_page.contentItem, "percent_text").text, "50.00%")
            compare(findChild(app_page.contentItem, "upgrade_message").text, "Now upgrading, 4.88KB/9.77KB")
            app_page.process({ "rate": 55.5, "read_bytes": 500, "total_bytes": 900 })
            compare(app_page.processing_str, "500B/900B")
            app_page.process({ "rate": 50.0, "read_bytes": 1572864, "total_bytes": 3145728 })
            compare(app_page.processing_str, "1.50MB/3.00MB")
            app_page.set_processing_status(false)
            compare(findChild(app_page.contentItem, "upgrade_message").text, "You are up to date")
        }

        function test_firmware_upgrade_answers_once_and_shows_its_result() {
            fw_page.set_new_upgrade_info("3.3.0", "Faster", "https://updates.example/fw.bin")
            verify(fw_page.is_have_new_upgrade)
            compare(findChild(fw_page.contentItem, "upgrade_message").text, "New version available")

            fw_page.start_upgrade()
            compare(fake_core.count_of(UiInteration.UI_CMD_SIG_FW_UPGRADE), 1)
            compare(fake_core.last(UiInteration.UI_CMD_SIG_FW_UPGRADE), "https://updates.example/fw.bin")
            verify(!fw_page.btn_close_window.visible)
            // The estimate moves on; no second start, no cancel while flashing.
            tryVerify(function() { return fw_page.processing_num > 0 })
            compare(findChild(fw_page.contentItem, "btn_start").text, "Start")
            fw_page.start_upgrade()
            compare(fake_core.count_of(UiInteration.UI_CMD_SIG_FW_UPGRADE), 1)
            verify(fw_page.is_upgrading)

            // A failure is shown as such, and the page can be closed.
            fw_page.finish_upgrade(false)
            compare(findChild(fw_page.contentItem, "upgrade_message").text, "Upgrade failed")
            compare(findChild(fw_page.contentItem, "percent_text").text, "")
            verify(fw_page.btn_close_window.visible)
            fw_page.start_upgrade()
            compare(fake_core.count_of(UiInteration.UI_CMD_SIG_FW_UPGRADE), 2)
            fw_page.finish_upgrade(true)
            compare(fw_page.processing_num, 100)
            compare(findChild(fw_page.contentItem, "upgrade_message").text, "Upgrade finished")
            verify(fw_page.btn_close_window.visible)
        }

        function test_without_a_known_version_nothing_is_sent() {
            fw_page.set_new_upgrade_info("", "", "")
            fw_page.start_upgrade()
            compare(fake_core.count_of(UiInteration.UI_CMD_SIG_FW_UPGRADE), 0)
            app_page.start_upgrade()
            compare(fake_core.count_of(UiInteration.UI_SYS_SIG_UPGRADE), 0)
            verify(!findChild(app_page.contentItem, "btn_start").enabled)
        }

        function test_information_page_without_address_checks_nothing() {
            info_page.is_have_new_upgrade = true
            info_page.get_if_has_upgrade("3.2.1")
            // The old result is cleared at every check.
            verify(!info_page.is_have_new_upgrade)
            compare(info_page.new_ver_url, "")
            compare(info_page.text_fw_ver, "???")
        }
    }
}
