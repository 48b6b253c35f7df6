/*
 * Keeps the program's texts in one constant hash from string id to text, and hands them out by
 * value. The hash is built at the first lookup, so a call made while another table is being built,
 * such as the menu table with its title, finds it ready. Placeholders and separators inside a text
 * are returned as they stand; filling or splitting them is left to the caller.
 */
#include "resources/Strings.h"

#include <QHash>

namespace {

const QHash<int, QString>& table() {
    // Some texts have an inner layout that edits must keep. DocTemplate splits at its line feeds
    // into seven fields, of which the second, fourth and fifth are empty; dropping one of those
    // line feeds would shift the later fields. ColumnNames puts one digit before each name and a
    // comma between entries, from 0Category to 6Payment Method, so a comma inside a name would
    // look like a new entry. Numbered markers such as the %1, %2 and %3 of StoreDamaged must keep
    // their numbers, though their order in the sentence may change.
    static const QHash<int, QString> strings = {
        {strid::DocTemplate,
         QStringLiteral("Roamwise\n\nRoamwise\n\n\nRoamwise.Document\nRoamwise Document")},
        {strid::Tools, QStringLiteral("Tools")},
        {strid::AppName, QStringLiteral("Roamwise")},
        {strid::Ready, QStringLiteral("Ready")},
        {strid::QuitPrompt, QStringLiteral("Quit the application\nExit")},
        {strid::CloseWindowPrompt, QStringLiteral("Close the active window")},
        {strid::TaskListPrompt, QStringLiteral("Activate Task List")},
        {strid::AreYouSure, QStringLiteral("Are You Sure?")},
        {strid::OptionCaption, QStringLiteral("Option")},
        {strid::StoreDamaged,
         QStringLiteral("The record store %1 is damaged (%2). It was kept as %3 and a new, "
                        "empty store was started.")},
        {strid::StoreDamagedKept,
         QStringLiteral("The record store %1 is damaged (%2) and could not be moved aside. "
                        "Records cannot be read or saved until the file is repaired or "
                        "moved.")},
        {strid::StoreUnreadable,
         QStringLiteral("The record store %1 cannot be opened (%2). Records cannot be read or "
                        "saved in this session.")},
        {strid::StoreWriteFailed,
         QStringLiteral("A change could not be saved in the record store %1 (%2). The change "
                        "is lost.")},
        {strid::StoreNotAFile, QStringLiteral("it is not a file")},
        {strid::StoreForeignFile, QStringLiteral("it is not a Roamwise record store")},
        {strid::StoreDatabaseClosed, QStringLiteral("the database could not be opened")},
        {strid::StoreRecordGone, QStringLiteral("the record no longer exists")},
        {strid::StoreBadProperty, QStringLiteral("a property has a type the store does not keep")},
        {strid::StoreFull, QStringLiteral("the store has run out of record numbers")},
        {strid::Add, QStringLiteral("Add")},
        {strid::Delete, QStringLiteral("Delete")},
        {strid::CreateTripHint, QStringLiteral("Please create a new Trip. (Tools/Expense setup)")},
        {strid::Rename, QStringLiteral("Rename")},
        {strid::Export, QStringLiteral("Export")},
        {strid::ColumnNames,
         QStringLiteral("0Category,1Item,2Amount,3Currency,4Receipt,5Date,6Payment Method")},
        {strid::ColumnPageHeading,
         QStringLiteral("Set Column Display and Priority \rfor Travel Expenses")},
        {strid::ColumnTitle, QStringLiteral("Title")},
        {strid::ColumnMove, QStringLiteral("Move")},
        {strid::ExpenseCategory, QStringLiteral("Expense Category")},
        {strid::ExpenseItem, QStringLiteral("Item")},
        {strid::DuplicateTrip, QStringLiteral("Duplicate trip name")},
        {strid::SelectTrip, QStringLiteral("Please select a trip.")},
        {strid::DuplicateCategory, QStringLiteral("Duplicate category name")},
        {strid::DuplicateItem, QStringLiteral("Duplicate item name")},
        {strid::NameTooLong, QStringLiteral("A name can be at most %1 characters long.")},
        {strid::NameHasLineBreak, QStringLiteral("A name cannot contain tabs or line breaks.")},
        {strid::ModifyDetail, QStringLiteral("Modify (Detail)")},
        {strid::ExportCompleted, QStringLiteral("Export Completed.  Run Excel to Open %s.")},
        {strid::SummaryCaption, QStringLiteral("Summary")},
        {strid::Total, QStringLiteral("Total")},
        {strid::DateLabel, QStringLiteral("Date")},
        {strid::AmountLabel, QStringLiteral("Amount")},
        {strid::NoteLabel, QStringLiteral("Note")},
        {strid::EditCategory, QStringLiteral("<Edit Category>")},
        {strid::PaymentLabel, QStringLiteral("Payment")},
        {strid::ReceiptLabel, QStringLiteral("Receipt")},
        {strid::TripLabel, QStringLiteral("Trip")},
        {strid::CurrencyHeader, QStringLiteral("Currency")},
        {strid::ExchangeRate, QStringLiteral("Exchange Rate")},
    };
    return strings;
}

} // namespace

// Dialog templates and menu entries also carry literal texts of their own, so changing "Rename" in
// this table leaves the Rename button of the trips page as it was.
QString loadString(int id) {
    // value() does not add an entry for an unknown id, so a lookup never changes the table. The
    // returned QString shares its data until one side is modified, which makes the copy cheap and
    // keeps a caller's edits out of the table.
    return table().value(id);
}
