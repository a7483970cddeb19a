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

class QFile;
class QNetworkReply;

// Downloads one file at a time over http or https into a local file,
// reporting progress and, for every request it accepted, the outcome.
class HttpManager : public QObject
{
    Q_OBJECT
public:
    // A download that receives nothing for transfer_timeout_ms fails.
    explicit HttpManager(int transfer_timeout_ms = QNetworkRequest::DefaultTransferTimeoutConstant);
    ~HttpManager() override;

    // Starts downloading url into file_name (emptied first). Returns true when
    // the request went out; sig_finished follows later. While another download
    // runs the request is refused: false, no signal, no file touched. Any other
    // refusal (empty argument, invalid URL, a scheme other than http or https,
    // a file that cannot be opened) gives false and sig_finished(file_name, false).
    bool download_file(const QString& url, const QString& file_name);

signals:
    // {"rate": received × 100 / total, "read_bytes", "total_bytes" (−1 when unknown)}
    void sig_download_process(QVariant data);
    // ok: a 2xx reply that completed, was not cancelled, and whose every byte
    // was written to the file.
    void sig_finished(QString file_name, bool ok);

private slots:
    void start_request(QUrl requestedUrl);
    void slot_process(qlonglong bytesRead, qlonglong totalBytes);
    void cancel_download();
    void http_finished();
    void http_ready_read();
    void slot_ssl_errors(QNetworkReply* reply, QList<QSslError> errors);

private:
    bool refuse(const QString& file_name);
    void append_received();

    QUrl url;
    QNetworkAccessManager manager;
    QNetworkReply* reply = nullptr;
    std::unique_ptr<QFile> file;
    bool cancelled = false;
    bool write_failed = false;
    int transfer_timeout_ms;
};
