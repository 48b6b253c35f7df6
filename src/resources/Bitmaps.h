#pragma once

#include <QPixmap>

// Bitmaps by resource id, the program's artwork at the screen's pixel density (drawn when
// the program was built, see resources/Artwork.h) so they stay crisp when the window is
// enlarged. The size in logical pixels is the bitmap's own (for example 96 x 38 for the page
// buttons). A null pixmap for an id without artwork.
QPixmap loadBitmap(int id);
// The image strip of toolbar id: one 16 x 16 image per button, left to right.
QPixmap loadToolbarBitmap(int id);
// Image index of the strip of toolbar id, 16 x 16 at the screen's pixel density.
QPixmap loadToolbarImage(int id, int index);
// Image index of bitmap id taken as an image list of 16 x 16 images, left to right.
QPixmap loadImageListImage(int id, int index);
