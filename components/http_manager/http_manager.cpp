#include "http_manager.h"

#include "logger.h"

#include <QFile>
#include <QNetworkReply>
#include <QStringList>
#include <QVariantMap>

HttpManager::HttpManager(int transfer_timeout) : QObject(nullptr), transfer_timeout_ms(transfer_timeout)
{
    connect(&manager, &QNetworkAccessManager::sslErrors, this, &HttpManager::slot_ssl_errors);
}

HttpManager::~HttpManager()
{
    if (reply) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        delete reply;
    }
}

bool HttpManager::refuse(const QString& file_name)
{
    emit sig_finished(file_name, false);
    return false;
}

bool HttpManager::download_file(const QString& url_text, const QString& file_name)
{
    if (reply) {
        write_log("error", "HttpManager::download_file a download is running, request refused!");
        return false;
    }
    if (url_text.isEmpty() || file_name.isEmpty()) {
        write_log("error", "HttpManager::download_file download file url/file_name is empty!");
        return refuse(file_name);
    }
    const QUrl requested = QUrl::fromUserInput(url_text);
    if (!requested.isValid()) {
        write_log("error", "HttpManager::download_file url invalid!");
        return refuse(file_name);
    }
    const QString scheme = requested.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        write_log("error", "HttpManager::download_file url scheme not supported:%s", qPrintable(scheme));
        return refuse(file_name);
    }

    // Unbuffered, so that every failed write shows at once.
    auto target = std::make_unique<QFile>(file_name);
    if (!target->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        write_log("error", "HttpManager::download_file open file error:%s", qPrintable(target->errorString()));
        return refuse(file_name);
    }
    file = std::move(target);
    start_request(requested);
    return true;
}

void HttpManager::start_request(QUrl requestedUrl)
{
    url = requestedUrl;
    cancelled = false;
    write_failed = false;

    // Redirects are followed, but never from https to http.
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(transfer_timeout_ms);
    reply = manager.get(request);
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
    if (file->write(data) != data.size()) {
        write_failed = true;
        // The function name in this text is part of the fixed log text.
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
    append_received();
    QNetworkReply* done = reply;
    reply = nullptr;

    QString name;
    if (file) {
        name = file->fileName();
        file->close();
        if (file->error() != QFileDevice::NoError)
            write_failed = true;
        file.reset();
    }

    const int status = done->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool ok = false;
    if (cancelled) {
        // cancelled on request: no failure to report
    } else if (done->error() != QNetworkReply::NoError) {
        write_log("error", "Download failed:%s", qPrintable(done->errorString()));
    } else if (status < 200 || status > 299) {
        write_log("error", "Download failed:HTTP status %d", status);
    } else {
        ok = !write_failed;
    }
    done->deleteLater();
    emit sig_finished(name, ok);
}

void HttpManager::slot_ssl_errors(QNetworkReply*, QList<QSslError> errors)
{
    QStringList texts;
    for (const QSslError& e : errors)
        texts << e.errorString();
    write_log("error", "sslErrors: %s", qPrintable(texts.join('\n')));
}
