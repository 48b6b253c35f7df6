/*
 * Keeps currencies as records keyed by code, with the rate as a whole number of hundredths. Store
 * writes a full entry and creates it if needed, while Update changes only a currency that is
 * already there.
 */
#include "storage/CurrencyDb.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr CESORTORDER kSortOrders[] = {sortOn(0, CEVT_LPWSTR), sortOn(3, CEVT_UI4)};
}

qint32 StoredWholeNumber(double value) {
    // NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    const double limit = std::numeric_limits<qint32>::max();
    // For example, -3.7 becomes -3 and 3000000000 becomes 2147483647.
    return qint32(std::clamp(std::trunc(value), -limit - 1, limit));
}

CCurrencyDb::CCurrencyDb() : m_db(QStringLiteral("QF_currency"), kSortOrders) {}

bool CCurrencyDb::OpenOrCreate() {
    return m_db.OpenOrCreate(0);
}

bool CCurrencyDb::ReadCurrent() {
    if (!m_db.ReadCurrent())
        return false;
    const CPropRecord& r = m_db.record();
    r.GetText(r.IndexOf(0), code);
    r.GetText(r.IndexOf(1), name);
    r.Get32(r.IndexOf(2), rate);
    r.Get32(r.IndexOf(3), position);
    r.GetText(r.IndexOf(4), downloaded);
    return true;
}

bool CCurrencyDb::Find() {
    return m_db.FindByKey(0, code);
}

bool CCurrencyDb::Store() {
    CPropRecord r;
    // Property 4 is left out, so overwriting a currency keeps its download date.
    if (!r.AddText(0, code) || !r.AddText(1, name) || !r.AddUI4(2, rate) || !r.AddUI4(3, position))
        return false;
    return m_db.WriteByKey(0, code, r);
}

bool CCurrencyDb::Update() {
    CPropRecord r;
    return Find() && r.AddText(1, name) && r.AddUI4(2, rate) &&
           (downloaded.isEmpty() || r.AddText(4, downloaded)) && m_db.WriteOverFound(r);
}
