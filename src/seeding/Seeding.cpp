#include "seeding/Seeding.h"

#include "base/CurrencyTable.h"
#include "base/NumberText.h"
#include "base/TextFileReader.h"
#include "base/TextSplitter.h"
#include "base/UnitTables.h"
#include "platform/DataRoot.h"
#include "platform/ObjectStore.h"
#include "platform/UiService.h"
#include "resources/Strings.h"
#include "storage/ChecklistDb.h"
#include "storage/CurrencyDb.h"
#include "storage/ItemDb.h"
#include "storage/TripDb.h"
#include "storage/TypeDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <limits>

namespace {

const QString kCurrencyFile = QStringLiteral("currency.txt");
const QString kChecklistFile = QStringLiteral("checklist.txt");
const QString kImportFolder = QStringLiteral("Import");
constexpr int kImportLineLength = 2048;

// In a folder of the data root that only the program writes, not among the user's files.
QString importPath(const QString& fileName) {
    if (DataRoot::path().isEmpty())
        return QString();
    return DataRoot::path() + QLatin1Char('/') + kImportFolder + QLatin1Char('/') + fileName;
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

enum class Source { Missing, Unreadable, Read };

// Each line after the heading, split at "," without empty pieces, with its line number
// (the heading is line 0). Says whether the file was there and could be read, and if
// not, why.
Source importLines(const QString& fileName, QString& reason,
                   const std::function<void(const QStringList&, int)>& takeLine) {
    const QString path = importPath(fileName);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Source::Missing;
    if (!info.isFile()) {
        reason = loadString(strid::ImportNotAFile);
        return Source::Unreadable;
    }
    CTextFileReader reader(kImportLineLength);
    if (!reader.Open(path)) {
        reason = reader.ErrorString();
        return Source::Unreadable;
    }
    QString line;
    for (int number = 0; reader.ReadLine(line) != 0; ++number) {
        if (number == 0)
            continue;
        QStringList fields;
        CTextSplitter().SplitText(line, QStringLiteral(","), fields, false);
        takeLine(fields, number);
    }
    reader.Close();
    return Source::Read;
}

// A file that gave no record is kept for the next start (its database is not made, so
// it is read again then), and the user hears once which file and why. Without a file the
// database starts empty, as an installation without it would have it.
bool importedAny(const QString& fileName, Source source, int imported, QString reason) {
    if (source == Source::Missing || (source == Source::Read && imported > 0))
        return true;
    if (source == Source::Read)
        reason = loadString(strid::ImportNoLines);
    messageBox(nullptr, loadString(strid::ImportNothing).arg(importPath(fileName), reason),
               mb::Ok | mb::IconExclamation);
    return false;
}

// Fills db, open, from the lines of fileName that have at least minFields: store writes
// one line's fields. False when a record could not be written or the file gave none.
template <typename Db>
bool seedFromFile(Db& db, const QString& fileName, qsizetype minFields,
                  const std::function<bool(const QStringList&, int)>& store) {
    int imported = 0;
    bool written = true;
    QString reason;
    const Source source = importLines(fileName, reason, [&](const QStringList& fields, int number) {
        if (fields.size() < minFields)
            return;
        if (store(fields, number))
            ++imported;
        else
            written = false;
    });
    db.Close();
    return written && importedAny(fileName, source, imported, reason);
}

// Each seed makes its database and writes its records; false when the database cannot
// have them all, and then nothing of it is kept.
bool seedCurrencies() {
    CCurrencyDb db;
    if (!db.OpenOrCreate())
        return false;
    // A line with fewer fields than code, name and rate is skipped; later fields are ignored.
    return seedFromFile(db, kCurrencyFile, 3, [&](const QStringList& fields, int number) {
        db.code = fields[0];
        db.name = fields[1];
        db.rate = StoredWholeNumber(CNumberText().ParseNumber(fields[2]));
        db.position = number;
        return db.Store();
    });
}

bool seedChecklist() {
    CChecklistDb db;
    if (!db.OpenOrCreate(0))
        return false;
    // A line with fewer fields than node, parent, image and title is skipped.
    return seedFromFile(db, kChecklistFile, 4, [&](const QStringList& fields, int) {
        db.nodeId = leadingNumber(fields[0]);
        db.parentId = leadingNumber(fields[1]);
        db.image = leadingNumber(fields[2]);
        db.title = fields[3];
        return db.WriteNew();
    });
}

bool seedTrip() {
    CTripDb db;
    db.name = QStringLiteral("Tokyo");
    db.tripId = 1;
    return db.OpenOrCreate() && db.WriteNew();
}

bool seedCategory() {
    CTypeDb db;
    db.name = QStringLiteral("Traffic");
    db.categoryId = 1;
    db.hidden = 0;
    return db.OpenOrCreate(0) && db.WriteNew();
}

bool seedItems() {
    CItemDb db;
    if (!db.OpenOrCreate(0))
        return false;
    db.categoryId = 1;
    db.name = QStringLiteral("Bus");
    db.itemId = 2;
    if (!db.WriteNew())
        return false;
    db.name = QStringLiteral("Taxi");
    db.itemId = 3;
    return db.WriteNew();
}

} // namespace

void InstallImportFiles(const QString& shippedFolder) {
    const std::pair<QString, QString> files[] = {{kCurrencyFile, QStringLiteral("QF_currency")},
                                                 {kChecklistFile, QStringLiteral("QF_checklist")}};
    for (const auto& [fileName, database] : files) {
        const QString target = importPath(fileName);
        if (target.isEmpty() || QFile::exists(target) || DatabaseExists(database))
            continue;
        const QString folder = QFileInfo(target).path();
        if (!QFileInfo::exists(folder))
            QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (QFile::copy(shippedFolder + QLatin1Char('/') + fileName, target))
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

void SeedDatabases() {
    struct Step {
        const char* database;
        bool (*seed)();
        const QString* importFile;
    };
    const Step steps[] = {
        {"QF_currency", seedCurrencies, &kCurrencyFile},
        {"QF_checklist", seedChecklist, &kChecklistFile},
        {"QF_trip", seedTrip, nullptr},
        {"QF_type", seedCategory, nullptr},
        {"QF_item", seedItems, nullptr},
    };
    // One transaction per database: it appears with all its records or not at all, so a
    // first start killed half-way seeds it again at the next start. Whether it exists is
    // asked again under the transaction's write lock, so that of programs starting at the
    // same moment only one seeds it. A database that is there takes no lock: a start on a
    // seeded store only reads, however long another program keeps the store busy.
    for (const Step& step : steps) {
        if (DatabaseExists(QString::fromLatin1(step.database)))
            continue;
        if (!ObjectStore::beginTransaction())
            return;
        if (DatabaseExists(QString::fromLatin1(step.database)) || !step.seed()) {
            ObjectStore::rollbackTransaction();
            continue;
        }
        // The import file goes once every record of it is in the file, its folder with the
        // last of them.
        if (ObjectStore::commitTransaction() && step.importFile) {
            QFile::remove(importPath(*step.importFile));
            QDir(DataRoot::path()).rmdir(kImportFolder);
        }
    }
}

void LoadCurrencyTable() {
    CCurrencyDb db;
    // Not created here: a database missing because its import failed is seeded next time.
    if (DatabaseExists(QStringLiteral("QF_currency")))
        db.OpenOrCreate();
    int count = 0;
    for (CEOID oid = db.SeekFirst(); oid != 0 && count < kCurrencyCapacity; oid = db.SeekNext()) {
        // An unreadable record is passed over rather than filled from the previous one.
        if (!db.ReadCurrent())
            continue;
        currencyTable().entries[count++] = {db.code, db.name, db.rate * 0.01};
    }
    currencyTable().count = count;
    for (int i = count; i < kCurrencyCapacity; ++i)
        currencyTable().entries[i] = CurrencyEntry();
    db.Close();
}

void RunRecordStartup(const QString& shippedFolder) {
    InstallImportFiles(shippedFolder);
    SeedDatabases();
    LoadCurrencyTable();
    AdjustUnitNames();
}
