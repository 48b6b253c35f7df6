#include "app/CommandLine.h"
#include "app/MainFrame.h"
#include "app/RoamApp.h"
#include "expenses/ExpenseCommands.h"
#include "platform/DataRoot.h"
#include "platform/DeviceFonts.h"
#include "platform/Installer.h"
#include "platform/ObjectStore.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "platform/WidgetUiService.h"
#include "settings/TravelUtil.h"
#include "storage/Seeding.h"
#include "world/TerminalCommands.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <cstdio>

namespace {

void print(FILE* stream, const QString& text) {
    std::fputs(qPrintable(text), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
}

bool hasDisplay() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

const char* const kHowToSeeIt =
    "To see the program anyway:\n"
    "  QT_QPA_PLATFORM=vnc:size=960x1280 roamwise --scale 4   then open a VNC viewer on "
    "localhost:5900\n"
    "  roamwise --screenshot roamwise.png                    to get a picture of it";

// Qt ends the process when the display the environment names does not answer; the user
// gets our explanation instead of the platform plugin's.
void explainUnreachableDisplay(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    print(stderr,
          QStringLiteral("roamwise: the display cannot be reached (DISPLAY=%1, "
                         "WAYLAND_DISPLAY=%2).\n")
                  .arg(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY")) +
              QLatin1String(kHowToSeeIt));
    std::_Exit(1);
}

// The largest whole enlargement of the 240 x 320 window that fits the screen's height.
int scaleForScreen(int argc, char** argv) {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.startsWith(QLatin1String("offscreen")) ||
        platform.startsWith(QLatin1String("vnc")))
        return 1;
    QGuiApplication probe(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
    const int room = screen->availableGeometry().height() - 80; // title bar and panels
    return qBound(1, room / CMainFrame::kHeight, 4);
}

bool openDataRoot(const QString& home) {
    const QString root = DataRoot::resolve(home);
    if (!DataRoot::set(root)) {
        print(stderr, QStringLiteral("roamwise: cannot create the data folder %1").arg(root));
        return false;
    }
    CTravelUtil::UseProgramRegistry();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = CommandLine::parse(arguments);
    switch (line.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        print(stdout, line.message);
        return 0;
    case CommandLine::Action::Error:
        print(stderr, QStringLiteral("roamwise: ") + line.message);
        return 2;
    case CommandLine::Action::Terminal: {
        QCoreApplication app(argc, argv);
        if (!openDataRoot(line.home))
            return 1;
        CTravelUtil().Load();
        RunRecordStartup(); // the city command shows the currency rates
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (const std::optional<int> code = runExpenseCommand(line.terminalArguments, out, err))
            return *code;
        return runTerminalCommand(line.terminalArguments, out, err).value_or(2);
    }
    case CommandLine::Action::Run:
        break;
    }

    if (!hasDisplay()) {
        if (line.screenshot.isEmpty()) {
            print(stderr, QStringLiteral("roamwise: there is no display here (neither DISPLAY nor "
                                         "WAYLAND_DISPLAY is set).\n") +
                              QLatin1String(kHowToSeeIt));
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QtMessageHandler qtHandler = qInstallMessageHandler(explainUnreachableDisplay);
    if (line.scale > 0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(line.scale));
    else if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scaleForScreen(argc, argv)));

    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    quitOnTerminationSignals(); // from here on, a signal still ends with the settings saved
    QApplication::setApplicationName(QStringLiteral("roamwise"));
    QApplication::setDesktopFileName(QStringLiteral("roamwise"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/bitmaps/128.svg")));
    installDeviceFonts();
    if (!openDataRoot(line.home))
        return 1;

    SingleInstance instance(DataRoot::path());
    switch (instance.claim(arguments, line.screenshot.isEmpty())) {
    case SingleInstance::Claim::Owner:
        break;
    case SingleInstance::Claim::HandedOver:
        return 0;
    case SingleInstance::Claim::Failed:
        print(stderr, QStringLiteral("roamwise: ") + instance.errorString());
        return 1;
    }

    if (!installShippedFiles())
        print(stderr, QStringLiteral("roamwise: could not copy the program's files into %1")
                          .arg(DataRoot::path()));

    WidgetUiService ui;
    UiService::install(&ui);
    ObjectStore::openDefault(); // tells the user once if the store file is damaged

    CRoamApp theApp;
    if (!theApp.InitInstance())
        return 1;
    QObject::connect(&instance, &SingleInstance::argumentsReceived, &theApp,
                     &CRoamApp::OnSecondStart);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &theApp,
                     [] { CTravelUtil().Save(); });
    theApp.ShowRequestedPage(line);

    if (!line.screenshot.isEmpty()) {
        QCoreApplication::processEvents();
        const bool saved = theApp.frame()->grab().save(line.screenshot, "PNG");
        theApp.ExitInstance(0);
        if (!saved) {
            print(stderr, QStringLiteral("roamwise: cannot write %1").arg(line.screenshot));
            return 1;
        }
        return 0;
    }
    return theApp.ExitInstance(QApplication::exec());
}
