/*
 * Maps trips onto store records with property 0 as name and 1 as tripId. Searches go by name, so
 * name must hold the stored text before Rename or Delete.
 */
#include "storage/TripDb.h"

namespace {
constexpr CESORTORDER kSortOrders[] = {sortOn(0, CEVT_LPWSTR), sortOn(1, CEVT_UI4)};
}

CTripDb::CTripDb() : m_db(QStringLiteral("QF_trip"), kSortOrders) {}

bool CTripDb::OpenOrCreate() {
    return m_db.OpenOrCreate(0);
}

bool CTripDb::ReadCurrent() {
    if (!m_db.ReadCurrent())
        return false;
    const CPropRecord& r = m_db.record();
    r.GetText(r.IndexOf(0), name);
    r.Get32(r.IndexOf(1), tripId);
    return true;
}

bool CTripDb::WriteNew() {
    CPropRecord r;
    return r.AddText(0, name) && r.AddUI4(1, tripId) && m_db.WriteNew(r);
}

bool CTripDb::NameExists() {
    return m_db.FindByKey(0, name);
}

bool CTripDb::Rename() {
    CPropRecord r;
    // The field name keeps the old text afterwards; a further search for this trip needs newName
    // put into it first.
    return m_db.FindByKey(0, name) && r.AddText(0, newName) && m_db.WriteOverFound(r);
}

bool CTripDb::Delete() {
    return m_db.FindByKey(0, name) && m_db.DeleteFound();
}
