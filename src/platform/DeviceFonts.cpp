#include "platform/DeviceFonts.h"

#include <QApplication>
#include <QFont>

void installDeviceFonts() {
    // Tahoma is narrow: the condensed face keeps the texts inside their boxes.
    const QStringList faces = {QStringLiteral("DejaVu Sans Condensed"),
                               QStringLiteral("Noto Sans CJK TC"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), faces);
    QFont::insertSubstitutions(QStringLiteral("System"), faces);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    QApplication::setFont(font);
}
