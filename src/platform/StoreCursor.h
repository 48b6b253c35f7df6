#pragma once

#include "platform/StoreConnection.h"

#include <QByteArray>
#include <QList>
#include <memory>

// An open database (ObjectStore::openDatabase): the sort order it walks and seeks in and
// its current record.
class StoreCursor {
public:
    ~StoreCursor();

    std::shared_ptr<store::Connection> conn;
    qint64 db = 0;
    QList<CEPROPID> sortOrders;
    int slot = 0;
    CEOID current = 0;
    QByteArray currentKey;
    // The current record's data as the seek found it, valid while no write came between.
    QByteArray currentData;
    quint64 dataGeneration = 0;
    // A walk steps one running query while nothing is written; a write stops it (see
    // Connection::pauseStreams) and the next step starts it again after the current record.
    sqlite3_stmt* stream = nullptr;
    bool streaming = false;

    CEPROPID sortProp() const { return sortOrders.value(slot); }

    // Steps a seek statement (oid, key, data); the row becomes the current record.
    CEOID take(sqlite3_stmt* stmt);
    // A cached statement of the pattern with each "#" the open order's key column.
    sqlite3_stmt* seekStatement(const char* pattern);
    // The records after (key, oid) in the open order, one per step.
    CEOID streamFrom(const QByteArray& key, CEOID oid);
    CEOID stepStream();
    void stopStream();
};
