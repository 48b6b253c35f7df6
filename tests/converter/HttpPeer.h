#pragma once

#include <QByteArray>
#include <QList>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVariant>
#include <functional>
#include <optional>
#include <sys/socket.h>

// A raw HTTP peer on the loopback address and a free port, for answers a real server would
// not give: it reads each request head and hands the socket to the next act in its queue
// (the last act serves every later connection). It records the request heads.
class HttpPeer : public QObject {
public:
    using Act = std::function<void(QTcpSocket*)>;

    // With tls, the peer speaks https with that certificate and key.
    explicit HttpPeer(const std::optional<QSslConfiguration>& tls = std::nullopt) {
        if (tls) {
            auto* server = new QSslServer(this);
            server->setSslConfiguration(*tls);
            m_server = server;
        } else {
            m_server = new QTcpServer(this);
        }
        m_server->listen(QHostAddress::LocalHost, 0);
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    quint16 port() const { return m_server->serverPort(); }
    QString url(const QString& path = QStringLiteral("/sync/data.asp")) const {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(qobject_cast<QSslServer*>(m_server) ? "https" : "http")
            .arg(port())
            .arg(path);
    }
    void then(Act act) { m_acts.append(std::move(act)); }
    const QList<QByteArray>& requests() const { return m_requests; }

    // Acts.
    static Act answer(const QByteArray& response) {
        return [response](QTcpSocket* socket) {
            socket->write(response);
            socket->disconnectFromHost();
        };
    }
    static Act status(int code, const QByteArray& reason, const QByteArray& body = QByteArray(),
                      const QByteArray& headers = QByteArray()) {
        return answer("HTTP/1.1 " + QByteArray::number(code) + ' ' + reason + "\r\n" + headers +
                      "Content-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
    }
    static Act ok(const QByteArray& body) { return status(200, "OK", body); }
    static Act silent() {
        return [](QTcpSocket*) {};
    }
    // Closes with a reset instead of an orderly end.
    static Act reset(const QByteArray& partial = QByteArray()) {
        return [partial](QTcpSocket* socket) {
            if (!partial.isEmpty()) {
                socket->write(partial);
                socket->flush();
            }
            const linger now{1, 0};
            setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
            socket->abort();
        };
    }

private:
    void read(QTcpSocket* socket) {
        if (socket->property("answered").toBool())
            return; // a request body, if any, is not ours to read
        const QByteArray head = socket->property("head").toByteArray() + socket->readAll();
        socket->setProperty("head", head);
        if (!head.contains("\r\n\r\n"))
            return;
        socket->setProperty("answered", true);
        m_requests.append(head);
        const Act act = m_acts.size() > 1 ? m_acts.takeFirst() : m_acts.value(0, silent());
        act(socket);
    }

    QTcpServer* m_server;
    QList<Act> m_acts;
    QList<QByteArray> m_requests;
};
