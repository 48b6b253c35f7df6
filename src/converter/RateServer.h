#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QHttpServer>
#include <QStringList>
#include <QTextStream>

// A rate server for the download: the records of one file at "/sync/data.asp", 404 for
// every other path, one log line per request. The file is read again whenever it changed.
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

    // The answer a file's text gives: line breaks separate records as "#" does and other
    // white space is dropped; an XML file (reference rates) is served as it stands.
    static QByteArray answerOf(const QByteArray& fileText);

private:
    QByteArray currentAnswer();
    void logRequest(const QHttpServerRequest& request, int status, qsizetype bytes);

    QString m_file;
    QTextStream& m_log;
    QHttpServer m_server;
    QByteArray m_answer;
    QDateTime m_modified;
    qint64 m_size = -1;
    QString m_error;
};

// The rate server module's entry point (see RateServerModule.h).
extern "C" Q_DECL_EXPORT int roamwise_serve_rates(const QStringList& arguments, QTextStream& out,
                                                  QTextStream& err);
