// "roamwise serve-rates" as a whole process.
#include "support/TestEnvironment.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>

namespace {

class ServeRatesProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile file(rates());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("USD:1\nEUR:0.92\n");
    }
    QString rates() const { return dir.filePath("rates.txt"); }

    QTemporaryDir dir;
};

TEST_F(ServeRatesProgramTest, BadArgumentsExitTwoWithOneLine) {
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
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(err.startsWith(QLatin1String("roamwise: "))) << err.toStdString();
        EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
    }
}

TEST_F(ServeRatesProgramTest, WithoutItsModuleSaysSoInOneLine) {
    // A copy of the program in a folder of its own has no rate server module beside it.
    const QString program = dir.filePath(QStringLiteral("roamwise"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ROAMWISE_BINARY), program));
    QProcess process;
    process.start(program, {"serve-rates", rates(), "--port", "0"});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(err.startsWith(QLatin1String("roamwise: serve-rates cannot run: its module is "
                                             "missing")))
        << err.toStdString();
    EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

TEST_F(ServeRatesProgramTest, ServesTheFileOnLoopbackAndLogsEachRequest) {
    QProcess process;
    process.start(QStringLiteral(ROAMWISE_BINARY), {"serve-rates", rates(), "--port", "0"});
    ASSERT_TRUE(process.waitForStarted(5000));
    ASSERT_TRUE(process.waitForReadyRead(20000));
    const QString first = QString::fromUtf8(process.readLine());
    const QRegularExpressionMatch match =
        QRegularExpression(
            QStringLiteral("^serving .* at (http://127\\.0\\.0\\.1:\\d+/sync/data\\.asp)\\n$"))
            .match(first);
    ASSERT_TRUE(match.hasMatch()) << first.toStdString();

    QNetworkAccessManager manager;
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
    EXPECT_EQ(get(url.resolved(QUrl("/elsewhere"))).first, 404);

    QByteArray log = process.readAll();
    while (log.count('\n') < 2 && process.waitForReadyRead(10000))
        log += process.readAll();
    EXPECT_TRUE(log.contains("\t127.0.0.1\tGET\t/sync/data.asp\t200\t15\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("\tGET\t/elsewhere\t404\t0\n")) << log.toStdString();

    ::kill(pid_t(process.processId()), SIGTERM);
    EXPECT_TRUE(process.waitForFinished(10000));
}

} // namespace
