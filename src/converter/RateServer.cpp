/*
 * Serves one rate file over HTTP and holds the command that runs the server. load() keeps the
 * converted file text in memory; listen() opens the port and watches it with a notifier of its
 * own, so that acceptConnections() decides when clients are taken. Each RateConnection calls back
 * into answer(), which reloads a changed file first, and reports its request to logRequest().
 * m_connections and m_retry together decide in updateAccepting() whether the notifier is on.
 * load() has to succeed before listen(), or there are no rates to serve.
 */
#include "converter/RateServer.h"

#include "converter/RateDownload.h"
#include "converter/RateRecords.h"
#include "converter/RateServerModule.h"
#include "platform/CommandOptions.h"
#include "platform/TerminationSignals.h"
#include "resources/Strings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <cerrno>
#include <sys/socket.h>
#include <type_traits>
#include <unistd.h>

namespace {

constexpr int kUsageError = 2;
// Above 1023, so that a user without privileges may open it.
constexpr quint16 kDefaultPort = 8080;
// Before accepting again after descriptors ran out.
constexpr std::chrono::milliseconds kAcceptRetry{250};

// A client's text for the log: printable ASCII stays, everything else (line breaks, tabs,
// terminal escapes, other bytes) becomes \xHH, and "-" stands for nothing.
QByteArray logText(const QByteArray& text) {
    // The backslash is escaped as well, so a client that sends the four characters \x0a cannot
    // pass them off as a real line break. The uchar cast keeps bytes above 127 from becoming
    // negative numbers; a tab gives "9", padded to \x09.
    if (text.isEmpty())
        return "-";
    QByteArray out;
    for (const char c : text) {
        if (c >= ' ' && c <= '~' && c != '\\')
            out += c;
        else
            out += "\\x" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
    }
    return out;
}

// An address as a URL or the rate server field writes it: IPv6 in brackets.
QString hostText(const QHostAddress& address) {
    // Without brackets the colons of an IPv6 address would run into the one before the port.
    return address.protocol() == QAbstractSocket::IPv6Protocol
               ? QStringLiteral("[%1]").arg(address.toString())
               : address.toString();
}

// What to type under Rate server on the Exchange Rate page to reach a server on address:port
// from this machine: an address that stands for all of them is reached through loopback.
QString rateServerFieldText(const QHostAddress& address, quint16 port) {
    QHostAddress reach = address;
    if (address == QHostAddress::AnyIPv4)
        reach = QHostAddress::LocalHost;
    else if (address == QHostAddress::AnyIPv6)
        reach = QHostAddress::LocalHostIPv6;
    return hostText(reach) + QLatin1Char(':') + QString::number(port);
}

} // namespace

RateServer::RateServer(const QString& file, QTextStream& log, QObject* parent)
    : QObject(parent), m_file(file), m_log(log) {
    // While this timer runs, updateAccepting() keeps the notifier off; its timeout turns accepting
    // on again if there is room for a client.
    m_retry.setSingleShot(true);
    m_retry.setInterval(kAcceptRetry);
    connect(&m_retry, &QTimer::timeout, this, &RateServer::updateAccepting);
}

QByteArray RateServer::answerOf(const QByteArray& fileText) {
    // XML needs its white space, for instance between attributes, so it is not condensed.
    if (IsXmlAnswer(fileText))
        return fileText;
    QByteArray answer;
    answer.reserve(fileText.size());
    for (const char c : fileText) {
        // A line break adds "#" only after a record that has none yet, so blank lines and lines
        // already ending in "#" make no empty records. "EUR:0.9\r\n\r\nGBP: 0.7\n" becomes
        // "EUR:0.9#GBP:0.7#".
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
    // The answer, time and size change only after the file was opened. After a failure the old
    // time and size stay, so later requests try again as long as the file differs from them.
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

RateAnswer RateServer::answer(const QByteArray& method, const QByteArray& path) {
    RateAnswer answer;
    // The method is compared with its case, and the path must match in full. Anything else leaves
    // with the defaults of RateAnswer.
    if ((method == "GET" || method == "HEAD") && path == kRatePath.toLatin1()) {
        answer.status = 200;
        answer.body = currentAnswer();
        // Both text types, as the download's Accept header asks.
        answer.type = IsXmlAnswer(answer.body) ? "text/xml" : "text/plain";
    }
    return answer;
}

quint16 RateServer::listen(const QHostAddress& address, quint16 port) {
    if (!m_listener.listen(address, port)) {
        m_error = QStringLiteral("cannot listen on %1 port %2: %3")
                      .arg(address.toString())
                      .arg(port)
                      .arg(m_listener.errorString());
        return 0;
    }
    // QTcpServer must stop watching the descriptor before the notifier below takes over, or both
    // would accept from it. The listener stays open, since it owns that descriptor.
    m_listener.pauseAccepting();
    m_incoming =
        std::make_unique<QSocketNotifier>(m_listener.socketDescriptor(), QSocketNotifier::Read);
    connect(m_incoming.get(), &QSocketNotifier::activated, this, &RateServer::acceptConnections);
    // For port 0 this is the port the system chose. A listening socket never has port 0, which
    // leaves 0 free to mean failure.
    return m_listener.serverPort();
}

void RateServer::acceptConnections() {
    // One activation takes as many waiting clients as the limit allows; an empty queue makes
    // accept4 fail and ends the loop.
    while (m_connections < m_limits.connections) {
        const int descriptor = ::accept4(int(m_listener.socketDescriptor()), nullptr, nullptr,
                                         SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            // Saved at once, because a later call may overwrite errno.
            const int error = errno;
            // A client that gave up while waiting, or a signal, says nothing about the next client
            // in the queue, so the loop goes on.
            if (error == ECONNABORTED || error == EINTR)
                continue;
            // Out of descriptors or memory: accepting again at once would only fail again.
            if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM)
                m_retry.start();
            break;
        }
        auto* socket = new QTcpSocket;
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            ::close(descriptor);
            continue;
        }
        auto* connection = new RateConnection(
            socket, m_limits,
            [this](const QByteArray& method, const QByteArray& path) {
                return answer(method, path);
            },
            this);
        // The place is counted until the connection object is destroyed, not just until it has
        // answered. The slot below then frees it and may turn accepting on again.
        ++m_connections;
        connect(connection, &RateConnection::answered, this, &RateServer::logRequest);
        connect(connection, &QObject::destroyed, this, [this] {
            --m_connections;
            updateAccepting();
        });
    }
    updateAccepting();
}

void RateServer::updateAccepting() {
    // The notifier keeps firing as long as a client waits, so leaving it on at the limit or during
    // the retry pause would keep the event loop busy for nothing. Before listen() there is no
    // notifier to set.
    if (m_incoming)
        m_incoming->setEnabled(m_connections < m_limits.connections && !m_retry.isActive());
}

void RateServer::logRequest(const QHostAddress& client, const QByteArray& method,
                            const QByteArray& path, int status, qsizetype bytes) {
    // Tabs separate the fields and logText() escapes tabs in the client's texts, so a request
    // cannot add columns or lines. The flush makes each line visible at once.
    m_log << QDateTime::currentDateTimeUtc().toString(Qt::ISODate) << '\t' << client.toString()
          << '\t' << logText(method) << '\t' << logText(path) << '\t' << status << '\t' << bytes
          << '\n';
    m_log.flush();
}

// The function is looked up by name and cast to ServeRatesEntry, where the compiler cannot compare
// the types; a changed signature fails here instead.
static_assert(std::is_same_v<decltype(&roamwise_serve_rates), ServeRatesEntry>);

// Returns 2 for bad arguments or an unreadable file, 1 when the port cannot be opened, and
// otherwise what the event loop returns. The caller must have created the application object,
// since exec() needs it.
int roamwise_serve_rates(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const auto usage = [&](const QString& problem) {
        err << "roamwise: " << problem
            << " (usage: roamwise serve-rates FILE [--port N] [--bind ADDR])\n";
        err.flush();
        return kUsageError;
    };
    CommandOptions options;
    options.addValue(QStringLiteral("--port"), QStringLiteral("N"));
    options.addValue(QStringLiteral("--bind"), QStringLiteral("ADDR"));
    // The first argument is the command's own name and is not parsed.
    if (!options.parse(arguments.mid(1), err)) {
        err.flush();
        return kUsageError;
    }
    if (options.arguments().size() > 1)
        return usage(QStringLiteral("unexpected argument \"%1\"").arg(options.arguments()[1]));
    if (options.arguments().isEmpty())
        return usage(QStringLiteral("serve-rates needs the rate file"));
    const QString file = options.arguments().first();
    quint16 port = kDefaultPort;
    if (const std::optional<QString> value = options.value(QStringLiteral("--port"))) {
        bool ok = false;
        const uint number = value->toUInt(&ok);
        // Checked before the cast, which would turn 65536 into 0 and so quietly ask for a free
        // port.
        if (!ok || number > 65535)
            return usage(QStringLiteral("--port takes 0 to 65535, not \"%1\"").arg(*value));
        port = quint16(number);
    }
    // Loopback unless --bind says otherwise, so by default only this machine reaches the server.
    // setAddress() takes numeric addresses and looks up no host names.
    QHostAddress address(QHostAddress::LocalHost);
    if (const std::optional<QString> value = options.value(QStringLiteral("--bind"));
        value && !address.setAddress(*value))
        return usage(QStringLiteral("--bind takes an IP address, not \"%1\"").arg(*value));

    RateServer server(file, out);
    // Loading first means that no port is opened for a file that cannot be served.
    if (!server.load())
        return usage(server.errorString());
    const quint16 listening = server.listen(address, port);
    if (listening == 0) {
        err << "roamwise: " << server.errorString() << '\n';
        err.flush();
        return 1;
    }
    QString field = loadString(strid::RateServerLabel);
    // The label stands inside a sentence here, so its closing colon is taken off.
    if (field.endsWith(QLatin1Char(':')))
        field.chop(1);
    out << "serving " << file << " at http://" << hostText(address) << ':' << listening << kRatePath
        << '\n'
        << "on the " << loadString(strid::ExchangeRate) << " page, type "
        << rateServerFieldText(address, listening) << " under " << field << '\n';
    out.flush();
    quitOnTerminationSignals();
    return QCoreApplication::exec();
}
