/*
 * Keeps checklist nodes as records with properties 0 to 3: nodeId, parentId, title and image.
 * Callers fill the fields before a write, and reading copies a record back into them. The
 * single-node changes first seek by nodeId, so they need the database open in that order.
 */
#include "storage/ChecklistDb.h"

namespace {
constexpr CESORTORDER kSortOrders[] = {sortOn(0, CEVT_UI4), sortOn(1, CEVT_UI4)};
constexpr CEPROPID kSelectors[] = {kSortOrders[0].propid, kSortOrders[1].propid};
} // namespace

CChecklistDb::CChecklistDb() : m_db(QStringLiteral("QF_checklist"), kSortOrders) {}

bool CChecklistDb::OpenOrCreate(int selector) {
    // Falls back the way selectedSort does, so m_selector matches the order really open: 5 gives
    // 0, nodeId order.
    m_selector = selector == 1 ? 1 : 0;
    return m_db.OpenOrCreate(selectedSort(kSelectors, selector));
}

bool CChecklistDb::ReadCurrent() {
    if (!m_db.ReadCurrent())
        return false;
    const CPropRecord& r = m_db.record();
    r.Get32(r.IndexOf(0), nodeId);
    r.Get32(r.IndexOf(1), parentId);
    r.GetText(r.IndexOf(2), title);
    r.Get32(r.IndexOf(3), image);
    return true;
}

bool CChecklistDb::WriteNew() {
    CPropRecord r;
    // The cast keeps the low 16 bits: an image of 65537 is stored as 1.
    return r.AddUI4(0, nodeId) && r.AddUI4(1, parentId) && r.AddText(2, title) &&
           r.AddUI2(3, quint16(image)) && m_db.WriteNew(r);
}

bool CChecklistDb::SetImage() {
    CPropRecord r;
    return m_db.FindByKey(0, nodeId) && r.AddUI2(3, quint16(image)) && m_db.WriteOverFound(r);
}

void CChecklistDb::SetChildrenImage(qint32 parent, qint32 newImage) {
    // In parentId order the children stand together from the first one found.
    const bool byParent = m_selector == 1;
    CEOID oid = byParent ? (m_db.FindByKey(1, parent) ? m_db.record().objectId() : 0) : SeekFirst();
    for (; oid; oid = SeekNext()) {
        // After a failed read parentId still holds the previous node's value, so it must not be
        // compared.
        if (!ReadCurrent())
            continue;
        if (parentId != parent) {
            if (byParent)
                break;
            continue;
        }
        // The node's own values go back with newImage; parentId is unchanged, so the record keeps
        // its place in the walk.
        CPropRecord r;
        if (r.AddUI4(0, nodeId) && r.AddUI4(1, parentId) && r.AddText(2, title) &&
            r.AddUI2(3, quint16(newImage)))
            m_db.WriteOver(r, oid);
    }
}

bool CChecklistDb::Retitle() {
    CPropRecord r;
    return m_db.FindByKey(0, nodeId) && r.AddText(2, title) && m_db.WriteOverFound(r);
}

bool CChecklistDb::Find() {
    return m_db.FindByKey(0, nodeId);
}

bool CChecklistDb::Delete() {
    return m_db.FindByKey(0, nodeId) && m_db.DeleteFound();
}
