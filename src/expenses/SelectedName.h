#pragma once

#include <QString>

// The name the Trips and Item pages, the rename dialog and the export pass between them:
// the selected trip, or the category or item being renamed. Empty at start-up.
extern QString selectedName;
