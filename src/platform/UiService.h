#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QDialog;
class QObject;
class QMenu;

// Message box types and answers keep the handheld's numbers, so code reads as it did there.
namespace mb {
constexpr int Ok = 0x0;
constexpr int OkCancel = 0x1;
constexpr int YesNo = 0x4;
constexpr int IconQuestion = 0x20;
constexpr int IconExclamation = 0x30;
constexpr int IconInformation = 0x40;
constexpr int ButtonMask = 0xF;
} // namespace mb

namespace id {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace id

// Every message box, popup menu and modal dialog run goes through here, so that tests
// can answer them by script instead of blocking in a nested loop.
class UiService {
public:
    virtual ~UiService() = default;

    // Returns one of id::Ok, id::Cancel, id::Yes, id::No.
    virtual int messageBox(QObject* parent, const QString& text, const QString& caption,
                           int type) = 0;
    // Returns the command id of the chosen entry, 0 when the menu was dismissed.
    virtual int popupMenu(QMenu* menu, QPoint globalPos) = 0;
    // Runs an already initialised dialog until it ends; returns its result code.
    virtual int execModal(QDialog* dialog) = 0;

    // Called after every modal dialog or sheet run: the main window is active again.
    static void setModalEndedListener(std::function<void()> listener);
    static void notifyModalEnded();

    static UiService& instance();
    // Installs a service (not owned); nullptr restores the one for a program without widgets.
    static void install(UiService* service);
};

// The answer of a box that nobody gives: the one that changes nothing (Cancel, No, or OK
// for a box that only informs).
int safeAnswer(int type);
// A box for nobody to click: its text goes to standard error and it takes the safe answer.
int tellOnStandardError(const QString& text, const QString& caption, int type);

// Shorthand for the usual box: OK button, the program's name as caption.
int messageBox(QObject* parent, const QString& text, int type = mb::Ok);
int messageBox(QObject* parent, const QString& text, const QString& caption, int type);
