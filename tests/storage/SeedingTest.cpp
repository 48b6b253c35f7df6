/*
 * Puts UTF-16 import files into a scratch data root, runs the record start-up and compares what
 * comes out with exact expectations. Results are read back through the storage accessors, from the
 * in-memory currency table, from the files still on disk and from the message boxes the scripted
 * user interface collected. Whether a database already exists decides whether its file is
 * imported, so files have to be in place before the start, and the helpers that read a database
 * belong after it. The currency table lives outside the fixture and is cleared after each test.
 */
#include "seeding/Seeding.h"

#include "base/CurrencyTable.h"
#include "base/TextFileReader.h"
#include "base/UnitTables.h"
#include "converter/Utf16File.h"
#include "storage/ChecklistDb.h"
#include "storage/CurrencyDb.h"
#include "storage/ItemDb.h"
#include "storage/StoreFixture.h"
#include "storage/TripDb.h"
#include "storage/TypeDb.h"

#include "platform/DataRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <tuple>

namespace {

using Currency = std::tuple<QString, QString, qint32, qint32>; // code, name, rate, position
using Node = std::tuple<qint32, qint32, qint32, QString>;      // node, parent, image, title

// Every record of an accessor's database, in its first sort order.
template <typename Db, typename Row> QList<Row> walk(Row (*row)(const Db&)) {
    Db db;
    // Opening creates a missing database, so a walk is not a neutral look: done before a start, it
    // would make that start take the import as already done.
    db.OpenOrCreate();
    QList<Row> rows;
    // An object id of 0 ends the walk, so an empty database gives an empty list.
    for (CEOID oid = db.SeekFirst(); oid != 0; oid = db.SeekNext()) {
        // A record that cannot be read is left out and the walk goes on to the next one.
        if (db.ReadCurrent())
            rows << row(db);
    }
    db.Close();
    return rows;
}

// The rows keep the accessor's order, which is by code, so expected lists have to be written in
// code order and not in file order.
QList<Currency> currencies() {
    return walk<CCurrencyDb, Currency>([](const CCurrencyDb& d) {
        return Currency{d.code, d.name, d.rate, d.position};
    });
}
QList<Node> nodes() {
    auto rows = walk<CChecklistDb, Node>([](const CChecklistDb& d) {
        return Node{d.nodeId, d.parentId, d.image, d.title};
    });
    // Tuples compare field by field from the node id on, which gives the expected lists one fixed
    // order. Equal rows stay side by side, so duplicates remain visible.
    std::sort(rows.begin(), rows.end());
    return rows;
}
// Puts the three kinds into one list, trips before types before items. The second-start test
// relies on the trip coming first when it drops the first entry.
QStringList constantRecords() {
    QStringList rows;
    for (const QString& trip : walk<CTripDb, QString>([](const CTripDb& d) {
             return QStringLiteral("trip %1 %2").arg(d.name).arg(d.tripId);
         }))
        rows << trip;
    for (const QString& type : walk<CTypeDb, QString>([](const CTypeDb& d) {
             return QStringLiteral("type %1 %2 %3").arg(d.name).arg(d.categoryId).arg(d.hidden);
         }))
        rows << type;
    for (const QString& item : walk<CItemDb, QString>([](const CItemDb& d) {
             return QStringLiteral("item %1 %2 %3").arg(d.name).arg(d.categoryId).arg(d.itemId);
         }))
        rows << item;
    return rows;
}

// The trip shows its name and id. The type shows its name, category 1 and a hidden flag of 0. Both
// items carry category 1 too, followed by their own ids 2 and 3.
const QStringList kConstantRecords{"trip Tokyo 1", "type Traffic 1 0", "item Bus 1 2",
                                   "item Taxi 1 3"};

class SeedingTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The path of this directory stands for an installer that delivered nothing, so it has to
        // exist and stay empty.
        ASSERT_TRUE(m_noFiles.isValid());
    }
    void TearDown() override {
        // Otherwise the currencies one test loaded would still be counted in the next.
        currencyTable().reset();
        StoreFixture::TearDown();
    }

    // An import file as an installation left it.
    QString import(const char* name) const { return root() + "/Import/" + QLatin1String(name); }
    // Creates the import folder first, because a fresh root has none and writing the file does not
    // get a folder made for it here.
    void putImport(const char* name, const QString& text) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(import(name)).path()));
        ASSERT_TRUE(writeUtf16File(import(name), text));
    }
    // A start with nothing to install, as on a device whose installer put nothing there.
    void start() { RunRecordStartup(m_noFiles.path()); }

    QTemporaryDir m_noFiles;
};

TEST_F(SeedingTest, FirstStartImportsBothFilesDeletesThemAndLoadsTheTable) {
    putImport("currency.txt", "Code,Name,Rate\r\n"
                              "USD,US Dollar,100\r\n"
                              "JPY,Yen,12345\r\n\r\n\r\n"
                              "EUR,Euro,123.45\n"
                              "XX,too short\n"
                              "GBP,Pound,79,extra field\r"
                              "BIG,Too large,99999999999999999999\r\n"
                              "USD,US Dollar again,101\r\n");
    // Unlike currencies, repeated nodes are both kept. Numbers are read as far as they go: "7x"
    // gives 7, " 1 " gives 1 and "abc" gives 0. The line with three fields gives no record, a
    // backslash followed by n in a title becomes CR LF, and the last line counts although nothing
    // ends it.
    putImport("checklist.txt", "Node,Parent,Image,Title\r\n"
                               "1,0,1,Packing\r\n"
                               "2,1,2,Clothes\r\n"
                               "3,2,2,Socks\\nand shoes\r\n"
                               "2,1,2,Clothes\r\n"
                               "7x, 1 ,5,Note\r\n"
                               "abc,1,2,Zero\r\n"
                               "4,1,2\r\n"
                               "-5,99999999999,3,Limits");
    start();

    // Later lines overwrite a code, position included; positions count the short line.
    EXPECT_EQ(currencies(), (QList<Currency>{{"BIG", "Too large", 2147483647, 6},
                                             {"EUR", "Euro", 123, 3},
                                             {"GBP", "Pound", 79, 5},
                                             {"JPY", "Yen", 12345, 2},
                                             {"USD", "US Dollar again", 101, 7}}));
    EXPECT_EQ(nodes(), (QList<Node>{{-5, 2147483647, 3, "Limits"},
                                    {0, 1, 2, "Zero"},
                                    {1, 0, 1, "Packing"},
                                    {2, 1, 2, "Clothes"},
                                    {2, 1, 2, "Clothes"},
                                    {3, 2, 2, "Socks\r\nand shoes"},
                                    {7, 1, 5, "Note"}}));
    EXPECT_EQ(constantRecords(), kConstantRecords);
    EXPECT_FALSE(QFile::exists(import("currency.txt")));
    EXPECT_FALSE(QFile::exists(import("checklist.txt")));

    // Six currency lines are complete, but two share the code USD, which leaves five. The loop
    // below indexes by this count, so a wrong one stops the test here.
    ASSERT_EQ(currencyTable().count, 5);
    const char* const codes[] = {"BIG", "EUR", "GBP", "JPY", "USD"};
    // The table holds the stored whole number divided by 100, so 123 becomes 1.23 and the clamped
    // 2147483647 becomes 21474836.47.
    const double rates[] = {21474836.47, 1.23, 0.79, 123.45, 1.01};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(currencyTable().entries[i].code, QLatin1String(codes[i]));
        EXPECT_DOUBLE_EQ(currencyTable().entries[i].rate, rates[i]) << codes[i];
    }
    EXPECT_EQ(currencyTable().entries[1].name, QLatin1String("Euro"));
    // The slot just past the count has to be blank.
    EXPECT_TRUE(currencyTable().entries[5].code.isEmpty());
    // The same start fills the unit names as well. Building the character from its code keeps the
    // comparison independent of the encoding of this source.
    EXPECT_EQ(unitNames().names[kTemperatureCategory][0], QString(QChar(176)) + "C");
    // Short lines and odd numbers are passed over without a message.
    EXPECT_TRUE(ui.boxes().isEmpty());
}

TEST_F(SeedingTest, FirstStartWithoutFilesStillWritesTheConstantRecords) {
    start();
    EXPECT_TRUE(currencies().isEmpty());
    EXPECT_TRUE(nodes().isEmpty());
    EXPECT_EQ(constantRecords(), kConstantRecords);
    EXPECT_EQ(currencyTable().count, 0);
    EXPECT_TRUE(ui.boxes().isEmpty());
}

TEST_F(SeedingTest, SecondStartChangesNothing) {
    putImport("currency.txt", "heading\nEUR,Euro,93\n");
    start();
    // Removes one of the constant records between the two starts. If the second start wrote them
    // again, Tokyo would be back.
    CTripDb trip;
    trip.OpenOrCreate();
    trip.name = QStringLiteral("Tokyo");
    ASSERT_TRUE(trip.Delete());
    trip.Close();

    // Files that arrive after their database exists are neither imported nor deleted.
    putImport("currency.txt", "heading\nUSD,US Dollar,100\n");
    // The first start found no checklist file but made that database all the same, so this file
    // comes too late as well.
    putImport("checklist.txt", "heading\n1,0,1,Late\n");
    start();
    EXPECT_EQ(currencies(), (QList<Currency>{{"EUR", "Euro", 93, 1}}));
    EXPECT_TRUE(nodes().isEmpty());
    // Leaves out the first entry, the deleted trip.
    EXPECT_EQ(constantRecords(), kConstantRecords.mid(1));
    EXPECT_TRUE(QFile::exists(import("currency.txt")));
    EXPECT_TRUE(QFile::exists(import("checklist.txt")));
    EXPECT_EQ(currencyTable().count, 1);
}

TEST_F(SeedingTest, OnlyTheFirst166CurrenciesInCodeOrderAreLoaded) {
    QString text = QStringLiteral("heading\r\n");
    // Counts down so that the file runs from C169 to C000. Taking the first 166 lines would then
    // load the wrong codes, whereas code order gives C000 to C165.
    for (int i = 169; i >= 0; --i)
        text += QStringLiteral("C%1,Currency %1,%2\r\n").arg(i, 3, 10, QLatin1Char('0')).arg(i + 1);
    putImport("currency.txt", text);
    start();
    // The limit applies to the table alone: the database keeps all 170, and C166 to C169 are just
    // not loaded.
    EXPECT_EQ(currencies().size(), 170);
    ASSERT_EQ(currencyTable().count, kCurrencyCapacity);
    EXPECT_EQ(currencyTable().entries[0].code, QLatin1String("C000"));
    EXPECT_EQ(currencyTable().entries[165].code, QLatin1String("C165"));
    // Line i has the rate i + 1, so C165 is stored as 166 and loaded as 1.66.
    EXPECT_DOUBLE_EQ(currencyTable().entries[165].rate, 1.66);
}

TEST_F(SeedingTest, OverLongLineWarnsAndImportsEachPiece) {
    // "AAA,First" has 9 characters and ",12" has 3, so the filler of 2047 - 12 = 2035 brings the
    // piece to exactly 2047. The text after it on the same line is then read as a line of its own.
    const QString first =
        QStringLiteral("AAA,First") + QString(2047 - 12, QLatin1Char('x')) + ",12";
    ASSERT_EQ(first.size(), 2047);
    putImport("currency.txt", "heading\r\n" + first + "QQQ,Second,34\r\n");
    start();
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_EQ(ui.boxes()[0].caption, QLatin1String("Warning !"));
    const auto rows = currencies();
    ASSERT_EQ(rows.size(), 2);
    // The rate stands at the very end of the first piece, so 12 shows that nothing was cut off
    // there. The second piece takes the next position, 2.
    EXPECT_EQ(std::get<2>(rows[0]), 12);
    EXPECT_EQ(std::get<3>(rows[0]), 1);
    EXPECT_EQ(rows[1], (Currency{"QQQ", "Second", 34, 2}));
}

TEST_F(SeedingTest, InstallPutsShippedFilesOnlyWhereTheirDatabaseIsMissing) {
    QTemporaryDir shipped;
    ASSERT_TRUE(writeUtf16File(shipped.filePath("currency.txt"), "heading\nCHF,Swiss Franc,90\n"));
    ASSERT_TRUE(writeUtf16File(shipped.filePath("checklist.txt"), "heading\n1,0,1,Shipped\n"));
    // A file installed before (kept after an import that failed, say) is the one imported.
    putImport("checklist.txt", "heading\n1,0,1,Own\n");
    // Both databases are missing here, but just the currency file is missing from the import
    // folder, so that one is installed and the checklist already there is left as it is.
    RunRecordStartup(shipped.path());
    EXPECT_EQ(currencies(), (QList<Currency>{{"CHF", "Swiss Franc", 90, 1}}));
    EXPECT_EQ(nodes(), (QList<Node>{{1, 0, 1, "Own"}}));

    // Once the databases exist nothing is installed again.
    RunRecordStartup(shipped.path());
    // The first start deleted both files after importing them, so finding one here would mean it
    // had been installed again.
    EXPECT_FALSE(QFile::exists(import("currency.txt")));
    EXPECT_FALSE(QFile::exists(import("checklist.txt")));
    EXPECT_EQ(currencies().size(), 1);
}

// The user's own files of those names, in any case, in "My Documents" or in the folder it
// links to, are neither imported nor deleted: the first start takes the installed ones.
TEST_F(SeedingTest, TheUsersOwnFilesOfThoseNamesStayUntouched) {
    QTemporaryDir shipped;
    ASSERT_TRUE(writeUtf16File(shipped.filePath("currency.txt"), "heading\nCHF,Swiss Franc,90\n"));
    ASSERT_TRUE(writeUtf16File(shipped.filePath("checklist.txt"), "heading\n1,0,1,Shipped\n"));
    const QString own = "heading\n7,0,1,Mine\n";
    const struct {
        const char* what;
        const char* currency;
        const char* checklist;
        bool linked; // "My Documents" a link to the user's folder
    } cases[] = {
        {"the same names", "currency.txt", "checklist.txt", false},
        {"another case", "Currency.TXT", "Checklist.txt", false},
        {"through a link", "currency.txt", "Checklist.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a first start of its own. The store is reopened before its folder is
        // removed, so that the next use begins with a new file and not with the databases of the
        // case before.
        ObjectStore::reopen();
        QDir(root()).removeRecursively();
        QTemporaryDir documents;
        const QString folder = c.linked ? documents.path() : root() + "/My Documents";
        ASSERT_TRUE(QDir().mkpath(folder));
        // With a link, the folder made above lies outside the root, and the root removed earlier
        // has to be made again before the link can be placed in it.
        ASSERT_TRUE(QDir().mkpath(root()));
        if (c.linked) {
            ASSERT_TRUE(QFile::link(documents.path(), root() + "/My Documents"));
        }
        // Set again once the folder or link is in place, because the root was deleted and rebuilt
        // under the same path.
        ASSERT_TRUE(DataRoot::set(root()));
        const QString currency = folder + "/" + c.currency;
        const QString checklist = folder + "/" + c.checklist;
        // The code XXX and node 7 occur in no shipped file, so an import of the user's files would
        // show in the lists below.
        ASSERT_TRUE(writeUtf16File(currency, "heading\nXXX,Mine,1\n"));
        ASSERT_TRUE(writeUtf16File(checklist, own));
        QFile file(checklist);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();

        RunRecordStartup(shipped.path());
        EXPECT_EQ(currencies(), (QList<Currency>{{"CHF", "Swiss Franc", 90, 1}}));
        EXPECT_EQ(nodes(), (QList<Node>{{1, 0, 1, "Shipped"}}));
        EXPECT_TRUE(QFile::exists(currency));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
        file.close();
        // The installed files are gone, and with them their folder.
        EXPECT_FALSE(QFileInfo::exists(import("currency.txt")));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(import("currency.txt")).path()));
    }
}

TEST_F(SeedingTest, ShippedFilesMakeAFullFirstStart) {
    CTextFileReader reader(2048);
    ASSERT_TRUE(reader.Open(kShippedImportFiles + "/currency.txt"));
    int lines = 0;
    // Counts the heading too, hence the lines - 1 below. That equality also needs each remaining
    // line to give a record with a code of its own: a short line or a repeated code in the shipped
    // file fails the test.
    for (QString line; reader.ReadLine(line) != 0;)
        ++lines;
    RunRecordStartup();
    EXPECT_EQ(currencyTable().count, lines - 1);
    EXPECT_LE(currencyTable().count, kCurrencyCapacity);
    const auto usd =
        std::find_if(currencyTable().entries, currencyTable().entries + currencyTable().count,
                     [](const CurrencyEntry& e) { return e.code == "USD"; });
    // Guards the dereference below, since a missing code leaves the pointer at the end of the
    // loaded entries.
    ASSERT_NE(usd, currencyTable().entries + currencyTable().count);
    EXPECT_EQ(usd->rate, 1.0);
    EXPECT_GT(nodes().size(), 10);
    EXPECT_EQ(constantRecords(), kConstantRecords);
    EXPECT_TRUE(ui.boxes().isEmpty());
}

TEST_F(SeedingTest, ImportFilesStayWhileTheStoreCannotTakeThem) {
    // A folder where the store expects its file makes the store impossible to open, and the folder
    // inside keeps it from being empty.
    ASSERT_TRUE(QDir().mkpath(ObjectStore::filePath() + "/inside"));
    putImport("currency.txt", "heading\nEUR,Euro,93\n");
    putImport("checklist.txt", "heading\n1,0,1,Packing\n");
    start();
    EXPECT_TRUE(QFile::exists(import("currency.txt")));
    EXPECT_TRUE(QFile::exists(import("checklist.txt")));
    EXPECT_EQ(currencyTable().count, 0);
    EXPECT_FALSE(ui.boxes().isEmpty()); // the store says once that its file is unusable
}

// A disk that fills up during the import: what did not get in is still in the file.
TEST_F(SeedingTest, ImportFileStaysWhenSomeOfItsRecordsCouldNotBeWritten) {
    // Each name is close to 100 characters long, so 3000 of them come to nearly 300,000 and cannot
    // fit into the 262,144 bytes allowed below.
    QString text = "heading\n";
    for (int i = 0; i < 3000; ++i)
        text +=
            QString("C%1,Currency number %1 with a long name %2,%1\n").arg(i).arg(QString(60, 'n'));
    putImport("currency.txt", text);
    // The import file is written and the store opened before the limit applies, so that what fails
    // is the writing of records and not the preparation.
    ASSERT_TRUE(ObjectStore::openDefault());
    {
        // The limit ends with this block, before the checks run.
        const FileSizeLimit full(256 * 1024);
        SeedDatabases();
    }
    EXPECT_FALSE(ui.boxes().isEmpty()); // the failed writes were reported
    EXPECT_TRUE(QFile::exists(import("currency.txt")));
}

} // namespace

// A file that gives no record is kept and its database not made, so that a mended file is
// imported at the next start; the user hears once which file and why, never a box a line.
TEST_F(SeedingTest, ImportFileThatGivesNothingIsKeptAndNamedOnce) {
    // A label for the trace, a function that puts something unusable at the import path, and a
    // text the message has to contain as its reason.
    struct Case {
        const char* what;
        std::function<void(const QString& path)> make;
        const char* why;
    };
    const Case cases[] = {
        {"UTF-8 text",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("Code,Name,Rate\nUSD,US Dollar,100\nEUR,Euro,93\n");
         },
         "UTF-16"},
        {"random bytes",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // The fixed seed gives the same bytes on each run.
             QRandomGenerator random(7);
             QByteArray bytes(300 * 1024, '\0');
             // The range is counted in 32-bit words, so 307,200 bytes are 76,800 of them.
             random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
             file.write(bytes);
         },
         "UTF-16"},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path + "/inside")); },
         "not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectStore::reopen();
        QDir(root()).removeRecursively();
        ASSERT_TRUE(DataRoot::set(root()));
        // Boxes pile up over the cases, so the ones before this start are counted and skipped
        // below.
        const qsizetype before = ui.boxes().size();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(import("currency.txt")).path()));
        c.make(import("currency.txt"));
        start();
        EXPECT_TRUE(QFileInfo::exists(import("currency.txt")));
        // Looks at the table and not at the database, because reading the database would create it
        // and the mended file further down would no longer be imported. After the first case the
        // table still held one currency, which this start has to clear.
        EXPECT_EQ(currencyTable().count, 0);
        const QList<ScriptedUiService::Box> said = ui.boxes().mid(before);
        ASSERT_FALSE(said.isEmpty());
        EXPECT_LE(said.size(), 2); // at most one overflow warning besides
        EXPECT_TRUE(said.last().text.contains(import("currency.txt")))
            << said.last().text.toStdString();
        EXPECT_TRUE(said.last().text.contains(QLatin1String(c.why)))
            << said.last().text.toStdString();

        // The first call clears the case that made a folder, the second the cases that made a
        // file.
        QDir(import("currency.txt")).removeRecursively();
        QFile::remove(import("currency.txt"));
        putImport("currency.txt", "heading\nEUR,Euro,93\n");
        // That this start imports the mended file shows that the failed one left no database
        // behind.
        start();
        EXPECT_EQ(currencies(), (QList<Currency>{{"EUR", "Euro", 93, 1}}));
        EXPECT_FALSE(QFileInfo::exists(import("currency.txt")));
    }
}
