#include "platform/HelpLauncher.h"

#include "platform/DataRoot.h"

#include <QDesktopServices>
#include <QFile>

namespace {
std::function<bool(const QUrl&)> opener = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
};
}

QUrl HelpLauncher::helpUrl() {
    const auto target = DataRoot::hostPath(QStringLiteral("\\Windows\\Roamwise.htm"));
    if (!target)
        return QUrl();
    QFile source(QStringLiteral(":/help/Roamwise.htm"));
    QFile out(*target);
    if (!source.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QUrl();
    const QByteArray content = source.readAll();
    if (out.write(content) != content.size())
        return QUrl();
    QUrl url = QUrl::fromLocalFile(*target);
    url.setFragment(QStringLiteral("Main_Contents"));
    return url;
}

void HelpLauncher::open() {
    const QUrl url = helpUrl();
    if (url.isValid())
        opener(url);
}

void HelpLauncher::setOpener(std::function<bool(const QUrl&)> newOpener) {
    opener = std::move(newOpener);
}
