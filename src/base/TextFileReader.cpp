/*
 * Hands out the lines of a 16-bit text file, taking characters from a fixed buffer that refill
 * loads again whenever it runs dry. A line under construction lives in the caller's string, so it
 * can span several refills. ReadLine also numbers the lines and notes those that are too long; the
 * warning about them waits until the end of the file or Close.
 */
#include "base/TextFileReader.h"

#include "platform/UiService.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace {

bool isBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

} // namespace

// Fewer than two characters would leave no room for even one character per line, and
// every read would end in an overflow that consumes nothing.
CTextFileReader::CTextFileReader(int maxLineLength)
    : m_maxLine(std::max(maxLineLength, 2)), m_buffer(static_cast<size_t>(m_maxLine)) {}

CTextFileReader::~CTextFileReader() {
    Close();
}

bool CTextFileReader::Open(const QString& path, QIODevice::OpenMode options) {
    // Closing first reports the previous file's overflows while m_file still carries its name, and
    // resets the counters for the new file.
    Close();
    if (!QFileInfo(path).isFile())
        return false;
    m_file.setFileName(path);
    return m_file.open(QIODevice::ReadOnly | options);
}

void CTextFileReader::reportOverflows() {
    if (m_firstOverflowLine == 0)
        return;
    QString text = QString::asprintf("m_pBuffer overflow in line %u (line length over %d chars)",
                                     m_firstOverflowLine, m_maxLine);
    if (m_furtherOverflows > 0)
        text += QStringLiteral("\n%1 more overflows in %2.")
                    .arg(m_furtherOverflows)
                    .arg(m_file.fileName());
    // Cleared before the box opens, so that a call arriving while it is shown finds nothing to
    // report.
    m_firstOverflowLine = 0;
    m_furtherOverflows = 0;
    messageBox(nullptr, text, QStringLiteral("Warning !"), mb::Ok | mb::IconExclamation);
}

void CTextFileReader::Close() {
    reportOverflows();
    if (m_file.isOpen())
        m_file.close();
    m_lineCount = 0;
    m_count = 0;
    m_next = 0;
    m_lastBlock = false;
}

bool CTextFileReader::refill() {
    const qint64 bytes = m_file.isOpen() ? m_file.read(reinterpret_cast<char*>(m_buffer.data()),
                                                       qint64(m_maxLine) * 2)
                                         : -1;
    m_next = 0;
    if (bytes < 2) {
        m_count = 0;
        m_lastBlock = true;
        return false;
    }
    // An odd last byte is half a character and is dropped.
    m_count = static_cast<qsizetype>(bytes / 2);
    // A short read marks the end. A file that fills its last block exactly needs one more read,
    // which returns no bytes and ends the loop in ReadLine.
    m_lastBlock = m_count < m_maxLine;
    for (qsizetype i = 0; i < m_count; ++i)
        m_buffer[i] = qFromLittleEndian(m_buffer[i]);
    return true;
}

unsigned CTextFileReader::ReadLine(QString& line) {
    line.clear();
    const qsizetype room = m_maxLine - 1;
    if (m_lineCount == 0 || m_next >= m_count) {
        if (!refill()) {
            reportOverflows();
            m_lineCount = 0;
            return 0;
        }
    }
    for (;;) {
        while (m_next < m_count) {
            const char16_t c = m_buffer[m_next];
            if (isBreak(c)) {
                ++m_next;
                // Two breaks in a row are taken together, so CR LF ends one line; with no text
                // before them they count as one skipped line. If the buffer ends between CR and
                // LF, the LF opens the next block and is passed over as a single break, without
                // being counted.
                if (m_next < m_count && isBreak(m_buffer[m_next])) {
                    ++m_next;
                    if (line.isEmpty())
                        ++m_lineCount;
                }
                if (!line.isEmpty())
                    return ++m_lineCount;
                continue;
            }
            // Breaks are tested before this, so a line of exactly N - 1 characters that ends here
            // is no overflow.
            if (line.size() >= room) {
                // The character that did not fit stays in the buffer: it starts the next line.
                ++m_lineCount;
                if (m_firstOverflowLine == 0)
                    m_firstOverflowLine = m_lineCount;
                else
                    ++m_furtherOverflows;
                return m_lineCount;
            }
            ++m_next;
            // The escape only pairs with a backslash of this same line.
            if ((c == u'n' || c == u'N') && !line.isEmpty() && line.back() == QLatin1Char('\\')) {
                // Two characters replace two, so the length still matches the count of characters
                // taken from the file.
                line.back() = QLatin1Char('\r');
                line.append(QLatin1Char('\n'));
            } else {
                line.append(QChar(c));
            }
        }
        if (m_lastBlock || !refill())
            break;
    }
    // Text left here is a last line without a break, and is returned like the others.
    if (line.isEmpty()) {
        reportOverflows();
        m_lineCount = 0;
        return 0;
    }
    return ++m_lineCount;
}
