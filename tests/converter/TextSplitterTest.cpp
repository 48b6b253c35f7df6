/*
 * Runs CTextSplitter over a table of texts and separators and compares the pieces, then checks
 * that it adds to a list instead of replacing it.
 */
#include "base/TextSplitter.h"

#include <gtest/gtest.h>

namespace {

TEST(TextSplitter, SplitsAtTheSeparator) {
    struct Case {
        const char* text;
        const char* separator;
        bool keepEmpty;
        QStringList expected;
    };
    // With keepEmpty, empty pieces at the start and in the middle stay, but a separator at the end
    // opens no further piece: "a,,b," gives "a", "", "b", and "," alone gives one empty piece.
    // Without it, empty pieces are dropped.
    const Case cases[] = {
        {"a,,b,", ",", false, {"a", "b"}},
        {"a,,b,", ",", true, {"a", "", "b"}},
        {",a", ",", true, {"", "a"}},
        {",a", ",", false, {"a"}},
        {"a#b#", "#", true, {"a", "b"}},
        {"USD:1#EUR:2#", "#", false, {"USD:1", "EUR:2"}},
        {"x::y::", "::", true, {"x", "y"}},
        {"a,b", "", false, {"a", "b"}}, // an empty separator means ","
        {"abc", ",", true, {"abc"}},
        {"", ",", true, {}},
        {",", ",", true, {""}},
        {",,", ",", false, {}},
        {"a:b", "#", false, {"a:b"}},
    };
    const CTextSplitter splitter;
    for (const Case& c : cases) {
        QStringList pieces;
        splitter.SplitText(QString::fromLatin1(c.text), QString::fromLatin1(c.separator), pieces,
                           c.keepEmpty);
        EXPECT_EQ(pieces, c.expected) << c.text << " at " << c.separator;
    }
}

TEST(TextSplitter, AppendsToWhatTheListHolds) {
    // Callers that want only the new pieces have to pass an empty list.
    QStringList pieces{QStringLiteral("kept")};
    CTextSplitter().SplitText(QStringLiteral("1,2"), QStringLiteral(","), pieces, false);
    EXPECT_EQ(pieces, (QStringList{"kept", "1", "2"}));
}

} // namespace
