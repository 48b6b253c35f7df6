/*
 * Drives a city's note through its life in the object store: FinishCityNote writes or deletes it,
 * and ReadCityNote and CityHasNote look it up by city index. Other tests put stray records in
 * through CCityInfoDb or stop the store from opening, then check what the same three functions
 * report.
 */
#include "world/CityNotes.h"
#include "storage/CityInfoDb.h"
#include "storage/StoreFixture.h"

#include <QDir>

namespace {

using CityNotesTest = StoreFixture;

TEST_F(CityNotesTest, StoringOverwritingAndDeletingABlankNote) {
    // Starts as true so that the read itself has to clear it.
    bool found = true;
    EXPECT_EQ(ReadCityNote(433, &found), QString());
    EXPECT_FALSE(found);

    FinishCityNote(433, 1, "Night market at Shilin");
    FinishCityNote(433, 1, "Night market at Shilin\nand Raohe");
    EXPECT_EQ(ReadCityNote(433, &found), "Night market at Shilin\nand Raohe");
    EXPECT_TRUE(found);
    EXPECT_FALSE(CityHasNote(432));

    // Closing without a change, or with text that is more than line breaks, keeps the note.
    for (const QString& text : {QStringLiteral("Night market at Shilin\nand Raohe"),
                                QStringLiteral(" "), QStringLiteral("\n.\n")}) {
        FinishCityNote(433, 2, text);
        EXPECT_TRUE(CityHasNote(433)) << text.toStdString();
    }
    FinishCityNote(433, 2, "\r\n\t\n");
    EXPECT_FALSE(CityHasNote(433));
    FinishCityNote(433, 2, ""); // nothing left to delete
    EXPECT_FALSE(CityHasNote(433));
    EXPECT_TRUE(ui.boxes().isEmpty());
}

TEST_F(CityNotesTest, AMegabyteNoteComesBackWhole) {
    QString note;
    for (int i = 0; note.size() < 1024 * 1024; ++i)
        note += QStringLiteral("line %1 \u53F0\u5317\n").arg(i);
    FinishCityNote(7, 1, note);
    // Reopening makes the read start from a newly opened store, not the one that took the write.
    ObjectStore::reopen();
    EXPECT_EQ(ReadCityNote(7), note);
}

TEST_F(CityNotesTest, ARecordOfACityThatNoLongerExistsIsLeftAlone) {
    CCityInfoDb db;
    ASSERT_TRUE(db.OpenOrCreate());
    // Stored directly, since these indexes belong to no city; -1 sits right beside city 0, which
    // must not pick it up.
    for (const qint32 stray : {9999, -1}) {
        db.cityIndex = stray;
        db.text = QStringLiteral("stray");
        ASSERT_TRUE(db.Store());
    }
    db.Close();
    EXPECT_FALSE(CityHasNote(0));
    FinishCityNote(0, 1, "kept");
    FinishCityNote(0, 2, "\n");
    EXPECT_FALSE(CityHasNote(0));
    EXPECT_EQ(ReadCityNote(9999), "stray");
}

TEST_F(CityNotesTest, AStoreThatCannotOpenHasNoNotesAndKeepsNone) {
    // A directory under the store's file name keeps the file from being opened.
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("ObjectStore.db")));
    ObjectStore::reopen();
    FinishCityNote(433, 1, "lost");
    bool found = true;
    EXPECT_EQ(ReadCityNote(433, &found), QString());
    EXPECT_FALSE(found);
    EXPECT_FALSE(ui.boxes().isEmpty()); // the store says why
}

} // namespace
