#pragma once

// Control ids: the controls of the dialog templates (resources/DialogTemplates.cpp), the
// command bar's combo boxes and the frame's page pane. An id is unique only within its
// window, so one number has a name for each window that uses it.
namespace ctl {
// Of every template.
constexpr int Ok = 1;     // OK of every dialog
constexpr int Cancel = 2; // Cancel of every dialog
// The city list of the home clock, the world city page and the home city setting.
constexpr int CityList = 1093;

// About box (tmpl::About).
constexpr int AboutVersion = 1037;
constexpr int AboutLine = 1038; // empty
constexpr int AboutText = 1023;

// Home city settings page (tmpl::CitySettings).
constexpr int CityLanguage = 1004;  // hidden; passes its value through
constexpr int CityZoneRules = 1095; // today's rules or the city table's

// Alarm dialog (tmpl::Alarm).
constexpr int AlarmCheck1 = 1078;
constexpr int AlarmHour1 = 1070;
constexpr int AlarmMinute1 = 105;
constexpr int AlarmUpDown1 = 1086;
constexpr int AlarmCheck2 = 1079;
constexpr int AlarmHour2 = 1072;
constexpr int AlarmMinute2 = 106;
constexpr int AlarmUpDown2 = 1087;
constexpr int AlarmSound = 1035;
constexpr int AlarmTest = 1001;

// Converter page (tmpl::Converter).
constexpr int ConverterTarget = 1036;
constexpr int ConverterSource = 1035;
constexpr int ConverterResult = 1039;
constexpr int ConverterDisplay = 1038;

// Exchange-rate page (tmpl::ExchangeRate).
constexpr int RateTableLabel = 1010;
constexpr int RateName = 1040;
constexpr int RateValue = 1041;
constexpr int RateList = 1017;
constexpr int RateComma = 1016;
constexpr int RateLastDownload = 1019;
constexpr int RateDecimals = 1011;
constexpr int RateDecimalsUpDown = 1071;
constexpr int RateDecimalLabel = 1018;
constexpr int RateDownload = 1001;
constexpr int RateDisplayLabel = 1037;
constexpr int RateDisplay = 1036;
constexpr int RateServerLabel = 1043;
constexpr int RateServer = 1042;

// Trips page (tmpl::Trips).
constexpr int TripNameLabel = 1024;
constexpr int TripName = 1006;
constexpr int TripAdd = 1008;
constexpr int TripList = 1017;
constexpr int TripRename = 1001;
constexpr int TripDelete = 1002;
constexpr int TripExport = 1003;
constexpr int TripHint = 1010;

// Rename dialog (tmpl::Rename).
constexpr int RenameName = 1000;
constexpr int RenameOk = 1020;

// Category and item page (tmpl::Items).
constexpr int CategoryLabel = 1028;
constexpr int CategoryName = 1000;
constexpr int CategoryAdd = 1007;
constexpr int CategoryList = 1017;
constexpr int CategoryRename = 1005;
constexpr int CategoryDelete = 1003;
constexpr int ItemLabel = 1029;
constexpr int ItemName = 1040;
constexpr int ItemAdd = 1006;
constexpr int ItemList = 1004;
constexpr int ItemRename = 1002;
constexpr int ItemDelete = 1001;

// Column page (tmpl::Columns).
constexpr int ColumnHeading = 1021;
constexpr int ColumnList = 1017;
constexpr int ColumnHiddenEdit = 1000;

// Note dialog (tmpl::Note).
constexpr int NoteInk = 1003;

// Plan dialog (tmpl::Plan).
constexpr int PlanIconLabel = 1017;
constexpr int PlanKind = 1035;
constexpr int PlanSubjectLabel = 1015;
constexpr int PlanSubject = 1000;
constexpr int PlanDateLabel = 1014;
constexpr int PlanDate = 1010;
constexpr int PlanTime = 1041;
constexpr int PlanNoteLabel = 1013;
constexpr int PlanNote = 1040;
constexpr int PlanSave = 1016;
constexpr int PlanReminder = 1002; // never shown
constexpr int PlanLeadTime = 1036; // never shown

// Expense entry (tmpl::ExpenseEntry).
constexpr int ExpenseTripLabel = 1024;
constexpr int ExpenseTrip = 1036;
constexpr int ExpenseDateLabel = 1025;
constexpr int ExpenseDate = 1010;
constexpr int ExpensePaymentLabel = 1026;
constexpr int ExpensePayment = 1037;
constexpr int ExpenseCategory = 1035;
constexpr int ExpenseItem = 1017;
constexpr int ExpenseAmountLabel = 1027;
constexpr int ExpenseCurrency = 1014;
constexpr int ExpenseAmount = 1041;
constexpr int ExpenseReceipt = 1002;
constexpr int ExpenseNoteLabel = 1003;
constexpr int ExpenseNote = 1040;
constexpr int ExpenseSave = 1016;

// Expense export (tmpl::Export).
constexpr int ExportName = 1000;
constexpr int ExportType = 1037; // the text file or the workbook
constexpr int ExportLocation = 1035;
constexpr int ExportCurrency = 1036;
constexpr int ExportOk = 1006;

// The command bar's combo boxes.
constexpr int BarUnitCategory = 1033; // converter page: the unit category
constexpr int BarTrip = 1044;         // expense page: the trip

// The frame's first pane: the control id of the page view it shows.
constexpr int FirstPane = 59648;
} // namespace ctl
