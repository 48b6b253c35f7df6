#include "app/CommandLine.h"
#include "app/MainFrame.h"
#include "app/RoamApp.h"
#include "app/StoreMessages.h"
#include "base/TravelUtil.h"
#include "converter/ConvertCommand.h"
#include "converter/RateServerModule.h"
#include "expenses/ExpenseCommands.h"
#include "planner/ChecklistCommand.h"
#include "platform/DataRoot.h"
#include "platform/DeviceFonts.h"
#include "platform/Installer.h"
#include "platform/ObjectStore.h"
#include "platform/RuntimeDirNotice.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "platform/WidgetUiService.h"
#include "platform/WindowScale.h"
#include "resources/ArtworkPrefetch.h"
#include "resources/BitmapIds.h"
#include "resources/Bitmaps.h"
#include "seeding/Seeding.h"
#include "world/TerminalCommands.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <cstdio>

namespace {

// The terminal commands that work on the data root, each family answering nothing for a
// command that is not its own.
using TerminalRunner = std::optional<int> (*)(const QStringList&, QTextStream&, QTextStream&);
constexpr TerminalRunner kTerminalRunners[] = {runTerminalCommand, runConvertCommand,
                                               runChecklistCommand, runExpenseCommand};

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
              QLatin1String(kHowToSeeIt));
    std::_Exit(1);
}

bool openDataRoot(const QString& home) {
    const QString root = DataRoot::resolve(home);
    QString problem;
    if (!DataRoot::set(root, &problem)) {
        print(stderr,
              QStringLiteral("roamwise: cannot use the data folder %1: %2.").arg(root, problem));
        return false;
    }
    CTravelUtil::UseProgramRegistry();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    showStoreReports();
    QString problem;
    const std::optional<QStringList> decoded = CommandLine::decode(argc, argv, problem);
    if (!decoded) {
        print(stderr, QStringLiteral("roamwise: ") + problem);
        return 2;
    }
    const QStringList arguments = *decoded;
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
        quietMissingRuntimeDirNotice();
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (const std::optional<int> served =
                runRateServerCommand(line.terminalArguments, out, err))
            return *served;
        if (!openDataRoot(line.home))
            return 1;
        // The city command shows the currency rates. A data folder that cannot be written
        // (shared read-only, say) is only read: seeding it would fail change by change.
        if (QFileInfo(DataRoot::path()).isWritable())
            RunRecordStartup();
        else
            LoadCurrencyTable();
        // After the table: the favourite currencies are kept only when it knows them.
        CTravelUtil().Load();
        for (const TerminalRunner run : kTerminalRunners) {
            if (const std::optional<int> code = run(line.terminalArguments, out, err))
                return *code;
        }
        return 2;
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
    if (!line.screenshot.isEmpty())
        quietMissingRuntimeDirNotice();
    const QtMessageHandler qtHandler = qInstallMessageHandler(explainUnreachableDisplay);
    previousHandler = qtHandler;
    if (line.scale > 0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(line.scale));
    const bool scaleChosen = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");

    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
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
    // The other pages' artwork is drawn on a thread of its own once the first page has drawn
    // its own: drawn during the start, it slowed the start more than the first frame gained.
    const ArtworkPrefetch artwork(qApp->devicePixelRatio());
    return theApp.ExitInstance(QApplication::exec());
}
