#include "converter/RateConnection.h"

#include <QTcpSocket>
#include <algorithm>
#include <sys/socket.h>

namespace {

// Past the blank line that ends a head, or -1 while it has not arrived. Bare line feeds
// end lines as CR LF does.
qsizetype headEnd(const QByteArray& data) {
    for (qsizetype i = data.indexOf('\n'); i >= 0; i = data.indexOf('\n', i + 1)) {
        if (i + 1 < data.size() && data[i + 1] == '\n')
            return i + 2;
        if (i + 2 < data.size() && data[i + 1] == '\r' && data[i + 2] == '\n')
            return i + 3;
    }
    return -1;
}

bool isToken(const QByteArray& text) {
    static const QByteArray marks("!#$%&'*+-.^_`|~");
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               marks.contains(c);
    });
}

// The path of a request target (origin or absolute form), without query and fragment.
QByteArray targetPath(const QByteArray& target) {
    QByteArray path = target;
    const qsizetype scheme = path.indexOf("://");
    if (!path.startsWith('/') && scheme > 0) {
        const qsizetype slash = path.indexOf('/', scheme + 3);
        path = slash < 0 ? QByteArray("/") : path.mid(slash);
    }
    const qsizetype query = path.indexOf('?');
    const qsizetype end = query < 0 ? path.indexOf('#') : query;
    if (end >= 0)
        path.truncate(end);
    return QByteArray::fromPercentEncoding(path);
}

QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Not Found";
    }
}

} // namespace

RateConnection::RateConnection(QTcpSocket* socket, const RateServerLimits& limits, Handler answer,
                               QObject* parent)
    : QObject(parent), m_socket(socket), m_limits(limits), m_answer(std::move(answer)),
      m_client(socket->peerAddress()) {
    socket->setParent(this);
    // Qt reads no further than one head ahead; a client sending more waits on TCP.
    socket->setReadBufferSize(limits.headBytes);
    m_timer.setSingleShot(true);
    m_timer.setInterval(limits.timeout);
    connect(&m_timer, &QTimer::timeout, socket, &QTcpSocket::abort);
    connect(socket, &QTcpSocket::readyRead, this, &RateConnection::readRequests);
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        m_timer.start();
        if (m_socket->bytesToWrite() == 0)
            readRequests();
    });
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    if (socket->state() != QAbstractSocket::ConnectedState) {
        deleteLater();
        return;
    }
    m_timer.start();
    // After the caller has connected to answered().
    QMetaObject::invokeMethod(this, &RateConnection::readRequests, Qt::QueuedConnection);
}

void RateConnection::readRequests() {
    if (m_closing) {
        // The answer is out and the sending side shut: what the client still sends is dropped
        // until it closes too (closing at once could reset the answer away) or the timer ends it.
        m_socket->skip(m_socket->bytesAvailable());
        if (m_socket->bytesToWrite() == 0 && m_socket->state() == QAbstractSocket::ConnectedState)
            ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
        return;
    }
    // One answer at a time: a client that does not read its answers gets no more of them.
    while (!m_closing && m_socket->bytesToWrite() == 0) {
        m_head += m_socket->read(m_limits.headBytes - m_head.size());
        qsizetype blank = 0;
        while (blank < m_head.size() && (m_head[blank] == '\r' || m_head[blank] == '\n'))
            ++blank;
        m_head.remove(0, blank);
        const qsizetype end = headEnd(m_head);
        if (end < 0) {
            if (m_head.size() >= m_limits.headBytes)
                refuse(431);
            return;
        }
        const QByteArray head = m_head.left(end);
        m_head.remove(0, end);
        answerHead(head);
    }
}

void RateConnection::answerHead(const QByteArray& head) {
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    const QList<QByteArray> parts = lines[0].split(' ');
    const bool wellFormed = parts.size() == 3 && isToken(parts[0]) && !parts[1].isEmpty() &&
                            (parts[2] == "HTTP/1.0" || parts[2] == "HTTP/1.1");
    if (!wellFormed) {
        refuse(400);
        return;
    }
    const QByteArray& method = parts[0];
    const QByteArray path = targetPath(parts[1]);
    bool close = false;
    bool keepAlive = false;
    bool body = false;
    for (qsizetype i = 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // A line without a name, or one folded onto the last (obsolete), is refused.
        if (colon <= 0 || !isToken(line.left(colon))) {
            refuse(400, method, path);
            return;
        }
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed().toLower();
        if (name == "connection") {
            for (const QByteArray& option : value.split(',')) {
                close = close || option.trimmed() == "close";
                keepAlive = keepAlive || option.trimmed() == "keep-alive";
            }
        } else if (name == "transfer-encoding" || (name == "content-length" && value != "0")) {
            // Bodies are not read, so where the next request would start is unknown.
            body = true;
        }
    }
    const bool keepOpen = !close && !body && (parts[2] == "HTTP/1.1" || keepAlive);
    reply(method, path, m_answer(method, path), method != "HEAD", keepOpen);
}

void RateConnection::refuse(int status, const QByteArray& method, const QByteArray& path) {
    RateAnswer answer;
    answer.status = status;
    reply(method, path, answer, false, false);
}

void RateConnection::reply(const QByteArray& method, const QByteArray& path,
                           const RateAnswer& answer, bool withBody, bool keepOpen) {
    const int status = answer.status;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    if (!answer.type.isEmpty())
        out += "Content-Type: " + answer.type + "\r\n";
    out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    if (!keepOpen)
        out += "Connection: close\r\n";
    out += "\r\n";
    if (withBody)
        out += answer.body;
    m_socket->write(out);
    m_timer.start();
    emit answered(m_client, method, path, status, answer.body.size());
    if (!keepOpen) {
        m_closing = true;
        m_head.clear();
        readRequests();
    }
}
