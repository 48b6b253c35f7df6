/*
 * Gives the converter tests a known starting point and the means to see what a download changed.
 * SetUp stores four currencies and loads the table from them; a test then runs downloads and
 * compares state() before and after. Rates exist twice, as doubles in the table and as whole
 * hundredths in the database, so rateOf and storedRateOf read the two copies separately. The
 * object store is reopened at both ends of a test, so a connection doesn't carry over from one
 * data root to the next.
 */
#pragma once

#include "base/CurrencyTable.h"
#include "converter/RateDownload.h"
#include "converter/RateExchange.h"
#include "platform/ObjectStore.h"
#include "seeding/Seeding.h"
#include "storage/CurrencyDb.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"

#include "converter/RateServer.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// The reference rate server on a free loopback port, serving a file of its own.
class ReferenceRateServer {
public:
    // The file has to be there before load() reads it. Port 0 lets the system choose a free one,
    // and a returned 0 means that listening failed.
    explicit ReferenceRateServer(const QByteArray& rates) {
        write(rates);
        EXPECT_TRUE(m_server.load());
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
        EXPECT_NE(m_port, 0);
    }
    void write(const QByteArray& rates) {
        QFile file(m_file);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(rates);
    }
    // The rate-server setting that names it.
    QString setting() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    const QString& log() const { return m_log; }

private:
    // The order of these members matters, as each is built from earlier ones: the path from the
    // directory, the stream over the log text, and the server from both path and stream.
    // Destruction runs in reverse, so the server goes first.
    QTemporaryDir m_dir;
    QString m_file = m_dir.filePath(QStringLiteral("rates.txt"));
    QString m_log;
    QTextStream m_logStream{&m_log};
    RateServer m_server{m_file, m_logStream};
    quint16 m_port = 0;
};

// A fresh data root whose currency database and table hold four currencies (rates per US
// dollar), and what a download may change, to compare before and after.
class RateFixture : public FreshDataRoot {
protected:
    void SetUp() override {
        FreshDataRoot::SetUp();
        // Must follow the base class's SetUp, so that the store is opened under the new data root.
        ObjectStore::reopen();
        CCurrencyDb db;
        db.OpenOrCreate();
        // The rates are in hundredths: 95 is 0.95 to the dollar and 14000 is 140.
        const struct {
            const char* code;
            const char* name;
            qint32 rate;
        } rows[] = {{"EUR", "Euro", 95},
                    {"GBP", "Pound", 79},
                    {"JPY", "Yen", 14000},
                    {"USD", "Dollar", 100}};
        qint32 position = 0;
        for (const auto& row : rows) {
            db.code = QString::fromLatin1(row.code);
            db.name = QString::fromLatin1(row.name);
            db.rate = row.rate;
            db.position = ++position;
            db.Store();
        }
        db.Close();
        LoadCurrencyTable();
        RateExchange::setTimeouts(std::chrono::seconds(10), std::chrono::seconds(30));
    }
    void TearDown() override {
        // The limits are static and outlive the test, so whatever SetUp or a test has set is
        // replaced here.
        RateExchange::setTimeouts(std::chrono::seconds(15), std::chrono::seconds(60));
        ObjectStore::reopen();
        FreshDataRoot::TearDown();
    }

    // The table, the database's records and LastSync as one text.
    static QStringList state() {
        // Table rates are written with 17 significant digits, enough to tell any two doubles
        // apart, so even the smallest change to a rate shows.
        QStringList lines;
        for (int i = 0; i < currencyTable().count; ++i)
            lines << QStringLiteral("table %1 %2 %3")
                         .arg(currencyTable().entries[i].code, currencyTable().entries[i].name)
                         .arg(currencyTable().entries[i].rate, 0, 'g', 17);
        CCurrencyDb db;
        db.OpenOrCreate();
        for (CEOID oid = db.SeekFirst(); oid != 0; oid = db.SeekNext()) {
            if (db.ReadCurrent())
                lines << QStringLiteral("db %1 %2 %3").arg(db.code, db.name).arg(db.rate);
        }
        db.Close();
        lines << QStringLiteral("LastSync %1").arg(ReadLastSync());
        return lines;
    }
    static double rateOf(const char* code) {
        for (int i = 0; i < currencyTable().count; ++i) {
            if (currencyTable().entries[i].code == QLatin1String(code))
                return currencyTable().entries[i].rate;
        }
        // No usable rate is negative, so -1 can't be mistaken for one when the code is missing.
        return -1;
    }
    static qint32 storedRateOf(const char* code) {
        CCurrencyDb db;
        db.OpenOrCreate();
        db.code = QString::fromLatin1(code);
        // Find() looks for the code set just above, and only a record that is found is then read.
        const bool found = db.Find() && db.ReadCurrent();
        db.Close();
        return found ? db.rate : -1;
    }
    static QStringList texts(const ScriptedUiService& ui) {
        QStringList out;
        for (const ScriptedUiService::Box& box : ui.boxes())
            out << box.text;
        return out;
    }
};
