#pragma once

// Values the home clock page shares with its dialogs.

// 1: the home page's next refresh draws the whole page (and clears it). Set by the page's
// paint and by the alarm dialog when it closes.
extern int fullRedraw;
