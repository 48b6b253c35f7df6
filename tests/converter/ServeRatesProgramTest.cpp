// "roamwise serve-rates" as a whole process.
#include "converter/RateDownload.h"
#include "resources/Strings.h"
#include "support/TestEnvironment.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Each test gets its own temporary folder and rates file. Tests that need the server's process id
// after start() use the member "server", which TearDown stops. The others run a local QProcess,
// whose destructor kills the program if an ASSERT leaves the test early.
class ServeRatesProgramTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running. The file is flushed and closed when
    // "file" goes out of scope, so a program started by the test reads it whole.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile file(rates());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Served, each line break becomes "#": "USD:1#EUR:0.92#", 6 + 9 = 15 bytes, the size the
        // log test expects.
        file.write("USD:1\nEUR:0.92\n");
    }
    QString rates() const { return dir.filePath("rates.txt"); }

    // Starts the server on a free loopback port; its address, empty on failure.
    QUrl start() {
        // Port 0 lets the system pick a free port, so the real one is known only from the first
        // line the server prints. A child process modifier must be set before this call.
        server.start(QStringLiteral(ROAMWISE_BINARY), {"serve-rates", rates(), "--port", "0"});
        if (!server.waitForStarted(5000) || !server.waitForReadyRead(20000))
            return {};
        const QString first = QString::fromUtf8(server.readLine());
        // The address is the last field between spaces, so spaces in the file's path earlier in
        // the line do no harm. readLine keeps the line break, which trimmed() drops.
        return QUrl(first.section(QLatin1Char(' '), -1).trimmed());
    }
    // A field of /proc/PID/status in kB, -1 when the server is gone.
    qint64 statusKb(const char* field) const {
        // The process id is 0 once QProcess knows the server has ended, and there is no /proc/0,
        // so the open fails and the result is -1.
        QFile status(QStringLiteral("/proc/%1/status").arg(server.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            // The field name is passed with its colon. "VmHWM:   12345 kB" loses the name, then
            // the spaces, and the first word left is 12345.
            if (line.startsWith(field))
                return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
        }
        return -1;
    }
    // The server's processor time in clock ticks.
    qint64 cpuTicks() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(server.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray text = stat.readAll();
        // Past the name in parentheses: state is field 3, utime and stime fields 14 and 15.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        return fields.value(11).toLongLong() + fields.value(12).toLongLong();
    }
    void TearDown() override {
        // Without a running server the process id is 0, and kill() with 0 signals the caller's
        // whole process group, the test itself included.
        if (server.state() != QProcess::NotRunning) {
            ::kill(pid_t(server.processId()), SIGTERM);
            server.waitForFinished(10000);
        }
    }

    // Declared before the server, so it is destroyed after it: the process is gone before its
    // folder is removed.
    QTemporaryDir dir;
    QProcess server;
};

// Status and body of one GET, status 0 when none came within a few seconds.
std::pair<int, QByteArray> get(const QUrl& url) {
    // A manager of its own for each call means a new connection each time, never one kept open by
    // an earlier request.
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // The timeout aborts the reply, which also emits finished, so the loop below ends even when
    // the server stays silent. The status attribute is then unset and reads as 0.
    request.setTransferTimeout(5000);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    // deleteLater only marks the reply, so it can still be read here. The result is built before
    // the manager, its parent, is destroyed.
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

TEST_F(ServeRatesProgramTest, BadArgumentsExitTwoWithOneLine) {
    // In order: no file, a file that does not exist, a port above 65535, an option without its
    // value, a bind address that is no address, and one argument too many.
    const QStringList cases[] = {
        {"serve-rates"},
        {"serve-rates", "/no/such/rates.txt"},
        {"serve-rates", rates(), "--port", "70000"},
        {"serve-rates", rates(), "--port"},
        {"serve-rates", rates(), "--bind", "localhost-ish"},
        {"serve-rates", rates(), "extra"},
    };
    for (const QStringList& arguments : cases) {
        QProcess process;
        process.start(QStringLiteral(ROAMWISE_BINARY), arguments);
        // A wrongly accepted case would start serving and not exit, so it fails here by the time
        // limit.
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(err.startsWith(QLatin1String("roamwise: "))) << err.toStdString();
        // Exactly one line break: no usage text may follow the message.
        EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
    }
}

TEST_F(ServeRatesProgramTest, OptionsReadAlikeAfterASpaceOrAnEqualsSign) {
    // The same two options with the same values, once as separate arguments and once joined, must
    // lead to the same first line.
    const QStringList forms[] = {{"--port", "0", "--bind", "127.0.0.1"},
                                 {"--port=0", "--bind=127.0.0.1"}};
    for (const QStringList& options : forms) {
        QProcess process;
        process.start(QStringLiteral(ROAMWISE_BINARY),
                      QStringList{"serve-rates", rates()} + options);
        ASSERT_TRUE(process.waitForStarted(5000));
        ASSERT_TRUE(process.waitForReadyRead(20000)) << options.join(' ').toStdString();
        const QString first = QString::fromUtf8(process.readLine());
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^serving .* at http://127\\.0\\.0\\.1:\\d+/"))
                .match(first)
                .hasMatch())
            << first.toStdString();
        ::kill(pid_t(process.processId()), SIGTERM);
        EXPECT_TRUE(process.waitForFinished(10000));
    }
}

TEST_F(ServeRatesProgramTest, ListensOnAPortAPlainUserMayOpenUnlessTold) {
    QProcess process;
    process.start(QStringLiteral(ROAMWISE_BINARY), {"serve-rates", rates()});
    ASSERT_TRUE(process.waitForStarted(5000));
    // Another program may hold the default port: then the refusal names it.
    process.waitForReadyRead(20000);
    // Success prints the address on standard output, a refusal goes to standard error. Joining
    // both lets one pattern find the port either way.
    const QString said = QString::fromUtf8(process.readLine() + process.readAllStandardError());
    const QRegularExpressionMatch port =
        QRegularExpression(QStringLiteral("(?:127\\.0\\.0\\.1:|port )(\\d+)")).match(said);
    ASSERT_TRUE(port.hasMatch()) << said.toStdString();
    // Ports up to 1023 are by tradition reserved for privileged processes.
    EXPECT_GT(port.captured(1).toInt(), 1023) << said.toStdString();
    ::kill(pid_t(process.processId()), SIGTERM);
    process.waitForFinished(10000);
}

TEST_F(ServeRatesProgramTest, SaysWhatToTypeUnderRateServerToReachIt) {
    const struct {
        const char* bind;
        const char* field; // the host part of what to type
    } cases[] = {{"127.0.0.1", "127.0.0.1"}, {"0.0.0.0", "127.0.0.1"}};
    for (const auto& c : cases) {
        QProcess process;
        process.start(QStringLiteral(ROAMWISE_BINARY),
                      {"serve-rates", rates(), "--port", "0", "--bind", c.bind});
        ASSERT_TRUE(process.waitForStarted(5000));
        QByteArray out;
        // The two lines may arrive in separate reads. A timeout or an exit ends the loop too. With
        // only one line come, the split still gives two parts, but the second is empty and fails
        // the comparison below.
        while (out.count('\n') < 2 && process.waitForReadyRead(20000))
            out += process.readAllStandardOutput();
        const QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 2) << c.bind << ' ' << out.toStdString();
        const QRegularExpressionMatch served =
            QRegularExpression(QStringLiteral("^serving .* at http://.*:(\\d+)/sync/data\\.asp$"))
                .match(lines[0]);
        ASSERT_TRUE(served.hasMatch()) << lines[0].toStdString();
        const QString field =
            QStringLiteral("%1:%2").arg(QLatin1String(c.field), served.captured(1));
        // The page and the field as the settings sheet names them.
        QString label = loadString(strid::RateServerLabel);
        // The label on the sheet may end with a colon, which the printed sentence leaves out.
        if (label.endsWith(QLatin1Char(':')))
            label.chop(1);
        EXPECT_EQ(lines[1], QStringLiteral("on the %1 page, type %2 under %3")
                                .arg(loadString(strid::ExchangeRate), field, label));
        // What the line says to type is what the rate download reaches the server by.
        const std::optional<QUrl> url = RateServerUrl(field);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->port(), served.captured(1).toInt());
        EXPECT_EQ(url->path(), kRatePath);
        ::kill(pid_t(process.processId()), SIGTERM);
        EXPECT_TRUE(process.waitForFinished(10000));
    }
}

TEST_F(ServeRatesProgramTest, OptionMistakesAreRefusedInTheOneWording) {
    // The rates file is valid in every case, so the option mistake is the only cause for refusal.
    // The whole error output is compared, so nothing may come before or after the line.
    const struct {
        QStringList arguments;
        const char* line;
    } cases[] = {
        {{"--port", "0", "--tls"},
         "roamwise: unknown option \"--tls\" (put \"--\" before an argument that begins with "
         "\"-\"); see --help.\n"},
        {{"--port"}, "roamwise: --port needs a value (--port N); see --help.\n"},
        {{"--port=80", "--port=81"}, "roamwise: --port is given twice; see --help.\n"},
    };
    for (const auto& c : cases) {
        QProcess process;
        process.start(QStringLiteral(ROAMWISE_BINARY),
                      QStringList{"serve-rates", rates()} + c.arguments);
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), QString::fromUtf8(c.line));
    }
}

TEST_F(ServeRatesProgramTest, WithoutItsModuleSaysSoInOneLine) {
    // A copy of the program in a folder of its own has no rate server module beside it.
    const QString program = dir.filePath(QStringLiteral("roamwise"));
    // The copy keeps the file's permissions, so it can be run.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ROAMWISE_BINARY), program));
    QProcess process;
    process.start(program, {"serve-rates", rates(), "--port", "0"});
    ASSERT_TRUE(process.waitForFinished(20000));
    // Arguments are right here, so the code is 1, apart from the 2 that argument mistakes give.
    EXPECT_EQ(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(err.startsWith(QLatin1String("roamwise: serve-rates cannot run: its module is "
                                             "missing")))
        << err.toStdString();
    EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
    // The server must not announce an address before it finds that it cannot run.
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

TEST_F(ServeRatesProgramTest, ServesTheFileOnLoopbackAndLogsEachRequest) {
    QProcess process;
    process.start(QStringLiteral(ROAMWISE_BINARY), {"serve-rates", rates(), "--port", "0"});
    ASSERT_TRUE(process.waitForStarted(5000));
    ASSERT_TRUE(process.waitForReadyRead(20000));
    const QString first = QString::fromUtf8(process.readLine());
    // readLine keeps the line break, so the pattern ends with it. Group 1 is the address the
    // requests below use.
    const QRegularExpressionMatch match =
        QRegularExpression(
            QStringLiteral("^serving .* at (http://127\\.0\\.0\\.1:\\d+/sync/data\\.asp)\\n$"))
            .match(first);
    ASSERT_TRUE(match.hasMatch()) << first.toStdString();

    QNetworkAccessManager manager;
    // This hides the get() above. Both requests go through one manager, so the second may reuse
    // the first one's connection.
    const auto get = [&](const QUrl& url) {
        QNetworkReply* reply = manager.get(QNetworkRequest(url));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        reply->deleteLater();
        return std::pair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                         reply->readAll());
    };
    const QUrl url(match.captured(1));
    EXPECT_EQ(get(url), std::pair(200, QByteArray("USD:1#EUR:0.92#")));
    // resolved() with an absolute path keeps the host and port and replaces only the path.
    EXPECT_EQ(get(url.resolved(QUrl("/elsewhere"))).first, 404);

    // The announcement was already taken by readLine, so only log lines are left. They can arrive
    // after the replies, so reading goes on until the second request's line is there.
    QByteArray log = process.readAll();
    while (!log.contains("\t404\t") && process.waitForReadyRead(10000))
        log += process.readAll();
    // The last field is 15, the length of the body. What comes before the first tab is left
    // unchecked.
    EXPECT_TRUE(log.contains("\t127.0.0.1\tGET\t/sync/data.asp\t200\t15\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("\tGET\t/elsewhere\t404\t0\n")) << log.toStdString();

    ::kill(pid_t(process.processId()), SIGTERM);
    EXPECT_TRUE(process.waitForFinished(10000));
}

TEST_F(ServeRatesProgramTest, AnUnendedHeaderOf200MbKeepsTheServerUnder64Mb) {
    const QUrl url = start();
    ASSERT_TRUE(url.isValid()) << url.toString().toStdString();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(url.port()));
    ASSERT_TRUE(client.waitForConnected(5000));
    // The blank line that would end the header is never sent.
    client.write("GET /sync/data.asp HTTP/1.1\r\nX-Fill: ");
    const QByteArray chunk(1024 * 1024, 'a');
    QDeadlineTimer deadline(10000);
    // At most 200 chunks of 1 MiB. The loop also ends as soon as the server closes the connection,
    // and after 10 seconds in any case.
    for (int sent = 0;
         sent < 200 && client.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired();
         ++sent) {
        client.write(chunk);
        // No event loop runs here, so this wait is what sends the data and notices a closed
        // connection.
        client.waitForBytesWritten(2000);
    }
    // Drops what is still unsent, where a normal close would first try to deliver it.
    client.abort();
    // VmHWM is the highest resident size so far, so memory already given back counts too. A server
    // that is gone gives -1, which the first check catches.
    const qint64 peak = statusKb("VmHWM:");
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 64 * 1024);
    EXPECT_EQ(get(url), std::pair(200, QByteArray("USD:1#EUR:0.92#")));
}

TEST_F(ServeRatesProgramTest, OutOfDescriptorsItNeitherSpinsNorStopsServing) {
    // The server may open 32 descriptors; the test opens 48 connections that send nothing.
    server.setChildProcessModifier([] {
        // Runs in the child between fork and exec, so the limit holds for the server alone. The
        // test needs more than 32 descriptors for its own sockets.
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = 32;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    });
    const QUrl url = start();
    ASSERT_TRUE(url.isValid()) << url.toString().toStdString();
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 48; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, quint16(url.port()));
    }
    // Connections the server cannot accept still complete, as the kernel holds them in the listen
    // queue.
    for (const auto& socket : idle)
        ASSERT_TRUE(socket->waitForConnected(5000));
    // Only the difference counts, so start-up time stays out. At 100 ticks a second the limit is
    // 50 ticks for the one second slept.
    const qint64 before = cpuTicks();
    QThread::sleep(1);
    const qint64 used = cpuTicks() - before;
    // Well below a core's worth: spinning on accept takes all of it.
    EXPECT_LT(used, ::sysconf(_SC_CLK_TCK) / 2) << used;

    // Destroying the sockets closes the connections, which lets the server free descriptors. The
    // request after it must then get through.
    idle.clear();
    EXPECT_EQ(get(url), std::pair(200, QByteArray("USD:1#EUR:0.92#")));
    EXPECT_LT(statusKb("VmHWM:"), 64 * 1024);
}

} // namespace
