#pragma once

#include "platform/ObjectStore.h"

#include <QByteArray>
#include <QList>

// How a record is kept in the store file: its properties one after another, each as its
// identifier and payload (little-endian; texts and byte blocks with their byte count
// first), and how a sort property becomes the key its order compares.
namespace store {

// One property as stored: identifier and payload bytes.
struct Entry {
    CEPROPID propid;
    const uchar* payload;
    quint32 length;
};

// Appends one property; false for a type the store does not keep.
bool appendEntry(QByteArray& out, const CEPROPVAL& prop);
// Splits stored record data into its properties; false when the data is malformed.
bool parseEntries(const QByteArray& data, QList<Entry>& entries);
// The key of sortProp in a record: one byte comparison of two keys gives the order.
QByteArray sortKey(const QList<Entry>& entries, CEPROPID sortProp);
// The stored record with the given properties replacing their namesakes or added after
// the others; false (and why in reason) when stored is malformed or a property has a type
// the store does not keep.
bool mergeRecord(const QByteArray& stored, std::span<const CEPROPVAL> props, QByteArray& merged,
                 QString& reason);
// The properties of stored data in one buffer from ObjectStore::allocBuffer: the property
// array followed by the texts and byte blocks it points to. False (and no buffer) when the
// data is malformed or too large for it.
bool unpackRecord(const QByteArray& data, quint16& count, quint32& size, quint8*& buffer);

} // namespace store
