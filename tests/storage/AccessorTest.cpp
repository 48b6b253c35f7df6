/*
 * Checks the typed accessors of the object store. An accessor is a cursor and a record in one:
 * callers open it with a sort selector, set its fields, and call methods that find, write or
 * delete by some of those fields, while ReadCurrent fills the fields from the record last sought.
 * Fields keep their values between calls, so the tests set just what changes. Ids often come from
 * MaxId plus one, so the expected numbers need a store that starts empty. Several accessors may be
 * open on one database and see each other's changes.
 */
#include "StoreFixture.h"

#include "storage/ChecklistDb.h"
#include "storage/CityInfoDb.h"
#include "storage/CurrencyDb.h"
#include "storage/ExpenseDb.h"
#include "storage/ItemDb.h"
#include "storage/ScheduleDb.h"
#include "storage/TripDb.h"
#include "storage/TypeDb.h"

#include <functional>

namespace {

using AccessorTest = StoreFixture;

// Every record of an accessor in its open order, each shown by what show gives.
template <typename Db> QStringList walk(Db& db, std::function<QString(const Db&)> show) {
    // A seek gives 0 past the last record, which ends the loop; a record that cannot be read is
    // left out rather than shown with the fields of the one before.
    QStringList seen;
    for (CEOID oid = db.SeekFirst(); oid; oid = db.SeekNext()) {
        if (db.ReadCurrent())
            seen << show(db);
    }
    return seen;
}

TEST_F(AccessorTest, FirstOpenCreatesLaterOpensGoById) {
    CTripDb trip;
    EXPECT_TRUE(trip.OpenOrCreate());
    EXPECT_EQ(trip.SeekFirst(), 0u);
    EXPECT_EQ(trip.MaxId(), 0);
    trip.Close();
    EXPECT_EQ(trip.SeekFirst(), 0u); // closed: finds nothing
    EXPECT_TRUE(trip.OpenOrCreate());
    trip.name = QStringLiteral("Tokyo");
    // The id is chosen by the caller before writing. MaxId gives 0 for an empty database, so the
    // first trip gets 1.
    trip.tripId = trip.MaxId() + 1;
    EXPECT_EQ(trip.tripId, 1);
    EXPECT_TRUE(trip.WriteNew());
    // A second accessor finds the database by name, created once.
    CTripDb other;
    EXPECT_TRUE(other.OpenOrCreate());
    EXPECT_NE(other.SeekFirst(), 0u);
    EXPECT_TRUE(ui.boxes().isEmpty());
}

TEST_F(AccessorTest, TripsByExactNameWithoutSortProperty) {
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    ASSERT_TRUE(addTrip(QStringLiteral("Paris"), 7));
    ASSERT_TRUE(addTrip(QStringLiteral("Berlin"), 3));
    CTripDb trip;
    trip.OpenOrCreate();
    EXPECT_EQ(trip.MaxId(), 7);
    const struct {
        const char* name;
        bool exists;
    } lookups[] = {{"Tokyo", true}, {"tokyo", false}, {"Toky", false}, {"Tokyo ", false}};
    for (const auto& l : lookups) {
        trip.name = QString::fromUtf8(l.name);
        EXPECT_EQ(trip.NameExists(), l.exists) << l.name;
    }
    // Rename looks the trip up by name and stores newName, leaving the id alone, so Paris, id 7,
    // comes back as Aachen=7 and MaxId stays 7.
    trip.name = QStringLiteral("Paris");
    trip.newName = QStringLiteral("Aachen");
    EXPECT_TRUE(trip.Rename());
    trip.name = QStringLiteral("Berlin");
    EXPECT_TRUE(trip.Delete());
    EXPECT_FALSE(trip.Delete());
    EXPECT_EQ(walk<CTripDb>(trip,
                            [](const CTripDb& t) {
                                return t.name + QLatin1Char('=') + QString::number(t.tripId);
                            }),
              (QStringList{"Aachen=7", "Tokyo=1"}));
    EXPECT_EQ(trip.MaxId(), 7);
}

TEST_F(AccessorTest, ExpenseOverwriteKeepsIdAndRepeatedDeleteTakesOneTrip) {
    CExpenseDb e;
    e.OpenOrCreate();
    for (int id = 1; id <= 6; ++id) {
        e.expenseId = e.MaxId() + 1;
        e.tripId = id % 2 + 1;
        e.item = QStringLiteral("Taxi");
        e.date = QStringLiteral("2003/05/0%1").arg(7 - id);
        e.payment = 1;
        e.amount = 1500 * id;
        e.currency = QStringLiteral("JPY");
        e.note = QStringLiteral("note %1").arg(id);
        e.category = QStringLiteral("Transport");
        e.receipt = 1;
        ASSERT_TRUE(e.WriteNew());
        EXPECT_EQ(e.expenseId, id);
    }
    // Overwrite finds its record by expenseId and replaces the other fields, here with values
    // unlike the first ones, an empty note and a negative amount among them, so a field that was
    // missed shows up.
    CExpenseDb edit;
    edit.OpenOrCreate(0);
    edit.expenseId = 4;
    edit.tripId = 9;
    edit.item = QStringLiteral("Dinner");
    edit.date = QStringLiteral("2003/06/01");
    edit.payment = 6;
    edit.amount = -1;
    edit.currency = QStringLiteral("???");
    edit.note = QString();
    edit.category = QStringLiteral("Food");
    edit.receipt = 0;
    ASSERT_TRUE(edit.Overwrite());

    CExpenseDb read;
    read.OpenOrCreate(0);
    read.expenseId = 4;
    ASSERT_TRUE(read.Find());
    ASSERT_TRUE(read.ReadCurrent());
    EXPECT_EQ(read.expenseId, 4);
    EXPECT_EQ(read.tripId, 9);
    EXPECT_EQ(read.item, QStringLiteral("Dinner"));
    EXPECT_EQ(read.date, QStringLiteral("2003/06/01"));
    EXPECT_EQ(read.payment, 6);
    EXPECT_EQ(read.amount, -1);
    EXPECT_EQ(read.currency, QStringLiteral("???"));
    EXPECT_TRUE(read.note.isEmpty());
    EXPECT_EQ(read.category, QStringLiteral("Food"));
    EXPECT_EQ(read.receipt, 0);

    // The delete has to take all three records of trip 2 and no more. Expense 4 was moved to trip
    // 9 above and stays, with 2 and 6 of trip 1.
    CExpenseDb byTrip;
    byTrip.OpenOrCreate(1);
    byTrip.tripId = 2; // expenses 1, 3, 5
    EXPECT_TRUE(byTrip.DeleteTripExpenses());
    EXPECT_EQ(
        walk<CExpenseDb>(read, [](const CExpenseDb& x) { return QString::number(x.expenseId); }),
        (QStringList{"2", "4", "6"}));
    read.expenseId = 6;
    EXPECT_TRUE(read.Delete());
    EXPECT_EQ(read.MaxId(), 4); // the largest id comes back after it was deleted
}

// A field whose property the record lacks keeps its number and empties its text.
TEST_F(AccessorTest, MissingPropertiesKeepNumbersAndEmptyTexts) {
    // Opening the accessor creates the database, which the direct open below needs to find.
    CExpenseDb e;
    e.OpenOrCreate();
    CEOID db = 0;
    StoreHandle h = ObjectStore::openDatabase(db, QStringLiteral("QF_expense"), 0);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ObjectStore::writeRecordProps(h, 0, Props().ui4(0, 5).text(2, QStringLiteral("Bus")).span());
    ObjectStore::closeHandle(h);
    // These old values stand for a record read before. The new record has just the properties 0
    // and 2, so tripId and receipt keep 42 and 1 while the note is emptied; a caller that reuses
    // an accessor can thus carry numbers over from one record to the next.
    e.tripId = 42;
    e.note = QStringLiteral("old");
    e.receipt = 1;
    ASSERT_NE(e.SeekFirst(), 0u);
    ASSERT_TRUE(e.ReadCurrent());
    EXPECT_EQ(e.expenseId, 5);
    EXPECT_EQ(e.item, QStringLiteral("Bus"));
    EXPECT_EQ(e.tripId, 42);
    EXPECT_EQ(e.receipt, 1);
    EXPECT_TRUE(e.note.isEmpty());
}

TEST_F(AccessorTest, CategoriesAndItems) {
    CTypeDb type;
    type.OpenOrCreate();
    for (const char* name : {"Food", "Hotel", "Transport"}) {
        type.categoryId = type.MaxId() + 1;
        type.name = QString::fromUtf8(name);
        type.hidden = 1; // always written 0
        ASSERT_TRUE(type.WriteNew());
    }
    // A category stored hidden reads back so: the editor leaves it out, the entry list not.
    CEOID db = 0;
    // Written past the accessor, because WriteNew stores 0 for hidden whatever the field holds.
    StoreHandle h = ObjectStore::openDatabase(db, QStringLiteral("QF_type"), 0);
    ObjectStore::writeRecordProps(
        h, 0, Props().ui4(0, 4).text(1, QStringLiteral("Secret")).ui2(2, 1).span());
    ObjectStore::closeHandle(h);
    EXPECT_EQ(walk<CTypeDb>(type,
                            [](const CTypeDb& t) {
                                return t.name + QLatin1Char(':') + QString::number(t.hidden);
                            }),
              (QStringList{"Food:0", "Hotel:0", "Transport:0", "Secret:1"}));

    CTypeDb byName;
    byName.OpenOrCreate(1);
    byName.name = QStringLiteral("Hotel");
    EXPECT_TRUE(byName.NameExists());
    byName.name = QStringLiteral("hotel");
    EXPECT_FALSE(byName.NameExists());
    // Rename and Delete find a category by categoryId, not by name. byName was opened before these
    // changes and still shows them, in name order.
    type.categoryId = 2;
    type.name = QStringLiteral("Lodging");
    EXPECT_TRUE(type.Rename());
    type.categoryId = 1;
    EXPECT_TRUE(type.Delete());
    EXPECT_EQ(walk<CTypeDb>(byName, [](const CTypeDb& t) { return t.name; }),
              (QStringList{"Lodging", "Secret", "Transport"}));

    CItemDb item;
    item.OpenOrCreate(1);
    const struct {
        int category;
        const char* name;
    } items[] = {{2, "Room"}, {3, "Taxi"}, {2, "Breakfast"}, {3, "Bus"}, {2, "Tips"}};
    for (const auto& it : items) {
        item.itemId = item.MaxId() + 1;
        item.categoryId = it.category;
        item.name = QString::fromUtf8(it.name);
        ASSERT_TRUE(item.WriteNew());
    }
    item.itemId = 4;
    item.name = QStringLiteral("Coach");
    EXPECT_TRUE(item.Rename());
    // Selector numbers belong to their accessor: the name order is 1 in CTypeDb but 2 in CItemDb.
    CItemDb names;
    names.OpenOrCreate(2);
    names.name = QStringLiteral("Coach");
    EXPECT_TRUE(names.NameExists());
    // Items 1, 3 and 5 belong to category 2 and go; 2 and 4, by now Coach, stay, so the largest id
    // is 4.
    CItemDb byCategory;
    byCategory.OpenOrCreate(0);
    byCategory.categoryId = 2;
    byCategory.DeleteCategoryItems();
    EXPECT_EQ(walk<CItemDb>(names, [](const CItemDb& i) { return i.name; }),
              (QStringList{"Coach", "Taxi"}));
    EXPECT_EQ(item.MaxId(), 4);
}

TEST_F(AccessorTest, CurrencyStoreAndUpdate) {
    CCurrencyDb c;
    c.OpenOrCreate();
    c.code = QStringLiteral("USD");
    c.name = QStringLiteral("US Dollar");
    c.rate = 3450;
    c.position = 2;
    EXPECT_TRUE(c.Store());
    c.code = QStringLiteral("EUR");
    // The rate is not set again, so EUR is first stored with the 3450 of USD until Update puts
    // 4000.
    c.name = QStringLiteral("Euro");
    c.position = 1;
    EXPECT_TRUE(c.Store());
    c.code = QStringLiteral("USD");
    c.name = QStringLiteral("Dollar");
    c.rate = 3300;
    c.position = 9;
    EXPECT_TRUE(c.Store()); // found: overwritten, no second USD
    c.code = QStringLiteral("EUR");
    c.name = QStringLiteral("Euro (new)");
    c.rate = 4000;
    c.position = 77; // not written by Update
    EXPECT_TRUE(c.Update());
    // Update does not add: an unknown code gives false and no GBP row shows up in the walk, which
    // runs by position, EUR at 1 before USD at 9.
    c.code = QStringLiteral("GBP");
    EXPECT_FALSE(c.Update());
    const auto show = [](const CCurrencyDb& x) {
        return QStringLiteral("%1 %2 %3 %4").arg(x.code, x.name).arg(x.rate).arg(x.position);
    };
    EXPECT_EQ(walk<CCurrencyDb>(c, show),
              (QStringList{"EUR Euro (new) 4000 1", "USD Dollar 3300 9"}));
}

TEST_F(AccessorTest, ChecklistImagesAndTitles) {
    CChecklistDb node;
    node.OpenOrCreate(0);
    const struct {
        int id, parent;
        const char* title;
    } nodes[] = {{1, 0, "Bag"}, {2, 1, "Shirt"}, {3, 1, "Socks"}, {4, 0, "Papers"}, {5, 4, "Visa"}};
    for (const auto& n : nodes) {
        node.nodeId = n.id;
        node.parentId = n.parent;
        node.title = QString::fromUtf8(n.title);
        node.image = 2;
        ASSERT_TRUE(node.WriteNew());
    }
    // Sets image 5 on nodes 2 and 3, whose parent is 1; node 5, below node 4, keeps 2.
    node.SetChildrenImage(1, 5);
    // SetImage writes the image alone: the accessor still holds the title Visa and parent 4 from
    // the loop, yet node 4 stays Papers under 0. Retitle likewise leaves node 5 its image 2
    // although the field now holds 3.
    node.nodeId = 4;
    node.image = 3;
    EXPECT_TRUE(node.SetImage());
    node.nodeId = 5;
    node.title = QStringLiteral("Passport");
    EXPECT_TRUE(node.Retitle());
    // Deleting a node takes just that record; its children 2 and 3 stay and still name 1 as their
    // parent.
    node.nodeId = 1;
    EXPECT_TRUE(node.Delete());
    EXPECT_EQ(walk<CChecklistDb>(node,
                                 [](const CChecklistDb& n) {
                                     return QStringLiteral("%1/%2 %3 %4")
                                         .arg(n.nodeId)
                                         .arg(n.parentId)
                                         .arg(n.title)
                                         .arg(n.image);
                                 }),
              (QStringList{"2/1 Shirt 5", "3/1 Socks 5", "4/0 Papers 3", "5/4 Passport 2"}));
}

TEST_F(AccessorTest, PlansAndCityNotes) {
    CScheduleDb plan;
    plan.OpenOrCreate();
    for (int i = 0; i < 3; ++i) {
        plan.planId = plan.MaxId() + 1;
        plan.date = QStringLiteral("2003/05/1%1").arg(3 - i);
        plan.time = QStringLiteral("9:00");
        plan.kind = i;
        plan.subject = QStringLiteral("s%1").arg(i);
        plan.note = QString();
        ASSERT_TRUE(plan.WriteNew());
    }
    // Plans 1 to 3 get 13, 12 and 11 May. Moving plan 2 to 1 April puts it first in the date
    // order, before plan 3 on the 11th and plan 1 on the 13th.
    plan.planId = 2;
    plan.date = QStringLiteral("2003/04/01");
    plan.kind = 5;
    plan.subject = QStringLiteral("moved");
    plan.note = QStringLiteral("n");
    EXPECT_TRUE(plan.Overwrite());
    CScheduleDb byDate;
    byDate.OpenOrCreate(1);
    EXPECT_EQ(walk<CScheduleDb>(byDate,
                                [](const CScheduleDb& p) {
                                    return QStringLiteral("%1 %2 %3 %4")
                                        .arg(p.planId)
                                        .arg(p.date)
                                        .arg(p.kind)
                                        .arg(p.subject);
                                }),
              (QStringList{"2 2003/04/01 5 moved", "3 2003/05/11 2 s2", "1 2003/05/13 0 s0"}));
    plan.planId = 3;
    EXPECT_TRUE(plan.Delete());
    EXPECT_EQ(plan.MaxId(), 2);

    CCityInfoDb city;
    city.OpenOrCreate();
    city.cityIndex = 120;
    city.text = QStringLiteral("Hotel near the station");
    EXPECT_TRUE(city.Store());
    // Stored under the same cityIndex, this replaces the first note; after the one delete below
    // only Other is left, so there was no second record for 120.
    city.text = QStringLiteral("Changed");
    EXPECT_TRUE(city.Store());
    city.cityIndex = 7;
    city.text = QStringLiteral("Other");
    EXPECT_TRUE(city.Store());
    city.cityIndex = 120;
    ASSERT_TRUE(city.Find());
    city.text.clear();
    ASSERT_TRUE(city.ReadCurrent());
    EXPECT_EQ(city.text, QStringLiteral("Changed"));
    EXPECT_TRUE(city.Delete());
    EXPECT_FALSE(city.Find());
    EXPECT_EQ(walk<CCityInfoDb>(city, [](const CCityInfoDb& c) { return c.text; }),
              QStringList{QStringLiteral("Other")});
}

// Each open selector walks in its sort order; numbers in the device's unsigned order.
TEST_F(AccessorTest, SelectorsPickTheirSortOrders) {
    CExpenseDb e;
    e.OpenOrCreate();
    const struct {
        int id, trip;
        const char* date;
    } rows[] = {
        {3, 2, "2003/05/01"}, {1, 3, "2003/04/30"}, {2, 1, "2003/05/02"}, {-1, 2, "1999/01/01"}};
    for (const auto& r : rows) {
        e.expenseId = r.id;
        e.tripId = r.trip;
        e.date = QString::fromUtf8(r.date);
        ASSERT_TRUE(e.WriteNew());
    }
    // -1 is the largest id in the unsigned order, yet MaxId gives 3, so the last record of the id
    // order is not always the answer.
    EXPECT_EQ(e.MaxId(), 3);
    const auto ids = [](const CExpenseDb& x) { return QString::number(x.expenseId); };
    // Compared as unsigned, -1 is 4294967295 and comes last by id. By trip, expense 2 is on trip
    // 1, 3 and -1 share trip 2, and 1 is on trip 3; by date, -1 leads with 1999. Selector 7 gives
    // the same order as 0.
    const struct {
        int selector;
        QStringList order;
    } cases[] = {{0, {"1", "2", "3", "-1"}},
                 {1, {"2", "3", "-1", "1"}},
                 {2, {"-1", "1", "3", "2"}},
                 {7, {"1", "2", "3", "-1"}}};
    for (const auto& c : cases) {
        CExpenseDb db;
        db.OpenOrCreate(c.selector);
        EXPECT_EQ(walk<CExpenseDb>(db, ids), c.order) << c.selector;
    }
}

} // namespace
