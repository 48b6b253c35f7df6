#pragma once

#include <QAccessible>
#include <QWidget>
#include <functional>

// A place on a painted page that screen readers and the keyboard can reach: it paints
// nothing but its focus frame and lets taps through to the page. Its text is what the page
// paints there; one with a press action takes the focus by Tab and acts on Space or Enter
// as a tap there does.
class CTextSpot : public QWidget {
    Q_OBJECT
public:
    CTextSpot(QWidget* page, QAccessible::Role role, std::function<void()> press = {});

    // The text read out; listeners hear of a change.
    void setText(const QString& text);
    QString text() const { return accessibleName(); }

    Q_INVOKABLE void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_press;
};
