// The update check of the information and application-upgrade pages against
// a loopback HTTPS server: the request path, the answers 200, 404 and non-JSON,
// answers of an earlier check, and the capped log of the answer.
#include "app_main.h"
#include "message_log.h"
#include "test_http_server.h"
#include "trust_test_certificate.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Knows two reason phrases: a status other than 200 is sent as "Not Found", so it fits the 200 and
// 404 used here.
TestHttpServer::Response answer(int status, const QByteArray& body)
{
    TestHttpServer::Response r;
    r.status = status;
    r.reason = status == 200 ? "OK" : "Not Found";
    r.body = body;
    return r;
}

// An answer that offers an update. It carries a code of its own besides the HTTP status, and the
// page needs both to be 200.
const QByteArray newer = R"({"code": 200, "data": {"version": "3.3.0", "description": "Faster start",
                            "downloadUrl": "https://updates.example/fw_3.3.0.bin"}})";

class UpdateCheck : public testing::Test
{
protected:
    // Runs after the members are built, so the engine already exists, but before a test creates
    // its first document.
    UpdateCheck() { register_qml_types(); }

    std::unique_ptr<QObject> create(const char* document)
    {
        QQmlComponent component(&engine, QUrl(QString("qrc:/ui/") + document));
        // create() hands the object to the caller, so the pointer owns the page. Pages live in the
        // test bodies and are gone before the fixture's engine.
        std::unique_ptr<QObject> page(component.create());
        EXPECT_TRUE(page) << component.errorString().toStdString();
        // The server's address is set after creation, so a check must not start earlier. On
        // failure the null page is returned, and the callers assert on it.
        if (page)
            page->setProperty("check_upgrade_base_url", "https://" + server.host_and_port());
        return page;
    }

    // Checks the version and waits until the server answered and the page
    // had the time to read the answer.
    void check(QObject* page, const QString& version)
    {
        // Counting from the present number lets one test check several times. The log has no such
        // mark: clear it before a second check, or the old "Response: " line ends the wait at
        // once.
        const int before = server.requests().size();
        QMetaObject::invokeMethod(page, "get_if_has_upgrade", Q_ARG(QVariant, version));
        // A failed ASSERT leaves this helper only; the calling test goes on to its own
        // expectations.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() > before; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines().join('\n').contains("Response: "); }, 20000));
    }

    // Declared first, so it is in place before the server and the engine are built and outlasts
    // both.
    TrustTestCertificate trust;
    TestHttpServer server{true};
    QQmlEngine engine;
    MessageLog log;
};

} // namespace

TEST_F(UpdateCheck, NewerFirmwareIsFoundAtThePathOfTheVersion)
{
    server.route("/v/fw_z7-0.0.3.2.1-z7-android", answer(200, newer));
    auto page = create("InformationPage.qml");
    ASSERT_TRUE(page);
    // The version is put behind "0.0." and between the channel names: "3.2.1" asks for
    // fw_z7-0.0.3.2.1-z7-android.
    check(page.get(), "3.2.1");
    EXPECT_EQ(server.requests(), QStringList{"GET /v/fw_z7-0.0.3.2.1-z7-android"});
    EXPECT_TRUE(page->property("is_have_new_upgrade").toBool());
    EXPECT_EQ(page->property("new_ver_num").toString(), "3.3.0");
    EXPECT_EQ(page->property("new_ver_desc").toString(), "Faster start");
    EXPECT_EQ(page->property("new_ver_url").toString(), "https://updates.example/fw_3.3.0.bin");
    EXPECT_TRUE(log.lines().join('\n').contains("new version detected: 3.3.0"));

    // The channel follows the product; a failed check forgets the update.
    page->setProperty("check_upgrade_channel_name", "z7_module");
    // The same page is kept on purpose, with the update of the first check still set. No route
    // exists for the z7_module path, so the failure has to clear what was found before.
    log.clear();
    check(page.get(), "3.2.1");
    EXPECT_EQ(server.requests().last(), "GET /v/fw_z7-0.0.3.2.1-z7_module-android");
    EXPECT_FALSE(page->property("is_have_new_upgrade").toBool());
    EXPECT_EQ(page->property("new_ver_url").toString(), "");
    EXPECT_TRUE(log.lines().join('\n').contains("check upgrade failed!"));
}

TEST_F(UpdateCheck, RefusedAndUnreadableAnswersLeaveNoUpdate)
{
    struct Case {
        const char* name;
        TestHttpServer::Response response;
    };
    // The refusals come from three levels: the HTTP status, the code inside a body sent with 200,
    // and a body that cannot be parsed.
    const Case cases[] = {
        {"404", answer(404, R"({"code": 404, "msg": "unknown version"})")},
        {"code 404 in a 200", answer(200, R"({"code": 404})")},
        {"not JSON", answer(200, "<html><body>maintenance</body></html>")},
    };
    for (const Case& c : cases) {
        server.route("/v/fw_z7-0.0.3.2.1-z7-android", c.response);
        // A new page starts without an update, so the two empty properties prove little alone; the
        // logged failure shows that the answer was really read.
        auto page = create("InformationPage.qml");
        ASSERT_TRUE(page);
        log.clear();
        check(page.get(), "3.2.1");
        EXPECT_FALSE(page->property("is_have_new_upgrade").toBool()) << c.name;
        EXPECT_EQ(page->property("new_ver_url").toString(), "") << c.name;
        EXPECT_TRUE(log.lines().join('\n').contains("check upgrade failed!")) << c.name;
    }
}

TEST_F(UpdateCheck, AnswerOfAnEarlierCheckIsDropped)
{
    TestHttpServer::Response slow = answer(200, newer);
    // Holds the answer back until server.release(), which leaves time to act while the request is
    // under way.
    slow.stall_after = 10;
    server.route("/v/fw_z7-0.0.3.2.1-z7-android", slow);
    auto page = create("InformationPage.qml");
    ASSERT_TRUE(page);
    // Called directly, because check() would wait for a logged response that cannot come while the
    // server stalls.
    QMetaObject::invokeMethod(page.get(), "get_if_has_upgrade", Q_ARG(QVariant, QString("3.2.1")));
    // The request has to arrive before the page is cleared; otherwise no answer would be pending
    // and the test would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 20000));
    // The camera changes before the answer comes.
    QMetaObject::invokeMethod(page.get(), "clear_upgrade_info");
    server.release();
    // A fixed wait, as the expected outcome is that nothing happens and there is no event to wait
    // for.
    QTest::qWait(1000);
    EXPECT_FALSE(page->property("is_have_new_upgrade").toBool());
    EXPECT_FALSE(log.lines().join('\n').contains("new version detected"));
}

TEST_F(UpdateCheck, LongAnswerIsLoggedShortened)
{
    QByteArray body = R"({"code": 404, "filler": ")";
    // Makes a body of 20,027 bytes: 25 before the filler, 20,000 of it and 2 to close. It stays
    // valid JSON, so its code 404 is read and no update results.
    body += QByteArray(20000, 'x');
    body += "\"}";
    server.route("/v/z7viewer-0.6.3-offical-android", answer(200, body));
    auto page = create("UpgradeAppPage.qml");
    ASSERT_TRUE(page);
    check(page.get(), "0.6.3");
    EXPECT_EQ(server.requests(), QStringList{"GET /v/z7viewer-0.6.3-offical-android"});
    // Holds for each logged line, so the long body may not slip in through another message either.
    for (const QString& line : log.lines())
        EXPECT_LT(line.size(), 400);
    EXPECT_FALSE(page->property("is_have_new_upgrade").toBool());
}

TEST_F(UpdateCheck, ApplicationUpdateEnablesStart)
{
    server.route("/v/z7viewer-0.6.3-offical-android", answer(200, newer));
    auto page = create("UpgradeAppPage.qml");
    ASSERT_TRUE(page);
    check(page.get(), "0.6.3");
    // check() returns once the answer is logged, which may be before the page has taken the update
    // over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->property("is_have_new_upgrade").toBool(); }, 5000));
    EXPECT_EQ(page->property("new_ver_url").toString(), "https://updates.example/fw_3.3.0.bin");
    auto* start = page->findChild<QObject*>("btn_start");
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->property("enabled").toBool());
}
