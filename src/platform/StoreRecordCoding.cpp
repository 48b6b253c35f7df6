/*
 * Turns property lists into the byte form kept in the store and back, and derives the keys that
 * sort them. parseEntries is the one reader of that form: mergeRecord and unpackRecord call it
 * first, and sortKey takes its result. appendEntry is the matching writer, so a change to the
 * layout of one must be made in the other, and also in the header sizes mergeRecord counts back
 * over.
 */
#include "platform/StoreRecordCoding.h"

#include "resources/Strings.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace store {

namespace {

// Keys are stored as blobs so that one byte comparison gives every order the store offers:
// a present value is 0x00 followed by its big-endian form (16-bit units for texts), a
// missing one is the single byte 0x01, which sorts after every present value.
const char kMissingKey = 0x01;

// Copied rather than cast, because entries follow one another without padding and a number may
// start at any address.
quint32 readU32(const uchar* p) {
    quint32 v;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}

void appendU32(QByteArray& out, quint32 v) {
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&v), 4);
}

void appendU16(QByteArray& out, quint16 v) {
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&v), 2);
}

// Payload size of a fixed-size type; 0 for the counted ones (texts, byte blocks) and for
// types the store does not keep.
quint32 fixedSize(quint16 type) {
    switch (type) {
    case CEVT_BOOL:
    case CEVT_UI2:
        return 2;
    case CEVT_UI4:
        return 4;
    case CEVT_FILETIME:
        return 8;
    default:
        return 0;
    }
}

bool isCounted(quint16 type) {
    return type == CEVT_LPWSTR || type == CEVT_BLOB;
}

} // namespace

// For a type that is not kept, the identifier is already in out when this returns false, so the
// caller has to discard out. mergeRecord gives each property a fresh array for that reason.
bool appendEntry(QByteArray& out, const CEPROPVAL& prop) {
    const quint16 type = propType(prop.propid);
    appendU32(out, prop.propid);
    switch (type) {
    case CEVT_BOOL:
        appendU16(out, prop.val.boolVal ? 1 : 0);
        return true;
    case CEVT_UI2:
        appendU16(out, prop.val.uiVal);
        return true;
    case CEVT_UI4:
        appendU32(out, prop.val.ulVal);
        return true;
    case CEVT_FILETIME:
        appendU32(out, prop.val.filetime.dwLowDateTime);
        appendU32(out, prop.val.filetime.dwHighDateTime);
        return true;
    case CEVT_LPWSTR: {
        // A null text is stored like an empty one and reads back as an empty text.
        const char16_t* text = prop.val.lpwstr ? prop.val.lpwstr : u"";
        quint32 n = 0;
        while (text[n])
            ++n;
        // The count is in bytes and leaves out the terminating NUL: "AB" is stored as count 4 and
        // the bytes 41 00 42 00.
        appendU32(out, n * 2);
        for (quint32 i = 0; i < n; ++i)
            appendU16(out, text[i]);
        return true;
    }
    case CEVT_BLOB:
        appendU32(out, prop.val.blob.dwCount);
        if (prop.val.blob.dwCount)
            out.append(reinterpret_cast<const char*>(prop.val.blob.lpb), prop.val.blob.dwCount);
        return true;
    default:
        return false;
    }
}

// Splits stored record data into its properties; false when the data is malformed.
bool parseEntries(const QByteArray& data, QList<Entry>& entries) {
    // The entries point into data instead of copying it, so data must stay alive and unchanged
    // while they are used. On failure the list keeps the entries read so far.
    entries.clear();
    const uchar* p = reinterpret_cast<const uchar*>(data.constData());
    const uchar* end = p + data.size();
    while (p < end) {
        if (end - p < 4)
            return false;
        Entry e{readU32(p), nullptr, 0};
        p += 4;
        const quint16 type = propType(e.propid);
        if (isCounted(type)) {
            if (end - p < 4)
                return false;
            e.length = readU32(p);
            p += 4;
            // A text consists of 16-bit units, and sortKey reads its payload in pairs, so an odd
            // byte count is refused here.
            if (type == CEVT_LPWSTR && e.length % 2)
                return false;
        } else {
            e.length = fixedSize(type);
            // Without a known length the start of the next entry cannot be found, so an unknown
            // type makes the whole record malformed.
            if (!e.length)
                return false;
        }
        // Compares with the bytes that remain instead of moving p first, so a huge stored count
        // cannot carry the pointer past the end.
        if (quint64(end - p) < e.length)
            return false;
        e.payload = p;
        p += e.length;
        entries.append(e);
    }
    return true;
}

QByteArray sortKey(const QList<Entry>& entries, CEPROPID sortProp) {
    for (const Entry& e : entries) {
        if (e.propid != sortProp)
            continue;
        // An empty text or block gives just this 0x00 byte, which still sorts before the 0x01 of a
        // missing property.
        QByteArray key(1, '\0');
        const quint16 type = propType(sortProp);
        if (type == CEVT_BLOB) {
            key.append(reinterpret_cast<const char*>(e.payload), e.length);
        } else if (type == CEVT_LPWSTR) {
            // Swaps the two bytes of each unit, since a byte comparison has to meet the high byte
            // first.
            for (quint32 i = 0; i < e.length; i += 2) {
                key.append(char(e.payload[i + 1]));
                key.append(char(e.payload[i]));
            }
        } else if (type == CEVT_FILETIME) {
            // Low half first in the payload; the key wants the whole 64 bits big-endian.
            for (int i = 7; i >= 4; --i)
                key.append(char(e.payload[i]));
            for (int i = 3; i >= 0; --i)
                key.append(char(e.payload[i]));
        } else {
            // The payload is reversed into big-endian: the 32-bit value 0x0102 is stored as 02 01
            // 00 00 and gives the key 00 00 00 01 02.
            for (int i = int(e.length) - 1; i >= 0; --i)
                key.append(char(e.payload[i]));
        }
        return key;
    }
    return QByteArray(1, kMissingKey);
}

bool mergeRecord(const QByteArray& stored, std::span<const CEPROPVAL> props, QByteArray& merged,
                 QString& reason) {
    // Stored properties first, then each given one replaces its namesake.
    QList<Entry> entries;
    if (!parseEntries(stored, entries)) {
        reason = loadString(strid::StoreRecordGone);
        return false;
    }
    QList<QByteArray> parts;
    for (const Entry& e : entries) {
        // Steps back from the payload to the start of its entry: 4 bytes of identifier, and 4 more
        // of byte count for a text or block. The part copied from there is the entry exactly as it
        // was stored.
        const auto* start =
            reinterpret_cast<const char*>(e.payload) - (isCounted(propType(e.propid)) ? 8 : 4);
        parts.append(
            QByteArray(start, e.payload + e.length - reinterpret_cast<const uchar*>(start)));
    }
    for (const CEPROPVAL& prop : props) {
        QByteArray entry;
        if (!appendEntry(entry, prop)) {
            reason = loadString(strid::StoreBadProperty);
            return false;
        }
        // Every part begins with its identifier. A match is replaced in its place, so the stored
        // order is kept, and when props names a property twice the later value wins.
        auto same = std::find_if(parts.begin(), parts.end(), [&](const QByteArray& m) {
            return readU32(reinterpret_cast<const uchar*>(m.constData())) == prop.propid;
        });
        if (same != parts.end())
            *same = entry;
        else
            parts.append(entry);
    }
    merged = parts.join();
    return true;
}

bool unpackRecord(const QByteArray& data, quint16& count, quint32& size, quint8*& buffer) {
    QList<Entry> entries;
    // The count is handed out as 16 bits, so a record with more than 65535 properties is refused.
    if (!parseEntries(data, entries) || entries.size() > 0xFFFF)
        return false;
    // Texts get a terminating NUL; every payload starts on an 8-byte boundary.
    auto padded = [](quint64 n) { return (n + 7) & ~quint64(7); };
    quint64 total = quint64(entries.size()) * sizeof(CEPROPVAL);
    for (const Entry& e : entries) {
        // These sizes must match the steps tail takes below. A text of 3 units needs 6 + 2 = 8
        // bytes, one of 4 units needs 10 and takes 16.
        if (isCounted(propType(e.propid)))
            total += padded(e.length + (propType(e.propid) == CEVT_LPWSTR ? 2 : 0));
    }
    if (total > 0xFFFFFFFF)
        return false;
    quint8* out = static_cast<quint8*>(ObjectStore::allocBuffer(quint32(total)));
    // A record without properties needs 0 bytes, so a null buffer is a failure only when something
    // was to go in it.
    if (!out && total)
        return false;
    // The zeros also serve as the terminating NUL of each text, which the copy loop below does not
    // write.
    if (out)
        std::memset(out, 0, total);
    auto* props = reinterpret_cast<CEPROPVAL*>(out);
    quint8* tail = out + entries.size() * sizeof(CEPROPVAL);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        CEPROPVAL& prop = props[i];
        prop.propid = e.propid;
        switch (propType(e.propid)) {
        case CEVT_BOOL:
            prop.val.boolVal = (e.payload[0] | e.payload[1]) != 0;
            break;
        case CEVT_UI2:
            prop.val.uiVal = quint16(e.payload[0] | (e.payload[1] << 8));
            break;
        case CEVT_UI4:
            prop.val.ulVal = readU32(e.payload);
            break;
        case CEVT_FILETIME:
            prop.val.filetime = {readU32(e.payload), readU32(e.payload + 4)};
            break;
        case CEVT_LPWSTR: {
            auto* text = reinterpret_cast<char16_t*>(tail);
            for (quint32 c = 0; c < e.length / 2; ++c)
                text[c] = char16_t(e.payload[2 * c] | (e.payload[2 * c + 1] << 8));
            prop.val.lpwstr = text;
            tail += padded(e.length + 2);
            break;
        }
        case CEVT_BLOB:
            std::memcpy(tail, e.payload, e.length);
            prop.val.blob = {e.length, tail};
            tail += padded(e.length);
            break;
        }
    }
    count = quint16(entries.size());
    size = quint32(total);
    buffer = out;
    return true;
}

} // namespace store
