#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QSslError>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <memory>

class QSaveFile;
class QNetworkReply;

// Downloads one file at a time over http or https into a local file,
// reporting progress and, for every request it accepted, the outcome. The
// data goes to a temporary file beside the target, which replaces the target
// only when the download succeeded: a failed, cancelled or timed-out download
// leaves the previous file as it was.
class HttpManager : public QObject
{
    Q_OBJECT
public:
    // A download that receives nothing for transfer_timeout_ms fails.
    explicit HttpManager(int transfer_timeout_ms = QNetworkRequest::DefaultTransferTimeoutConstant);
    ~HttpManager() override;

    // Starts downloading url into file_name. Returns true when the request
    // went out: sig_finished then follows exactly once (unless the manager is
    // destroyed first). A refusal (a download already running, an empty
    // argument, an invalid URL, a scheme other than http or https, a target
    // that cannot be written) returns false, emits nothing and touches no file.
    bool download_file(const QString& url, const QString& file_name);

    // Of the last finished download: its HTTP status (0 when no answer came)
    // and its Content-Length (-1 when the answer named none).
    int last_status() const { return status_code; }
    qint64 last_content_length() const { return content_length; }

signals:
    // {"rate": received × 100 / total, "read_bytes", "total_bytes" (−1 when unknown)}
    void sig_download_process(QVariant data);
    // ok: a 2xx reply with a body that completed, was not cancelled, and was
    // written whole to the file.
    void sig_finished(QString file_name, bool ok);

private slots:
    void start_request(QUrl requestedUrl);
    void slot_process(qlonglong bytesRead, qlonglong totalBytes);
    void cancel_download();
    void http_finished();
    void http_ready_read();
    void slot_ssl_errors(QNetworkReply* reply, QList<QSslError> errors);

private:
    void append_received();

    QUrl url;
    // Created with the first request: Qt starts its network threads with it.
    std::unique_ptr<QNetworkAccessManager> manager;
    QNetworkReply* reply = nullptr;
    std::unique_ptr<QSaveFile> file;
    bool cancelled = false;
    bool write_failed = false;
    qint64 written = 0;
    int status_code = 0;
    qint64 content_length = -1;
    int transfer_timeout_ms;
};
