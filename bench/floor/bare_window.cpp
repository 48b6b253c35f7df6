// The floor for start-up: a bare Qt Widgets window of the program's size with one label.
//   bare_window FILE             rendered and saved as a picture the way
//                                "roamwise --screenshot FILE" does it
//   bare_window --show [--empty] shown until it is ended (bench/mapped_start.sh), with
//                                --empty without the label
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool show = arguments.value(0) == QLatin1String("--show");
    const bool empty = show && arguments.value(1) == QLatin1String("--empty");
    if (arguments.isEmpty() || arguments.size() > (show ? 2 : 1) ||
        (show && arguments.size() == 2 && !empty))
        return 2;
    QWidget window;
    window.setFixedSize(240, 320);
    if (!empty)
        new QLabel(QStringLiteral("Roamwise"), &window);
    window.show();
    if (show)
        return QApplication::exec();
    QCoreApplication::processEvents();
    return window.grab().save(arguments[0], "PNG") ? 0 : 1;
}
