#pragma once

#include <QString>

// The program-wide settings, one member per registry value of section "Setting", named
// after the value, with its default. CTravelUtil::Load and Save move them between memory
// and the registry.
struct Settings {
    static constexpr int kFavouriteSlots = 6;
    static constexpr int kUnitChoiceSlots = 13;

    int UseCCity = 0;
    int city1 = 433, city2 = 25, city3 = 238, city4 = 430, city5 = 455;
    int MyHomeCCity = 433;
    int alarm_hr = 12, alarm_min = 30, alarm_hr2 = 18, alarm_min2 = 30;
    int chkAlarm = 0, chkAlarm2 = 0;
    int lastTrip = 0;
    QString alarm = QStringLiteral("alarm4.wav");
    QString lastCurrency = QStringLiteral("USD");
    QString lastCurrency1 = QStringLiteral("USD");
    QString lastCurrency2 = QStringLiteral("EUR");
    QString field = QStringLiteral("5123");
    QString fieldlist = QStringLiteral("5123046");
    QString fieldwidth = QStringLiteral("44,48,64,66,70,70,70");
    int CurrencyDisp = 1;
    QString favCurrencies[kFavouriteSlots];
    int lastUINT = 0;
    int currencydot = 3;
    int currencycomma = 0;
    int sUNIT1[kUnitChoiceSlots] = {};
    int sUNIT2[kUnitChoiceSlots] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    int zoneRules = 1;    // 1 today's time-zone rules, 0 the city table's
    int exportFormat = 0; // the trip export's last format: 0 the text file, 1 the workbook

    // Back to the defaults, as a fresh process has them before Load.
    void reset() { *this = Settings(); }
};

// The one instance, owned by the program.
Settings& settings();

constexpr int kPageCount = 5;

// Shell values shared by the pages. One per program, owned here and reached through
// shellState().
struct ShellState {
    int currentPage = 0; // also the setting "lastPage"
    int dataChanged = 0;

    void reset() { *this = ShellState(); }
};
ShellState& shellState();
