#pragma once

#include "converter/RateRecords.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QObject;
class RateExchange;

// Where a rate server keeps its answer.
inline const QString kRatePath = QStringLiteral("/sync/data.asp");

// The two values of section "Setting" that the rate download keeps itself, outside the
// settings' Load and Save: the rate server and the date of the last download.
QString ReadRateServer();
void WriteRateServer(const QString& server);
// The date of the last download: the one the currency records keep with their rates, else
// the registry's LastSync.
QString ReadLastSync();
// "Last download: " followed by the date of the last download, "never" before one.
QString LastDownloadText();

// The address a rate-server setting names: "host" or "host:port" asks
// http://host[:port]/sync/data.asp; a whole http:// or https:// address is asked as it
// stands (an address without a path asks /sync/data.asp there). nullopt when the setting
// is none of these.
std::optional<QUrl> RateServerUrl(const QString& setting);

// The records' rates into the currency table and, with date as the date of the download, the
// currency database in one transaction; then LastSync. NoneUsable: no record names a table
// currency; NotStored: the database could not take them. Either way nothing changed.
enum class RatesTaken { Taken, NoneUsable, NotStored };
RatesTaken TakeDownloadedRates(const QList<RateRecord>& records, const QString& date);

struct RateDownloadHooks {
    // Runs while the exchange is under way and returns when it has ended, or earlier when
    // the user gave up (the exchange is cancelled then). Without one, an event loop waits.
    std::function<void(RateExchange&)> wait;
    // Called once new rates are in the table and the database, before "Download done.".
    std::function<void()> applied;
};

// D/L New Rate: the server check, the question, the exchange, then the rates applied to the
// currency table and database, LastSync and the messages. Nothing of the table, the
// database or LastSync changes on any failure, on a cancel (which shows nothing) or when
// the answer holds no usable rate for the table. True when rates were taken.
bool RunRateDownload(QObject* parent, const QString& server, const RateDownloadHooks& hooks = {});
