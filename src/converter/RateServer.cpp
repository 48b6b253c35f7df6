#include "converter/RateServer.h"

#include "converter/RateDownload.h"
#include "converter/RateRecords.h"
#include "converter/RateServerModule.h"
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <type_traits>

namespace {

constexpr int kUsageError = 2;
constexpr quint16 kDefaultPort = 80;

QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    default:
        return "OTHER";
    }
}

} // namespace

RateServer::RateServer(const QString& file, QTextStream& log, QObject* parent)
    : QObject(parent), m_file(file), m_log(log) {
    m_server.route(kRatePath, QHttpServerRequest::Method::Get | QHttpServerRequest::Method::Head,
                   [this](const QHttpServerRequest& request) {
                       const QByteArray answer = currentAnswer();
                       logRequest(request, 200, answer.size());
                       // Both text types, as the download's Accept header asks.
                       const QByteArray type = IsXmlAnswer(answer) ? "text/xml" : "text/plain";
                       return QHttpServerResponse(type, answer);
                   });
    m_server.setMissingHandler(
        [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            logRequest(request, 404, 0);
            responder.write(QHttpServerResponder::StatusCode::NotFound);
        });
}

QByteArray RateServer::answerOf(const QByteArray& fileText) {
    if (IsXmlAnswer(fileText))
        return fileText;
    QByteArray answer;
    answer.reserve(fileText.size());
    for (const char c : fileText) {
        if (c == '\n')
            answer += answer.isEmpty() || answer.endsWith('#') ? "" : "#";
        else if (!QChar::isSpace(uchar(c)))
            answer += c;
    }
    return answer;
}

bool RateServer::load() {
    const QFileInfo info(m_file);
    QFile file(m_file);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read the rate file %1").arg(m_file);
        return false;
    }
    m_answer = answerOf(file.readAll());
    m_modified = info.lastModified();
    m_size = info.size();
    return true;
}

QByteArray RateServer::currentAnswer() {
    // Checked per request: an editor that replaces the file is noticed too.
    const QFileInfo info(m_file);
    if (info.lastModified() != m_modified || info.size() != m_size) {
        const QByteArray previous = m_answer;
        if (load()) {
            m_log << "rate file " << m_file << " read again\n";
        } else {
            m_answer = previous;
            m_log << m_error << "; the last rates read are served\n";
        }
        m_log.flush();
    }
    return m_answer;
}

quint16 RateServer::listen(const QHostAddress& address, quint16 port) {
    auto* tcp = new QTcpServer(&m_server);
    if (!tcp->listen(address, port)) {
        m_error = QStringLiteral("cannot listen on %1 port %2: %3")
                      .arg(address.toString())
                      .arg(port)
                      .arg(tcp->errorString());
        delete tcp;
        return 0;
    }
    m_server.bind(tcp);
    return tcp->serverPort();
}

void RateServer::logRequest(const QHttpServerRequest& request, int status, qsizetype bytes) {
    m_log << QDateTime::currentDateTimeUtc().toString(Qt::ISODate) << '\t'
          << request.remoteAddress().toString() << '\t' << methodName(request.method()) << '\t'
          << request.url().path() << '\t' << status << '\t' << bytes << '\n';
    m_log.flush();
}

static_assert(std::is_same_v<decltype(&roamwise_serve_rates), ServeRatesEntry>);

int roamwise_serve_rates(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const auto usage = [&](const QString& problem) {
        err << "roamwise: " << problem
            << " (usage: roamwise serve-rates FILE [--port N] [--bind ADDR])\n";
        err.flush();
        return kUsageError;
    };
    QString file;
    quint16 port = kDefaultPort;
    QHostAddress address(QHostAddress::LocalHost);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--port" || argument == u"--bind") {
            if (i + 1 >= arguments.size())
                return usage(argument + QStringLiteral(" needs a value"));
            const QString value = arguments[++i];
            if (argument == u"--port") {
                bool ok = false;
                const uint number = value.toUInt(&ok);
                if (!ok || number > 65535)
                    return usage(QStringLiteral("--port takes 0 to 65535, not \"%1\"").arg(value));
                port = quint16(number);
            } else if (!address.setAddress(value)) {
                return usage(QStringLiteral("--bind takes an IP address, not \"%1\"").arg(value));
            }
        } else if (argument.startsWith(QLatin1String("--")) || !file.isEmpty()) {
            return usage(QStringLiteral("unexpected argument \"%1\"").arg(argument));
        } else {
            file = argument;
        }
    }
    if (file.isEmpty())
        return usage(QStringLiteral("serve-rates needs the rate file"));

    RateServer server(file, out);
    if (!server.load())
        return usage(server.errorString());
    const quint16 listening = server.listen(address, port);
    if (listening == 0) {
        err << "roamwise: " << server.errorString() << '\n';
        err.flush();
        return 1;
    }
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(address.toString())
                             : address.toString();
    out << "serving " << file << " at http://" << host << ':' << listening << kRatePath << '\n';
    out.flush();
    quitOnTerminationSignals();
    return QCoreApplication::exec();
}
