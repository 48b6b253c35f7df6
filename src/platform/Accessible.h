#pragma once

#include <QAccessible>

class QWidget;

// What screen readers learn of the program's painted controls, through Qt's accessibility
// interfaces (AT-SPI on Linux). Qt knows its own widgets; these calls describe the others.
namespace accessible {

// Gives a painted widget its role. Its name is its accessible name or else the first line
// of its tool tip; a widget with a Q_INVOKABLE Click() offers that as its press action.
void setRole(QWidget* widget, QAccessible::Role role);
// The checked (a toggle) or selected (a page tab) state, told to listeners when it changes.
void setChecked(QWidget* widget, bool checked);
void setSelected(QWidget* widget, bool selected);
// The accessible name, told to listeners only when it changes.
void setName(QWidget* widget, const QString& name);
// Asks screen readers to read widget now (a ringing alarm).
void alert(QWidget* widget);

// Puts our interfaces before Qt's own; setRole calls it, a QApplication must exist.
void installFactory();
// Has positions reported in the screen's pixels while the window is enlarged (--scale):
// Qt's AT-SPI bridge reports the program's own pixels. Call once the scale is set, before
// any window exists.
void reportScreenPixels();

} // namespace accessible
