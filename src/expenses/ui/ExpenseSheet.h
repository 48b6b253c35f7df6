#pragma once

class QWidget;

// Runs the expense settings sheet modally: the Trips and Item pages, and the column page
// when withColumnPage (as the Tools menu opens it; "< NEW >" and "<Edit Category>" open it
// without). While it is up the command bar is empty; afterwards dataChanged is set, the
// bar is rebuilt for the current page and, on the expense page, the window is made active
// once more so that the page reloads. Returns id::Ok or id::Cancel.
int RunExpenseSheet(QWidget* parent, bool withColumnPage);
