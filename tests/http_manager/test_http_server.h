#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests, optionally over TLS with the
// test certificate. Every answer closes its connection.
class TestHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray reason = "OK";
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        bool content_length = true;  // else the body ends with the connection
        bool chunked = false;        // chunks of at most 4096 bytes
        int drop_after = -1;         // close after this many body bytes
        int stall_after = -1;        // hold the rest until release()
    };

    explicit TestHttpServer(bool tls = false);
    QString url(const QString& path) const;
    QString host_and_port() const;
    void route(const QByteArray& path, const Response& response);
    // Request lines received, as "GET /path".
    const QStringList& requests() const { return received; }
    // Sends the held rest of every stalled answer.
    void release();

    static QSslCertificate certificate();
    static QSslKey private_key();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void serve(QTcpSocket* socket, const QByteArray& path);
    void send_body(QTcpSocket* socket, const Response& r, int from, int to);

    struct Held {
        QPointer<QTcpSocket> socket;
        Response response;
    };
    bool tls;
    QMap<QByteArray, Response> routes;
    QStringList received;
    QList<Held> held;
};
