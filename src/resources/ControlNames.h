#pragma once

#include <QString>

// The name screen readers read for a template's control that has no label of its own before
// it (a label painted by its dialog, a field beside another); empty for the others.
QString controlName(int templateId, int controlId);
