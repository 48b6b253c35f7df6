/*
 * Shows, replaces and closes one desktop notification through asynchronous calls on the session
 * bus. post sends the notice and returns at once; the service's number for it arrives later in the
 * watcher's lambda and is kept in m_id. Since withdraw can run before that answer, m_posting
 * counts the open calls and m_closeOnAnswer remembers the wish to close. The slots compare the
 * number in each signal with m_id, so signals about other notices have no effect.
 */
#include "platform/DesktopNotice.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <QWidget>
#include <utility>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// A service that never answers must not keep a notice pending for long.
constexpr int kAnswerTimeoutMs = 5000;

// Being a local static, the function object is constructed at first use, whatever the order in
// which other files' statics are set up.
std::function<void(QWidget*)>& attentionRequester() {
    static std::function<void(QWidget*)> requester;
    return requester;
}

QDBusMessage closeCall(uint id) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("CloseNotification"));
    call << id;
    return call;
}

} // namespace

DesktopNotice::DesktopNotice(QObject* parent) : QObject(parent) {}

DesktopNotice::~DesktopNotice() {
    withdraw();
}

void DesktopNotice::listen() {
    if (m_listening)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onClosed(uint, uint)));
    m_listening = true;
}

void DesktopNotice::post(const QString& summary, const QString& body, const QString& actionKey,
                         const QString& actionText) {
    // Returning before listen leaves m_listening false, so a later post with a working bus still
    // subscribes.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    listen();
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Critical: an alarm stays on the screen until it is answered or withdrawn.
    const QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(uchar(2))},
                            {QStringLiteral("desktop-entry"), QStringLiteral("roamwise")}};
    // m_id asks the service to replace that notice; 0 asks for a new one. The 0 at the end means
    // that the notice does not expire by itself.
    call << QStringLiteral("Roamwise") << m_id << QStringLiteral("roamwise") << summary << body
         << QStringList{actionKey, actionText} << hints << 0;
    // A new post overrides an earlier withdraw: after post, withdraw, post, the first answer must
    // not close anything.
    m_closeOnAnswer = false;
    ++m_posting;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kAnswerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* answered) {
                answered->deleteLater();
                // Counted down before the error check, because a failed call is no longer pending
                // either.
                --m_posting;
                const QDBusPendingReply<uint> reply = *answered;
                // No service, or one that refused: the notice is simply not shown.
                if (reply.isError())
                    return;
                m_id = reply.value();
                // With two posts open and then a withdraw, the first answer leaves m_posting at 1
                // and only stores the number; the second brings it to 0 and the notice is closed.
                if (m_closeOnAnswer && m_posting == 0)
                    withdraw();
            });
}

void DesktopNotice::withdraw() {
    if (m_posting > 0)
        m_closeOnAnswer = true;
    if (m_id == 0)
        return;
    // NoBlock sends the call without waiting for a reply. m_id is cleared right away, so a button
    // press reported afterwards is ignored.
    QDBusConnection::sessionBus().call(closeCall(m_id), QDBus::NoBlock);
    m_id = 0;
}

// 0 stands for no notice, so it must not match an m_id of 0.
void DesktopNotice::onActionInvoked(uint id, const QString& key) {
    if (id != 0 && id == m_id)
        emit actionInvoked(key);
}

void DesktopNotice::onClosed(uint id, uint) {
    // A late signal about an earlier notice must not clear the number of the present one.
    if (id == m_id)
        m_id = 0;
}

void DesktopNotice::requestAttention(QWidget* window) {
    // A requester that is set also receives a null window; without one, null is ignored.
    if (attentionRequester())
        attentionRequester()(window);
    else if (window)
        QApplication::alert(window->window(), 0);
}

void DesktopNotice::setAttentionRequester(std::function<void(QWidget*)> requester) {
    attentionRequester() = std::move(requester);
}
