#pragma once

#include "base/NumberText.h"

#include <QString>

// The converter's keypad calculator. It works on text: every value lives as the text shown
// and is read again when needed. The page owns one, forwards its key ids and shows what a
// key did; the terminal command drives the same object.
class CCalculator {
public:
    // Key ids of the keypad, left to right and top to bottom.
    enum Key {
        MemoryClear = 0,
        MemoryRecall = 1,
        Reciprocal = 2,
        Percent = 3,
        Backspace = 4,
        MemoryAdd = 5,
        Seven = 6,
        Eight = 7,
        Nine = 8,
        Divide = 9,
        Negate = 10,
        Four = 11,
        Five = 12,
        Six = 13,
        Multiply = 14,
        ClearEntry = 15,
        One = 16,
        Two = 17,
        Three = 18,
        Subtract = 19,
        Clear = 20,
        Zero = 21,
        Point = 22,
        Equals = 23,
        Add = 24,
    };
    static constexpr int kKeyCount = 25;
    static constexpr int kMaxDisplayLength = 10;
    static constexpr int kMaxTypedDecimals = 6;

    // What a key did, for the page to show.
    struct Outcome {
        bool refresh = false;       // the display may have changed: convert it again
        bool refused = false;       // the key was not taken: the default sound
        bool memoryChanged = false; // the memory mark is to be drawn or erased
    };

    // With grouping on, a currency display is shown with thousands separators; every
    // reading of a number text leaves them out.
    void SetCurrencyMode(bool currency, bool groupThousands);
    bool groupThousands() const { return m_currency && m_group; }

    // The key a typed character stands for: a digit, "." (or "," of a comma keypad) or an
    // operator; -1 for none.
    static int KeyOfCharacter(QChar c);

    // One key by id; ids outside the keypad do nothing.
    Outcome Press(int key);

    // Appends a digit, "." or "0." to the display as typing does.
    Outcome EnterKey(QString key);
    // Applies the pending operation of m_strOperand and the display.
    void Evaluate();
    // The calculator's reading of a number text: integer part and fraction digits apart.
    double OperandValue(const QString& text) const;

    // The display text as the page shows it.
    const QString& display() const { return m_strDisplay; }
    // Replaces the display (category change, swap). A text that is no number, such as the
    // text of an infinite conversion, gives "0", so that typing never builds on it; a number
    // still being typed ("-", ".", "-.") stays as it is.
    void SetDisplay(const QString& text);

    const QString& operand() const { return m_strOperand; }
    const QString& waitingOperator() const { return m_strOperator; }
    const QString& pending() const { return m_strPending; }
    const QString& lastResult() const { return m_strLastResult; }
    const QString& equals() const { return m_strEquals; }
    const QString& memory() const { return m_strMemory; }

private:
    Outcome PointKey();
    Outcome OperatorKey(const QString& op);
    Outcome MemoryAddKey();
    QString Ungrouped(const QString& text) const;
    void Regroup();
    QString ResultText(double value) const;

    CNumberText m_number;
    bool m_currency = false;
    bool m_group = false;

    QString m_strDisplay = QStringLiteral("0");
    QString m_strOperand;
    QString m_strOperator;
    QString m_strPending;
    QString m_strLastResult;
    QString m_strEquals;
    QString m_strMemory;
};
