/*
 * Maps expense items onto store records, with property 0 as categoryId, 1 as itemId and 2 as name.
 * Writers build a CPropRecord from the fields and hand it to CDbAccess; ReadCurrent copies the
 * other way.
 */
#include "storage/ItemDb.h"

namespace {
constexpr CESORTORDER kSortOrders[] = {sortOn(0, CEVT_UI4), sortOn(1, CEVT_UI4),
                                       sortOn(2, CEVT_LPWSTR)};
// Taken from kSortOrders, so that a selector names only an order the database is set up with.
constexpr CEPROPID kSelectors[] = {kSortOrders[0].propid, kSortOrders[1].propid,
                                   kSortOrders[2].propid};
} // namespace

CItemDb::CItemDb() : m_db(QStringLiteral("QF_item"), kSortOrders) {}

bool CItemDb::OpenOrCreate(int selector) {
    return m_db.OpenOrCreate(selectedSort(kSelectors, selector));
}

bool CItemDb::ReadCurrent() {
    if (!m_db.ReadCurrent())
        return false;
    const CPropRecord& r = m_db.record();
    r.Get32(r.IndexOf(0), categoryId);
    r.Get32(r.IndexOf(1), itemId);
    r.GetText(r.IndexOf(2), name);
    return true;
}

bool CItemDb::WriteNew() {
    CPropRecord r;
    return r.AddUI4(0, categoryId) && r.AddUI4(1, itemId) && r.AddText(2, name) && m_db.WriteNew(r);
}

bool CItemDb::NameExists() {
    return m_db.FindByKey(2, name);
}

bool CItemDb::Rename() {
    CPropRecord r;
    // The search comes first: when no record has this itemId, nothing is written.
    return m_db.FindByKey(1, itemId) && r.AddText(2, name) && m_db.WriteOverFound(r);
}

bool CItemDb::Delete() {
    return m_db.FindByKey(1, itemId) && m_db.DeleteFound();
}

bool CItemDb::DeleteCategoryItems() {
    return m_db.DeleteAllEqual(0, categoryId);
}
