#pragma once

// Values the home clock page shares with its dialogs and keeps from one view to the next.
// One per program, owned here and reached through homeShared().
struct HomeShared {
    // 1: the home page's next refresh draws the whole page (and clears it). Set by the page's
    // paint and by the alarm dialog when it closes.
    int fullRedraw = 0;
    int selectedBox = 1;   // the clock box chosen, 1..5
    int comboLanguage = 0; // the CityNameChoice the city combo box was last filled for

    void reset() { *this = HomeShared(); }
};
HomeShared& homeShared();
