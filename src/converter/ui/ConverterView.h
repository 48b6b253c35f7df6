#pragma once

#include "converter/Calculator.h"
#include "pagekit/PageView.h"

#include <array>

class CBmpButton;
class CColorStatic;
class CTextSpot;
class QComboBox;

// Page 2, the converter: a source and a target unit, the calculator display in the source
// unit and its conversion, driven by the keypad of 25 picture buttons or the keyboard.
class CConverterView : public CPageView {
    Q_OBJECT
public:
    explicit CConverterView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnActivateView() override;
    bool OnCommand(int commandId) override;
    void OnComboSelChange(int comboId, int index) override;

    // Converts the display into the target unit and shows both texts.
    void RefreshResult();
    // keepShown: the units the lists show now stay selected where the new lists hold them.
    void FillUnitCombos(bool keepShown = false);
    void Swap();

    QComboBox* sourceCombo() const { return m_sourceCombo; }
    QComboBox* targetCombo() const { return m_targetCombo; }
    CColorStatic* resultField() const { return m_resultField; }
    CColorStatic* displayField() const { return m_displayField; }
    CBmpButton* key(int id) const;
    const CCalculator& calculator() const { return m_calculator; }
    const QString& result() const { return m_strResult; }
    int copyTarget() const { return m_nCopyTarget; }
    // The memory mark as screen readers find it: shown while the memory holds a number.
    CTextSpot* memorySpot() const { return m_memorySpot; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayOutRows();
    QRect markRect() const;
    void OnKey(int id);
    // The keypad key or page action of a key of the keyboard; false for other keys.
    bool OnKeyboard(const QKeyEvent* event);
    void OnUnitChange(QComboBox* combo, bool source);
    void CopyField(int target);
    void PasteNumber();
    void ShowGrouping();
    void UpdateMemoryMark();
    void ShowFieldNames();

    std::array<CBmpButton*, CCalculator::kKeyCount> m_keys{};
    CColorStatic* m_resultField;
    CColorStatic* m_displayField;
    QComboBox* m_targetCombo;
    QComboBox* m_sourceCombo;
    CTextSpot* m_memorySpot;
    int m_keypadTop = 60;
    QString m_strResult = QStringLiteral("0");
    CCalculator m_calculator;
    int m_nCopyTarget = 0;
};
