#pragma once

// The largest whole enlargement, from 1 to 4, of a window windowHeight pixels high that
// still fits a screen whose free height is availableHeight (title bar and panels aside).
int scaleToFit(int availableHeight, int windowHeight);

// Enlarges every window of the program factor times, as QT_SCALE_FACTOR would, with the
// application already made (so that its screen can be asked first). Call before the first
// window exists.
void setWindowScale(int factor);
