#include "platform/SingleInstance.h"

#include "platform/PrivateFiles.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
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

sockaddr_un addressOf(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(qMin(path.size(), kSocketPathRoom)));
    return address;
}

// Writes all of bytes unless the peer takes none for the time given.
bool sendAll(int socket, const QByteArray& bytes, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n =
            ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return false;
        pollfd wait{socket, POLLOUT, 0};
        if (::poll(&wait, 1, int(deadline.remainingTime())) <= 0 && errno != EINTR)
            return false;
    }
    return true;
}

// A later start's line is short; one that never ends is no later start.
constexpr qsizetype kLineCap = 1 << 20;

} // namespace

SingleInstance::SingleInstance(const QString& dataRoot, QObject* parent)
    : QObject(parent), m_lockPath(QDir(dataRoot).filePath(QStringLiteral(".roamwise.lock"))) {
    m_socketName = socketPathFor(dataRoot);
}

SingleInstance::~SingleInstance() {
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it) {
        delete it->notifier;
        ::close(it.key());
    }
    if (m_server >= 0) {
        delete m_serverNotifier;
        ::close(m_server);
        ::unlink(QFile::encodeName(m_socketName).constData());
    }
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
    const QByteArray path = QFile::encodeName(m_socketName);
    ::unlink(path.constData()); // left behind by a killed owner
    const sockaddr_un address = addressOf(path);
    m_server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_server < 0 ||
        ::bind(m_server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(m_server, SOMAXCONN) != 0) {
        m_error = QStringLiteral("cannot listen for later starts on %1 (%2)")
                      .arg(m_socketName, QString::fromLocal8Bit(std::strerror(errno)));
        if (m_server >= 0)
            ::close(m_server);
        m_server = -1;
        return false;
    }
    m_serverNotifier = new QSocketNotifier(m_server, QSocketNotifier::Read, this);
    connect(m_serverNotifier, &QSocketNotifier::activated, this,
            &SingleInstance::acceptConnections);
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
    const QByteArray message =
        QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact) + '\n';
    const sockaddr_un address = addressOf(QFile::encodeName(m_socketName));
    while (!deadline.hasExpired()) {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (socket < 0)
            break;
        int rc;
        do
            rc = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        while (rc != 0 && errno == EINTR);
        const int error = rc == 0 ? 0 : errno;
        const bool sent = rc == 0 && sendAll(socket, message, 2000);
        ::close(socket);
        if (sent)
            return HandOver::Done;
        if ((error == ENOENT || error == ECONNREFUSED) && listenDeadline.hasExpired())
            return HandOver::NobodyListens;
        QThread::msleep(100);
    }
    return HandOver::NoAnswer;
}

void SingleInstance::acceptConnections() {
    for (;;) {
        const int client = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        auto* notifier = new QSocketNotifier(client, QSocketNotifier::Read, this);
        m_clients.insert(client, Client{notifier, QByteArray()});
        connect(notifier, &QSocketNotifier::activated, this, [this, client] { readFrom(client); });
    }
}

void SingleInstance::readFrom(int client) {
    const auto found = m_clients.find(client);
    if (found == m_clients.end())
        return;
    QByteArray& pending = found->pending;
    bool ended = false;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(client, buffer, sizeof buffer);
        if (got > 0) {
            pending.append(buffer, got);
            if (pending.size() > kLineCap) {
                ended = true;
                break;
            }
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        ended = got == 0 || errno != EAGAIN;
        break;
    }
    // Taken out before anyone hears of them: a receiver may run the event loop meanwhile.
    QList<QByteArray> lines;
    for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
        lines << pending.left(end);
        pending.remove(0, end + 1);
    }
    if (ended)
        closeClient(client);
    for (const QByteArray& line : std::as_const(lines)) {
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        if (!doc.isArray())
            continue;
        QStringList received;
        for (const auto& value : doc.array())
            received << value.toString();
        emit argumentsReceived(received);
    }
}

void SingleInstance::closeClient(int client) {
    const auto found = m_clients.find(client);
    if (found == m_clients.end())
        return;
    found->notifier->setEnabled(false);
    found->notifier->deleteLater();
    m_clients.erase(found);
    ::close(client);
}
