// The loopback test server.
#include "app/notices/LoopbackHttpServer.h"

#include <QTcpSocket>
#include <QUrl>

LoopbackHttpServer::LoopbackHttpServer() {
    connect(&server_, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
    // No port is given, so the system picks one and base() reads it back; a failed listen shows in
    // isListening().
    server_.listen(QHostAddress::LocalHost);
}

QString LoopbackHttpServer::base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }

void LoopbackHttpServer::serve(const QString& path, const QByteArray& body) { bodies_.insert(path, body); }

void LoopbackHttpServer::redirect(const QString& path, const QString& location) { redirects_.insert(path, location); }

int LoopbackHttpServer::requests(const QString& path) const {
    // An empty path counts every request; otherwise only requests whose path is exactly equal are
    // counted.
    return path.isEmpty() ? int(paths_.size()) : int(paths_.count(path));
}

void LoopbackHttpServer::onConnection() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Parented to the server so that sockets still open do not outlive it; deleteLater frees
        // each one when it disconnects.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, &LoopbackHttpServer::connectionClosed);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackHttpServer::onReadable(QTcpSocket* socket) {
    // The bytes received so far are kept in a socket property across readyRead calls, because the
    // headers may arrive in pieces; nothing is answered before the blank line that ends them.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    const qsizetype headerEnd = request.indexOf("\r\n\r\n");
    if (headerEnd < 0 || socket->property("answered").toBool()) return;
    // The flag makes each socket answer only once, even if more bytes arrive after the headers.
    socket->setProperty("answered", true);
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    // Only the path of the request target is kept, so a query string does not change the lookup; a
    // malformed request line records an empty path.
    const QString path = requestLine.size() >= 2 ? QUrl(QString::fromLatin1(requestLine.at(1))).path() : QString();
    paths_ << path;
    emit requested(path);
    // Silent mode still records and signals the request, but leaves the socket open and
    // unanswered.
    if (silent_) return;

    QByteArray response;
    if (redirects_.contains(path)) {
        response = "HTTP/1.1 302 Found\r\nLocation: " + redirects_.value(path).toLatin1() + "\r\nContent-Length: 0\r\n";
    } else if (bodies_.contains(path)) {
        const QByteArray& body = bodies_.value(path);
        response = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\n";
        response += "Connection: close\r\n\r\n" + body;
    } else {
        response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n";
    }
    // The redirect and 404 answers end without a blank line, so Connection: close and the end of
    // the headers are added here; the 200 answer already has both.
    if (!response.contains("\r\n\r\n")) response += "Connection: close\r\n\r\n";
    socket->write(response);
    // Closing after each answer means that every request comes on a new connection.
    socket->disconnectFromHost();
}
