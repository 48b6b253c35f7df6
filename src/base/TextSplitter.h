#pragma once

#include <QString>
#include <QStringList>

class CTextSplitter {
public:
    // Appends the pieces of text between separators to pieces (which is not emptied first).
    // An empty separator means ",". Empty pieces are kept only with keepEmpty, and an
    // empty last piece never.
    void SplitText(const QString& text, const QString& separator, QStringList& pieces,
                   bool keepEmpty) const;
};
