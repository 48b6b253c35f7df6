/*
 * Checks a record object that keeps a property array and the texts and blobs it points to in one
 * buffer. One group of tests builds records in memory and changes them through indexes. The other
 * writes records to a store database, seeks to one and reads it, because ReadCurrent works on
 * whatever record the handle's last seek left current. A helper walks the array after building,
 * growing and reading, since a rebuilt buffer must have its pointers moved along with its data.
 */
#include "StoreFixture.h"

#include "storage/PropRecord.h"

namespace {

// Every text and byte block the array points to lies inside the record's own buffer.
void expectSelfContained(const CPropRecord& r) {
    const auto* begin = reinterpret_cast<const quint8*>(r.props());
    const auto* end = begin + r.size();
    for (int i = 0; i < r.count(); ++i) {
        const CEPROPVAL& p = r.props()[i];
        // Stays null for numbers, which live in the array entry itself, and for empty blobs, whose
        // pointer is not checked.
        const quint8* target = nullptr;
        if (propType(p.propid) == CEVT_LPWSTR)
            target = reinterpret_cast<const quint8*>(p.val.lpwstr);
        else if (propType(p.propid) == CEVT_BLOB && p.val.blob.dwCount)
            target = p.val.blob.lpb;
        if (target) {
            // Payload must start after the whole array, so with four properties nothing may point
            // below begin + 4 * sizeof(CEPROPVAL).
            EXPECT_GE(target, begin + r.count() * sizeof(CEPROPVAL)) << i;
            EXPECT_LT(target, end) << i;
        }
    }
}

// Failed number reads leave the caller's variable alone (both 7s survive), while a failed GetText
// clears its output. Callers cannot keep a default text in the variable they pass.
TEST(PropRecordTest, EmptyRecordRefusesEveryIndex) {
    CPropRecord r;
    EXPECT_EQ(r.objectId(), 0u);
    EXPECT_EQ(r.count(), 0);
    EXPECT_EQ(r.size(), 0u);
    EXPECT_EQ(r.props(), nullptr);
    EXPECT_FALSE(r.storeOwned());
    EXPECT_EQ(r.IndexOf(0), -1);
    quint16 v16 = 7;
    qint32 v32 = 7;
    QString text = QStringLiteral("keep?");
    EXPECT_FALSE(r.Get16(0, v16));
    EXPECT_FALSE(r.Get32(-1, v32));
    EXPECT_FALSE(r.GetText(0, text));
    EXPECT_EQ(v16, 7);
    EXPECT_EQ(v32, 7);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(r.Set16(0, 1));
    EXPECT_FALSE(r.Set32(0, 1));
    EXPECT_FALSE(r.SetText(0, QStringLiteral("x")));
}

TEST(PropRecordTest, AddSetAndGrowKeepEveryValue) {
    CPropRecord r;
    ASSERT_TRUE(r.AddText(0, QStringLiteral("alpha")));
    ASSERT_TRUE(r.AddUI4(1, -5));
    ASSERT_TRUE(r.AddText(2, QStringLiteral("beta")));
    // Add takes no value, so the property must start at zero. The 9 preset in n3 below would show
    // a read that left the output untouched.
    ASSERT_TRUE(r.Add(3, CEVT_UI2));
    EXPECT_EQ(r.count(), 4);
    expectSelfContained(r);

    // A shorter text goes in place; a longer one rebuilds the buffer around it.
    const CEPROPVAL* before = r.props();
    const quint32 size = r.size();
    ASSERT_TRUE(r.SetText(0, QStringLiteral("al")));
    // An unchanged pointer and size show that "al" reuses the room of "alpha" and that the buffer
    // does not shrink.
    EXPECT_EQ(r.props(), before);
    EXPECT_EQ(r.size(), size);
    ASSERT_TRUE(r.SetText(2, QStringLiteral("a much longer text than before")));
    EXPECT_GT(r.size(), size);
    expectSelfContained(r);

    QString t0, t2;
    qint32 n1 = 0;
    quint16 n3 = 9;
    EXPECT_TRUE(r.GetText(0, t0));
    EXPECT_TRUE(r.GetText(2, t2));
    EXPECT_TRUE(r.Get32(1, n1));
    EXPECT_TRUE(r.Get16(3, n3));
    EXPECT_EQ(t0, QStringLiteral("al"));
    EXPECT_EQ(t2, QStringLiteral("a much longer text than before"));
    EXPECT_EQ(n1, -5);
    EXPECT_EQ(n3, 0);
    EXPECT_FALSE(r.SetText(1, QStringLiteral("not a text property")));
    // The first property of a number wins, whatever its type.
    ASSERT_TRUE(r.AddUI2(1, 3));
    // The new UI2 sits at index 4, but number 1 still resolves to index 1, where the UI4 holding
    // -5 was added.
    EXPECT_EQ(r.IndexOf(1), 1);
    EXPECT_EQ(r.IndexOf(3), 3);
    EXPECT_EQ(r.IndexOf(4), -1);
}

using PropRecordStoreTest = StoreFixture;

TEST_F(PropRecordStoreTest, ReadCurrentOwnsTheStoreBufferUntilItChanges) {
    const CESORTORDER orders[] = {{propId(0, CEVT_UI4), 0}};
    CEOID db = ObjectStore::createDatabase(QStringLiteral("P"), 0, orders);
    StoreHandle h = ObjectStore::openDatabase(db, QString(), 0);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    const CEOID oid =
        ObjectStore::writeRecordProps(h, 0, Props().ui4(0, 1).text(1, QStringLiteral("hi")).span());
    ObjectStore::writeRecordProps(h, 0, Props().ui4(0, 2).span());

    CPropRecord r;
    EXPECT_FALSE(r.ReadCurrent(h)); // no current record yet
    ASSERT_EQ(ObjectStore::seekFirst(h), oid);
    ASSERT_TRUE(r.ReadCurrent(h));
    EXPECT_TRUE(r.storeOwned());
    EXPECT_EQ(r.objectId(), oid);
    EXPECT_EQ(r.count(), 2);
    expectSelfContained(r);
    ASSERT_TRUE(r.SetText(1, QStringLiteral("longer now")));
    EXPECT_FALSE(r.storeOwned());
    // Reading again discards the edited copy and takes the stored record, which SetText never
    // wrote back. That is why the text below is "hi" and not "longer now".
    ASSERT_TRUE(r.ReadCurrent(h));
    ASSERT_TRUE(r.Add(5, CEVT_UI4));
    EXPECT_FALSE(r.storeOwned());
    QString text;
    EXPECT_TRUE(r.GetText(1, text));
    EXPECT_EQ(text, QStringLiteral("hi"));
    // The reads and edits left the handle's position alone, so the next seek reaches the second
    // record, written right after the first.
    EXPECT_EQ(ObjectStore::seekNext(h), oid + 1);
    ObjectStore::closeHandle(h);
}

// GetText converts every type the store keeps; a failed conversion gives an empty text.
TEST_F(PropRecordStoreTest, GetTextConversions) {
    // 2003-05-07 14:35:50 as 100 ns ticks since 1601.
    const quint64 may7 =
        (quint64(QDateTime(QDate(2003, 5, 7), QTime(14, 35, 50), Qt::UTC).toSecsSinceEpoch()) +
         11644473600ull) *
        10000000ull;
    // This tick count is still below 2^63, so the refusal comes from the five-digit year. The
    // 0x8000000000000000 case covers the top bit separately.
    const quint64 year10000 =
        (quint64(QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch()) +
         11644473600ull) *
        10000000ull;
    // The expected texts fix the format: seconds are dropped, not rounded (14:35:50 gives 14:35),
    // each blob byte gives two hex digits and a space, and UI4 prints unsigned.
    const struct {
        Props props;
        bool ok;
        QString text;
    } cases[] = {
        {Props().text(0, QStringLiteral("Tokyo")), true, QStringLiteral("Tokyo")},
        {Props().text(0, QString()), true, QString()},
        {Props().boolean(0, true), true, QStringLiteral("true")},
        {Props().boolean(0, false), true, QStringLiteral("false")},
        {Props().fileTime(0, may7), true, QStringLiteral("7 May 2003 14:35")},
        {Props().fileTime(0, year10000), false, QString()},
        {Props().fileTime(0, 0x8000000000000000ull), false, QString()},
        {Props().blob(0, QByteArray("\x0A\xFF", 2)), true, QStringLiteral("0A FF ")},
        {Props().blob(0, QByteArray()), true, QString()},
        {Props().ui2(0, 65535), true, QStringLiteral("65535")},
        {Props().ui4(0, 0xFFFFFFFFu), true, QStringLiteral("4294967295")},
    };
    // No case carries property 9. Records without the sort property are still walked, in the order
    // written, so older cases come before the new one.
    const CESORTORDER orders[] = {{propId(9, CEVT_UI4), 0}};
    CEOID db = ObjectStore::createDatabase(QStringLiteral("G"), 0, orders);
    StoreHandle h = ObjectStore::openDatabase(db, QString(), 0);
    for (const auto& c : cases) {
        const CEOID oid = ObjectStore::writeRecordProps(h, 0, c.props.span());
        ASSERT_NE(oid, 0u);
        ASSERT_NE(ObjectStore::seekFirst(h), 0u);
        // Deletes earlier cases' records until the new one is first. The final seek in the
        // condition also makes it current, as ReadCurrent needs.
        while (ObjectStore::seekFirst(h) != oid)
            ObjectStore::deleteRecord(h, ObjectStore::seekFirst(h));
        CPropRecord r;
        ASSERT_TRUE(r.ReadCurrent(h));
        QString text = QStringLiteral("stale");
        EXPECT_EQ(r.GetText(0, text), c.ok) << c.text.toStdString();
        EXPECT_EQ(text, c.text);
        EXPECT_FALSE(r.GetText(1, text));
        EXPECT_TRUE(text.isEmpty());
    }
    ObjectStore::closeHandle(h);
}

} // namespace
