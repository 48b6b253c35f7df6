// The network module: Qt Network, loaded at the first download (HttpGet).
#include "converter/HttpGet.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>

namespace {

// One object is one request: the constructor sends it, and the getters read the live reply, so
// their answers change as data arrives.
class NetworkGet final : public HttpGet {
public:
    NetworkGet(const QUrl& url, const QByteArray& accept, const QByteArray& userAgent,
               const Events& events)
        : m_manager(new QNetworkAccessManager) {
        m_manager->setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest request(url);
        // Qt 6 follows redirects unless told otherwise. With this a 302 comes back as the answer
        // itself, with its own status, and counts as no error.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        request.setRawHeader("Accept", accept);
        request.setRawHeader("User-Agent", userAgent);
        m_reply = m_manager->get(request);
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged, m_reply, events.headers);
        QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, events.readable);
        QObject::connect(m_reply, &QNetworkReply::finished, m_reply, events.finished);
        QObject::connect(m_reply, &QNetworkReply::downloadProgress, m_reply, events.progressed);
        // Certificate problems are never ignored: they end the exchange with their texts.
        QObject::connect(m_reply, &QNetworkReply::sslErrors, m_reply,
                         [this](const QList<QSslError>& errors) {
                             // Kept because the reply's own error text after a failed handshake is
                             // more general; errorText() prefers these.
                             QStringList texts;
                             for (const QSslError& error : errors)
                                 texts << error.errorString();
                             m_sslErrors = texts.join(QLatin1Char(' '));
                         });
    }

    ~NetworkGet() override {
        // The queued call below runs when this object is already gone, so it captures copies of
        // the pointers and not the members.
        QNetworkReply* reply = m_reply;
        QNetworkAccessManager* manager = m_manager;
        // Must come first: abort() emits finished, which would otherwise reach the caller's
        // events, and the sslErrors handler would write to a destroyed object.
        reply->disconnect();
        // Not from inside the reply's own signal, where Qt may still be reporting its error.
        QMetaObject::invokeMethod(
            manager,
            [reply, manager] {
                reply->abort();
                // The reply is the manager's child and goes with it. This code runs from the event
                // loop, so the module has to stay loaded until then.
                manager->deleteLater();
            },
            Qt::QueuedConnection);
    }

    std::optional<int> status() const override {
        // The attribute is invalid until the headers arrive, and stays so when the connection
        // fails before any answer.
        const QVariant value = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt;
    }
    qint64 contentLength() const override {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? length.toLongLong() : -1;
    }
    QByteArray header(const QByteArray& name) const override { return m_reply->rawHeader(name); }
    QByteArray readAll() override { return m_reply->readAll(); }
    // NoError also holds while the request is running, so this means something only after
    // finished. An HTTP error status such as 404 sets an error and gives false even when its body
    // came whole.
    bool succeeded() const override { return m_reply->error() == QNetworkReply::NoError; }
    QString errorText() const override {
        return m_sslErrors.isEmpty() ? m_reply->errorString() : m_sslErrors;
    }

private:
    // Each exchange its own, as the first download of a run has: nothing a failed one
    // learnt (a refused certificate, say) is kept for the next.
    QNetworkAccessManager* m_manager;
    QNetworkReply* m_reply;
    QString m_sslErrors;
};

} // namespace

// The C linkage declared here carries over to the definition, so the exported name is unmangled
// and matches kHttpGetEntry. A lookup by name cannot check types, so the assertion below stops the
// build if the signature drifts from HttpGetEntry.
extern "C" Q_DECL_EXPORT HttpGet* roamwise_http_get(const QUrl& url, const QByteArray& accept,
                                                    const QByteArray& userAgent,
                                                    const HttpGet::Events& events);
static_assert(std::is_same_v<decltype(&roamwise_http_get), HttpGetEntry>);

HttpGet* roamwise_http_get(const QUrl& url, const QByteArray& accept, const QByteArray& userAgent,
                           const HttpGet::Events& events) {
    // The caller owns the object, and deleting it abandons the request.
    return new NetworkGet(url, accept, userAgent, events);
}
