#pragma once

#include <QUrl>
#include <functional>

// Opens the program's help file at its contents in the user's browser. The file ships
// inside the program and is written to the device's "\Windows" folder first, where the
// handheld kept it, so the browser gets a real file.
class HelpLauncher {
public:
    static QUrl helpUrl(); // writes the file; an empty URL when it cannot
    static void open();    // failures are silent: the help is a convenience
    // Replaces the browser, for tests.
    static void setOpener(std::function<bool(const QUrl&)> opener);
};
