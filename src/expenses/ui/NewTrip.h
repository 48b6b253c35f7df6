#pragma once

#include "platform/PropertySheet.h"

class QLineEdit;
class QListWidget;

// The "Trips" page of the expense settings sheet: add, rename, delete and export trips.
// Rename, Delete and Export act on the selected line and first make it selectedName.
class CNewTrip : public PropertyPage {
    Q_OBJECT
public:
    explicit CNewTrip(QWidget* parent = nullptr);

    void onInitDialog() override;

private:
    void FillList();
    void UpdateHint();
    // selectedName becomes the selected line's text; false when no line is selected.
    bool TakeSelected();
    void OnAdd();
    void OnRename();
    void OnDelete();
    void OnExport();

    QListWidget* m_trips;
    QLineEdit* m_name;
};
