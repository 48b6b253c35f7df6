#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

// Writes text as the program's files are: 16-bit little-endian characters, no byte-order
// mark; raw bytes in tail follow them.
inline bool writeUtf16File(const QString& path, const QString& text, const QByteArray& tail = {}) {
    QByteArray bytes;
    for (QChar c : text) {
        const char16_t le = qToLittleEndian(c.unicode());
        bytes.append(reinterpret_cast<const char*>(&le), 2);
    }
    bytes.append(tail);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}
