#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <unistd.h>

SingleInstance::SingleInstance(const QString& dataRoot, QObject* parent)
    : QObject(parent), m_lock(std::make_unique<QLockFile>(
                           QDir(dataRoot).filePath(QStringLiteral(".roamwise.lock")))) {
    const QByteArray hash =
        QCryptographicHash::hash(QDir(dataRoot).absolutePath().toUtf8(), QCryptographicHash::Sha1);
    m_socketName = QStringLiteral("roamwise-%1-%2")
                       .arg(getuid())
                       .arg(QString::fromLatin1(hash.toHex().left(16)));
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim(const QStringList& arguments, bool handOverIfTaken) {
    const QString root = QFileInfo(m_lock->fileName()).absolutePath();
    if (m_lock->tryLock(0)) {
        QLocalServer::removeServer(m_socketName); // left behind by a killed owner
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        if (!m_server->listen(m_socketName)) {
            m_error =
                QStringLiteral("cannot listen for later starts (%1)").arg(m_server->errorString());
            return Claim::Failed;
        }
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
        return Claim::Owner;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        m_error = QStringLiteral("cannot create the lock file %1; is the folder writable?")
                      .arg(m_lock->fileName());
        return Claim::Failed;
    }
    if (!handOverIfTaken) {
        m_error =
            QStringLiteral("another Roamwise is using %1; close it or start with another --home")
                .arg(root);
        return Claim::Failed;
    }
    if (handOver(arguments))
        return Claim::HandedOver;
    m_error =
        QStringLiteral("another Roamwise is using %1 and does not answer; try again, or start "
                       "with another --home")
            .arg(root);
    return Claim::Failed;
}

bool SingleInstance::handOver(const QStringList& arguments) {
    // The owner may still be starting: give it a few seconds to listen.
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_socketName);
        if (socket.waitForConnected(500)) {
            socket.write(QJsonDocument(QJsonArray::fromStringList(arguments))
                             .toJson(QJsonDocument::Compact) +
                         '\n');
            socket.waitForBytesWritten(2000);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QJsonDocument doc = QJsonDocument::fromJson(socket->readLine());
                if (!doc.isArray())
                    continue;
                QStringList arguments;
                for (const auto& value : doc.array())
                    arguments << value.toString();
                emit argumentsReceived(arguments);
            }
        });
    }
}
