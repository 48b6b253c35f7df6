#pragma once

// Qt warns once on standard error when XDG_RUNTIME_DIR is not set and picks a folder of its
// own, which works. Runs that nobody watches (a picture, a terminal command) are often
// started so, by a script or a container; the notice there only gets in the way of the
// output. Call before the application object is made; other messages pass on unchanged,
// and a variable that is set but unusable still gets Qt's warning.
void quietMissingRuntimeDirNotice();
