/*
 * Fetches a URL into a file through Qt's asynchronous network classes. download_file checks its
 * arguments and opens the target, then start_request sends the GET; from there the reply's signals
 * drive the work, with append_received moving each batch of bytes into the file. Success, failure
 * and cancellation all end in http_finished, which judges the result, commits or discards the file
 * and emits sig_finished. A non-null reply is the mark of a running download, so it has to be
 * cleared before another can start.
 */
#include "http_manager.h"

#include "logger.h"

#include <QSaveFile>
#include <QNetworkReply>
#include <QStringList>
#include <QVariantMap>

HttpManager::HttpManager(int transfer_timeout) : QObject(nullptr), transfer_timeout_ms(transfer_timeout) {}

HttpManager::~HttpManager()
{
    if (reply) {
        // abort() emits finished before it returns; without the disconnect, http_finished would
        // run and emit sig_finished from an object that is being destroyed.
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        delete reply;
    }
}

bool HttpManager::download_file(const QString& url_text, const QString& file_name)
{
    if (reply) {
        write_log("error", "HttpManager::download_file a download is running, request refused!");
        return false;
    }
    if (url_text.isEmpty() || file_name.isEmpty()) {
        write_log("error", "HttpManager::download_file download file url/file_name is empty!");
        return false;
    }
    // fromUserInput supplies http for a bare host name but turns an absolute local path into a
    // file URL, so a valid result still needs the scheme check below.
    const QUrl requested = QUrl::fromUserInput(url_text);
    if (!requested.isValid()) {
        write_log("error", "HttpManager::download_file url invalid!");
        return false;
    }
    const QString scheme = requested.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        write_log("error", "HttpManager::download_file url scheme not supported:%s", qPrintable(scheme));
        return false;
    }

    // Unbuffered, so that every failed write shows at once.
    auto target = std::make_unique<QSaveFile>(file_name);
    if (!target->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        write_log("error", "HttpManager::download_file open file error:%s", qPrintable(target->errorString()));
        return false;
    }
    // The member is set only once the file is open, so the refusals above leave no state behind.
    file = std::move(target);
    start_request(requested);
    return true;
}

void HttpManager::start_request(QUrl requestedUrl)
{
    url = requestedUrl;
    cancelled = false;
    write_failed = false;
    written = 0;

    // Redirects are followed, but never from https to http.
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(transfer_timeout_ms);
    if (!manager) {
        manager = std::make_unique<QNetworkAccessManager>();
        // Connected once, together with the manager that outlives single downloads; the reply's
        // connections below are made anew for each request.
        connect(manager.get(), &QNetworkAccessManager::sslErrors, this, &HttpManager::slot_ssl_errors);
    }
    reply = manager->get(request);
    connect(reply, &QNetworkReply::finished, this, &HttpManager::http_finished);
    connect(reply, &QNetworkReply::readyRead, this, &HttpManager::http_ready_read);
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpManager::slot_process);
    write_log("debug", "HttpManager start_request");
}

void HttpManager::slot_process(qlonglong bytesRead, qlonglong totalBytes)
{
    const double rate = double(bytesRead) * 100.0 / double(totalBytes);
    QVariantMap progress;
    progress.insert("rate", rate);
    progress.insert("read_bytes", bytesRead);
    progress.insert("total_bytes", totalBytes);
    emit sig_download_process(progress);
    write_log("debug", "HttpManager::slot_process rate:%.2f read_bytes:%lld total_bytes:%lld", rate, bytesRead,
              totalBytes);
}

void HttpManager::cancel_download()
{
    if (!reply)
        return;
    // Must be set before abort(), which runs http_finished before returning; that method reads the
    // flag to tell a cancellation from a network error.
    cancelled = true;
    reply->abort();
}

void HttpManager::append_received()
{
    if (!reply->isOpen())  // aborted
        return;
    const QByteArray data = reply->readAll();
    if (!file || write_failed || data.isEmpty())
        return;
    const qint64 count = file->write(data);
    // write() gives -1 on failure, so only positive counts are added; a short write still adds its
    // part and then counts as failed.
    if (count > 0)
        written += count;
    if (count != data.size()) {
        // Set before abort(), because abort() leads straight into http_finished, which needs the
        // flag. When http_finished itself made this call, the reply is already finished and is not
        // aborted again.
        write_failed = true;
        write_log("error", "HttpManager::http_ready_read write file error:%s", qPrintable(file->errorString()));
        if (!reply->isFinished())
            reply->abort();  // finishes the download at once
    }
}

void HttpManager::http_ready_read()
{
    if (reply)
        append_received();
}

void HttpManager::http_finished()
{
    write_log("debug", "HttpManager::http_finished");
    if (!reply)
        return;
    // Picks up bytes that arrived after the last readyRead; a write error here still turns the
    // outcome to failed, since ok is worked out later.
    append_received();
    QNetworkReply* done = reply;
    // Cleared before sig_finished is emitted, so that a slot connected to it can start the next
    // download at once.
    reply = nullptr;

    const int status = done->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    status_code = status;
    bool has_length = false;
    const qint64 length = done->header(QNetworkRequest::ContentLengthHeader).toLongLong(&has_length);
    content_length = has_length ? length : -1;
    bool ok = false;
    // Cancellation is tested first because an aborted reply also carries an error. A 2xx reply
    // without a body, such as a 204, counts as failed, while a write error in the last batch
    // reaches the final branch, having been logged already.
    if (cancelled) {
        // cancelled on request: no failure to report
    } else if (done->error() != QNetworkReply::NoError) {
        write_log("error", "Download failed:%s", qPrintable(done->errorString()));
    } else if (status < 200 || status > 299) {
        write_log("error", "Download failed:HTTP status %d", status);
    } else if (!write_failed && written == 0) {
        write_log("error", "Download failed:empty reply");
    } else {
        ok = !write_failed;
    }

    // Only a good download replaces the target; otherwise the temporary file
    // is removed and the previous file stays.
    QString name;
    if (file) {
        name = file->fileName();
        if (!ok) {
            file->cancelWriting();
        } else if (!file->commit()) {
            write_log("error", "HttpManager::http_finished save file error:%s", qPrintable(file->errorString()));
            ok = false;
        }
        file.reset();
    }
    // This runs inside a signal of the same reply, so deleting it directly would destroy the
    // sender in the middle of its emission.
    done->deleteLater();
    emit sig_finished(name, ok);
}

void HttpManager::slot_ssl_errors(QNetworkReply*, QList<QSslError> errors)
{
    QStringList texts;
    for (const QSslError& e : errors)
        texts << e.errorString();
    // The errors are only logged, not ignored, so Qt lets the request fail and http_finished
    // reports it.
    write_log("error", "sslErrors: %s", qPrintable(texts.join('\n')));
}
