/*
 * Gives each planner test an empty store and static helpers that write and read its records. Each
 * helper opens its own database object, so it reports what is stored at that moment, whatever a
 * page or dialog still has in memory. A derived fixture calls this SetUp before its own work and
 * this TearDown after it.
 */
#pragma once

#include "platform/DeviceLocale.h"
#include "platform/ObjectStore.h"
#include "storage/ChecklistDb.h"
#include "storage/ScheduleDb.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// A fresh data root and store, US dates, and writers of checklist nodes and plans.
class PlannerFixture : public FreshDataRoot {
protected:
    void SetUp() override {
        FreshDataRoot::SetUp();
        // Reopened after the data root has changed, so that the store belongs to the new folder.
        ObjectStore::reopen();
        // Date rows depend on the locale; pinned to US English, 15 January reads 1/15/2003 on
        // every machine.
        DeviceLocale::pin(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        DeviceLocale::unpin();
        ObjectStore::reopen();
        FreshDataRoot::TearDown();
    }

    // A failed assertion ends only this helper and marks the test as failed; the test itself runs
    // on.
    static void node(qint32 nodeId, qint32 parentId, int image, const QString& title) {
        CChecklistDb db;
        ASSERT_TRUE(db.OpenOrCreate());
        db.nodeId = nodeId;
        db.parentId = parentId;
        db.image = image;
        db.title = title;
        ASSERT_TRUE(db.WriteNew());
    }
    static void plan(qint32 planId, const QString& date, const QString& time, int kind,
                     const QString& subject, const QString& note = QString()) {
        CScheduleDb db;
        ASSERT_TRUE(db.OpenOrCreate());
        db.planId = planId;
        db.date = date;
        db.time = time;
        db.kind = kind;
        db.subject = subject;
        db.note = note;
        ASSERT_TRUE(db.WriteNew());
    }
    // Stored image of a node, -1 when there is none.
    static int storedImage(qint32 nodeId) {
        CChecklistDb db;
        db.OpenOrCreate();
        // Walks the records until a seek returns 0 and passes over any that cannot be read.
        for (CEOID oid = db.SeekFirst(); oid; oid = db.SeekNext())
            if (db.ReadCurrent() && db.nodeId == nodeId)
                return db.image;
        return -1;
    }
    // Numbers come in the order the store delivers them, and tests compare them in that order.
    static QList<qint32> storedNodes() {
        QList<qint32> ids;
        CChecklistDb db;
        db.OpenOrCreate();
        for (CEOID oid = db.SeekFirst(); oid; oid = db.SeekNext())
            if (db.ReadCurrent())
                ids << db.nodeId;
        return ids;
    }
    static QList<qint32> storedPlans() {
        QList<qint32> ids;
        CScheduleDb db;
        db.OpenOrCreate();
        for (CEOID oid = db.SeekFirst(); oid; oid = db.SeekNext())
            if (db.ReadCurrent())
                ids << db.planId;
        return ids;
    }

    ScriptedUiService ui;
};
