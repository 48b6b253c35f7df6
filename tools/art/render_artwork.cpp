// Draws one SVG picture of the program's artwork at every whole window scale, when the
// program is built: the program itself then only reads pictures and never draws SVG.
// Usage: render_artwork SVG OUT LARGEST   writes OUT@1x.png ... OUT@<LARGEST>x.png
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    bool isNumber = false;
    const int largest = argc == 4 ? QByteArray(argv[3]).toInt(&isNumber) : 0;
    if (!isNumber || largest < 1) {
        std::fputs("usage: render_artwork SVG OUT LARGEST_SCALE\n", stderr);
        return 2;
    }
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        std::fprintf(stderr, "render_artwork: %s is not a picture that can be drawn\n", argv[1]);
        return 1;
    }
    for (int scale = 1; scale <= largest; ++scale) {
        QImage image(renderer.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QString file = QStringLiteral("%1@%2x.png").arg(out).arg(scale);
        QImageWriter writer(file, "png");
        writer.setQuality(0); // the smallest file: written once, read at every start
        if (!writer.write(image)) {
            std::fprintf(stderr, "render_artwork: cannot write %s: %s\n", qPrintable(file),
                         qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}
