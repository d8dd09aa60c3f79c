// A small HTTP/1.1 server on 127.0.0.1 for the online notices' tests: serves fixed bodies by
// path, answers redirects, or accepts connections and never answers. Counts the requests.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class LoopbackHttpServer final : public QObject {
    Q_OBJECT
public:
    LoopbackHttpServer();

    bool isListening() const { return server_.isListening(); }
    // "http://127.0.0.1:<port>/"
    QString base() const;

    void serve(const QString& path, const QByteArray& body);
    void redirect(const QString& path, const QString& location);
    // Connections are accepted and read, never answered.
    void setSilent(bool silent) { silent_ = silent; }

    // Requests received for path (any path when empty).
    int requests(const QString& path = {}) const;

signals:
    void requested(const QString& path);
    // A client closed its connection.
    void connectionClosed();

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QString, QByteArray> bodies_;
    QHash<QString, QString> redirects_;
    QList<QString> paths_;
    bool silent_ = false;
};
