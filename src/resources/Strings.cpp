#include "resources/Strings.h"

#include <QHash>

namespace {

const QHash<int, QString>& table() {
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
        {strid::CopyNumber, QStringLiteral("Number of copies")},
        {strid::CopyCancel, QStringLiteral("Cancel")},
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
        {strid::TodaysZoneRules, QStringLiteral("Use today's time-zone rules")},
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
        {strid::ExportUnavailable, QStringLiteral("Export is not available in this version.")},
        {strid::CityCountryLabel, QStringLiteral("Country/Area:")},
        {strid::CityDateLabel, QStringLiteral("Date:")},
        {strid::CityVoltageLabel, QStringLiteral("Voltage:")},
        {strid::Currency, QStringLiteral("Currency")},
        {strid::CityLocationLabel, QStringLiteral("Location:")},
        {strid::CityCountryCodeLabel, QStringLiteral("Country Code:")},
        {strid::CityAreaCodeLabel, QStringLiteral("Area Code:")},
        {strid::CityAirportLabel, QStringLiteral("Airport:")},
        {strid::West, QStringLiteral("W")},
        {strid::East, QStringLiteral("E")},
        {strid::North, QStringLiteral("N")},
        {strid::South, QStringLiteral("S")},
        {strid::AddFolder, QStringLiteral("Add Folder")},
        {strid::AddChecklist, QStringLiteral("Add Checklist")},
        {strid::AddNote, QStringLiteral("Add Note")},
        {strid::AddPlan, QStringLiteral("Add Plan")},
        {strid::ModifyDetail, QStringLiteral("Modify (Detail)")},
        {strid::DeleteThisData, QStringLiteral("Delete This Data?")},
        {strid::PlanIcon, QStringLiteral("ICON")},
        {strid::PlanSubject, QStringLiteral("Subject")},
        {strid::PlanDate, QStringLiteral("Date")},
        {strid::PlanNote, QStringLiteral("Note")},
        {strid::PlannerDeleteStopped,
         QStringLiteral("Not everything could be deleted. The page now shows what is stored.")},
        {strid::RateHeading, QStringLiteral("Exchange Rate")},
        {strid::CodeHeading, QStringLiteral("Code")},
        {strid::RateTableLabel, QStringLiteral("Exchange Rate Table:")},
        {strid::CommaLabel, QStringLiteral("Comma")},
        {strid::DecimalLabel, QStringLiteral("Decimal")},
        {strid::DownloadButton, QStringLiteral("D/L New Rate")},
        {strid::ConnectPrompt, QStringLiteral("Please Connect PocketPC to the Internet.")},
        {strid::LastDownloadLabel, QStringLiteral("Last D/L")},
        {strid::DownloadDone, QStringLiteral("Download done.")},
        {strid::ConverterDisplayLabel, QStringLiteral("Convertor display")},
        {strid::DisplayByName, QStringLiteral("Currency Name")},
        {strid::DisplayByCode, QStringLiteral("Code")},
        {strid::DownloadFailed, QStringLiteral("Error: download failed...")},
        {strid::DownloadDenied, QStringLiteral("Access to the secured http site is denied!")},
        {strid::DownloadDeniedCaption, QStringLiteral("Error")},
        {strid::RateServerLabel, QStringLiteral("Rate server:")},
        {strid::NoRateServer,
         QStringLiteral("No rate server is set. Type its name (host or host:port) or its "
                        "address (http://... or https://...) under Rate server, then tap "
                        "D/L New Rate again.")},
        {strid::BadRateServer,
         QStringLiteral("The rate server \"%1\" is not a host name, host:port, or an http:// "
                        "or https:// address.")},
        {strid::NegativeRate,
         QStringLiteral("An exchange rate cannot be negative; the rate was kept.")},
        {strid::DownloadProgress, QStringLiteral("Downloading the rates from %1...")},
        {strid::DownloadCancel, QStringLiteral("Cancel")},
        {strid::DownloadStalled, QStringLiteral("The rate server sent nothing for %1 seconds.")},
        {strid::DownloadTooSlow, QStringLiteral("The download took longer than %1 seconds.")},
        {strid::RatesXmlMalformed,
         QStringLiteral("The rate server's XML answer is malformed (line %1: %2).")},
        {strid::RatesXmlWithoutRates,
         QStringLiteral("The rate server answered XML that holds no reference rates.")},
        {strid::RatesXmlWithoutDollar,
         QStringLiteral("The rate server's reference rates give no US-dollar rate.")},
        {strid::DownloadNoMemory, QStringLiteral("Not enough memory to download http page")},
        {strid::StoreReadOnly, QStringLiteral("the store file is read-only")},
        {strid::ImportNothing,
         QStringLiteral("Nothing could be imported from %1 (%2). The file is kept and read "
                        "again at the next start.")},
        {strid::ImportNotAFile, QStringLiteral("it is not a file")},
        {strid::ImportNoLines,
         QStringLiteral("no line of it holds the fields expected; the file must be 16-bit "
                        "Unicode text, UTF-16 little-endian")},
        {strid::RegistrySaveFailed, QStringLiteral("The settings could not be saved to %1 (%2).")},
        {strid::RegistryDamaged,
         QStringLiteral("Some lines of the settings file %1 could not be read and were left "
                        "out. The file as it was is kept as %2.")},
        {strid::RegistryDamagedKept,
         QStringLiteral("Some lines of the settings file %1 could not be read and were left "
                        "out; %2, so the file is not saved over in this session.")},
        {strid::RegistryNoCopy, QStringLiteral("no copy of it could be made as %1: %2")},
        {strid::RegistryLocked, QStringLiteral("another program keeps its lock file %1")},
    };
    return strings;
}

} // namespace

QString loadString(int id) {
    return table().value(id);
}
