/*
 * Tests HttpManager against a server that runs inside the test, with answers that can be held
 * back, cut off or sent without a length. A download either is refused at once by the return value
 * of download_file, or ends later with one sig_finished that carries the file name and the
 * success. New data goes to a temporary file and replaces the target at the end, so the failure
 * tests check that the previous file is intact and no temporary one is left. The client and the
 * server need the event loop, so the tests wait with qWaitFor, qWait or a spy and do not block.
 * Servers that hold a body back go on after release().
 */
#include "file_size_limit.h"
#include "http_manager.h"
#include "log_capture.h"
#include "test_http_server.h"
#include "test_workdir.h"
#include "trust_test_certificate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The bytes repeat after 251 positions, which does not divide the usual block sizes, so a lost,
// repeated or swapped block changes the content. The first values are 7, 38 and 69.
QByteArray pattern(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 31 + 7) % 251);
    return b;
}

// A missing file gives the same empty result as an empty one, so tests that must tell them apart
// use QFileInfo::exists.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write_file(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

// Named temporary files of target left beside it ("target.XXXXXX"; where
// the file system offers them, Qt writes to an unnamed one instead).
QStringList partial_files(const QString& target)
{
    // The dot in the pattern keeps the target itself out of the list, and the Hidden flag lets
    // hidden files count too.
    return QDir(".").entryList({target + ".*"}, QDir::Files | QDir::Hidden);
}

TestHttpServer::Response body(const QByteArray& data)
{
    TestHttpServer::Response r;
    r.body = data;
    return r;
}

// The answer has a body of its own, so a test can notice if it ends up in the downloaded file.
TestHttpServer::Response redirect(const QString& location)
{
    TestHttpServer::Response r;
    r.status = 302;
    r.reason = "Found";
    r.headers = {{"Location", location.toLatin1()}};
    r.body = "moved";
    return r;
}

class HttpManagerTest : public testing::Test
{
protected:
    // Waits for the n-th sig_finished.
    bool wait_finished(int n = 1)
    {
        // n counts from the start of the test and not from this call, so tests with several
        // downloads raise it each time. The wait returns at once if the signal has already come.
        return QTest::qWaitFor([&] { return finished.count() >= n; }, 15000);
    }
    // Waits until the server has answered the request for path with the part
    // it sends at once, and gives the client time to take it.
    bool wait_served(const QString& path)
    {
        const bool served = QTest::qWaitFor([&] { return server.requests().contains("GET " + path); }, 10000);
        // The request being logged does not mean that the client has read the answer, and progress
        // reports may be 100 ms apart, so 300 ms leaves room for at least one.
        QTest::qWait(300);
        return served;
    }
    // The index here starts at 0 while wait_finished counts from 1: after wait_finished(2) the
    // newest result has index 1.
    QString finished_name(int i = 0) const { return finished.at(i).at(0).toString(); }
    bool finished_ok(int i = 0) const { return finished.at(i).at(1).toBool(); }
    QVariantMap progress_map(int i) const { return progress.at(i).at(0).value<QVariant>().toMap(); }

    // Built first and destroyed last, since the tests use relative file names and expect to find
    // nothing but their own files in the current directory.
    TestWorkdir wd;
    LogCapture log;
    TestHttpServer server;
    // Held by pointer so that one test can destroy the manager in the middle of a download. After
    // owned.reset() the reference http must not be used any more.
    std::unique_ptr<HttpManager> owned{new HttpManager};
    HttpManager& http = *owned;
    QSignalSpy finished{&http, &HttpManager::sig_finished};
    QSignalSpy progress{&http, &HttpManager::sig_download_process};
};

TEST_F(HttpManagerTest, DownloadsWithContentLengthAndReportsProgress)
{
    const QByteArray data = pattern(300 * 1024);
    server.route("/fw.bin", body(data));
    write_file("fw.bin", "previous firmware");
    // The name is given as "./fw.bin" and must come back in the signal in the same form, not
    // cleaned up.
    ASSERT_TRUE(http.download_file(server.url("/fw.bin"), "./fw.bin"));
    EXPECT_TRUE(log.contains("debug", "HttpManager start_request"));
    ASSERT_TRUE(wait_finished());

    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished_name(), "./fw.bin");
    EXPECT_TRUE(finished_ok());
    EXPECT_EQ(contents("fw.bin"), data) << "the previous file is replaced";
    EXPECT_TRUE(partial_files("fw.bin").isEmpty());
    EXPECT_TRUE(log.contains("debug", "HttpManager::http_finished"));
    EXPECT_EQ(log.count_containing("Download failed"), 0);
    EXPECT_EQ(server.requests(), QStringList{"GET /fw.bin"});

    ASSERT_GE(progress.count(), 1);
    qlonglong last_read = 0;
    for (int i = 0; i < progress.count(); ++i) {
        const QVariantMap m = progress_map(i);
        ASSERT_EQ(m.size(), 3);
        // The map's readers depend on the exact types. The conversions below would accept other
        // number types without a sign, so the types are checked on their own.
        EXPECT_EQ(m["read_bytes"].userType(), QMetaType::LongLong);
        EXPECT_EQ(m["total_bytes"].userType(), QMetaType::LongLong);
        EXPECT_EQ(m["rate"].userType(), QMetaType::Double);
        const qlonglong read = m["read_bytes"].toLongLong();
        // Repeated reports of the same amount are allowed, but the amount must not go back.
        EXPECT_GE(read, last_read);
        last_read = read;
        EXPECT_EQ(m["total_bytes"].toLongLong(), data.size());
        // The rate is a percentage: 153600 of 307200 bytes gives 50.
        EXPECT_DOUBLE_EQ(m["rate"].toDouble(), read * 100.0 / data.size());
    }
    EXPECT_EQ(last_read, data.size());
    EXPECT_DOUBLE_EQ(progress_map(progress.count() - 1)["rate"].toDouble(), 100.0);
}

// Until the end the total is unknown; the network layer's last report gives
// the received size as the total. Progress comes at most every 100 ms, so the
// server holds the rest of the body for a while.
TEST_F(HttpManagerTest, WithoutContentLengthTotalIsUnknownAndRateNegative)
{
    const QByteArray data = pattern(100 * 1024);
    // The end of this body is marked by the closed connection alone, and in the other variant by
    // the last chunk. Both hold back all but the first 4096 bytes until release().
    TestHttpServer::Response until_close = body(data);
    until_close.content_length = false;
    until_close.stall_after = 4096;
    TestHttpServer::Response chunked = until_close;
    chunked.chunked = true;
    server.route("/close", until_close);
    server.route("/chunked", chunked);

    int n = 0;
    for (const char* path : {"/close", "/chunked"}) {
        SCOPED_TRACE(path);
        // The progress list starts anew for each path while the finished list goes on, which is
        // why n keeps rising.
        progress.clear();
        ASSERT_TRUE(http.download_file(server.url(path), "fw.bin"));
        ASSERT_TRUE(wait_served(path));
        server.release();
        ASSERT_TRUE(wait_finished(++n));
        EXPECT_TRUE(finished_ok(n - 1));
        EXPECT_EQ(contents("fw.bin"), data);

        // At least one report has to come during the pause and one at the end; the loop leaves out
        // the last one, which has a known total.
        ASSERT_GE(progress.count(), 2);
        for (int i = 0; i + 1 < progress.count(); ++i) {
            const QVariantMap m = progress_map(i);
            EXPECT_EQ(m["total_bytes"].toLongLong(), -1);
            EXPECT_GT(m["read_bytes"].toLongLong(), 0);
            // The unknown total of -1 goes through the same formula as a known one: 4096 bytes
            // give 4096 × 100 / -1 = -409600. A negative rate thus marks an unknown total.
            EXPECT_DOUBLE_EQ(m["rate"].toDouble(), -100.0 * m["read_bytes"].toLongLong());
        }
        const QVariantMap last = progress_map(progress.count() - 1);
        EXPECT_EQ(last["read_bytes"].toLongLong(), data.size());
        EXPECT_EQ(last["total_bytes"].toLongLong(), data.size());
    }
}

// Nothing to flash: an empty answer is a failure and keeps the previous file.
TEST_F(HttpManagerTest, EmptyBodyIsAFailure)
{
    // The four answers say "no data" in different ways: an empty body with a length, a status
    // without a body, a connection closed at once, and a chunked body without content. The network
    // layer reports no error for them, so the manager has to look at the received size itself.
    TestHttpServer::Response no_content;
    no_content.status = 204;
    no_content.reason = "No Content";
    TestHttpServer::Response until_close;
    until_close.content_length = false;
    TestHttpServer::Response chunked;
    chunked.chunked = true;
    server.route("/empty", body({}));
    server.route("/no_content", no_content);
    server.route("/until_close", until_close);
    server.route("/chunked", chunked);
    write_file("fw.bin", "previous firmware");

    int n = 0;
    for (const char* path : {"/empty", "/no_content", "/until_close", "/chunked"}) {
        SCOPED_TRACE(path);
        log.clear();
        ASSERT_TRUE(http.download_file(server.url(path), "fw.bin"));
        ASSERT_TRUE(wait_finished(++n));
        // The same manager serves all four downloads, so a failure must leave it ready for the
        // next request.
        EXPECT_EQ(finished.count(), n);
        EXPECT_FALSE(finished_ok(n - 1));
        EXPECT_EQ(log.count("error", "Download failed:empty reply"), 1);
        EXPECT_EQ(contents("fw.bin"), "previous firmware");
        EXPECT_TRUE(partial_files("fw.bin").isEmpty());
    }
}

TEST_F(HttpManagerTest, FailedTransfersReportFailure)
{
    const QByteArray data = pattern(20000);
    TestHttpServer::Response server_error = body("broken");
    server_error.status = 500;
    server_error.reason = "Internal Server Error";
    TestHttpServer::Response dropped = body(data);
    // Here the announced length shows that 17000 bytes are missing. The chunked variant has no
    // length, so the missing end of the chunks is the one sign that it broke off.
    dropped.drop_after = 3000;
    TestHttpServer::Response dropped_chunked = body(data);
    dropped_chunked.chunked = true;
    dropped_chunked.drop_after = 8192;
    TestHttpServer::Response choices = body("choose");  // not an error for the network layer
    choices.status = 300;
    choices.reason = "Multiple Choices";
    server.route("/500", server_error);
    server.route("/dropped", dropped);
    server.route("/dropped_chunked", dropped_chunked);
    server.route("/choices", choices);

    // Whatever arrived before the failure never replaces the previous file.
    write_file("fw.bin", "previous firmware");
    int n = 0;
    // The first path has no route on the server, which adds an ordinary "not found" answer to the
    // list.
    for (const char* path : {"/missing", "/500", "/dropped", "/dropped_chunked", "/choices"}) {
        SCOPED_TRACE(path);
        log.clear();
        ASSERT_TRUE(http.download_file(server.url(path), "fw.bin"));
        ASSERT_TRUE(wait_finished(++n));
        EXPECT_EQ(finished.count(), n);
        EXPECT_EQ(finished_name(n - 1), "fw.bin");
        EXPECT_FALSE(finished_ok(n - 1));
        // One failure gives one log line, even where several things went wrong during the
        // transfer.
        EXPECT_EQ(log.count_containing("Download failed:"), 1);
        EXPECT_EQ(contents("fw.bin"), "previous firmware");
        EXPECT_TRUE(partial_files("fw.bin").isEmpty());
    }
}

// The text starts with a host and a port, so the colon before the port must not be taken for the
// end of a scheme.
TEST_F(HttpManagerTest, TextWithoutSchemeIsFetchedOverHttp)
{
    server.route("/fw.bin", body("firmware"));
    ASSERT_TRUE(http.download_file(server.host_and_port() + "/fw.bin", "fw.bin"));
    ASSERT_TRUE(wait_finished());
    EXPECT_TRUE(finished_ok());
    EXPECT_EQ(contents("fw.bin"), "firmware");
    EXPECT_EQ(server.requests(), QStringList{"GET /fw.bin"});
}

// A refusal is told by the result alone: no signal, no file touched.
TEST_F(HttpManagerTest, RefusesBeforeAnyRequest)
{
    // An ordinary file named "plain" makes the target "plain/fw.bin" impossible to open, because
    // its parent is not a directory.
    write_file("plain", "");
    write_file("kept.bin", "previous firmware");
    const QString url = server.url("/fw.bin");
    // The cases also fix the order of the checks: an address with a wrong scheme is refused before
    // the target is opened, so "kept.bin" keeps its content. A bare path such as "/etc/hostname"
    // is treated as a file address and is refused for its scheme.
    struct Case {
        QString url;
        QString file;
        QString log;  // start of the logged text
    } cases[] = {
        {"", "fw.bin", "HttpManager::download_file download file url/file_name is empty!"},
        {url, "", "HttpManager::download_file download file url/file_name is empty!"},
        {"[", "fw.bin", "HttpManager::download_file url invalid!"},
        {"   ", "fw.bin", "HttpManager::download_file url invalid!"},
        {"file:///etc/hostname", "fw.bin", "HttpManager::download_file url scheme not supported:file"},
        {"/etc/hostname", "fw.bin", "HttpManager::download_file url scheme not supported:file"},
        {"ftp://" + server.host_and_port() + "/fw.bin", "fw.bin",
         "HttpManager::download_file url scheme not supported:ftp"},
        {"qrc:/main.qml", "fw.bin", "HttpManager::download_file url scheme not supported:qrc"},
        {"data:text/plain,abc", "fw.bin", "HttpManager::download_file url scheme not supported:data"},
        {url, "plain/fw.bin", "HttpManager::download_file open file error:"},
        {"ftp://" + server.host_and_port() + "/fw.bin", "kept.bin",
         "HttpManager::download_file url scheme not supported:ftp"},
        {"", "kept.bin", "HttpManager::download_file download file url/file_name is empty!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString() + " -> " + c.file.toStdString());
        log.clear();
        EXPECT_FALSE(http.download_file(c.url, c.file));
        EXPECT_EQ(finished.count(), 0);
        // Exactly one entry means that the request did not get as far as the debug line written at
        // its start.
        ASSERT_EQ(log.entries().size(), 1);
        EXPECT_EQ(log.entries()[0].level, "error");
        EXPECT_TRUE(log.entries()[0].text.startsWith(c.log)) << log.entries()[0].text.toStdString();
        EXPECT_FALSE(QFileInfo::exists("fw.bin"));
        EXPECT_EQ(contents("kept.bin"), "previous firmware");
        // The listing covers the whole directory, hidden files included, so a temporary file left
        // by any of the cases would be found.
        EXPECT_EQ(QDir(".").entryList(QDir::Files | QDir::Hidden), (QStringList{"kept.bin", "plain"}));
    }
    // Gives a queued signal or a request already on its way the time to arrive before both are
    // ruled out.
    QTest::qWait(100);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(finished.count(), 0) << "no later signal";
}

TEST_F(HttpManagerTest, SecondRequestDuringFirstIsRefusedWithoutTouchingFiles)
{
    const QByteArray data = pattern(50000);
    TestHttpServer::Response slow = body(data);
    slow.stall_after = 1000;
    server.route("/slow", slow);
    server.route("/fw.bin", body("other"));
    write_file("a.bin", "previous a");
    ASSERT_TRUE(http.download_file(server.url("/slow"), "a.bin"));
    ASSERT_TRUE(wait_served("/slow"));
    // The first 1000 bytes have reached the client by now, so this shows that they are kept apart
    // from the target.
    EXPECT_EQ(contents("a.bin"), "previous a") << "replaced only at the end";

    log.clear();
    EXPECT_FALSE(http.download_file(server.url("/fw.bin"), "b.bin"));
    EXPECT_FALSE(http.download_file(server.url("/slow"), "a.bin"));
    // Even empty arguments get the "is running" message, so that check comes before the arguments
    // are looked at.
    EXPECT_FALSE(http.download_file("", ""));
    EXPECT_EQ(log.count("error", "HttpManager::download_file a download is running, request refused!"), 3);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(QFileInfo::exists("b.bin"));

    server.release();
    ASSERT_TRUE(wait_finished());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(finished_name(), "a.bin");
    EXPECT_TRUE(finished_ok());
    EXPECT_EQ(contents("a.bin"), data);
    EXPECT_TRUE(partial_files("a.bin").isEmpty());
    // The running download must go on undisturbed, and the refused requests must not have reached
    // the server.
    EXPECT_EQ(server.requests(), QStringList{"GET /slow"});
}

TEST_F(HttpManagerTest, CancelFinishesAsFailureWithoutErrorLog)
{
    TestHttpServer::Response slow = body(pattern(50000));
    slow.stall_after = 1000;
    server.route("/slow", slow);
    server.route("/fw.bin", body("firmware"));

    // The call goes by name through the meta-object system, which works only while cancel_download
    // stays a slot or an invokable method. With no download running it has to do nothing.
    ASSERT_TRUE(QMetaObject::invokeMethod(&http, "cancel_download"));
    EXPECT_EQ(finished.count(), 0) << "nothing to cancel";

    write_file("a.bin", "previous a");
    ASSERT_TRUE(http.download_file(server.url("/slow"), "a.bin"));
    ASSERT_TRUE(wait_served("/slow"));
    ASSERT_TRUE(QMetaObject::invokeMethod(&http, "cancel_download"));
    ASSERT_TRUE(wait_finished());
    EXPECT_EQ(finished_name(), "a.bin");
    EXPECT_FALSE(finished_ok());
    // A cancelled download reports failure through the signal but is no error, so the log must
    // stay free of it.
    EXPECT_EQ(log.count_containing("Download failed"), 0);
    EXPECT_EQ(contents("a.bin"), "previous a");
    EXPECT_TRUE(partial_files("a.bin").isEmpty());

    // The next download is not taken for cancelled.
    ASSERT_TRUE(http.download_file(server.url("/fw.bin"), "fw.bin"));
    ASSERT_TRUE(wait_finished(2));
    EXPECT_TRUE(finished_ok(1));
    EXPECT_EQ(contents("fw.bin"), "firmware");
    // Lets the server finish the cancelled answer, which belongs to a download that is over and
    // must not cause a third signal.
    server.release();
    QTest::qWait(100);
    EXPECT_EQ(finished.count(), 2) << "one signal per download";
}

TEST_F(HttpManagerTest, StalledTransferTimesOut)
{
    // A manager of its own with a limit of 300 ms, so the test need not wait for the usual one.
    // The server stops after 100 of 5000 bytes, and the silence runs into the limit.
    HttpManager quick(300);
    QSignalSpy done(&quick, &HttpManager::sig_finished);
    TestHttpServer::Response slow = body(pattern(5000));
    slow.stall_after = 100;
    server.route("/slow", slow);
    write_file("a.bin", "previous a");
    ASSERT_TRUE(quick.download_file(server.url("/slow"), "a.bin"));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_FALSE(done.at(0).at(1).toBool());
    EXPECT_EQ(log.count_containing("Download failed:"), 1);
    EXPECT_EQ(contents("a.bin"), "previous a");
    EXPECT_TRUE(partial_files("a.bin").isEmpty());
    // The rest of the body comes after the timeout and must not bring a second result.
    server.release();
    QTest::qWait(100);
    EXPECT_EQ(done.count(), 1);
}

// A disk that fills during the download: the write fails past the limit.
TEST_F(HttpManagerTest, FailedWriteIsAFailureAndKeepsThePreviousFile)
{
    server.route("/fw.bin", body(pattern(300 * 1024)));
    write_file("fw.bin", "previous firmware");
    {
        // The limit of 64 KiB is below the 300 KiB body, so some data is written before a write
        // fails. The inner block lifts the limit before the results are checked.
        FileSizeLimit limit(64 * 1024);
        if (!limit.active())
            GTEST_SKIP() << "no file-size limit";
        ASSERT_TRUE(http.download_file(server.url("/fw.bin"), "fw.bin"));
        ASSERT_TRUE(wait_finished());
    }
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished_ok());
    // More data may arrive after the failed write, but the error must be logged once and not again
    // for each part.
    EXPECT_EQ(log.count_containing("HttpManager::http_ready_read write file error:"), 1);
    EXPECT_EQ(contents("fw.bin"), "previous firmware");
    EXPECT_TRUE(partial_files("fw.bin").isEmpty());
}

TEST_F(HttpManagerTest, NextDownloadMayStartFromTheFinishedSignal)
{
    server.route("/one", body("one"));
    server.route("/two", body("two"));
    bool second_started = false;
    QObject::connect(&http, &HttpManager::sig_finished, [&](const QString& name, bool) {
        // The name check keeps the second finish from starting yet another download. For the call
        // to succeed, the manager must have ended its running state before it sends the signal.
        if (name == "one.bin")
            second_started = http.download_file(server.url("/two"), "two.bin");
    });
    ASSERT_TRUE(http.download_file(server.url("/one"), "one.bin"));
    ASSERT_TRUE(wait_finished(2));
    EXPECT_TRUE(second_started);
    EXPECT_TRUE(finished_ok(0));
    EXPECT_TRUE(finished_ok(1));
    EXPECT_EQ(contents("two.bin"), "two");
}

TEST_F(HttpManagerTest, DestroyedWhileDownloading)
{
    TestHttpServer::Response slow = body(pattern(50000));
    slow.stall_after = 1000;
    server.route("/slow", slow);
    write_file("a.bin", "previous a");
    ASSERT_TRUE(http.download_file(server.url("/slow"), "a.bin"));
    ASSERT_TRUE(wait_served("/slow"));
    // Destroys the manager with a transfer open: no signal may be sent on the way, and the
    // temporary file has to go as well. The spies keep their records, so they can still be read.
    owned.reset();
    server.release();
    QTest::qWait(100);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(contents("a.bin"), "previous a");
    EXPECT_TRUE(partial_files("a.bin").isEmpty());
}

TEST_F(HttpManagerTest, RedirectsWithinHttpAreFollowed)
{
    const QByteArray data = pattern(10000);
    server.route("/fw.bin", body(data));
    // The location has no host, so it has to be resolved against the address of the first request.
    server.route("/old", redirect("/fw.bin"));
    ASSERT_TRUE(http.download_file(server.url("/old"), "fw.bin"));
    ASSERT_TRUE(wait_finished());
    EXPECT_TRUE(finished_ok());
    EXPECT_EQ(contents("fw.bin"), data) << "nothing of the redirect's own body";
    EXPECT_EQ(server.requests(), (QStringList{"GET /old", "GET /fw.bin"}));
}

TEST_F(HttpManagerTest, RedirectToLocalFileIsNotFollowed)
{
    server.route("/old", redirect("file:///etc/hostname"));
    // The request itself is accepted, since its own scheme is http; the unwanted target appears
    // only in the server's answer and must make the download fail.
    ASSERT_TRUE(http.download_file(server.url("/old"), "fw.bin"));
    ASSERT_TRUE(wait_finished());
    EXPECT_FALSE(finished_ok());
    const QByteArray local = contents("/etc/hostname");
    // The file may be missing or empty on some systems, and each byte array contains an empty one,
    // so the check would fail there for no reason.
    if (!local.isEmpty()) {
        EXPECT_FALSE(contents("fw.bin").contains(local));
    }
}

TEST_F(HttpManagerTest, UntrustedCertificateIsRefused)
{
    // The certificate is not added to the trusted ones here, so the handshake has to fail. The
    // server then sees no request at all, because none is sent before the handshake is done.
    TestHttpServer secure(true);
    secure.route("/fw.bin", body("firmware"));
    ASSERT_TRUE(http.download_file(secure.url("/fw.bin"), "fw.bin"));
    ASSERT_TRUE(wait_finished());
    EXPECT_EQ(finished_name(), "fw.bin");
    EXPECT_FALSE(finished_ok());
    // Two log lines are expected, one with the certificate errors and one with the failed download
    // that follows from them.
    EXPECT_EQ(log.count_containing("sslErrors: "), 1);
    EXPECT_EQ(log.count_containing("Download failed:"), 1);
    EXPECT_TRUE(secure.requests().isEmpty());
    EXPECT_EQ(contents("fw.bin"), "");
}

TEST_F(HttpManagerTest, TrustedHttpsAndRedirectFromHttpToHttps)
{
    // Must exist before the downloads start, because it changes the default settings that new
    // requests use.
    TrustTestCertificate trust;
    TestHttpServer secure(true);
    const QByteArray data = pattern(20000);
    secure.route("/fw.bin", body(data));
    server.route("/old", redirect(secure.url("/fw.bin")));

    ASSERT_TRUE(http.download_file(secure.url("/fw.bin"), "direct.bin"));
    ASSERT_TRUE(wait_finished());
    EXPECT_TRUE(finished_ok());
    EXPECT_EQ(contents("direct.bin"), data);

    // The second download starts on the plain server and moves to the encrypted one, which is the
    // allowed direction.
    ASSERT_TRUE(http.download_file(server.url("/old"), "redirected.bin"));
    ASSERT_TRUE(wait_finished(2));
    EXPECT_TRUE(finished_ok(1));
    EXPECT_EQ(contents("redirected.bin"), data);
    EXPECT_EQ(log.count_containing("sslErrors"), 0);
}

TEST_F(HttpManagerTest, RedirectFromHttpsToHttpIsRefused)
{
    // With the certificate trusted, the first request succeeds, so the failure can come only from
    // the step down to plain HTTP.
    TrustTestCertificate trust;
    TestHttpServer secure(true);
    server.route("/fw.bin", body("plain text firmware"));
    secure.route("/old", redirect(server.url("/fw.bin")));
    ASSERT_TRUE(http.download_file(secure.url("/old"), "fw.bin"));
    ASSERT_TRUE(wait_finished());
    EXPECT_FALSE(finished_ok());
    EXPECT_EQ(log.count_containing("Download failed:"), 1);
    EXPECT_EQ(secure.requests(), QStringList{"GET /old"});
    // The target must not even be asked for: a failure reported after fetching it over the plain
    // connection would not be enough.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(contents("fw.bin").contains("plain text firmware"));
}

} // namespace
