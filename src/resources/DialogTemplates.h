#pragma once

#include <QList>
#include <QRect>
#include <QString>

// Dialog templates in dialog units, as the resources define them. Widgets are placed from
// them through dialogUnitsToPixels, the one conversion the program uses.
enum class ControlKind {
    Static, // text label
    Icon,   // image id = icon bitmap
    Bitmap, // image id = bitmap
    Button,
    DefaultButton,
    Edit,
    CheckBox,
    RadioButton,
    ComboBox, // drop-down list
    ListBox,
    GroupBox,
    UpDown,        // arrows without a buddy (platform/UpDownControl.h)
    ListView,      // report-mode list with columns, single selection
    MultiLineEdit, // plain text of any length and lines
    DatePicker,    // a date with a drop-down calendar
    EditCombo,     // a drop-down list whose text may also be typed
};

struct DialogControl {
    int id;
    ControlKind kind;
    QString text;
    QRect rect; // dialog units
    int imageId = 0;
};

struct DialogTemplate {
    int id;
    QString caption;
    QString fontFace;
    int fontPoints;
    QSize size; // dialog units
    QList<DialogControl> controls;
};

// nullptr for an id the resources do not define.
const DialogTemplate* findDialogTemplate(int id);

// The handheld's base units for the program's dialog font: 4 x 8 units = 5 x 13 pixels,
// so a 187-unit-wide template fills the 240-pixel screen.
QRect dialogUnitsToPixels(const QRect& units);
QSize dialogUnitsToPixels(const QSize& units);
