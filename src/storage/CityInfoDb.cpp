/*
 * Stores one note per city, with the city index as property 0, the sole sort key, and the text as
 * property 1.
 */
#include "storage/CityInfoDb.h"

namespace {
constexpr CESORTORDER kSortOrders[] = {sortOn(0, CEVT_UI4)};
}

CCityInfoDb::CCityInfoDb() : m_db(QStringLiteral("QF_cityinfo"), kSortOrders) {}

bool CCityInfoDb::OpenOrCreate() {
    return m_db.OpenOrCreate(0);
}

bool CCityInfoDb::ReadCurrent() {
    if (!m_db.ReadCurrent())
        return false;
    const CPropRecord& r = m_db.record();
    r.Get32(r.IndexOf(0), cityIndex);
    r.GetText(r.IndexOf(1), text);
    return true;
}

// Only moves to the record; text keeps its old value until ReadCurrent is called.
bool CCityInfoDb::Find() {
    return m_db.FindByKey(0, cityIndex);
}

bool CCityInfoDb::Store() {
    CPropRecord r;
    if (!r.AddUI4(0, cityIndex) || !r.AddText(1, text))
        return false;
    return m_db.WriteByKey(0, cityIndex, r);
}

bool CCityInfoDb::Delete() {
    return Find() && m_db.DeleteFound();
}
