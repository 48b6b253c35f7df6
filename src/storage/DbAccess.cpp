#include "storage/DbAccess.h"

bool DatabaseExists(const QString& name) {
    CEOID oid = 0;
    const StoreHandle handle = ObjectStore::openDatabase(oid, name, 0);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    ObjectStore::closeHandle(handle);
    return true;
}

CDbAccess::CDbAccess(QString name, std::span<const CESORTORDER> sortOrders)
    : m_name(std::move(name)), m_sortOrders(sortOrders) {}

CDbAccess::~CDbAccess() {
    Close();
}

bool CDbAccess::OpenOrCreate(CEPROPID sortProp) {
    Close();
    m_sortProp = sortProp;
    m_createOnWrite = false;
    m_handle = ObjectStore::openDatabase(m_oid, m_name, sortProp);
    if (IsOpen())
        return true;
    // Only a database that is not there yet is created; one that failed to open by the
    // object id it had keeps that id.
    if (m_oid != 0)
        return false;
    // While another program writes, a missing database reads as empty and the first write
    // makes it under its own lock: opening to read never waits.
    bool busy = false;
    const bool own = !ObjectStore::inTransaction() && ObjectStore::beginTransactionIfFree(busy);
    if (busy) {
        m_createOnWrite = true;
        return true;
    }
    const bool made = create();
    if (own && !made)
        ObjectStore::rollbackTransaction();
    else if (own && !ObjectStore::commitTransaction())
        Close();
    return made && IsOpen();
}

bool CDbAccess::create() {
    // When another program made it meanwhile, the create fails and the name finds theirs.
    m_oid = ObjectStore::createDatabase(m_name, 0, m_sortOrders);
    m_handle = ObjectStore::openDatabase(m_oid, m_name, m_sortProp);
    return IsOpen();
}

bool CDbAccess::WriteNew(CPropRecord& props) {
    if (!m_createOnWrite)
        return props.WriteAsNew(m_handle);
    StoreTransaction group;
    if (!group.ok() || !create())
        return false;
    m_createOnWrite = false;
    return props.WriteAsNew(m_handle) && group.commit();
}

void CDbAccess::Close() {
    if (IsOpen())
        ObjectStore::closeHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
    m_createOnWrite = false;
}

bool CDbAccess::seekKey(CPropRecord& key) {
    const CEOID found = key.count() ? ObjectStore::seekFirstEqual(m_handle, key.props()[0]) : 0;
    m_record.setObjectId(found);
    return found != 0;
}

bool CDbAccess::FindByKey(int number, qint32 keyValue) {
    CPropRecord key;
    key.AddUI4(number, keyValue);
    return seekKey(key);
}

bool CDbAccess::FindByKey(int number, const QString& keyValue) {
    CPropRecord key;
    key.AddText(number, keyValue);
    return seekKey(key);
}

bool CDbAccess::WriteOverFound(CPropRecord& props) {
    return WriteOver(props, m_record.objectId());
}

bool CDbAccess::WriteOver(CPropRecord& props, CEOID oid) {
    props.setObjectId(oid);
    return props.WriteOver(m_handle);
}

bool CDbAccess::DeleteFound() {
    const CEOID oid = m_record.objectId();
    m_record.setObjectId(0);
    return ObjectStore::deleteRecord(m_handle, oid);
}
