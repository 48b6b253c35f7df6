#include "storage/Seeding.h"

#include "converter/CurrencyTable.h"
#include "converter/NumberText.h"
#include "converter/TextFileReader.h"
#include "converter/TextSplitter.h"
#include "converter/UnitTables.h"
#include "platform/DataRoot.h"
#include "platform/ObjectStore.h"
#include "storage/ChecklistDb.h"
#include "storage/CurrencyDb.h"
#include "storage/ItemDb.h"
#include "storage/TripDb.h"
#include "storage/TypeDb.h"

#include <QFile>
#include <cmath>
#include <functional>
#include <limits>

namespace {

const QString kCurrencyFile = QStringLiteral("currency.txt");
const QString kChecklistFile = QStringLiteral("checklist.txt");
constexpr int kImportLineLength = 2048;

QString importPath(const QString& fileName) {
    return DataRoot::hostPath(QStringLiteral("\\My Documents\\") + fileName).value_or(QString());
}

bool databaseExists(const QString& name) {
    CEOID oid = 0;
    const StoreHandle handle = ObjectStore::openDatabase(oid, name, 0);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    ObjectStore::closeHandle(handle);
    return true;
}

// Like the C library's wide-text to long conversion on the device, whose long had 32
// bits: white space, a sign, the leading digits; out-of-range values stop at the limits.
qint32 leadingNumber(const QString& text) {
    const auto at = [&](qsizetype pos) { return pos < text.size() ? text.at(pos) : QChar(); };
    qsizetype pos = 0;
    while (at(pos).isSpace())
        ++pos;
    const bool negative = at(pos) == QLatin1Char('-');
    if (negative || at(pos) == QLatin1Char('+'))
        ++pos;
    qint64 value = 0;
    for (; at(pos) >= QLatin1Char('0') && at(pos) <= QLatin1Char('9'); ++pos)
        value = std::min<qint64>(value * 10 + (at(pos).unicode() - u'0'), qint64(1) << 31);
    return qint32(std::clamp<qint64>(negative ? -value : value, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

// Each line after the heading, split at "," without empty pieces, with its line number
// (the heading is line 0).
void importLines(const QString& fileName,
                 const std::function<void(const QStringList&, int)>& takeLine) {
    CTextFileReader reader(kImportLineLength);
    if (!reader.Open(importPath(fileName)))
        return;
    QString line;
    for (int number = 0; reader.ReadLine(line) != 0; ++number) {
        if (number == 0)
            continue;
        QStringList fields;
        CTextSplitter().SplitText(line, QStringLiteral(","), fields, false);
        takeLine(fields, number);
    }
    reader.Close();
}

// The file goes once every record of it is in its database; while the store cannot
// create the database or take a record, the file stays, so nothing of it is lost.
void finishImport(const QString& fileName, bool imported) {
    if (imported)
        QFile::remove(importPath(fileName));
}

void seedCurrencies() {
    CCurrencyDb db;
    bool written = db.OpenOrCreate();
    // A line with fewer fields than code, name and rate is skipped; later fields are ignored.
    importLines(kCurrencyFile, [&](const QStringList& fields, int number) {
        if (fields.size() < 3)
            return;
        db.code = fields[0];
        db.name = fields[1];
        db.rate = StoredWholeNumber(CNumberText().ParseNumber(fields[2]));
        db.position = number;
        written = db.Store() && written;
    });
    finishImport(kCurrencyFile, written);
    db.Close();
}

void seedChecklist() {
    CChecklistDb db;
    bool written = db.OpenOrCreate(0);
    // A line with fewer fields than node, parent, image and title is skipped.
    importLines(kChecklistFile, [&](const QStringList& fields, int) {
        if (fields.size() < 4)
            return;
        db.nodeId = leadingNumber(fields[0]);
        db.parentId = leadingNumber(fields[1]);
        db.image = leadingNumber(fields[2]);
        db.title = fields[3];
        written = db.WriteNew() && written;
    });
    finishImport(kChecklistFile, written);
    db.Close();
}

void seedTrip() {
    CTripDb db;
    db.OpenOrCreate();
    db.name = QStringLiteral("Tokyo");
    db.tripId = 1;
    db.WriteNew();
    db.Close();
}

void seedCategory() {
    CTypeDb db;
    db.OpenOrCreate(0);
    db.name = QStringLiteral("Traffic");
    db.categoryId = 1;
    db.hidden = 0;
    db.WriteNew();
    db.Close();
}

void seedItems() {
    CItemDb db;
    db.OpenOrCreate(0);
    db.categoryId = 1;
    db.name = QStringLiteral("Bus");
    db.itemId = 2;
    db.WriteNew();
    db.name = QStringLiteral("Taxi");
    db.itemId = 3;
    db.WriteNew();
    db.Close();
}

} // namespace

void InstallImportFiles(const QString& shippedFolder) {
    const std::pair<QString, QString> files[] = {{kCurrencyFile, QStringLiteral("QF_currency")},
                                                 {kChecklistFile, QStringLiteral("QF_checklist")}};
    for (const auto& [fileName, database] : files) {
        const QString target = importPath(fileName);
        if (target.isEmpty() || QFile::exists(target) || databaseExists(database))
            continue;
        if (QFile::copy(shippedFolder + QLatin1Char('/') + fileName, target))
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

void SeedDatabases() {
    const std::pair<const char*, void (*)()> steps[] = {
        {"QF_currency", seedCurrencies}, {"QF_checklist", seedChecklist}, {"QF_trip", seedTrip},
        {"QF_type", seedCategory},       {"QF_item", seedItems},
    };
    for (const auto& [name, seed] : steps) {
        if (!databaseExists(QString::fromLatin1(name)))
            seed();
    }
}

void LoadCurrencyTable() {
    CCurrencyDb db;
    db.OpenOrCreate();
    int count = 0;
    for (CEOID oid = db.SeekFirst(); oid != 0 && count < kCurrencyCapacity; oid = db.SeekNext()) {
        // An unreadable record is passed over rather than filled from the previous one.
        if (!db.ReadCurrent())
            continue;
        CurrencyTable[count++] = {db.code, db.name, db.rate * 0.01};
    }
    currencyCount = count;
    for (int i = count; i < kCurrencyCapacity; ++i)
        CurrencyTable[i] = CurrencyEntry();
    db.Close();
}

void RunRecordStartup(const QString& shippedFolder) {
    InstallImportFiles(shippedFolder);
    SeedDatabases();
    LoadCurrencyTable();
    AdjustUnitNames();
}
