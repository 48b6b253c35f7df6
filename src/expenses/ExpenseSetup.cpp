/*
 * Reads and changes the trips, expense categories and items through their database classes. An
 * add, and a rename of a trip or an item, opens a StoreTransaction, looks for the name inside it,
 * writes and commits last, so that no other program can take the name between check and write.
 * Adds share WriteWithNextId for the numbering and the commit. Deleting a trip or category first
 * removes the records that carry its number, then the record itself. Callers are expected to pass
 * names already run through CleanName and NameProblem, since the write functions themselves refuse
 * just empty or taken ones.
 */
#include "expenses/ExpenseSetup.h"

#include "expenses/SelectedName.h"
#include "platform/ObjectStore.h"
#include "resources/Strings.h"
#include "storage/ExpenseDb.h"
#include "storage/ItemDb.h"
#include "storage/TripDb.h"
#include "storage/TypeDb.h"

#include <algorithm>

// One selection for the whole program, made at the first call. It is handed out by reference, so a
// change made through it is seen by later callers.
ExpenseSelection& expenseSelection() {
    static ExpenseSelection selection;
    return selection;
}

namespace {
constexpr int kTypeByName = 1;
constexpr int kItemByCategory = 0;
constexpr int kItemById = 1;
constexpr int kItemByName = 2;
constexpr int kExpenseByTrip = 1;

// Writes db's record as a new one numbered one above the largest id in use, in the
// caller's group, whose name check it relies on.
template <typename Db>
SetupResult WriteWithNextId(StoreTransaction& group, Db& db, qint32 Db::*id, qint32* newId) {
    // The pointer to member says which field takes the number, so one function serves trips,
    // categories and items. A result of 0 means that nothing was written.
    const qint32 written = WriteNextNumbered(db, id);
    if (!written || !group.commit())
        return SetupResult::Failed;
    // Set after the commit, so a caller never gets the number of a record that was not kept.
    if (newId)
        *newId = written;
    return SetupResult::Done;
}
} // namespace

QString CleanName(const QString& typed) {
    return typed.trimmed();
}

QString NameProblem(const QString& name) {
    // size() counts 16-bit units, so a character beyond that range, such as an emoji, uses up two
    // of the 64.
    if (name.size() > kMaxNameLength)
        return loadString(strid::NameTooLong).arg(kMaxNameLength);
    bool visible = false;
    // Goes through whole code points: the selectors from U+E0100 on are surrogate pairs in a
    // QString and could not be recognised half by half.
    for (const char32_t c : name.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        // Tab, carriage return and line feed are control characters; the two Unicode separators
        // have categories of their own and must be named.
        if (category == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return loadString(strid::NameHasLineBreak);
        // Marks that turn the text around show one name and sort and match as another.
        if (c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
            (c >= 0x2066 && c <= 0x2069))
            return loadString(strid::NameHasDirection);
        // Format characters (zero-width space and joiners), blanks, variation selectors
        // and the Hangul fillers draw nothing of their own.
        const bool blank = category == QChar::Other_Format || QChar::isSpace(c) ||
                           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
                           c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0;
        // One visible character is enough: a letter followed by a zero-width space passes, the
        // zero-width space alone does not.
        visible = visible || !blank;
    }
    // An empty name is no problem here; the add and rename functions answer it with Unchanged.
    return visible || name.isEmpty() ? QString() : loadString(strid::NameInvisible);
}

QList<NamedRecord> ReadTrips() {
    QList<NamedRecord> trips;
    CTripDb trip;
    trip.OpenOrCreate();
    for (CEOID oid = trip.SeekFirst(); oid; oid = trip.SeekNext()) {
        // Cleared before each read, so that a record that yields no tripId shows 0 and not the
        // number of the trip before it.
        trip.tripId = 0;
        if (trip.ReadCurrent())
            trips.append({trip.name, trip.tripId});
    }
    return trips;
}

SetupResult AddTrip(const QString& name, qint32* newId) {
    if (name.isEmpty())
        return SetupResult::Unchanged;
    CTripDb trip;
    trip.OpenOrCreate();
    trip.name = name;
    StoreTransaction group; // the name is checked and taken under one lock
    if (!group.ok())
        return SetupResult::Failed;
    if (trip.NameExists())
        return SetupResult::Duplicate;
    return WriteWithNextId(group, trip, &CTripDb::tripId, newId);
}

SetupResult RenameTrip(const QString& oldName, const QString& newName) {
    // An unchanged name has to be caught here, as the search below would find the trip itself and
    // call it a duplicate.
    if (newName.isEmpty() || newName == oldName)
        return SetupResult::Unchanged;
    CTripDb trip;
    trip.OpenOrCreate();
    trip.name = newName;
    StoreTransaction group;
    if (!group.ok())
        return SetupResult::Failed;
    if (trip.NameExists())
        return SetupResult::Duplicate;
    // The same object first searched for the new name; now name must hold the old one, which picks
    // the record, and newName the one to write.
    trip.name = oldName;
    trip.newName = newName;
    return trip.Rename() && group.commit() ? SetupResult::Done : SetupResult::Failed;
}

bool DeleteTrip(const QString& name) {
    CTripDb trip;
    trip.OpenOrCreate();
    trip.name = name;
    // NameExists finds the record and ReadCurrent then loads it, which supplies the tripId the
    // expenses are deleted by. A name that no trip has ends here with false.
    if (!trip.NameExists() || !trip.ReadCurrent())
        return false;
    trip.Close();
    CExpenseDb expense;
    expense.OpenOrCreate(kExpenseByTrip);
    expense.tripId = trip.tripId;
    if (!expense.DeleteTripExpenses())
        return false;
    expense.Close();
    trip.OpenOrCreate();
    // Set again because ReadCurrent filled the field from the record; the delete goes by the name
    // that was asked for.
    trip.name = name;
    return trip.Delete();
}

QList<NamedRecord> ReadCategories(bool withHidden) {
    QList<NamedRecord> categories;
    CTypeDb type;
    type.OpenOrCreate();
    for (CEOID oid = type.SeekFirst(); oid; oid = type.SeekNext()) {
        type.categoryId = 0;
        // With this reset, a record that yields no hidden value counts as shown.
        type.hidden = 0;
        if (type.ReadCurrent() && (withHidden || type.hidden == 0))
            categories.append({type.name, type.categoryId});
    }
    return categories;
}

SetupResult AddCategory(const QString& name, qint32* newId) {
    if (name.isEmpty())
        return SetupResult::Unchanged;
    CTypeDb type;
    type.OpenOrCreate(kTypeByName);
    type.name = name;
    StoreTransaction group;
    if (!group.ok())
        return SetupResult::Failed;
    if (type.NameExists())
        return SetupResult::Duplicate;
    return WriteWithNextId(group, type, &CTypeDb::categoryId, newId);
}

// Finds the record by its id and makes no search for the name, so two categories may end up with
// the same one.
SetupResult RenameCategory(qint32 categoryId, const QString& name) {
    if (name.isEmpty())
        return SetupResult::Unchanged;
    CTypeDb type;
    type.OpenOrCreate();
    type.categoryId = categoryId;
    type.name = name;
    return type.Rename() ? SetupResult::Done : SetupResult::Failed;
}

bool DeleteCategory(qint32 categoryId) {
    CItemDb item;
    item.OpenOrCreate(kItemByCategory);
    item.categoryId = categoryId;
    if (!item.DeleteCategoryItems())
        return false;
    item.Close();
    CTypeDb type;
    type.OpenOrCreate();
    type.categoryId = categoryId;
    return type.Delete();
}

QList<NamedRecord> ReadItems(qint32 categoryId) {
    QList<NamedRecord> items;
    CItemDb item;
    item.OpenOrCreate(kItemById);
    for (CEOID oid = item.SeekFirst(); oid; oid = item.SeekNext()) {
        // Set to -1 rather than 0, so that an item that yields no category is listed neither under
        // a category 0 nor under that of the item before it. The walk covers the items of all
        // categories and picks out the wanted ones.
        item.categoryId = -1;
        item.itemId = 0;
        if (item.ReadCurrent() && item.categoryId == categoryId)
            items.append({item.name, item.itemId});
    }
    return items;
}

namespace {
bool ItemNameExists(const QString& name) {
    CItemDb item;
    item.OpenOrCreate(kItemByName);
    item.name = name;
    return item.NameExists();
}

bool CategoryHasItem(qint32 categoryId, const QString& name) {
    const QList<NamedRecord> items = ReadItems(categoryId);
    return std::any_of(items.begin(), items.end(),
                       [&](const NamedRecord& item) { return item.name == name; });
}

// The name is checked and the item written under one lock, so that programs adding the
// same name at once make it once.
SetupResult AddItemWhereFree(qint32 categoryId, const QString& name, bool freeInAll,
                             qint32* newId) {
    if (name.isEmpty())
        return SetupResult::Unchanged;
    StoreTransaction group;
    if (!group.ok())
        return SetupResult::Failed;
    // The scope decides what counts as taken. If category 1 has "Taxi", AddItem for category 2
    // returns Duplicate, while AddCategoryItem writes a second "Taxi" with its own number.
    if (freeInAll ? ItemNameExists(name) : CategoryHasItem(categoryId, name))
        return SetupResult::Duplicate;
    CItemDb item;
    item.OpenOrCreate(kItemById);
    item.categoryId = categoryId;
    item.name = name;
    return WriteWithNextId(group, item, &CItemDb::itemId, newId);
}
} // namespace

SetupResult AddItem(qint32 categoryId, const QString& name, qint32* newId) {
    return AddItemWhereFree(categoryId, name, true, newId);
}

SetupResult AddCategoryItem(qint32 categoryId, const QString& name) {
    return AddItemWhereFree(categoryId, name, false, nullptr);
}

SetupResult RenameItem(qint32 itemId, const QString& name) {
    if (name.isEmpty())
        return SetupResult::Unchanged;
    // Renaming keeps the names unique too: an item is looked up by its name alone.
    StoreTransaction group;
    if (!group.ok())
        return SetupResult::Failed;
    if (ItemNameExists(name))
        return SetupResult::Duplicate;
    CItemDb item;
    item.OpenOrCreate(kItemById);
    item.itemId = itemId;
    item.name = name;
    // The commit is tried after a successful rename, and Done needs both.
    return item.Rename() && group.commit() ? SetupResult::Done : SetupResult::Failed;
}

// Expenses store the item's text and not its number, so none has to be changed here.
bool DeleteItem(qint32 itemId) {
    CItemDb item;
    item.OpenOrCreate(kItemById);
    item.itemId = itemId;
    return item.Delete();
}
