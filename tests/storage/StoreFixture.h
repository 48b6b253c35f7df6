#pragma once

#include "platform/ObjectStore.h"
#include "storage/TripDb.h"
#include "support/FileFaults.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

// A file's bytes, empty when it cannot be read.
inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A fresh data root with its own store file and a UI service that records message boxes.
// Writes one trip record; true when it was written.
inline bool addTrip(const QString& name, int id) {
    CTripDb trip;
    trip.OpenOrCreate();
    trip.name = name;
    trip.tripId = id;
    return trip.WriteNew();
}

// The names of the trip records, in the database's order.
inline QStringList tripNames() {
    QStringList names;
    CTripDb trip;
    trip.OpenOrCreate();
    for (CEOID oid = trip.SeekFirst(); oid; oid = trip.SeekNext()) {
        if (trip.ReadCurrent())
            names << trip.name;
    }
    return names;
}

class StoreFixture : public FreshDataRoot {
protected:
    void SetUp() override {
        FreshDataRoot::SetUp();
        ObjectStore::reopen();
    }
    void TearDown() override {
        ObjectStore::reopen();
        FreshDataRoot::TearDown();
    }

    ScriptedUiService ui;
};

// Property values built in a test, with the texts and blocks they point to kept beside
// them (the pointers are set when the array is taken, so copies stay sound).
class Props {
public:
    Props& ui2(int number, quint16 v) { return add(number, CEVT_UI2).val.uiVal = v, *this; }
    Props& ui4(int number, quint32 v) { return add(number, CEVT_UI4).val.ulVal = v, *this; }
    Props& boolean(int number, bool v) { return add(number, CEVT_BOOL).val.boolVal = v, *this; }
    Props& fileTime(int number, quint64 v) {
        add(number, CEVT_FILETIME).val.filetime = {quint32(v), quint32(v >> 32)};
        return *this;
    }
    Props& text(int number, const QString& v) {
        add(number, CEVT_LPWSTR);
        m_data.back() = QByteArray(reinterpret_cast<const char*>(v.utf16()), (v.size() + 1) * 2);
        return *this;
    }
    Props& blob(int number, const QByteArray& v) {
        add(number, CEVT_BLOB);
        m_data.back() = v;
        return *this;
    }
    std::span<const CEPROPVAL> span() const {
        for (size_t i = 0; i < m_props.size(); ++i) {
            QByteArray& d = m_data[i];
            if (propType(m_props[i].propid) == CEVT_LPWSTR)
                m_props[i].val.lpwstr = reinterpret_cast<char16_t*>(d.data());
            else if (propType(m_props[i].propid) == CEVT_BLOB)
                m_props[i].val.blob = {quint32(d.size()), reinterpret_cast<quint8*>(d.data())};
        }
        return m_props;
    }

private:
    CEPROPVAL& add(int number, quint16 type) {
        m_props.push_back(CEPROPVAL{propId(number, type), 0, 0, {}});
        m_data.emplace_back();
        return m_props.back();
    }
    mutable std::vector<CEPROPVAL> m_props;
    mutable std::vector<QByteArray> m_data;
};
