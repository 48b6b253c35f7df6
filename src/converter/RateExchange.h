#pragma once

#include "converter/HttpGet.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <memory>

// One GET of the rate server's answer, asynchronous. The program follows one redirect
// (301, 302, 303, 307, 308) itself; the body is read in chunks of 1024 bytes up to the cap. The
// exchange ends by itself when no byte arrives for the idle time or when it takes longer
// than the total time.
class RateExchange : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Running,
        Received,  // status 200: body() holds the answer
        Denied,    // the first request was answered 401
        Failed,    // errorText() holds the platform's text, when there is one
        Cancelled, // cancel() ended it
    };

    // The body keeps fewer characters than this: a chunk that makes the total reach it is
    // dropped and reading stops.
    static constexpr qsizetype kBodyCap = 32000;
    static constexpr qsizetype kChunk = 1024;

    explicit RateExchange(QObject* parent = nullptr);
    ~RateExchange() override;

    void start(const QUrl& url);
    void cancel();

    Outcome outcome() const { return m_outcome; }
    const QByteArray& body() const { return m_body; }
    bool cut() const { return m_cut; }
    // The length the 200 answer announced for its body; -1 while unknown or not announced.
    qint64 expectedLength() const { return m_expected; }
    QString errorText() const { return m_errorText; }

    // Tests shorten them; 15 s without a byte and 60 s in all otherwise.
    static void setTimeouts(std::chrono::milliseconds idle, std::chrono::milliseconds total);

signals:
    // The answer's body is being received: bytes of it so far (0 when its headers came).
    void progressed(qint64 bytes);
    void finished();

private:
    void send(const QUrl& url);
    void onHeaders();
    void onReadyRead();
    void onReplyFinished();
    void takeArrived(bool atEnd);
    void takeChunks(bool atEnd);
    void dropReply();
    void finish(Outcome outcome, const QString& errorText = QString());

    std::unique_ptr<HttpGet> m_get;
    QTimer m_idle;
    QTimer m_total;
    QUrl m_url;
    bool m_redirected = false;
    bool m_accepted = false; // the current reply is a 200 whose body is read
    QByteArray m_pending;
    QByteArray m_body;
    qsizetype m_received = 0;
    qint64 m_expected = -1;
    bool m_cut = false;
    Outcome m_outcome = Outcome::Running;
    QString m_errorText;
};
