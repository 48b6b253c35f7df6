#pragma once

#include <QColor>
#include <QWidget>

// A static text on a solid background of its own colour, in a text colour of its own.
// Taps go through it to the page below, as they did through the handheld's static controls.
class CColorStatic : public QWidget {
    Q_OBJECT
public:
    explicit CColorStatic(QWidget* parent = nullptr);

    void SetBkColor(const QColor& colour);
    void SetTextColor(const QColor& colour);
    void SetWindowText(const QString& text);
    void SetAlignment(Qt::Alignment alignment);

    QColor bkColor() const { return m_background; }
    const QString& windowText() const { return m_windowText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background = QColor(0, 0, 0);
    QColor m_text = QColor(255, 255, 255);
    QString m_windowText;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
