// Arbitrary bytes as an import file: read with a line length taken from the first byte,
// split every line, and parse and format every piece, checking what must always hold.
#include "base/NumberText.h"
#include "base/TextFileReader.h"
#include "base/TextSplitter.h"
#include "platform/UiService.h"

#include <QFile>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

class SilentUi final : public UiService {
public:
    int messageBox(QObject*, const QString&, const QString&, int) override { return id::Ok; }
    int popupMenu(QMenu*, QPoint) override { return 0; }
    int execModal(QDialog*) override { return 0; }
};

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// True for empty text as well, so the caller tests for that first. Digits of other scripts are
// refused.
bool onlyDigits(const QString& text) {
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

void checkNumber(const QString& piece, int decimals) {
    const CNumberText number;
    const QString plain = number.RemoveCommas(piece);
    check(!plain.contains(QLatin1Char(',')), "RemoveCommas left a comma");
    const double value = number.ParseNumber(plain);
    check(!std::isnan(value), "ParseNumber gave NaN");
    // Fifteen digits stay below 2^53, so the double holds the integer exactly and == is a fair
    // comparison.
    if (!plain.isEmpty() && plain.size() <= 15 && onlyDigits(plain))
        check(value == static_cast<double>(plain.toLongLong()), "ParseNumber of digits");
    // Compared with plain rather than piece, whose own commas are already gone.
    check(number.RemoveCommas(number.GroupThousands(plain)) == plain, "GroupThousands changed");
    const QString text = number.FormatDouble(value, decimals);
    check(!text.isEmpty(), "FormatDouble gave nothing");
    if (decimals != 0 && text.indexOf(QLatin1Char('.'), 1) > 0)
        check(!text.endsWith(QLatin1Char('0')) && !text.endsWith(QLatin1Char('.')),
              "FormatDouble left trailing zeros");
    // Infinity is left out because subtracting it from itself gives NaN, which fails every
    // comparison. The added 1.0 covers rounding to few decimals: 2.5 written without decimals is
    // off by 0.5.
    if (std::isfinite(value) && decimals >= 0 && decimals <= 17)
        check(std::fabs(number.ParseNumber(text) - value) <= std::fabs(value) * 1e-9 + 1.0,
              "FormatDouble and ParseNumber disagree");
}

void checkSplit(const QString& line, const QString& separator, bool keepEmpty) {
    QStringList pieces;
    CTextSplitter().SplitText(line, separator, pieces, keepEmpty);
    // Mirrors the splitter's rule that an empty separator means a comma.
    const QString sep = separator.isEmpty() ? QStringLiteral(",") : separator;
    for (const QString& piece : pieces) {
        check(!piece.contains(sep), "a piece holds the separator");
        check(keepEmpty || !piece.isEmpty(), "an empty piece without keepEmpty");
    }
    if (keepEmpty) {
        // Separators are consumed left to right; only the one that ends the text leaves
        // no piece behind it.
        const QString joined = pieces.join(sep);
        // "a,b," gives "a" and "b": joined they lack the last comma, so the second form matches.
        // "a,b" matches the first.
        check(joined == line || joined + sep == line, "keepEmpty pieces do not rebuild the line");
    }
}

// The process id keeps fuzzers running side by side from overwriting each other's input.
QString inputPath() {
    static const QString path = QStringLiteral("/dev/shm/roamwise-fuzz-%1.txt").arg(getpid());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SilentUi ui;
    // Installed before the reader is used, so that a message gets an immediate answer instead of
    // waiting for a user. The object is static because the service must outlive this call.
    UiService::install(&ui);
    if (size < 2)
        return 0;
    // Small lengths make overflows and refills common; now and then the real 2048.
    const int maxLine = data[0] == 255 ? 2048 : data[0] % 64;
    // The byte is read as signed and % keeps the sign, giving -23 to 23: 30 becomes 6, and 0x85,
    // which is -123, becomes -3.
    const int decimals = static_cast<int8_t>(data[1]) % 24;
    // This is also the sign bit of decimals, so a negative count always comes with keepEmpty set.
    const bool keepEmpty = data[1] & 0x80;
    {
        // The block closes the file, and so flushes it, before the reader opens the same path.
        QFile file(inputPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data + 2), static_cast<qint64>(size - 2));
    }

    CTextFileReader reader(maxLine);
    check(reader.Open(inputPath()), "Open failed");
    // One place of the buffer is not available to text, and lengths below 2 count as 2: a maxLine
    // of 0 still allows one character, 2048 allows 2047.
    const qsizetype room = std::max(maxLine, 2) - 1;
    // Two bytes make one character, and an odd last byte counts for nothing: 9 bytes of text allow
    // 4 characters.
    const qsizetype characters = static_cast<qsizetype>((size - 2) / 2);
    qsizetype total = 0;
    QString line;
    while (reader.ReadLine(line) != 0) {
        check(!line.isEmpty(), "empty line returned");
        check(line.size() <= room, "line longer than the buffer");
        for (qsizetype i = 0; i < line.size(); ++i) {
            // A break inside a line only comes from the escape, as CR LF.
            if (line.at(i) == QLatin1Char('\r'))
                check(i + 1 < line.size() && line.at(i + 1) == QLatin1Char('\n'), "lone CR");
            if (line.at(i) == QLatin1Char('\n'))
                check(i > 0 && line.at(i - 1) == QLatin1Char('\r'), "lone LF");
        }
        total += line.size();
        check(total <= characters, "more characters out than in");
        checkSplit(line, QStringLiteral(","), keepEmpty);
        // Takes the separator from the line's own start, so it is sure to occur. Its length is 0
        // to 2, and 0 exercises the comma default.
        checkSplit(line, line.left(data[1] % 3), keepEmpty);
        QStringList pieces;
        CTextSplitter().SplitText(line, QStringLiteral(","), pieces, false);
        for (const QString& piece : pieces)
            checkNumber(piece, decimals);
    }
    // The call that reports the end must also clear the line, and asking again must report the end
    // again.
    check(line.isEmpty(), "text left at the end");
    check(reader.ReadLine(line) == 0, "a line after the end");
    reader.Close();
    return 0;
}
