#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

// A text of a control that does not fit its room, and by how many pixels.
struct TextOverflow {
    QString text;
    int width = 0;
    int height = 0;
};

// The texts of a control that its room cuts off at its font and size: a label's or a
// button's text, every entry of a combo box beside its arrow, an edit's text, every header
// and cell of a list within the visible part of the list. Empty when every text shows whole.
QList<TextOverflow> textOverflows(QWidget* control);

// Keeps the controls of a template's host (a dialog or a sheet page) as large as their
// texts need: a control grows, the controls beside and below it move on (columns and rows
// of the template stay aligned, a label stays centred on the field beside it), controls
// that reach the template's right edge take the width the host gains, and the host grows
// to hold them. It refits when the host is shown and whenever a control's text changes.
class TemplateFit : public QObject {
    Q_OBJECT
public:
    TemplateFit(QWidget* host, QSize hostSize);

    // A control built at rect (pixels of the template).
    void add(QWidget* control, const QRect& rect);
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QWidget* widget;
        QRect rect; // the template's
        QSize need; // at least the template's
        QRect placed;
        int field = -1; // the field a label stands beside
    };
    void watch(QWidget* control);
    void refitLater();
    void alignLabels();
    void layOut();

    QWidget* m_host;
    QSize m_hostSize; // the template's
    QSize m_placedHost;
    QList<Placed> m_controls;
    bool m_fitting = false;
    bool m_labelsAligned = false;
};
