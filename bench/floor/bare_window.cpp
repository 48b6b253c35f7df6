// The floor for start-up: a bare Qt Widgets window of the program's size with one label,
// rendered and saved as a picture the way "roamwise --screenshot FILE" does it.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QWidget window;
    window.setFixedSize(240, 320);
    QLabel label(QStringLiteral("Roamwise"), &window);
    window.show();
    QCoreApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
