#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Runs act when target receives key (with exactly these modifiers) and keeps the key from
// going further, so that Enter in a name field adds instead of closing the sheet.
void OnKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, std::function<void()> act);
