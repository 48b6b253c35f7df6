/*
 * Checks the steps of a rate download that need no connection: reading records and XML into rates,
 * turning the server setting into an address, and turning the server's rate file into an answer.
 * Both parsers' results go through pairs(), so they are compared by code, rate and order. The
 * tests run tables of inputs in a loop and print the input or the problem text on a failure.
 */
#include "converter/RateRecords.h"
#include "converter/RateDownload.h"
#include "converter/RateServer.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Records = QList<std::pair<QString, double>>;

// Keeps just the code and the rate, as pairs that have an ==, so that whole lists can be compared
// at once.
Records pairs(const QList<RateRecord>& records) {
    Records out;
    for (const RateRecord& record : records)
        out.append({record.code, record.rate});
    return out;
}

TEST(RateRecords, ParsesTheAnswerFormat) {
    // 400 nines are far beyond the largest double, which is about 1.8e308.
    const QString longDigits = QString(400, QLatin1Char('9'));
    const struct {
        const char* body;
        // True when the body was cut short. What follows the last separator is then dropped,
        // because "JPY:11" may be the start of 117.5. If the text ends with a separator, that rest
        // is empty and nothing is lost.
        bool cut;
        Records expected;
    } cases[] = {
        {"USD:1#EUR:1.1234#JPY:117.5#", false, {{"USD", 1}, {"EUR", 1.1234}, {"JPY", 117.5}}},
        {"EUR:0.9", false, {{"EUR", 0.9}}},           // no separator at the end
        {"##EUR:0.9##", false, {{"EUR", 0.9}}},       // empty records
        {"EUR:1:2#GBP:0.7", false, {{"GBP", 0.7}}},   // three fields
        {"EUR:#GBP:0.7", false, {{"GBP", 0.7}}},      // no rate: one field
        {"EUR::#GBP:0.7", false, {{"GBP", 0.7}}},     // an empty middle field
        {"EUR:-1#GBP:-0#JPY:2", false, {{"JPY", 2}}}, // negative left out
        {"EUR:.5#GBP:7.#JPY:007", false, {{"EUR", 0.5}, {"GBP", 7}, {"JPY", 7}}},
        // Only digits with at most one point, greater than 0, become rates.
        {"USD:1#EUR:1e308#GBP:nan#CAD:0x10#CHF:1,5#", false, {{"USD", 1}}},
        {"EUR:0#GBP:0.000#JPY:.#CHF:#CAD: 1#AUD:1 #NZD:1.2.3#SEK:+1#NOK:inf", false, {}},
        {"XXX:3", false, {{"XXX", 3}}},                         // codes are checked on applying
        {"EUR:0.9#JPY:11", true, {{"EUR", 0.9}}},               // cut inside the last record
        {"EUR:0.9#JPY:11#", true, {{"EUR", 0.9}, {"JPY", 11}}}, // cut at a separator
        {"", false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pairs(ParseRateRecords(QString::fromLatin1(c.body), c.cut)), c.expected)
            << c.body;
    // A rate too long for a double reads as infinity and is left out.
    EXPECT_TRUE(ParseRateRecords(QStringLiteral("EUR:") + longDigits, false).isEmpty());
}

TEST(RateRecords, ReadsTheCentralBankXmlRebasedToTheDollar) {
    QFile file(QStringLiteral(ROAMWISE_FIXTURES "/ecb-daily.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_TRUE(IsXmlAnswer(xml));
    EXPECT_FALSE(IsXmlAnswer("USD:1#"));
    // A byte order mark and blanks before the XML declaration don't hide it.
    EXPECT_TRUE(IsXmlAnswer("\xEF\xBB\xBF <?xml version='1.0'?>"));
    QString problem;
    const Records rates = pairs(ParseEcbRates(xml, problem));
    EXPECT_TRUE(problem.isEmpty());
    // Each value is the quote per euro divided by the dollar's 1.25. EUR is the base of the
    // quotes, so its own rate is 1 / 1.25, and it comes first. XYZ is kept, since the parser
    // doesn't check codes against the table.
    const Records expected = {{"EUR", 0.8}, {"USD", 1}, {"JPY", 120}, {"GBP", 0.64}, {"XYZ", 6}};
    ASSERT_EQ(rates.size(), expected.size());
    for (qsizetype i = 0; i < rates.size(); ++i) {
        EXPECT_EQ(rates[i].first, expected[i].first);
        EXPECT_NEAR(rates[i].second, expected[i].second, 1e-12) << i;
    }

    // Three different ways to fail: XML that breaks off half way, sound XML without the dollar
    // that the rebasing divides by, and sound XML that holds no rates. Each must return no records
    // and give its own reason.
    const struct {
        QByteArray xml;
        const char* problemStart;
    } bad[] = {
        {xml.left(xml.size() / 2), "The rate server's XML answer is malformed"},
        {QByteArray(xml).replace("'USD'", "'CAD'"), "The rate server's reference rates give no"},
        {"<html><body>rates</body></html>", "The rate server answered XML that holds no"},
    };
    for (const auto& b : bad) {
        // The string is shared by the cases, so the last reason is cleared before the next call.
        problem.clear();
        EXPECT_TRUE(ParseEcbRates(b.xml, problem).isEmpty());
        EXPECT_TRUE(problem.startsWith(QLatin1String(b.problemStart))) << problem.toStdString();
    }
}

TEST(RateServerSetting, NamesTheAddressAsked) {
    const struct {
        const char* setting;
        const char* url; // empty: refused
    } cases[] = {
        {"rates.example.com", "http://rates.example.com/sync/data.asp"},
        {" 127.0.0.1:8080 ", "http://127.0.0.1:8080/sync/data.asp"},
        {"[::1]:81", "http://[::1]:81/sync/data.asp"},
        {"http://127.0.0.1:81/my/rates?x=1", "http://127.0.0.1:81/my/rates?x=1"},
        {"HTTPS://rates.example.com", "https://rates.example.com/sync/data.asp"},
        {"https://rates.example.com/", "https://rates.example.com/"},
        {"ftp://rates.example.com/rates", ""},
        {"rates.example.com:0", ""},
        {"rates.example.com:65536", ""},
        {"rates.example.com/path", ""},
        {"two words", ""},
        {"user@host", ""},
        {"http://", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::optional<QUrl> url = RateServerUrl(QString::fromLatin1(c.setting));
        // The message is built only when the check fails, that is when there is an address, so the
        // empty optional isn't dereferenced.
        if (*c.url == 0)
            EXPECT_FALSE(url.has_value()) << c.setting << " gave " << url->toString().toStdString();
        else
            EXPECT_EQ(url.value_or(QUrl()).toString(), QString::fromLatin1(c.url)) << c.setting;
    }
}

TEST(RateServerFile, LinesAreRecordsAndXmlIsServedAsItStands) {
    EXPECT_EQ(RateServer::answerOf("USD:1#EUR:0.92#"), "USD:1#EUR:0.92#");
    // Each line becomes a record closed by "#"; blank lines and the space after the colon
    // disappear.
    EXPECT_EQ(RateServer::answerOf("USD:1\r\nEUR: 0.92\n\nJPY:150\n"), "USD:1#EUR:0.92#JPY:150#");
    // In a file that already has separators the line break is just removed, and no "#" is added at
    // the end.
    EXPECT_EQ(RateServer::answerOf("USD:1#\nEUR:2"), "USD:1#EUR:2");
    const QByteArray xml = "  <?xml version='1.0'?>\n<a/>\n";
    EXPECT_EQ(RateServer::answerOf(xml), xml);
}

} // namespace
