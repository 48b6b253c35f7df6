#include "app/WindowMain.h"

#include "app/CommandLine.h"
#include "app/MainFrame.h"
#include "app/ProgramStart.h"
#include "app/RoamApp.h"
#include "app/StoreMessages.h"
#include "base/TravelUtil.h"
#include "platform/DataRoot.h"
#include "platform/DeviceFonts.h"
#include "platform/Installer.h"
#include "platform/ObjectStore.h"
#include "platform/ProgramStyle.h"
#include "platform/RuntimeDirNotice.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "platform/WidgetUiService.h"
#include "platform/WindowScale.h"
#include "resources/BitmapIds.h"
#include "resources/Bitmaps.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

namespace {

bool hasDisplay() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// The hints name the command as the user started it: run.sh says how (ROAMWISE_LAUNCHER),
// otherwise the name the program was started by ("roamwise" from the PATH, or a path).
QString launcher = QStringLiteral("roamwise");

QString howToSeeIt() {
    return QStringLiteral("To see the program anyway:\n"
                          "  QT_QPA_PLATFORM=vnc:size=960x1280 %1 --scale 4   then open a VNC "
                          "viewer on localhost:5900\n"
                          "  %1 --screenshot roamwise.png                    to get a picture "
                          "of it")
        .arg(launcher);
}

// Qt ends the process when the display the environment names does not answer; the user
// gets our explanation instead of the platform plugin's.
QtMessageHandler previousHandler = nullptr;

void explainUnreachableDisplay(QtMsgType type, const QMessageLogContext& context,
                               const QString& text) {
    if (type != QtFatalMsg) {
        if (previousHandler)
            previousHandler(type, context, text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    print(stderr,
          QStringLiteral("roamwise: the display cannot be reached (DISPLAY=%1, "
                         "WAYLAND_DISPLAY=%2).\n")
                  .arg(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY")) +
              howToSeeIt());
    std::_Exit(1);
}

} // namespace

extern "C" Q_DECL_EXPORT int roamwise_window(int& argc, char** argv, const QStringList& arguments);
static_assert(std::is_same_v<decltype(&roamwise_window), WindowEntry>);

int roamwise_window(int& argc, char** argv, const QStringList& arguments) {
    // This module keeps its own copy of the widget-free code: its store reports go the same way.
    showStoreReports();
    const CommandLine line = CommandLine::parse(arguments);
    if (!qEnvironmentVariableIsEmpty("ROAMWISE_LAUNCHER"))
        launcher = qEnvironmentVariable("ROAMWISE_LAUNCHER");
    else if (argc > 0 && *argv[0])
        launcher = QString::fromLocal8Bit(argv[0]);
    if (!hasDisplay()) {
        if (line.screenshot.isEmpty()) {
            print(stderr, QStringLiteral("roamwise: there is no display here (neither DISPLAY nor "
                                         "WAYLAND_DISPLAY is set).\n") +
                              howToSeeIt());
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!line.screenshot.isEmpty())
        quietMissingRuntimeDirNotice();
    const QtMessageHandler qtHandler = qInstallMessageHandler(explainUnreachableDisplay);
    previousHandler = qtHandler;
    if (line.scale > 0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(line.scale));
    const bool scaleChosen = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");

    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    ProgramStyle::install();
    // Enlarged to fit the screen, unless asked otherwise; a picture or a remote view keeps
    // the plain size.
    const QString platform = QGuiApplication::platformName();
    if (!scaleChosen && platform != QLatin1String("offscreen") &&
        platform != QLatin1String("vnc") && QGuiApplication::primaryScreen())
        setWindowScale(scaleToFit(QGuiApplication::primaryScreen()->availableGeometry().height(),
                                  CMainFrame::kHeight));
    quitOnTerminationSignals(); // from here on, a signal still ends with the settings saved
    QApplication::setApplicationName(QStringLiteral("roamwise"));
    QApplication::setDesktopFileName(QStringLiteral("roamwise"));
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

    // A picture run is unattended: its messages go to standard error and it goes on.
    WidgetUiService ui;
    if (line.screenshot.isEmpty())
        UiService::install(&ui);
    ObjectStore::openDefault(); // the user hears once if the store file is damaged

    CRoamApp theApp;
    if (!theApp.InitInstance(line))
        return 1;
    // From the drawn artwork: an icon made from the file would load the icon engine plugins
    // first. Set before the first frame is painted, so the window has it when it appears.
    QApplication::setWindowIcon(QIcon(loadBitmap(bmp::AppIcon)));
    QObject::connect(&instance, &SingleInstance::argumentsReceived, &theApp,
                     &CRoamApp::OnSecondStart);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &theApp,
                     [] { CTravelUtil().Save(); });

    if (!line.screenshot.isEmpty()) {
        QCoreApplication::processEvents();
        const bool saved = theApp.frame()->grab().save(line.screenshot, "PNG");
        const int exitCode = theApp.ExitInstance(0);
        if (!saved) {
            print(stderr, QStringLiteral("roamwise: cannot write %1").arg(line.screenshot));
            return 1;
        }
        return exitCode;
    }
    // A signal that came while a start-up message was up ends the program here.
    if (terminationRequested())
        return theApp.ExitInstance(terminationRequested());
    return theApp.ExitInstance(QApplication::exec());
}
