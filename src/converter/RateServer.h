#pragma once

#include "converter/RateConnection.h"

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QStringList>
#include <QTcpServer>
#include <QTextStream>
#include <QTimer>
#include <memory>

// A rate server for the download: the records of one file at "/sync/data.asp", 404 for
// every other path, one log line per request with the client's texts escaped. The file is
// read again whenever it changed. Clients are held to RateServerLimits; when descriptors
// run out, accepting pauses for a moment instead of failing at once again.
class RateServer : public QObject {
    Q_OBJECT
public:
    // log receives the request lines; it must outlive the server.
    RateServer(const QString& file, QTextStream& log, QObject* parent = nullptr);

    // False with errorString() when the file cannot be read.
    bool load();
    // The port listened on (a free one for port 0), or 0 with errorString().
    quint16 listen(const QHostAddress& address, quint16 port);
    QString errorString() const { return m_error; }
    // For the connections accepted from now on; tests shorten them.
    void setLimits(const RateServerLimits& limits) { m_limits = limits; }

    // The answer a file's text gives: line breaks separate records as "#" does and other
    // white space is dropped; an XML file (reference rates) is served as it stands.
    static QByteArray answerOf(const QByteArray& fileText);

private:
    QByteArray currentAnswer();
    RateAnswer answer(const QByteArray& method, const QByteArray& path);
    void acceptConnections();
    void updateAccepting();
    void logRequest(const QHostAddress& client, const QByteArray& method, const QByteArray& path,
                    int status, qsizetype bytes);

    QString m_file;
    QTextStream& m_log;
    RateServerLimits m_limits;
    // Binds and listens; the connections are taken from its descriptor by acceptConnections,
    // because QTcpServer keeps trying when they cannot be (out of descriptors) and spins.
    QTcpServer m_listener;
    std::unique_ptr<QSocketNotifier> m_incoming;
    QTimer m_retry;
    int m_connections = 0;
    QByteArray m_answer;
    QDateTime m_modified;
    qint64 m_size = -1;
    QString m_error;
};

// The rate server module's entry point (see RateServerModule.h).
extern "C" Q_DECL_EXPORT int roamwise_serve_rates(const QStringList& arguments, QTextStream& out,
                                                  QTextStream& err);
