#include "platform/WindowScale.h"

#include <QtGlobal>
#include <QtGui/private/qhighdpiscaling_p.h>

namespace {
constexpr int kWindowDecoration = 80; // title bar and panels
constexpr int kLargestAutomaticScale = 4;
} // namespace

int scaleToFit(int availableHeight, int windowHeight) {
    if (windowHeight <= 0)
        return 1;
    return qBound(1, (availableHeight - kWindowDecoration) / windowHeight, kLargestAutomaticScale);
}

void setWindowScale(int factor) {
    // Qt reads QT_SCALE_FACTOR only while the application is made, before any screen is
    // known; this is the same setting, made once the screen is.
    QHighDpiScaling::setGlobalFactor(qreal(factor));
}
