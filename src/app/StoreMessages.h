#pragma once

// Called once at start-up: from then on the store's reports reach the user through the UI
// service (a message box, or standard error without one), and a wait for another program's
// write always on standard error, since a box would keep the write lock waiting on a click.
void showStoreReports();
