#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

class QSocketNotifier;

// One program instance per data root. The first start owns the root (a lock on a file in
// it) and listens on a local socket in a folder only its user can reach; a later start
// hands its arguments over and ends. The socket is the system's own (no network library is
// loaded for it); the event loop hears it through socket notifiers.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim { Owner, HandedOver, Failed };

    explicit SingleInstance(const QString& dataRoot, QObject* parent = nullptr);
    ~SingleInstance() override;

    // A start that must not hand over (it needs the root itself) gets Failed when taken.
    Claim claim(const QStringList& arguments, bool handOverIfTaken = true);
    // Why the claim failed.
    QString errorString() const { return m_error; }
    // Where the socket of this data root is.
    QString socketPath() const { return m_socketName; }

signals:
    void argumentsReceived(const QStringList& arguments);

private:
    enum class HandOver { Done, NobodyListens, NoAnswer };
    enum class Lock { Taken, Held, Failed };
    Lock lock();
    HandOver handOver(const QStringList& arguments);
    bool listen();
    void acceptConnections();
    void readFrom(int client);
    void closeClient(int client);

    QString m_socketName;
    QString m_error;
    QString m_lockPath;
    int m_lockFile = -1; // open while this start owns the root
    int m_server = -1;   // the listening socket
    QSocketNotifier* m_serverNotifier = nullptr;
    struct Client {
        QSocketNotifier* notifier;
        QByteArray pending; // bytes of a line not yet ended
    };
    QHash<int, Client> m_clients;
};
