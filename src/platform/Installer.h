#pragma once

// What the handheld's installer put on the device: the first time a data root is used, the
// files the program ships are copied into its device folders (the sounds into "\Windows").
// The import files go into a folder of their own, by InstallImportFiles. Later starts change
// nothing. Returns false when a file could not be written.
bool installShippedFiles();
