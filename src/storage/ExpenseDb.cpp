/*
 * Stores expenses as records of ten properties, numbered 0 to 9, with expenseId as property 0. The
 * selector given on opening decides which searches work, because a key is sought in the open sort
 * order: 0 for a single expense, 1 for a trip's expenses. Callers set expenseId or tripId before
 * searching.
 */
#include "storage/ExpenseDb.h"

namespace {
constexpr CESORTORDER kSortOrders[] = {sortOn(0, CEVT_UI4), sortOn(1, CEVT_UI4),
                                       sortOn(3, CEVT_LPWSTR)};
// Indexed by selector: 0 is expenseId, 1 tripId, 2 date.
constexpr CEPROPID kSelectors[] = {kSortOrders[0].propid, kSortOrders[1].propid,
                                   kSortOrders[2].propid};
} // namespace

CExpenseDb::CExpenseDb() : m_db(QStringLiteral("QF_expense"), kSortOrders) {}

bool CExpenseDb::OpenOrCreate(int selector) {
    return m_db.OpenOrCreate(selectedSort(kSelectors, selector));
}

bool CExpenseDb::ReadCurrent() {
    if (!m_db.ReadCurrent())
        return false;
    const CPropRecord& r = m_db.record();
    r.Get32(r.IndexOf(0), expenseId);
    r.Get32(r.IndexOf(1), tripId);
    r.GetText(r.IndexOf(2), item);
    r.GetText(r.IndexOf(3), date);
    r.Get32(r.IndexOf(4), payment);
    r.Get32(r.IndexOf(5), amount);
    r.GetText(r.IndexOf(6), currency);
    r.GetText(r.IndexOf(7), note);
    r.GetText(r.IndexOf(8), category);
    r.Get16(r.IndexOf(9), receipt);
    return true;
}

bool CExpenseDb::Find() {
    return m_db.FindByKey(0, expenseId);
}

bool CExpenseDb::FindFirstOfTrip() {
    return m_db.FindByKey(1, tripId);
}

// Properties 1 to 9 from the fields; a new record also gets expenseId first.
static bool addFields(const CExpenseDb& e, CPropRecord& r) {
    // The chain stops at the first property that cannot be added, and the callers then write
    // nothing.
    return r.AddUI4(1, e.tripId) && r.AddText(2, e.item) && r.AddText(3, e.date) &&
           r.AddUI4(4, e.payment) && r.AddUI4(5, e.amount) && r.AddText(6, e.currency) &&
           r.AddText(7, e.note) && r.AddText(8, e.category) && r.AddUI2(9, e.receipt);
}

bool CExpenseDb::WriteNew() {
    CPropRecord r;
    return r.AddUI4(0, expenseId) && addFields(*this, r) && m_db.WriteNew(r);
}

bool CExpenseDb::Overwrite() {
    CPropRecord r;
    // Find comes first because WriteOverFound writes to the record it located; expenseId is not
    // rewritten and so stays as stored.
    return Find() && addFields(*this, r) && m_db.WriteOverFound(r);
}

bool CExpenseDb::Delete() {
    return Find() && m_db.DeleteFound();
}

bool CExpenseDb::DeleteTripExpenses() {
    // Seeks the trip again after each deletion, so a trip without expenses also gives true.
    return m_db.DeleteAllEqual(1, tripId);
}
