/*
 * Turns a server setting into a URL, fetches the rates and puts them into the table, the database
 * and the registry. The steps run in one direction, and the table is first touched after the whole
 * answer has been parsed, so an earlier exit has nothing to undo. A failed database write is the
 * one case that needs the old rates put back. The registry's date is written last, after the
 * database has accepted the rates.
 */
#include "converter/RateDownload.h"

#include "base/CurrencyTable.h"
#include "converter/CurrencyStore.h"
#include "converter/RateExchange.h"
#include "converter/RateRecords.h"
#include "platform/DeviceZone.h"
#include "platform/Registry.h"
#include "platform/UiService.h"
#include "resources/Strings.h"

#include <QEventLoop>
#include <QRegularExpression>

namespace {

const QString kSection = QStringLiteral("Setting");
const QString kServerValue = QStringLiteral("rateServer");
const QString kLastSyncValue = QStringLiteral("LastSync");
// The platform's error texts were at most 259 characters.
constexpr qsizetype kErrorTextLength = 259;

// QUrl::port() gives -1 when the address names no port, so that passes; 0 and 65536 do not.
bool validPort(int port) {
    return port == -1 || (port >= 1 && port <= 65535);
}

// The outcome is checked after connecting: an exchange that has already ended would not emit
// finished again, and the loop would never quit.
void waitInLoop(RateExchange& exchange) {
    QEventLoop loop;
    QObject::connect(&exchange, &RateExchange::finished, &loop, &QEventLoop::quit);
    if (exchange.outcome() == RateExchange::Outcome::Running)
        loop.exec();
}

// Shows the specific text first, when there is one, then the general message. The result is always
// false so that callers can return it directly.
bool fail(QObject* parent, const QString& platformText = QString()) {
    if (!platformText.isEmpty())
        messageBox(parent, platformText.left(kErrorTextLength));
    messageBox(parent, loadString(strid::DownloadFailed));
    return false;
}

} // namespace

QString ReadRateServer() {
    return Registry::readString(kSection, kServerValue, QString());
}

void WriteRateServer(const QString& server) {
    Registry::writeString(kSection, kServerValue, server);
    Registry::flush();
}

QString ReadLastSync() {
    // The records' date was written with the rates in one transaction; the registry's copy
    // comes after it, so a run killed in between leaves the records right and it behind.
    const QString stored = StoredDownloadDate();
    return stored.isEmpty() ? Registry::readString(kSection, kLastSyncValue, QString()) : stored;
}

QString LastDownloadText() {
    const QString date = ReadLastSync();
    return loadString(strid::LastDownloadLabel) +
           (date.isEmpty() ? loadString(strid::LastDownloadNever) : date);
}

std::optional<QUrl> RateServerUrl(const QString& setting) {
    const QString text = setting.trimmed();
    // Decided before QUrl sees the text, because it would read "host:80" as a scheme named host.
    if (text.contains(QLatin1String("://"))) {
        QUrl url(text, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty() ||
            !validPort(url.port()))
            return std::nullopt;
        if (url.path().isEmpty())
            url.setPath(kRatePath);
        return url;
    }
    // Group 1 is the host or a bracketed IPv6 address, group 4 the port digits. "host:8080" gives
    // host and 8080; "host:" does not match.
    static const QRegularExpression hostAndPort(QStringLiteral(
        "^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?)(:([0-9]{1,5}))?$"));
    const QRegularExpressionMatch match = hostAndPort.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    // The brackets only mark off the address in the text; QUrl adds them again when it writes the
    // URL.
    url.setHost(match.captured(1).remove(QLatin1Char('[')).remove(QLatin1Char(']')));
    if (match.hasCaptured(4)) {
        // Five digits always fit an int but can exceed the port range: 70000 matches the pattern
        // and is refused here.
        const int port = match.captured(4).toInt();
        if (!validPort(port))
            return std::nullopt;
        url.setPort(port);
    }
    url.setPath(kRatePath);
    // The pattern is looser than QUrl's own host rules, and a host QUrl rejects shows up as
    // invalid or empty.
    if (!url.isValid() || url.host().isEmpty() || !validPort(url.port()))
        return std::nullopt;
    return url;
}

RatesTaken TakeDownloadedRates(const QList<RateRecord>& records, const QString& date) {
    // Rates are copied by index, so the table's order and count must not change before the restore
    // below. The count must not exceed kCurrencyCapacity.
    double before[kCurrencyCapacity];
    for (int i = 0; i < currencyTable().count; ++i)
        before[i] = currencyTable().entries[i].rate;
    if (ApplyRateRecords(records) == 0)
        return RatesTaken::NoneUsable;
    if (!UpdateCurrencyDatabase(date)) {
        // Not stored, so not taken: the table keeps the rates the records still hold.
        for (int i = 0; i < currencyTable().count; ++i)
            currencyTable().entries[i].rate = before[i];
        return RatesTaken::NotStored;
    }
    Registry::writeString(kSection, kLastSyncValue, date);
    Registry::flush();
    return RatesTaken::Taken;
}

bool RunRateDownload(QObject* parent, const QString& server, const RateDownloadHooks& hooks) {
    if (server.trimmed().isEmpty()) {
        messageBox(parent, loadString(strid::NoRateServer));
        return false;
    }
    const std::optional<QUrl> url = RateServerUrl(server);
    if (!url) {
        messageBox(parent, loadString(strid::BadRateServer).arg(server.trimmed()));
        return false;
    }
    if (messageBox(parent, loadString(strid::ConnectPrompt).arg(server.trimmed()),
                   mb::YesNo | mb::IconQuestion) != id::Yes)
        return false;

    // Lives only for this call, so a wait hook must not keep the reference it is given.
    RateExchange exchange;
    exchange.start(*url);
    (hooks.wait ? hooks.wait : waitInLoop)(exchange);
    // A wait that returned early means the user gave up; cancelling first lets the switch below
    // see an ended exchange.
    if (exchange.outcome() == RateExchange::Outcome::Running)
        exchange.cancel();

    switch (exchange.outcome()) {
    case RateExchange::Outcome::Denied:
        messageBox(parent, loadString(strid::DownloadDenied),
                   loadString(strid::DownloadDeniedCaption), mb::Ok);
        return false;
    case RateExchange::Outcome::Cancelled:
        // The user's own choice needs no message; nothing has changed.
        return false;
    case RateExchange::Outcome::Received:
        break;
    default:
        // The error text may be empty, and then only the general message appears.
        return fail(parent, exchange.errorText());
    }

    QList<RateRecord> records;
    // The format is chosen from the body itself, not from the server setting. A problem in the XML
    // ends the download before any rate is applied.
    if (IsXmlAnswer(exchange.body())) {
        QString problem;
        records = ParseEcbRates(exchange.body(), problem);
        if (!problem.isEmpty())
            return fail(parent, problem);
    } else {
        // One character per byte: the record format is plain ASCII, and the cap then cuts
        // at a byte count.
        records = ParseRateRecords(QString::fromLatin1(exchange.body()), exchange.cut());
    }
    // The device's local day, without leading zeros: March 5 ends in "/3/5".
    const QDate today = DeviceZone::localNow().date();
    switch (TakeDownloadedRates(
        records,
        QStringLiteral("%1/%2/%3").arg(today.year()).arg(today.month()).arg(today.day()))) {
    case RatesTaken::NoneUsable:
        messageBox(parent, loadString(strid::NoUsableRates));
        return false;
    case RatesTaken::NotStored:
        return fail(parent);
    case RatesTaken::Taken:
        break;
    }
    // Runs before the closing message, which waits for the user, so the caller can show the new
    // rates behind it.
    if (hooks.applied)
        hooks.applied();
    messageBox(parent, loadString(strid::DownloadDone));
    return true;
}
