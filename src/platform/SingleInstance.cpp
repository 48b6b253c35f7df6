#include "platform/SingleInstance.h"

#include "platform/PrivateFiles.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A folder only this user can enter: owned by the user, no access for others, not a link.
bool isPrivateFolder(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// Room in a socket address (sun_path) for the path and its terminating NUL.
constexpr qsizetype kSocketPathRoom = sizeof(sockaddr_un::sun_path) - 1;

// The socket lives where no other user can put a file in its way: the user's runtime
// folder, else a private folder under the data root, else (for a data root whose path is
// too long for a socket address) a private folder of this user in the temporary folder.
// The owner and a later start choose alike: a folder is taken when it is private or not
// there yet (the owner then makes it).
QString socketPathFor(const QString& dataRoot) {
    const QString root = QDir(dataRoot).absolutePath();
    const QString name = QStringLiteral("roamwise-%1.socket")
                             .arg(QString::fromLatin1(
                                 QCryptographicHash::hash(root.toUtf8(), QCryptographicHash::Sha1)
                                     .toHex()
                                     .left(16)));
    QStringList folders;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        folders << runtime;
    folders << root + QStringLiteral("/.roamwise-run")
            << QDir::tempPath() + QStringLiteral("/roamwise-run-%1").arg(::getuid());
    for (const QString& folder : std::as_const(folders)) {
        const QString path = folder + QLatin1Char('/') + name;
        const QFileInfo info(folder);
        if (QFile::encodeName(path).size() <= kSocketPathRoom &&
            (isPrivateFolder(folder) || (!info.exists() && !info.isSymLink())))
            return path;
    }
    return QString();
}

} // namespace

SingleInstance::SingleInstance(const QString& dataRoot, QObject* parent)
    : QObject(parent), m_lockPath(QDir(dataRoot).filePath(QStringLiteral(".roamwise.lock"))) {
    m_socketName = socketPathFor(dataRoot);
}

SingleInstance::~SingleInstance() {
    if (m_lockFile < 0)
        return;
    // Removed while still locked, so a start that opened it meanwhile sees it is gone.
    ::unlink(QFile::encodeName(m_lockPath).constData());
    ::close(m_lockFile);
}

// The lock is the system's (flock) on a file holding the owner's process id: it ends with
// the owner however the owner ends, and taking it waits for no disk write.
SingleInstance::Lock SingleInstance::lock() {
    const QByteArray path = QFile::encodeName(m_lockPath);
    const auto failed = [this](int error) {
        m_error = QStringLiteral("cannot create the lock file %1 (%2)")
                      .arg(m_lockPath, QString::fromLocal8Bit(std::strerror(error)));
        return Lock::Failed;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int file = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, kPrivateFileMode);
        if (file < 0)
            return failed(errno);
        if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(file);
            return error == EWOULDBLOCK ? Lock::Held : failed(error);
        }
        // An owner that was ending removed the file after it was opened here: lock anew.
        struct stat locked {};
        struct stat named {};
        if (::fstat(file, &locked) != 0 || ::stat(path.constData(), &named) != 0 ||
            locked.st_ino != named.st_ino || locked.st_dev != named.st_dev) {
            ::close(file);
            continue;
        }
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        ssize_t written = -1;
        if (::ftruncate(file, 0) != 0 ||
            (written = ::write(file, pid.constData(), pid.size())) != pid.size()) {
            const int error = written >= 0 ? ENOSPC : errno;
            ::close(file);
            return failed(error);
        }
        m_lockFile = file;
        return Lock::Taken;
    }
    return failed(EAGAIN);
}

bool SingleInstance::listen() {
    const QString folder = QFileInfo(m_socketName).absolutePath();
    if (!m_socketName.isEmpty())
        ::mkdir(QFile::encodeName(folder).constData(), kPrivateFolderMode); // the owner makes it
    if (m_socketName.isEmpty() || !isPrivateFolder(folder)) {
        m_error = QStringLiteral("cannot make a private folder for the socket of later starts");
        return false;
    }
    QLocalServer::removeServer(m_socketName); // left behind by a killed owner
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketName)) {
        m_error = QStringLiteral("cannot listen for later starts on %1 (%2)")
                      .arg(m_socketName, m_server->errorString());
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

SingleInstance::Claim SingleInstance::claim(const QStringList& arguments, bool handOverIfTaken) {
    const QString root = QFileInfo(m_lockPath).absolutePath();
    switch (lock()) {
    case Lock::Taken:
        return listen() ? Claim::Owner : Claim::Failed;
    case Lock::Failed:
        return Claim::Failed;
    case Lock::Held:
        break;
    }
    if (!handOverIfTaken) {
        m_error =
            QStringLiteral("another Roamwise is using %1; close it or start with another --home")
                .arg(root);
        return Claim::Failed;
    }
    switch (handOver(arguments)) {
    case HandOver::Done:
        return Claim::HandedOver;
    case HandOver::NobodyListens:
        // The lock is held by a process that is no Roamwise listening here (one that lost
        // its socket, say): the root is taken over with a lock file of its own.
        ::unlink(QFile::encodeName(m_lockPath).constData());
        if (lock() == Lock::Taken)
            return listen() ? Claim::Owner : Claim::Failed;
        break;
    case HandOver::NoAnswer:
        break;
    }
    m_error =
        QStringLiteral("another Roamwise is using %1 and does not answer; try again, or start "
                       "with another --home")
            .arg(root);
    return Claim::Failed;
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList& arguments) {
    // The owner listens right after it takes the lock; a socket that stays missing or
    // refuses for a second has no owner behind it. One that connects but does not take the
    // arguments belongs to an owner that is busy: give it a few seconds.
    const QDeadlineTimer deadline(5000);
    const QDeadlineTimer listenDeadline(1000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_socketName);
        if (socket.waitForConnected(500)) {
            socket.write(QJsonDocument(QJsonArray::fromStringList(arguments))
                             .toJson(QJsonDocument::Compact) +
                         '\n');
            if (socket.waitForBytesWritten(2000)) {
                socket.disconnectFromServer();
                return HandOver::Done;
            }
        } else if ((socket.error() == QLocalSocket::ServerNotFoundError ||
                    socket.error() == QLocalSocket::ConnectionRefusedError) &&
                   listenDeadline.hasExpired()) {
            return HandOver::NobodyListens;
        }
        QThread::msleep(100);
    }
    return HandOver::NoAnswer;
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
