/*
 * Maps plans onto store records: property 0 is planId, 1 to 5 are date, time, kind, subject and
 * note. Overwrite and Delete first seek the record by planId and do nothing more when it is not
 * found.
 */
#include "storage/ScheduleDb.h"

namespace {
// Dates sort as text, so calendar order needs two-digit months and days: "2003/05/07" comes before
// "2003/10/01", but "2003/5/7" would come after it.
constexpr CESORTORDER kSortOrders[] = {sortOn(0, CEVT_UI4), sortOn(1, CEVT_LPWSTR)};
constexpr CEPROPID kSelectors[] = {kSortOrders[0].propid, kSortOrders[1].propid};
} // namespace

CScheduleDb::CScheduleDb() : m_db(QStringLiteral("QF_schedule"), kSortOrders) {}

bool CScheduleDb::OpenOrCreate(int selector) {
    return m_db.OpenOrCreate(selectedSort(kSelectors, selector));
}

bool CScheduleDb::ReadCurrent() {
    if (!m_db.ReadCurrent())
        return false;
    const CPropRecord& r = m_db.record();
    r.Get32(r.IndexOf(0), planId);
    r.GetText(r.IndexOf(1), date);
    r.GetText(r.IndexOf(2), time);
    r.Get32(r.IndexOf(3), kind);
    r.GetText(r.IndexOf(4), subject);
    r.GetText(r.IndexOf(5), note);
    return true;
}

bool CScheduleDb::Find() {
    return m_db.FindByKey(0, planId);
}

// Properties 1 to 5 from the fields; a new record also gets planId first.
static bool addFields(const CScheduleDb& p, CPropRecord& r) {
    // Only the low 16 bits of kind are stored, so 65537 would become 1.
    return r.AddText(1, p.date) && r.AddText(2, p.time) && r.AddUI2(3, quint16(p.kind)) &&
           r.AddText(4, p.subject) && r.AddText(5, p.note);
}

bool CScheduleDb::WriteNew() {
    CPropRecord r;
    return r.AddUI4(0, planId) && addFields(*this, r) && m_db.WriteNew(r);
}

bool CScheduleDb::Overwrite() {
    CPropRecord r;
    return Find() && addFields(*this, r) && m_db.WriteOverFound(r);
}

bool CScheduleDb::Delete() {
    return Find() && m_db.DeleteFound();
}
