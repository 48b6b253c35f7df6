#include "platform/HelpLauncher.h"

#include "platform/DataRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QTextBrowser>

namespace {

const QString kAnchor = QStringLiteral("Main_Contents");
// Room for the title bar and borders the window manager adds.
const QMargins kFrame(8, 40, 8, 8);

// The desktop's URL opener, asked without waiting: it may stay until the browser ends.
// Its answer counts, not merely that it started, since with no browser it starts and fails.
void openWithDesktop(const QUrl& url, std::function<void()> failed) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        failed();
        return;
    }
    // Not owned by the application: ending the program must not end the user's browser.
    auto* process = new QProcess;
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             failed();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         failed();
                         process->deleteLater();
                     });
    process->start(opener, {url.toString()});
}

HelpLauncher::Opener opener = openWithDesktop;
QPointer<QTextBrowser> window;

} // namespace

QUrl HelpLauncher::helpUrl() {
    const auto target = DataRoot::hostPath(QStringLiteral("\\Windows\\Roamwise.htm"));
    if (!target)
        return QUrl();
    // The page and the pictures it shows, side by side as the page names them.
    const QDir folder = QFileInfo(*target).dir();
    const QDir shipped(QStringLiteral(":/help"));
    for (const QString& name : shipped.entryList(QDir::Files)) {
        QFile source(shipped.filePath(name));
        QFile out(folder.filePath(name));
        if (!source.open(QIODevice::ReadOnly) ||
            !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QUrl();
        const QByteArray content = source.readAll();
        if (out.write(content) != content.size())
            return QUrl();
    }
    QUrl url = QUrl::fromLocalFile(*target);
    url.setFragment(kAnchor);
    return url;
}

void HelpLauncher::open() {
    const QUrl url = helpUrl();
    if (!url.isValid()) {
        // No file to hand over: the page still shows, from inside the program.
        QUrl shipped(QStringLiteral("qrc:/help/Roamwise.htm"));
        shipped.setFragment(kAnchor);
        showInProgram(shipped);
        return;
    }
    opener(url, [url] { showInProgram(url); });
}

QTextBrowser* HelpLauncher::showInProgram(const QUrl& url) {
    if (!window) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setAttribute(Qt::WA_QuitOnClose, false); // the program ends with its main window
        window->setWindowTitle(QStringLiteral("Roamwise Help"));
        window->setOpenExternalLinks(true); // web links go to a browser, if there is one
        // As large as a page of the help wants, but within the screen's free area.
        const QRect area = window->screen()->availableGeometry().marginsRemoved(kFrame);
        const QSize size = QSize(480, 560).boundedTo(area.size());
        window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        QObject::connect(close, &QShortcut::activated, window, &QWidget::close);
    }
    window->setSource(url);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void HelpLauncher::setOpener(Opener newOpener) {
    opener = newOpener ? std::move(newOpener) : Opener(openWithDesktop);
}
