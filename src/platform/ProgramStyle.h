#pragma once

#include <QProxyStyle>

// The application's style as Qt chose it, with the arrow icons drawn rather than read from
// Qt's pictures: reading those probes every image format, which loads each format's plugin
// (SVG's among them), and a date picker's calendar asks for them when it is made.
class ProgramStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // Wraps the application's current style; once, after the application object is made.
    static void install();
};
