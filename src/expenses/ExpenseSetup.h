#pragma once

#include <QList>
#include <QString>

// The trips, expense categories and items as the expense settings sheet changes them. Every
// operation opens the databases it needs and closes them before it returns; a write the
// store refuses is reported to the user by the store itself, once.

struct NamedRecord {
    QString name;
    qint32 id = 0; // tripId, categoryId or itemId
};

enum class SetupResult {
    Done,
    Unchanged, // nothing to do: an empty name, or the name it already has
    Duplicate, // the name is taken
    Failed,    // the store refused the write; nothing changed
};

// Names are stored without surrounding blanks; a name of blanks only is an empty name.
QString CleanName(const QString& typed);
// Long enough for any trip or item a traveller names, short enough for the trip list of
// the command bar and the cells of the export.
constexpr int kMaxNameLength = 64;
// Why a cleaned, non-empty name cannot be stored: too long; a tab or line break, which
// would break the lines and cells of the export; nothing visible (zero-width characters
// only), or a mark that changes the writing direction, so that two names that look alike
// would be two names. Empty when it can. Names stored before stay as they are.
QString NameProblem(const QString& name);

// Trips in name order. AddTrip gives the new trip MaxId + 1 (newId, when given). Every add
// and rename checks the name and writes under one write lock.
QList<NamedRecord> ReadTrips();
SetupResult AddTrip(const QString& name, qint32* newId = nullptr);
SetupResult RenameTrip(const QString& oldName, const QString& newName);
// Deletes the trip of that name with every expense of it: the expenses first, so that a
// store refusing part of the work leaves the trip listed with what is left of it, never
// expenses without their trip for a later trip that gets the same number. True when the
// trip is gone.
bool DeleteTrip(const QString& name);

// Categories in categoryId order; the hidden ones only when withHidden.
QList<NamedRecord> ReadCategories(bool withHidden = false);
// Category names need not be unique except when added.
SetupResult AddCategory(const QString& name, qint32* newId = nullptr);
SetupResult RenameCategory(qint32 categoryId, const QString& name);
// Deletes the category with its items (the items first, as for trips); expenses keep
// their copies of the names. True when the category is gone.
bool DeleteCategory(qint32 categoryId);

// The items of a category in itemId order. The item page keeps item names unique over all
// categories (AddItem, RenameItem). An item typed while entering an expense is added to its
// category unless that category has it (AddCategoryItem): so the category it was entered
// under lists it, and a name that another category has too is kept as a record of each,
// with its own itemId.
QList<NamedRecord> ReadItems(qint32 categoryId);
SetupResult AddItem(qint32 categoryId, const QString& name, qint32* newId = nullptr);
SetupResult AddCategoryItem(qint32 categoryId, const QString& name);
SetupResult RenameItem(qint32 itemId, const QString& name);
bool DeleteItem(qint32 itemId);
