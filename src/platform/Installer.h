#pragma once

// What the handheld's installer put on the device: the first time a data root is used, the
// files the program ships are copied into its device folders ("currency.txt" and
// "checklist.txt" into "\My Documents", the sounds into "\Windows"). Later starts change
// nothing, so files the program imported and deleted stay deleted. Returns false when a
// file could not be written.
bool installShippedFiles();
