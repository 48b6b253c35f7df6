#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QHttpServer>
#include <QStringList>
#include <QTextStream>
#include <optional>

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

// "serve-rates FILE [--port N] [--bind ADDR]": nullopt when the arguments are no such
// command, else the exit code (2 after one line on err for bad arguments); runs the event
// loop until the program is ended.
std::optional<int> runRateServerCommand(const QStringList& arguments, QTextStream& out,
                                        QTextStream& err);
