#pragma once

#include <QFile>
#include <QString>
#include <vector>

// Reads a file of 16-bit little-endian characters line by line through a fixed buffer of
// N characters, never the whole file. Lines end at CR or LF; empty lines are skipped;
// inside a line the two characters "\n" (or "\N") stand for a line break.
class CTextFileReader {
public:
    explicit CTextFileReader(int maxLineLength);
    virtual ~CTextFileReader();

    // A host path; only regular files open, so a directory, a pipe or a device can neither
    // fail half-way nor block the reader.
    bool Open(const QString& path, QIODevice::OpenMode options = {});
    // The next non-empty line and a non-zero number; an empty text and 0 at the end.
    // A line of N or more characters arrives in pieces of N - 1. The file's first such
    // line is named in one warning box when the file ends or is closed, with the count of
    // the further ones, so that a file in another encoding cannot flood the user.
    unsigned ReadLine(QString& line);
    void Close();
    // Why the last Open failed.
    QString ErrorString() const { return m_file.errorString(); }

private:
    bool refill();
    void reportOverflows();

    const int m_maxLine;
    std::vector<char16_t> m_buffer;
    QFile m_file;
    qsizetype m_count = 0; // characters in the buffer
    qsizetype m_next = 0;  // index of the next character to take
    unsigned m_lineCount = 0;
    bool m_lastBlock = false;
    unsigned m_firstOverflowLine = 0;
    unsigned m_furtherOverflows = 0;
};
