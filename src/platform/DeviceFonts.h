#pragma once

// Maps the handheld's font faces onto installed ones ("Tahoma" onto a narrow sans with a
// Traditional Chinese fallback) and makes Tahoma 8 the program's font.
void installDeviceFonts();
