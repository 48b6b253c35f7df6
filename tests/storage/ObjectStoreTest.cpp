#include "StoreFixture.h"

#include "storage/PropRecord.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr CEPROPID kText0 = propId(0, CEVT_LPWSTR);
constexpr CEPROPID kNum1 = propId(1, CEVT_UI4);

class ObjectStoreTest : public StoreFixture {
protected:
    // A database sorted on text property 0, then UI4 property 1.
    StoreHandle openTest(CEPROPID sortProp = 0) {
        CEOID oid = 0;
        StoreHandle h = ObjectStore::openDatabase(oid, QStringLiteral("T"), sortProp);
        if (h)
            return h;
        const CESORTORDER orders[] = {{kText0, 0}, {kNum1, 0}};
        EXPECT_NE(ObjectStore::createDatabase(QStringLiteral("T"), 0, orders), 0u);
        return ObjectStore::openDatabase(oid, QStringLiteral("T"), sortProp);
    }
    static CEOID write(StoreHandle h, const Props& p, CEOID oid = 0) {
        return ObjectStore::writeRecordProps(h, oid, p.span());
    }
    // The walk in the open order, each record shown by the given property as text.
    static QStringList walk(StoreHandle h, int number) {
        QStringList seen;
        for (CEOID oid = ObjectStore::seekFirst(h); oid; oid = ObjectStore::seekNext(h)) {
            CPropRecord r;
            QString value = QStringLiteral("-");
            if (r.ReadCurrent(h) && r.IndexOf(number) >= 0)
                r.GetText(r.IndexOf(number), value);
            seen << value;
        }
        return seen;
    }
};

TEST_F(ObjectStoreTest, DatabasesOpenByNameOrObjectId) {
    CEOID oid = 0;
    EXPECT_EQ(ObjectStore::openDatabase(oid, QStringLiteral("T"), 0), INVALID_HANDLE_VALUE);
    const CESORTORDER orders[] = {{kText0, 0}};
    const CEOID created = ObjectStore::createDatabase(QStringLiteral("T"), 0, orders);
    ASSERT_NE(created, 0u);
    EXPECT_EQ(ObjectStore::createDatabase(QStringLiteral("T"), 0, orders), 0u);
    EXPECT_EQ(ObjectStore::createDatabase(QStringLiteral("U"), 0, {}), 0u); // nothing to walk by
    StoreHandle byName = ObjectStore::openDatabase(oid, QStringLiteral("T"), 0);
    ASSERT_NE(byName, INVALID_HANDLE_VALUE);
    EXPECT_EQ(oid, created);
    StoreHandle byId = ObjectStore::openDatabase(oid, QString(), 0);
    ASSERT_NE(byId, INVALID_HANDLE_VALUE);
    // A write through one handle is seen by the next seek of the other.
    EXPECT_EQ(ObjectStore::seekFirst(byId), 0u);
    const CEOID rec = write(byName, Props().text(0, QStringLiteral("x")));
    EXPECT_EQ(ObjectStore::seekFirst(byId), rec);
    ObjectStore::closeHandle(byName);
    ObjectStore::closeHandle(byId);
    EXPECT_TRUE(ui.boxes().isEmpty());
}

// Texts order by 16-bit units, case-sensitive; numbers unsigned; records lacking the sort
// property (or holding it with another type) last; equal keys in the order first written.
TEST_F(ObjectStoreTest, SortOrders) {
    StoreHandle h = openTest();
    const QString keys[] = {QStringLiteral("b"),
                            QStringLiteral("B"),
                            QStringLiteral("a"),
                            QStringLiteral("ab"),
                            QString(),
                            QString(QChar(0xFF21)),
                            QString::fromUcs4(U"\U0001F600"),
                            QStringLiteral("a")};
    quint32 n = 100;
    for (const QString& k : keys) {
        write(h, Props().text(0, k).ui4(1, n).text(2, k + QString::number(n)));
        ++n;
    }
    write(h, Props().ui4(1, 0x80000000u).text(2, QStringLiteral("none1")));
    write(h, Props().ui4(0, 5).ui4(1, 0xFFFFFFFFu).text(2, QStringLiteral("wrongtype")));
    write(h, Props().ui4(1, 7).text(2, QStringLiteral("none2")));
    EXPECT_EQ(walk(h, 2),
              (QStringList{"104", "B101", "a102", "a107", "ab103", "b100",
                           QString::fromUcs4(U"\U0001F600") + "106", QString(QChar(0xFF21)) + "105",
                           "none1", "wrongtype", "none2"}));
    ObjectStore::closeHandle(h);

    h = openTest(kNum1);
    EXPECT_EQ(walk(h, 1), (QStringList{"7", "100", "101", "102", "103", "104", "105", "106", "107",
                                       "2147483648", "4294967295"}));
    ObjectStore::closeHandle(h);
    // An open that names no sort order of the database walks the first one.
    h = openTest(propId(9, CEVT_UI4));
    EXPECT_EQ(walk(h, 2).first(), QStringLiteral("104"));
    ObjectStore::closeHandle(h);
}

TEST_F(ObjectStoreTest, SeeksAndReads) {
    StoreHandle h = openTest();
    const CEOID a1 = write(h, Props().text(0, "a").ui4(1, 1));
    write(h, Props().text(0, "c").ui4(1, 2));
    const CEOID a2 = write(h, Props().text(0, "a").ui4(1, 3));
    const CEOID b = write(h, Props().text(0, "b").ui4(1, 4));

    CEPROPVAL key{kText0, 0, 0, {}};
    key.val.lpwstr = const_cast<char16_t*>(u"a");
    EXPECT_EQ(ObjectStore::seekFirstEqual(h, key), a1);
    // Reading does not move the current record; the next seek goes on from the found one.
    CPropRecord r;
    EXPECT_TRUE(r.ReadCurrent(h));
    EXPECT_TRUE(r.ReadCurrent(h));
    EXPECT_EQ(r.objectId(), a1);
    EXPECT_EQ(ObjectStore::seekNext(h), a2);
    EXPECT_EQ(ObjectStore::seekNext(h), b);
    key.val.lpwstr = const_cast<char16_t*>(u"A");
    EXPECT_EQ(ObjectStore::seekFirstEqual(h, key), 0u);
    EXPECT_FALSE(r.ReadCurrent(h));
    // The key must be the open sort order's property.
    CEPROPVAL number{kNum1, 0, 0, {}};
    number.val.ulVal = 4;
    EXPECT_EQ(ObjectStore::seekFirstEqual(h, number), 0u);
    StoreHandle byNumber = openTest(kNum1);
    EXPECT_EQ(ObjectStore::seekFirstEqual(byNumber, number), b);

    // Overwrite changes the given properties, keeps the others and moves the record in the
    // sort order; a record that is gone is not written.
    EXPECT_EQ(write(h, Props().text(0, "z"), a1), a1);
    EXPECT_EQ(walk(h, 0), (QStringList{"a", "b", "c", "z"}));
    EXPECT_EQ(walk(h, 1), (QStringList{"3", "4", "2", "1"}));
    EXPECT_TRUE(ObjectStore::deleteRecord(h, b));
    EXPECT_FALSE(ObjectStore::deleteRecord(h, b));
    EXPECT_TRUE(ui.boxes().isEmpty());
    EXPECT_EQ(write(h, Props().text(0, "q"), b), 0u);
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_TRUE(ui.boxes()[0].text.contains(ObjectStore::filePath()));
    // The id of the deleted newest record is not given to the next one.
    EXPECT_GT(write(h, Props().text(0, "new")), b);
    ObjectStore::closeHandle(h);
    ObjectStore::closeHandle(byNumber);
}

// One handle walks while another overwrites and deletes: the walk sees the new contents and
// goes on past a deleted current record.
TEST_F(ObjectStoreTest, TwoHandlesOnOneDatabase) {
    StoreHandle walker = openTest(kNum1);
    StoreHandle writer = openTest(kNum1);
    CEOID ids[4];
    for (quint32 i = 0; i < 4; ++i)
        ids[i] = write(writer, Props().text(0, "r" + QString::number(i)).ui4(1, i));
    EXPECT_EQ(ObjectStore::seekFirst(walker), ids[0]);
    write(writer, Props().text(0, "changed"), ids[0]);
    CPropRecord r;
    QString text;
    ASSERT_TRUE(r.ReadCurrent(walker));
    r.GetText(r.IndexOf(0), text);
    EXPECT_EQ(text, QStringLiteral("changed"));
    EXPECT_EQ(ObjectStore::seekNext(walker), ids[1]);
    EXPECT_TRUE(ObjectStore::deleteRecord(writer, ids[1]));
    EXPECT_FALSE(r.ReadCurrent(walker));
    EXPECT_EQ(ObjectStore::seekNext(walker), ids[2]);
    write(writer, Props().text(0, "late").ui4(1, 9));
    EXPECT_EQ(ObjectStore::seekNext(walker), ids[3]);
    EXPECT_NE(ObjectStore::seekNext(walker), 0u);
    EXPECT_EQ(ObjectStore::seekNext(walker), 0u);
    ObjectStore::closeHandle(walker);
    ObjectStore::closeHandle(writer);
}

// The index-backed maximum gives what a walk comparing signed values from 0 gives.
TEST_F(ObjectStoreTest, LargestSigned32MatchesWalk) {
    const std::vector<std::vector<quint32>> cases = {
        {}, {3, 9, 5}, {0x80000000u, 7}, {0xFFFFFFFFu}, {0, 0}, {0x7FFFFFFFu, 0x80000000u, 1}};
    for (const auto& values : cases) {
        ObjectStore::reopen();
        QFile::remove(ObjectStore::filePath());
        StoreHandle h = openTest(kNum1);
        for (quint32 v : values)
            write(h, Props().text(0, "x").ui4(1, v));
        write(h, Props().text(0, "no number"));
        qint32 walked = 0;
        for (CEOID oid = ObjectStore::seekFirst(h); oid; oid = ObjectStore::seekNext(h)) {
            CPropRecord r;
            qint32 v = 0;
            if (r.ReadCurrent(h) && r.Get32(r.IndexOf(1), v) && v > walked)
                walked = v;
        }
        EXPECT_EQ(ObjectStore::largestSigned32(h, kNum1), walked) << values.size();
        EXPECT_EQ(ObjectStore::largestSigned32(h, propId(5, CEVT_UI4)), 0);
        ObjectStore::closeHandle(h);
    }
}

} // namespace
