// The exported workbook read back from its own XML: which cells are numbers, dates, texts
// and formulas, and the number formats the amounts are shown with.

#include "ExpenseFixture.h"
#include "expenses/ExpenseExport.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <map>
#include <private/qzipreader_p.h>

namespace {

// One cell of the sheet as the file stores it.
struct Cell {
    QString type;    // the t attribute: "s" shared text, "str" a formula's text, "" a number
    int style = 0;   // index into the cell formats
    QString value;   // the text itself for texts
    QString formula; // without "="
};

class Workbook {
public:
    explicit Workbook(const QString& path) : m_zip(path) {
        readStrings();
        readStyles();
        readSheet();
    }
    bool valid() const { return m_zip.status() == QZipReader::NoError && !m_cells.empty(); }
    const Cell& at(const QString& reference) const { return m_cells.at(reference); }
    bool has(const QString& reference) const { return m_cells.count(reference) > 0; }
    // The number format a cell is shown with ("General" without one).
    QString numberFormat(const QString& reference) const {
        const int id = m_styleFormats.value(at(reference).style);
        return id == 0 ? QStringLiteral("General") : m_formats.value(id, QString::number(id));
    }

private:
    void readStrings() {
        QXmlStreamReader xml(m_zip.fileData(QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"si")
                m_strings.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        }
    }
    void readStyles() {
        QXmlStreamReader xml(m_zip.fileData(QStringLiteral("xl/styles.xml")));
        bool inCellFormats = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"numFmt")
                m_formats[xml.attributes().value("numFmtId").toInt()] =
                    xml.attributes().value("formatCode").toString();
            if (xml.name() == u"cellXfs")
                inCellFormats = xml.isStartElement();
            if (inCellFormats && xml.isStartElement() && xml.name() == u"xf")
                m_styleFormats.append(xml.attributes().value("numFmtId").toInt());
        }
    }
    void readSheet() {
        QXmlStreamReader xml(m_zip.fileData(QStringLiteral("xl/worksheets/sheet1.xml")));
        QString reference;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"c") {
                reference = xml.attributes().value("r").toString();
                m_cells[reference] = {xml.attributes().value("t").toString(),
                                      xml.attributes().value("s").toInt(), QString(), QString()};
            } else if (xml.name() == u"f") {
                m_cells[reference].formula = xml.readElementText();
            } else if (xml.name() == u"v") {
                Cell& cell = m_cells[reference];
                cell.value = xml.readElementText();
                if (cell.type == u"s")
                    cell.value = m_strings.value(cell.value.toInt());
            }
        }
    }

    QZipReader m_zip;
    QStringList m_strings;
    QMap<int, QString> m_formats;
    QList<int> m_styleFormats;
    std::map<QString, Cell> m_cells;
};

class WorkbookExportTest : public ExpenseFixture {};

TEST_F(WorkbookExportTest, HoldsNumbersDatesTextsAndALiveSum) {
    ASSERT_TRUE(addTrip(QStringLiteral("=Tokyo"), 1));
    addExpense(1, "Food", "=HYPERLINK(\"x\")", 12500, "EUR", "2003/05/07", 0, true);
    addExpense(1, "Traffic", "Taxi\tfar", 300000, "JPY", "0099/05/08");
    // A currency without a usable rate has no converted amount.
    currencyTable().count = 4;
    currencyTable().entries[3] = {QStringLiteral("XYZ"), QStringLiteral("Unrated"), 0.0};
    addExpense(1, "Gifts", "Tea", 5000, "XYZ", "2003/05/09");
    const QString path = *ExportHostPath(QStringLiteral("sheet"), ExportFormat::Workbook);
    ASSERT_TRUE(path.endsWith("/sheet.xlsx")) << path.toStdString();
    QString why;
    ASSERT_EQ(ExportTrip(QStringLiteral("=Tokyo"), 1, path, &why, ExportFormat::Workbook),
              ExportOutcome::Written)
        << why.toStdString();

    const Workbook book(path);
    ASSERT_TRUE(book.valid());
    // Texts are texts, even those a spreadsheet would run as formulas, and keep their tabs.
    for (const auto& [reference, text] :
         std::map<QString, QString>{{"A1", "Trip:"},
                                    {"B1", "=Tokyo"},
                                    {"G3", "JPY : Japanese Yen"},
                                    {"C4", "=HYPERLINK(\"x\")"},
                                    {"D4", "Y"},
                                    {"C5", "Taxi\tfar"},
                                    {"A5", "0099/05/08"}, // before the spreadsheet's calendar
                                    {"G6", "?"}}) {
        EXPECT_EQ(book.at(reference).type, "s") << reference.toStdString();
        EXPECT_EQ(book.at(reference).value, text) << reference.toStdString();
        EXPECT_EQ(book.at(reference).formula, "") << reference.toStdString();
    }
    // A date is a day number shown as a date: 7 May 2003 is day 37748.
    EXPECT_EQ(book.at("A4").type, "");
    EXPECT_EQ(book.at("A4").value, "37748");
    EXPECT_EQ(book.numberFormat("A4"), "yyyy/mm/dd");
    // Amounts are numbers with their currencies' decimals: euros two, yen none.
    const struct {
        const char* reference;
        const char* value;
        const char* format;
    } numbers[] = {{"F4", "12.5", "#,##0.00"},
                   {"G4", "625", "#,##0"},
                   {"F5", "300", "#,##0"},
                   {"G5", "300", "#,##0"},
                   {"F6", "5", "#,##0.00"}};
    for (const auto& n : numbers) {
        EXPECT_EQ(book.at(n.reference).type, "") << n.reference;
        EXPECT_EQ(book.at(n.reference).value.toDouble(), QString(n.value).toDouble())
            << n.reference;
        EXPECT_EQ(book.numberFormat(n.reference), n.format) << n.reference;
    }
    // The sum is a formula over the converted column, its value already computed.
    EXPECT_EQ(book.at("G7").formula, "SUM(G4:G6)");
    EXPECT_EQ(book.at("G7").value.toDouble(), 925.0);
    EXPECT_EQ(book.numberFormat("G7"), "#,##0");
}

TEST_F(WorkbookExportTest, AnEmptyTripHasNoSum) {
    ASSERT_TRUE(addTrip(QStringLiteral("Empty"), 1));
    const QString path = *ExportHostPath(QStringLiteral("empty"), ExportFormat::Workbook);
    ASSERT_EQ(ExportTrip(QStringLiteral("Empty"), 0, path, nullptr, ExportFormat::Workbook),
              ExportOutcome::Written);
    const Workbook book(path);
    ASSERT_TRUE(book.valid());
    EXPECT_EQ(book.at("A3").value, "Date");
    EXPECT_FALSE(book.has("G4"));
    EXPECT_EQ(ExportTrip(QStringLiteral("Nowhere"), 0, path, nullptr, ExportFormat::Workbook),
              ExportOutcome::TripNotFound);
}

TEST(CurrencyDecimals, FollowTheCurrency) {
    const std::map<QString, int> cases = {{"USD", 2}, {"EUR", 2}, {"JPY", 0},
                                          {"KWD", 3}, {"CLF", 4}, {"XYZ", 2}};
    for (const auto& [code, decimals] : cases)
        EXPECT_EQ(CurrencyDecimalsOf(code), decimals) << code.toStdString();
}

} // namespace
