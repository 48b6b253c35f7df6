#pragma once

#include <QWidget>

class QToolButton;

// The handheld's up-down control without a buddy: two arrows that step a position inside a
// range, optionally wrapping at the ends. The up arrow and the Up key add one.
class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QWidget* parent = nullptr);

    void setRange(int lower, int upper);
    void setPos(int pos); // kept inside the range
    int pos() const { return m_pos; }
    void setWrap(bool wrap) { m_wrap = wrap; }

    // What a tap on an arrow does: +1 up, -1 down.
    void step(int delta);

signals:
    // The position after a step by the user (the handheld's scroll notification).
    void scrolled(int pos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    bool m_wrap = false;
};
