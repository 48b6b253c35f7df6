/*
 * Holds one record as a single memory block, the property array first and then the texts and byte
 * blocks it points to. Reading swaps in a block from the store; adding a property or lengthening a
 * text builds a new block and frees the old one, so pointers taken from props() last only until
 * the next such call. A record is filled by ReadCurrent or by the Add methods, then written with
 * WriteAsNew or, once it holds an object id, WriteOver.
 */
#include "storage/PropRecord.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cstring>
#include <new>

namespace {

constexpr quint64 padded(quint64 n) {
    // Rounds up to a multiple of 8: 10 becomes 16, while 8 and 0 stay as they are.
    return (n + 7) & ~quint64(7);
}

qsizetype textLength(const char16_t* text) {
    qsizetype n = 0;
    while (text[n])
        ++n;
    return n;
}

// The device formatted each half into a 32-character buffer, terminator included.
constexpr qsizetype kFormatLimit = 31;

// The locale's short date, a blank and its short time without seconds; empty when the
// value is no valid date or lies past the year 9999.
QString fileTimeText(const FILETIME& ft) {
    const quint64 ticks = (quint64(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    if (ticks >= 0x8000000000000000ull)
        return QString();
    const QDateTime epoch(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC);
    // A tick is 100 nanoseconds, so 10000 make a millisecond: 864000000000 ticks give 86400000 ms,
    // which is 2 January 1601. The text shows UTC, with no shift to local time.
    const QDateTime when = epoch.addMSecs(qint64(ticks / 10000));
    if (!when.isValid() || when.date().year() > 9999)
        return QString();
    const QLocale locale = QLocale::system();
    static const QRegularExpression seconds(QStringLiteral("[:.,]?\\s*s+([.,]z+)?"));
    // Cuts the seconds together with the separator before them, turning "h:mm:ss AP" into "h:mm
    // AP".
    const QString timeFormat = locale.timeFormat(QLocale::ShortFormat).remove(seconds);
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    const QString time = locale.toString(when.time(), timeFormat.trimmed());
    if (date.isEmpty() || time.isEmpty() || date.size() > kFormatLimit ||
        time.size() > kFormatLimit)
        return QString();
    return date + QLatin1Char(' ') + time;
}

} // namespace

CPropRecord::~CPropRecord() {
    release();
}

void CPropRecord::release() {
    // A block must go back to the allocator it came from. The count is not reset here, so callers
    // set it themselves.
    if (m_storeOwned)
        ObjectStore::freeBuffer(m_buffer);
    else
        ::operator delete(m_buffer);
    m_buffer = nullptr;
    m_storeOwned = false;
}

CEPROPVAL* CPropRecord::at(int index) const {
    if (index < 0 || index >= m_count || !m_buffer)
        return nullptr;
    return reinterpret_cast<CEPROPVAL*>(m_buffer) + index;
}

bool CPropRecord::ReadCurrent(StoreHandle handle) {
    release();
    m_count = 0;
    m_size = 0;
    m_oid = ObjectStore::readRecordProps(handle, m_count, m_size, m_buffer);
    // A block that came back belongs to the store's allocator even when the read then counts as
    // failed.
    m_storeOwned = m_buffer != nullptr;
    return m_oid != 0 && m_buffer && m_count >= 1;
}

int CPropRecord::IndexOf(int number) const {
    for (int i = 0; i < m_count; ++i) {
        if (propNumber(at(i)->propid) == number)
            return i;
    }
    return -1;
}

bool CPropRecord::Get16(int index, quint16& value) const {
    const CEPROPVAL* prop = at(index);
    if (!prop)
        return false;
    value = prop->val.uiVal;
    return true;
}

bool CPropRecord::Get32(int index, qint32& value) const {
    // The property's type is not checked. Without a property, value stays untouched, which is how
    // the record classes keep a field's earlier number.
    const CEPROPVAL* prop = at(index);
    if (!prop)
        return false;
    value = qint32(prop->val.ulVal);
    return true;
}

bool CPropRecord::GetText(int index, QString& text) const {
    const CEPROPVAL* prop = at(index);
    if (!prop) {
        text.clear();
        return false;
    }
    switch (propType(prop->propid)) {
    case CEVT_LPWSTR:
        text = prop->val.lpwstr ? QString::fromUtf16(prop->val.lpwstr) : QString();
        return true;
    case CEVT_BOOL:
        text = prop->val.boolVal ? QStringLiteral("true") : QStringLiteral("false");
        return true;
    case CEVT_FILETIME:
        // A failed conversion leaves an empty text and says so.
        text = fileTimeText(prop->val.filetime);
        return !text.isEmpty();
    case CEVT_BLOB: {
        QString hex;
        // Three characters a byte, as a blank follows each one: bytes 10 and 255 give "0A FF "
        // with the last blank kept.
        hex.reserve(qsizetype(prop->val.blob.dwCount) * 3);
        for (quint32 i = 0; i < prop->val.blob.dwCount; ++i)
            hex +=
                QStringLiteral("%1 ").arg(prop->val.blob.lpb[i], 2, 16, QLatin1Char('0')).toUpper();
        text = hex;
        return true;
    }
    // Numbers give their unsigned decimal value, so that a text field read from a record
    // whose property has another type never keeps a stale text from an earlier record.
    case CEVT_UI2:
        text = QString::number(prop->val.uiVal);
        return true;
    case CEVT_UI4:
        text = QString::number(prop->val.ulVal);
        return true;
    default:
        return false;
    }
}

// Sizes the new block first, then copies into it, using payloadSize both times so that the copies
// fit the total. Every failure returns before release(), which leaves the record as it was.
bool CPropRecord::rebuild(int extraProps, int textIndex, const QString* newText) {
    const int count = m_count + extraProps;
    if (count > 0xFFFF)
        return false;
    const CEPROPVAL* old = props();
    auto payloadSize = [&](int i) -> quint64 {
        // "Taxi" takes 5 units with its terminator, 10 bytes, so 16 are set aside.
        if (i == textIndex)
            return padded(quint64(newText->size() + 1) * 2);
        switch (propType(old[i].propid)) {
        case CEVT_LPWSTR:
            return old[i].val.lpwstr ? padded(quint64(textLength(old[i].val.lpwstr) + 1) * 2) : 0;
        case CEVT_BLOB:
            return padded(old[i].val.blob.dwCount);
        default:
            return 0;
        }
    };
    quint64 total = quint64(count) * sizeof(CEPROPVAL);
    for (int i = 0; i < m_count; ++i)
        total += payloadSize(i);
    if (total > 0xFFFFFFFF)
        return false;
    auto* buffer = static_cast<quint8*>(::operator new(size_t(total), std::nothrow));
    if (!buffer)
        return false;
    // The zeros serve as the terminator of each text, which the copies below leave out, and as the
    // empty value of an added property.
    std::memset(buffer, 0, total);
    auto* props = reinterpret_cast<CEPROPVAL*>(buffer);
    quint8* tail = buffer + quint64(count) * sizeof(CEPROPVAL);
    for (int i = 0; i < m_count; ++i) {
        props[i] = old[i];
        const quint64 room = payloadSize(i);
        if (i == textIndex) {
            std::memcpy(tail, newText->utf16(), size_t(newText->size()) * 2);
            props[i].val.lpwstr = reinterpret_cast<char16_t*>(tail);
        } else if (room && propType(old[i].propid) == CEVT_LPWSTR) {
            std::memcpy(tail, old[i].val.lpwstr, size_t(textLength(old[i].val.lpwstr)) * 2);
            props[i].val.lpwstr = reinterpret_cast<char16_t*>(tail);
        } else if (propType(old[i].propid) == CEVT_BLOB) {
            if (old[i].val.blob.dwCount)
                std::memcpy(tail, old[i].val.blob.lpb, old[i].val.blob.dwCount);
            props[i].val.blob.lpb = old[i].val.blob.dwCount ? tail : nullptr;
        }
        tail += room;
    }
    // The old block can go only now, because the copies above read from it.
    release();
    m_buffer = buffer;
    m_count = quint16(count);
    m_size = quint32(total);
    return true;
}

bool CPropRecord::Add(int number, quint16 type) {
    // Index -1 means that no text is replaced. A number already present is not refused; IndexOf
    // then finds the earlier entry.
    if (number < 0 || number > 0xFFFF || !rebuild(1, -1, nullptr))
        return false;
    at(m_count - 1)->propid = propId(number, type);
    return true;
}

bool CPropRecord::Set16(int index, quint16 value) {
    CEPROPVAL* prop = at(index);
    if (!prop)
        return false;
    prop->val.uiVal = value;
    return true;
}

bool CPropRecord::Set32(int index, qint32 value) {
    CEPROPVAL* prop = at(index);
    if (!prop)
        return false;
    prop->val.ulVal = quint32(value);
    return true;
}

bool CPropRecord::SetText(int index, const QString& text) {
    CEPROPVAL* prop = at(index);
    if (!prop || propType(prop->propid) != CEVT_LPWSTR)
        return false;
    // A text that is no longer than the present one is written in place, terminator included. The
    // room is judged by the present text, not by the block: after "Tokyo" is replaced by "Bus",
    // "Taxi" needs a rebuild, as 3 is less than 4.
    if (prop->val.lpwstr && textLength(prop->val.lpwstr) >= text.size()) {
        std::memcpy(prop->val.lpwstr, text.utf16(), size_t(text.size() + 1) * 2);
        return true;
    }
    return rebuild(0, index, &text);
}

bool CPropRecord::AddUI2(int number, quint16 value) {
    // The index is worked out after Add has raised the count, so it names the new property.
    return Add(number, CEVT_UI2) && Set16(m_count - 1, value);
}

bool CPropRecord::AddUI4(int number, qint32 value) {
    return Add(number, CEVT_UI4) && Set32(m_count - 1, value);
}

bool CPropRecord::AddText(int number, const QString& text) {
    return Add(number, CEVT_LPWSTR) && SetText(m_count - 1, text);
}

bool CPropRecord::WriteAsNew(StoreHandle handle) {
    m_oid = ObjectStore::writeRecordProps(handle, 0, {props(), m_count});
    return m_oid != 0;
}

bool CPropRecord::WriteOver(StoreHandle handle) {
    // Object id 0 asks the store for a new record, as in WriteAsNew, so it is refused here.
    return m_oid != 0 && ObjectStore::writeRecordProps(handle, m_oid, {props(), m_count}) == m_oid;
}
