/*
 * Cuts a text at each separator in one pass from left to right: "a,,b" gives "a" and "b", with an
 * empty piece between them under keepEmpty.
 */
#include "base/TextSplitter.h"

void CTextSplitter::SplitText(const QString& text, const QString& separator, QStringList& pieces,
                              bool keepEmpty) const {
    const QString sep = separator.isEmpty() ? QStringLiteral(",") : separator;
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(sep, from)) >= 0; from = at + sep.size()) {
        if (at > from || keepEmpty)
            pieces.append(text.mid(from, at - from));
    }
    if (from < text.size())
        pieces.append(text.mid(from));
}
