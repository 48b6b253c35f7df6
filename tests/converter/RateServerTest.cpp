// The rate server against clients that misbehave, each a bounded loopback client.
#include "converter/RateServer.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Runs the event loop until done() holds or the time is up; done() then.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 3s) {
    // The condition is polled every 5 ms, so the wait also ends when no socket event arrives. The
    // loop isn't entered if the condition holds already, and the last call to done() still counts
    // one that came true right at the deadline.
    QDeadlineTimer deadline(limit);
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    tick.start(5);
    if (!done())
        loop.exec();
    return done();
}

// Sends what it is given and keeps what comes back.
class Client {
public:
    // Connecting goes on in the background. send() may follow at once, because the socket buffers
    // what is written while it connects.
    explicit Client(quint16 port) {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket,
                         [this] { m_received += m_socket.readAll(); });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }
    void send(const QByteArray& bytes) { m_socket.write(bytes); }
    // Drops the connection at once, without waiting for unsent bytes.
    void close() { m_socket.abort(); }
    bool closed() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    const QByteArray& received() const { return m_received; }
    // Counts status lines, so several answers on one connection are told apart.
    qsizetype answers() const { return m_received.count("HTTP/1.1 "); }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
};

// The blank line that ends the head is left out on purpose: a test adds further headers first, or
// leaves the request unfinished.
constexpr char kGet[] = "GET /sync/data.asp HTTP/1.1\r\nHost: 127.0.0.1\r\n";

class RateServerTest : public ::testing::Test {
protected:
    // The rate file is written before load() reads it, and the limits are set before the server
    // listens, so they hold from the first connection on.
    quint16 start(const RateServerLimits& limits = {}) {
        QFile file(m_dir.filePath(QStringLiteral("rates.txt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("USD:1\nEUR:0.92\n");
        file.close();
        m_server.setLimits(limits);
        EXPECT_TRUE(m_server.load());
        const quint16 port = m_server.listen(QHostAddress::LocalHost, 0);
        EXPECT_NE(port, 0);
        return port;
    }
    QStringList logLines() const { return m_log.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    QTemporaryDir m_dir;
    QString m_log;
    QTextStream m_logStream{&m_log};
    RateServer m_server{m_dir.filePath(QStringLiteral("rates.txt")), m_logStream};
};

TEST_F(RateServerTest, AHeadPastTheCapIsAnswered431AndClosed) {
    const quint16 port = start();
    const QByteArray fill(64 * 1024, 'a');
    QByteArray manyHeaders = kGet;
    // The lines are 19 to 21 bytes long and come to 20890 in all. None is long by itself, so only
    // a cap on the whole head can catch this case.
    for (int i = 0; i < 1000; ++i)
        manyHeaders += "X-Header-" + QByteArray::number(i) + ": value\r\n";
    const QByteArray cases[] = {
        "GET /" + fill,                       // an unended request line
        QByteArray(kGet) + "X-Fill: " + fill, // an unended header
        manyHeaders + "\r\n",                 // ended, but too long in all
    };
    for (const QByteArray& head : cases) {
        Client client(port);
        client.send(head);
        EXPECT_TRUE(waitUntil([&] { return client.closed(); })) << head.left(40).toStdString();
        EXPECT_TRUE(client.received().startsWith("HTTP/1.1 431 ")) << client.received().data();
    }
    // A head that was refused for its length is logged with "-" for method and path.
    EXPECT_EQ(m_log.count(QLatin1String("\t-\t-\t431\t0\n")), 3) << m_log.toStdString();

    // The server still answers.
    Client normal(port);
    normal.send(QByteArray(kGet) + "\r\n");
    EXPECT_TRUE(waitUntil([&] { return normal.received().endsWith("USD:1#EUR:0.92#"); }))
        << normal.received().data();
}

TEST_F(RateServerTest, ConnectionCloseAndHttp10EndTheConnectionAfterTheAnswer) {
    const quint16 port = start();
    // Covers when a connection ends: on the close token, in any case and anywhere in the header's
    // list, and after an HTTP/1.0 request that doesn't ask for more. In the last case the GET
    // behind the POST must stay unanswered, so only one answer comes back.
    const struct {
        QByteArray requests;
        qsizetype answers;
    } cases[] = {
        {QByteArray(kGet) + "Connection: close\r\n\r\n", 1},
        {QByteArray(kGet) + "Connection: keep-alive, Close\r\n\r\n", 1},
        {"GET /sync/data.asp HTTP/1.0\r\n\r\n", 1},
        // Kept open between requests until one asks to close.
        {QByteArray(kGet) + "\r\n" + kGet + "\r\n" + kGet + "Connection: close\r\n\r\n", 3},
        // Not read after a request with a body.
        {"POST /sync/data.asp HTTP/1.1\r\nContent-Length: 4\r\n\r\nUSD:" + QByteArray(kGet) +
             "\r\n",
         1},
    };
    for (const auto& c : cases) {
        Client client(port);
        client.send(c.requests);
        EXPECT_TRUE(waitUntil([&] { return client.closed(); })) << c.requests.toStdString();
        EXPECT_EQ(client.answers(), c.answers) << client.received().data();
        EXPECT_TRUE(client.received().contains("Connection: close\r\n"));
    }
}

TEST_F(RateServerTest, TheClientsTextsAreEscapedInTheLog) {
    const quint16 port = start();
    // The path is logged decoded, with control bytes, bytes beyond ASCII and the backslash written
    // as \x and two digits, and without its query. A raw line feed would split an entry in two and
    // a raw tab would add a field. Escaping the backslash as \x5c keeps a real one distinct from
    // the start of an escape.
    const struct {
        QByteArray target;
        const char* logged;
    } cases[] = {
        {"/a%0A2026-01-01T00:00:00Z%09forged", "/a\\x0a2026-01-01T00:00:00Z\\x09forged"},
        {"/%1B[31mred%0D", "/\\x1b[31mred\\x0d"},
        {"/raw\x1b]0;title\x07", "/raw\\x1b]0;title\\x07"},
        {"/back\\slash%7F", "/back\\x5cslash\\x7f"},
        {"/caf%C3%A9?q=%0A", "/caf\\xc3\\xa9"},
    };
    for (const auto& c : cases) {
        Client client(port);
        client.send("GET " + c.target + " HTTP/1.1\r\nConnection: close\r\n\r\n");
        EXPECT_TRUE(waitUntil([&] { return client.closed(); }));
        EXPECT_TRUE(client.received().startsWith("HTTP/1.1 404 ")) << client.received().data();
    }
    // A method that is no token is refused unread.
    Client client(port);
    // The escape character makes the method invalid, so the answer is 400 and neither method nor
    // path reaches the log.
    client.send("G\x1b[2JT /sync/data.asp HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(waitUntil([&] { return client.closed(); }));
    EXPECT_TRUE(client.received().startsWith("HTTP/1.1 400 ")) << client.received().data();

    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), std::size(cases) + 1) << m_log.toStdString();
    for (const QChar c : m_log)
        EXPECT_TRUE((c >= u' ' && c <= u'~') || c == u'\t' || c == u'\n') << int(c.unicode());
    // Each client waits for its connection to close before the next one starts, so the log lines
    // are in the order of the cases.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 6) << lines[i].toStdString();
        if (i < qsizetype(std::size(cases))) {
            EXPECT_EQ(fields[2], u"GET");
            EXPECT_EQ(fields[3], QLatin1String(cases[i].logged));
            EXPECT_EQ(fields[4], u"404");
        } else {
            EXPECT_EQ(fields.mid(2, 3), QStringList({"-", "-", "400"}));
        }
    }
}

TEST_F(RateServerTest, IdleAndHalfSentConnectionsAreClosed) {
    RateServerLimits limits;
    limits.timeout = 300ms;
    const quint16 port = start(limits);
    Client silent(port);
    Client halfSent(port);
    halfSent.send("GET /sync/data.asp HTTP/1.1\r\nHost:");
    Client answered(port);
    answered.send(QByteArray(kGet) + "\r\n");
    // A byte every 50 ms keeps nothing open either.
    Client trickling(port);
    // The text is 94 bytes, which at one byte every 50 ms takes 4.7 seconds. A limit that started
    // again with each byte would never close this connection within the 3 seconds waited below.
    const QByteArray slow = QByteArray(kGet) + "X-Slow: " + QByteArray(40, 's');
    qsizetype sent = 0;
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, [&] {
        if (!trickling.closed() && sent < slow.size())
            trickling.send(slow.mid(sent++, 1));
    });
    drip.start(50);

    const Client* clients[] = {&silent, &halfSent, &answered, &trickling};
    EXPECT_TRUE(waitUntil([&] {
        return std::all_of(std::begin(clients), std::end(clients),
                           [](const Client* client) { return client->closed(); });
    }));
    // Bytes were still left to send, so it was the server that ended the slow connection, before
    // its head was complete.
    EXPECT_LT(sent, slow.size());
    EXPECT_TRUE(answered.received().endsWith("USD:1#EUR:0.92#")) << answered.received().data();
    // The unfinished requests are closed without any answer.
    EXPECT_EQ(silent.answers() + halfSent.answers() + trickling.answers(), 0);

    // A request that arrives in pieces within the time is answered.
    Client pieces(port);
    pieces.send("GET /sync/da");
    // A condition that never holds makes this a 50 ms pause in which the server's events still
    // run. The two pauses together stay well below the 300 ms limit.
    waitUntil([] { return false; }, 50ms);
    pieces.send("ta.asp HTTP/1.1\r\n");
    waitUntil([] { return false; }, 50ms);
    pieces.send("\r\n");
    EXPECT_TRUE(waitUntil([&] { return pieces.answers() == 1; }));
}

TEST_F(RateServerTest, ConnectionsPastTheCapWaitForAFreeOne) {
    RateServerLimits limits;
    limits.connections = 2;
    const quint16 port = start(limits);
    std::unique_ptr<Client> held[2];
    for (auto& client : held) {
        // Answered, so accepted; then kept open.
        client = std::make_unique<Client>(port);
        client->send(QByteArray(kGet) + "\r\n");
        // Waiting for each answer makes sure that both places are taken before the third client
        // connects.
        ASSERT_TRUE(waitUntil([&] { return client->answers() == 1; }));
    }
    Client third(port);
    third.send(QByteArray(kGet) + "\r\n");
    // Here the wait is meant to run out: 300 ms pass without an answer, though the request has
    // been sent.
    EXPECT_FALSE(waitUntil([&] { return third.answers() > 0; }, 300ms));
    held[0]->close();
    // The third client sends nothing again; its waiting request is answered as soon as a place is
    // free.
    EXPECT_TRUE(waitUntil([&] { return third.answers() == 1; }));
}

} // namespace
