/*
 * Maps expense categories onto store records with property 0 as categoryId, 1 as name and 2 as
 * hidden; renaming and deleting go by categoryId, the name check by name.
 */
#include "storage/TypeDb.h"

namespace {
constexpr CESORTORDER kSortOrders[] = {sortOn(0, CEVT_UI4), sortOn(1, CEVT_LPWSTR)};
// The third entry repeats the first, which makes selector 2 open in categoryId order.
constexpr CEPROPID kSelectors[] = {kSortOrders[0].propid, kSortOrders[1].propid,
                                   kSortOrders[0].propid};
} // namespace

CTypeDb::CTypeDb() : m_db(QStringLiteral("QF_type"), kSortOrders) {}

bool CTypeDb::OpenOrCreate(int selector) {
    return m_db.OpenOrCreate(selectedSort(kSelectors, selector));
}

bool CTypeDb::ReadCurrent() {
    if (!m_db.ReadCurrent())
        return false;
    const CPropRecord& r = m_db.record();
    r.Get32(r.IndexOf(0), categoryId);
    r.GetText(r.IndexOf(1), name);
    r.Get32(r.IndexOf(2), hidden);
    return true;
}

bool CTypeDb::WriteNew() {
    CPropRecord r;
    return r.AddUI4(0, categoryId) && r.AddText(1, name) && r.AddUI2(2, 0) && m_db.WriteNew(r);
}

bool CTypeDb::NameExists() {
    return m_db.FindByKey(1, name);
}

bool CTypeDb::Rename() {
    CPropRecord r;
    return m_db.FindByKey(0, categoryId) && r.AddText(1, name) && m_db.WriteOverFound(r);
}

bool CTypeDb::Delete() {
    // Removes the category record alone; its items are in "QF_item", where
    // CItemDb::DeleteCategoryItems removes them.
    return m_db.FindByKey(0, categoryId) && m_db.DeleteFound();
}
