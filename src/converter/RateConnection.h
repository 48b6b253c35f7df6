#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class QTcpSocket;

// What a connection may take from its client before it is ended.
struct RateServerLimits {
    // The request line and the headers together, their line ends included.
    qsizetype headBytes = 8192;
    // For a request to arrive whole, counted from the connection or the last answer, and for
    // a client to take an answer.
    std::chrono::milliseconds timeout{5000};
    // Connections served at once; later ones wait to be accepted.
    int connections = 200;
};

// The answer to one request.
struct RateAnswer {
    int status = 404;
    QByteArray type;
    QByteArray body;
};

// One client of the rate server: reads each request line and its headers within the
// limits, answers it (HTTP/1.x, kept open unless the client or the request asks otherwise)
// and ends the connection on a head too long (431), a malformed one (400) or a timeout.
// Request bodies are not read: a request that announces one is answered and the
// connection closed. Deletes itself once the connection is over.
class RateConnection : public QObject {
    Q_OBJECT
public:
    // answer gets the method and the percent-decoded path of a well-formed request.
    using Handler = std::function<RateAnswer(const QByteArray& method, const QByteArray& path)>;

    RateConnection(QTcpSocket* socket, const RateServerLimits& limits, Handler answer,
                   QObject* parent = nullptr);

signals:
    // Once per answer; method and path as the client sent them (the path decoded), empty
    // when the request was not understood.
    void answered(const QHostAddress& client, const QByteArray& method, const QByteArray& path,
                  int status, qsizetype bytes);

private:
    void readRequests();
    void answerHead(const QByteArray& head);
    // Answers and ends the connection.
    void refuse(int status, const QByteArray& method = {}, const QByteArray& path = {});
    void reply(const QByteArray& method, const QByteArray& path, const RateAnswer& answer,
               bool withBody, bool keepOpen);

    QTcpSocket* m_socket;
    RateServerLimits m_limits;
    Handler m_answer;
    QHostAddress m_client;
    QTimer m_timer;
    QByteArray m_head;
    bool m_closing = false;
};
