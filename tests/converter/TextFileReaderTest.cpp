/*
 * Writes small UTF-16 files and checks the lines CTextFileReader gives back for them, along with
 * the warning boxes it shows. Most tests go through readFile(), which writes the text, opens a new
 * reader on it and collects lines until ReadLine returns 0. Tests of reopening, odd bytes and
 * failed opens drive a reader themselves. Warnings end up in the scripted UI service, where their
 * number and wording are checked. The files lie under the data root that the base fixture
 * provides.
 */
#include "base/TextFileReader.h"

#include "converter/Utf16File.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <sys/stat.h>

namespace {

class TextFileReaderTest : public FreshDataRoot {
protected:
    // The tail is added as raw bytes after the text, so a test can give the file an odd length.
    // Each call uses the same path and replaces the file before it. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value.
    QString write(const QString& text, const QByteArray& tail = {}) {
        const QString path = host(QStringLiteral("\\My Documents\\lines.txt"));
        EXPECT_TRUE(writeUtf16File(path, text, tail));
        return path;
    }

    // Every line the reader gives until the end, checking each result is non-zero.
    static QStringList readAll(CTextFileReader& reader) {
        QStringList lines;
        QString line;
        // Zero means the end and nothing else. Blank lines are skipped by the reader, so a line it
        // gives is never empty, and at the end it clears the string.
        while (reader.ReadLine(line) != 0) {
            EXPECT_FALSE(line.isEmpty());
            lines << line;
        }
        EXPECT_TRUE(line.isEmpty());
        return lines;
    }

    // The length includes one place that text cannot use: 2048 leaves 2047 characters a line. A
    // new reader for each call starts its line count and its warning afresh.
    QStringList readFile(const QString& text, int maxLine = 2048) {
        CTextFileReader reader(maxLine);
        EXPECT_TRUE(reader.Open(write(text)));
        return readAll(reader);
    }

    ScriptedUiService ui;
};

TEST_F(TextFileReaderTest, EveryLineBreakFormGivesTheSameLines) {
    const QStringList expected{QStringLiteral("first"), QStringLiteral("second line"),
                               QStringLiteral("3")};
    // The last three are runs of breaks. They must act like a single one, so blank lines vanish.
    const char* const breaks[] = {"\r\n", "\n", "\n\r", "\r", "\r\n\r\n", "\n\n\n", "\r\r\n\n"};
    for (const char* brk : breaks) {
        const QString b = QString::fromLatin1(brk);
        // Breaks at the very start, doubled in the middle and at the end must add no lines. The
        // second form has neither a leading nor a closing break.
        EXPECT_EQ(readFile(b + "first" + b + "second line" + b + b + "3" + b), expected)
            << QByteArray(brk).toHex().constData();
        EXPECT_EQ(readFile("first" + b + "second line" + b + "3"), expected)
            << QByteArray(brk).toHex().constData();
    }
    EXPECT_TRUE(ui.boxes().isEmpty());
}

TEST_F(TextFileReaderTest, LinesCrossingBufferRefillsArriveWhole) {
    // With room for 5 characters per read, lines and CR LF pairs straddle the refills.
    QString text;
    QStringList expected;
    for (int i = 0; i < 40; ++i) {
        // Lengths go 1 to 4 and breaks repeat every third line, so over 12 lines each length meets
        // each break. The first lines are "a" CR LF, "bb" LF, "ccc" CR CR LF LF.
        const QString line = QString(1 + i % 4, QLatin1Char('a' + i % 26));
        expected << line;
        text += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r\r\n\n");
    }
    // The longest line has 4 characters and 5 fit, so no overflow warning is due.
    EXPECT_EQ(readFile(text, 6), expected);
    EXPECT_TRUE(ui.boxes().isEmpty());
}

TEST_F(TextFileReaderTest, LineOfNMinusOneFitsAndLongerOneArrivesInPieces) {
    const QString fits(2047, QLatin1Char('x'));
    EXPECT_EQ(readFile(fits + "\r\nnext"), (QStringList{fits, QStringLiteral("next")}));
    EXPECT_TRUE(ui.boxes().isEmpty());

    // 2048 characters, one more than fits: the first 2047 come as one line and the "z" as the
    // next.
    const QString tooLong = QString(2047, QLatin1Char('y')) + QLatin1Char('z');
    EXPECT_EQ(readFile("head\r\n" + tooLong + "\r\nnext"),
              (QStringList{QStringLiteral("head"), QString(2047, QLatin1Char('y')),
                           QStringLiteral("z"), QStringLiteral("next")}));
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_EQ(ui.boxes()[0].text,
              QLatin1String("m_pBuffer overflow in line 2 (line length over 2048 chars)"));
    EXPECT_EQ(ui.boxes()[0].caption, QLatin1String("Warning !"));
    EXPECT_EQ(ui.boxes()[0].type, mb::Ok | mb::IconExclamation);
}

// A file in another encoding looks like one endless line: one warning for the whole file,
// counting the further pieces, instead of a box for each.
TEST_F(TextFileReaderTest, MegabytesOnOneLineArriveInPiecesWithOneWarning) {
    // 1572864 characters, which take 3 MiB at two bytes each.
    const int chars = 3 * 1024 * 1024 / 2;
    const QStringList lines = readFile(QString(chars, QLatin1Char('m')));
    qsizetype total = 0;
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), 2047);
        total += line.size();
    }
    EXPECT_EQ(total, chars);
    // Division rounded up: 768 full pieces of 2047 make 1572096, and the 768 characters left are
    // piece 769.
    EXPECT_EQ(lines.size(), (chars + 2046) / 2047);
    ASSERT_EQ(ui.boxes().size(), 1);
    const QString& text = ui.boxes()[0].text;
    EXPECT_TRUE(text.startsWith("m_pBuffer overflow in line 1 (line length over 2048 chars)"))
        << text.toStdString();
    // 769 pieces mean 768 overflows, as the last piece fits. The first is the warning itself, so
    // 767 more are counted: the number of pieces minus 2.
    EXPECT_TRUE(text.contains(QStringLiteral("%1 more overflows").arg(lines.size() - 2)))
        << text.toStdString();

    // Each file read has its own warning.
    readFile(QString(5000, QLatin1Char('m')));
    EXPECT_EQ(ui.boxes().size(), 2);
}

TEST_F(TextFileReaderTest, BackslashNBecomesALineBreakWithinItsLine) {
    // The text holds a backslash and a letter, not a real break. Both "n" and "N" are replaced by
    // CR LF, while "\x" stays. The second line is such a pair alone and so is not empty.
    EXPECT_EQ(readFile(QStringLiteral("a\\nb,c\\Nd\\x\r\n\\n")),
              (QStringList{QStringLiteral("a\r\nb,c\r\nd\\x"), QStringLiteral("\r\n")}));
    // A backslash that ends a line does not pair with an "n" that starts the next.
    EXPECT_EQ(readFile(QStringLiteral("end\\\nnext")),
              (QStringList{QStringLiteral("end\\"), QStringLiteral("next")}));
}

TEST_F(TextFileReaderTest, SingleLineWithoutBreakComesOnceThenTheEnd) {
    CTextFileReader reader(2048);
    ASSERT_TRUE(reader.Open(write(QStringLiteral("only"))));
    QString line;
    EXPECT_NE(reader.ReadLine(line), 0u);
    EXPECT_EQ(line, QLatin1String("only"));
    EXPECT_EQ(reader.ReadLine(line), 0u);
    EXPECT_TRUE(line.isEmpty());
    // Reading past the end is allowed and keeps giving 0.
    EXPECT_EQ(reader.ReadLine(line), 0u);

    // Close lets the same reader start over.
    reader.Close();
    ASSERT_TRUE(reader.Open(write(QStringLiteral("again\n"))));
    EXPECT_EQ(readAll(reader), QStringList{QStringLiteral("again")});
}

TEST_F(TextFileReaderTest, OddBytesSurrogatesAndByteOrderMarkPassThrough) {
    // An odd last byte is half a character and is dropped.
    EXPECT_EQ(readFile(QStringLiteral("ab\ncd"), 2048), (QStringList{"ab", "cd"}));
    CTextFileReader reader(2048);
    ASSERT_TRUE(reader.Open(write(QStringLiteral("ab\ncd"), QByteArray(1, 'e'))));
    // The single byte must not appear as a third line or change "cd".
    EXPECT_EQ(readAll(reader), (QStringList{"ab", "cd"}));

    // The mark is kept as part of the first line. The "x" keeps the two surrogates from forming a
    // pair, and each must come through unchanged.
    const QChar bom(0xFEFF), lone(0xD800), low(0xDC00);
    EXPECT_EQ(readFile(QString(bom) + "head\n" + lone + "x" + low + "\n"),
              (QStringList{QString(bom) + "head", QString(lone) + "x" + low}));
    // An empty file opens like any other and has no lines, the same as one made of breaks only.
    EXPECT_TRUE(readFile(QString()).isEmpty());
    EXPECT_TRUE(readFile(QStringLiteral("\r\n\n\r\r")).isEmpty());
}

TEST_F(TextFileReaderTest, WhatIsNotAReadableFileDoesNotOpen) {
    CTextFileReader reader(2048);
    QString line;
    EXPECT_FALSE(reader.Open(host(QStringLiteral("\\My Documents\\missing.txt"))));
    // Reading after a failed open gives the end at once, and the same reader can be tried on the
    // next path.
    EXPECT_EQ(reader.ReadLine(line), 0u);
    EXPECT_FALSE(reader.Open(host(QStringLiteral("\\My Documents"))));
    EXPECT_EQ(reader.ReadLine(line), 0u);
    // A pipe would block the open until a writer came.
    const QString fifo = host(QStringLiteral("\\My Documents\\pipe.txt"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(reader.Open(fifo));
    EXPECT_EQ(reader.ReadLine(line), 0u);
    EXPECT_TRUE(ui.boxes().isEmpty());
}

TEST_F(TextFileReaderTest, TinyLengthStillMakesProgress) {
    // Room for one character per line at least, whatever the caller asks for.
    EXPECT_EQ(readFile(QStringLiteral("ab\nc"), 0), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(ui.boxes().size(), 1);
}

} // namespace
