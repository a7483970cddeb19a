/*
 * Each accepted connection becomes a plain or TLS socket whose bytes are gathered until the blank
 * line that ends the request headers. The request is then logged in received and answered from the
 * routes map, so a route has to be set before its request arrives. An answer can be sent whole,
 * cut short, or parked in held until release() sends the remainder. Everything runs on socket
 * signals, so the thread that owns the server needs a running event loop.
 */
#include "test_http_server.h"

#include <QFile>
#include <QSslSocket>

#include <memory>

namespace {

// Returns an empty array when the file can't be opened, which surfaces later as a null certificate
// or key rather than as an error here.
QByteArray read_file(const char* name)
{
    QFile f(QStringLiteral(ZENTIQ_SOURCE_DIR "/tests/http_manager/tls/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

QSslCertificate TestHttpServer::certificate() { return QSslCertificate(read_file("test_cert.pem")); }

QSslKey TestHttpServer::private_key() { return QSslKey(read_file("test_key.pem"), QSsl::Ec); }

TestHttpServer::TestHttpServer(bool use_tls) : tls(use_tls)
{
    // No port is given, so the system picks a free one; URLs have to be built from serverPort()
    // after this call.
    listen(QHostAddress::LocalHost);
}

QString TestHttpServer::host_and_port() const { return QString("127.0.0.1:%1").arg(serverPort()); }

QString TestHttpServer::url(const QString& path) const
{
    return QString("%1://%2%3").arg(tls ? "https" : "http", host_and_port(), path);
}

void TestHttpServer::route(const QByteArray& path, const Response& response) { routes[path] = response; }

void TestHttpServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket* socket = nullptr;
    if (tls) {
        auto* ssl = new QSslSocket(this);
        ssl->setLocalCertificate(certificate());
        ssl->setPrivateKey(private_key());
        ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
    }
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // The lambda below holds the buffer by shared pointer, so it survives this function and each
    // connection has its own.
    auto request = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
        // Once the headers are complete the request has been answered, so later bytes must not
        // trigger a second answer.
        if (request->contains("\r\n\r\n"))
            return;
        request->append(socket->readAll());
        if (!request->contains("\r\n\r\n"))
            return;
        // Drops the protocol version: "GET /a HTTP/1.1" is recorded as "GET /a", and the path
        // served is "/a".
        const QByteArray line = request->left(request->indexOf("\r\n"));
        received << QString::fromLatin1(line.left(line.lastIndexOf(' ')));
        serve(socket, line.split(' ').value(1));
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (tls)
        static_cast<QSslSocket*>(socket)->startServerEncryption();
}

void TestHttpServer::serve(QTcpSocket* socket, const QByteArray& path)
{
    Response r;
    if (routes.contains(path)) {
        r = routes[path];
    } else {
        r.status = 404;
        r.reason = "Not Found";
        r.body = "no such file";
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " " + r.reason + "\r\nConnection: close\r\n";
    if (r.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (r.content_length)
        head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    for (const auto& h : r.headers)
        head += h.first + ": " + h.second + "\r\n";
    socket->write(head + "\r\n");

    const int size = int(r.body.size());
    // A stall is tested before a drop, so a response with both set is held and its drop_after has
    // no effect.
    if (r.stall_after >= 0) {
        send_body(socket, r, 0, qMin(r.stall_after, size));
        // The response is copied, so changing the route later does not alter what release() sends.
        held.push_back({socket, r});
        return;
    }
    if (r.drop_after >= 0) {
        send_body(socket, r, 0, qMin(r.drop_after, size));
        socket->disconnectFromHost();
        return;
    }
    send_body(socket, r, 0, size);
    if (r.chunked)
        socket->write("0\r\n\r\n");
    socket->disconnectFromHost();
}

// Sends body bytes from `from` up to but not including `to`. A chunked range of 5000 bytes goes
// out as chunks of 4096 and 904 bytes, with the sizes written in hex as 1000 and 388. The closing
// zero chunk is left to the caller, so a dropped answer ends without it.
void TestHttpServer::send_body(QTcpSocket* socket, const Response& r, int from, int to)
{
    if (!r.chunked) {
        socket->write(r.body.mid(from, to - from));
        return;
    }
    for (int at = from; at < to; at += 4096) {
        const QByteArray chunk = r.body.mid(at, qMin(4096, to - at));
        socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
    }
}

void TestHttpServer::release()
{
    for (const Held& h : held) {
        // The client may have gone while the answer was held; the QPointer is null once the socket
        // has been deleted.
        if (!h.socket)
            continue;
        const Response& r = h.response;
        send_body(h.socket, r, r.stall_after, int(r.body.size()));
        if (r.chunked)
            h.socket->write("0\r\n\r\n");
        h.socket->disconnectFromHost();
    }
    held.clear();
}
