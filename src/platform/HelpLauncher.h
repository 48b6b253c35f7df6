#pragma once

#include <QUrl>
#include <functional>

class QTextBrowser;

// Opens the program's help file at its contents in the user's browser. The file ships
// inside the program and is written to the device's "\Windows" folder first, where the
// handheld kept it, so the browser gets a real file. Where no browser takes it, the same
// page opens in a window of the program's own.
class HelpLauncher {
public:
    // Hands url to a browser; calls failed (perhaps later) when none took it.
    using Opener = std::function<void(const QUrl& url, std::function<void()> failed)>;

    static QUrl helpUrl(); // writes the file; an empty URL when it cannot
    static void open();
    // The program's own help window, open at url (a file or the shipped page).
    static QTextBrowser* showInProgram(const QUrl& url);
    // Replaces the browser, for tests; an empty opener restores the desktop's.
    static void setOpener(Opener opener);
};
