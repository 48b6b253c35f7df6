// The rate download against peers on the loopback address: the reference server and raw
// peers for the faults.
#include "converter/CurrencyStore.h"
#include "converter/HttpPeer.h"
#include "converter/RateFixture.h"
#include "converter/RateServer.h"
#include "platform/Registry.h"
#include "support/FileFaults.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QSslKey>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kDone = QStringLiteral("Download done.");
const QString kFailed = QStringLiteral("Error: download failed...");
const QString kNoRates =
    QStringLiteral("The rate server's answer holds no usable rates; nothing was changed.");

// Each test gives a peer its answers, runs the download and compares the message texts and state()
// with what it expects. The ui object lives for a whole test, so its boxes pile up over several
// downloads.
class RateDownloadTest : public RateFixture {
protected:
    // Runs D/L New Rate against server, answering the question with Yes; the messages.
    QStringList download(const QString& server, const RateDownloadHooks& hooks = {}) {
        // The answer is queued before the run, because the question comes up inside
        // RunRateDownload and nothing could answer it from here by then.
        ui.answerBox(id::Yes);
        RunRateDownload(nullptr, server, hooks);
        // These are the texts of every box since the test began, not just this run's. A caller
        // that downloads more than once skips the earlier ones with mid(), by a fixed count or by
        // one taken before the call.
        return texts(ui);
    }

    // The question D/L New Rate asks first, naming the server.
    static QString asked(const QString& server) {
        return QStringLiteral("Connect to the rate server %1 now to download the exchange rates?")
            .arg(server);
    }

    ScriptedUiService ui;
};

// Follows one answer to each place it must reach: the table as doubles, the database as whole
// hundredths (0.92 becomes 92, 150.5 becomes 15050) and the last-sync date. GBP has no record in
// the answer and keeps the fixture's 0.79.
TEST_F(RateDownloadTest, TheReferenceServerRefreshesTableDatabaseAndLastSync) {
    ReferenceRateServer server("USD:1\nEUR:0.92\nJPY:150.5\nCHF:0.9\n");
    EXPECT_EQ(download(server.setting()), QStringList({asked(server.setting()), kDone}));
    EXPECT_EQ(ui.boxes()[0].type, mb::YesNo | mb::IconQuestion);
    EXPECT_DOUBLE_EQ(rateOf("EUR"), 0.92);
    EXPECT_DOUBLE_EQ(rateOf("JPY"), 150.5);
    EXPECT_DOUBLE_EQ(rateOf("GBP"), 0.79); // not in the answer
    EXPECT_EQ(storedRateOf("EUR"), 92);
    EXPECT_EQ(storedRateOf("JPY"), 15050);
    EXPECT_EQ(ReadLastSync(), QStringLiteral("2003/1/15"));
    // The tabs on both sides make the match cover whole log fields: method, path and status.
    EXPECT_TRUE(server.log().contains(QLatin1String("\tGET\t/sync/data.asp\t200\t")))
        << server.log().toStdString();

    // The file changed: the next request serves it, and other paths are not found.
    server.write("EUR:0.5#JPY:99#");
    // The first download left two boxes, its question and its result, so this one's start at index
    // 2; the next one's start at 4.
    EXPECT_EQ(download(server.setting()).mid(2), QStringList({asked(server.setting()), kDone}));
    EXPECT_DOUBLE_EQ(rateOf("EUR"), 0.5);
    // A setting written as a full address keeps its own path, while a bare host and port is asked
    // for /sync/data.asp. That is how the test reaches a path the server doesn't have.
    const QString other = QStringLiteral("http://%1/other").arg(server.setting());
    EXPECT_EQ(download(other).mid(4), QStringList({asked(other), kFailed}));
    EXPECT_TRUE(server.log().contains(QLatin1String("\tGET\t/other\t404\t")))
        << server.log().toStdString();
    EXPECT_DOUBLE_EQ(rateOf("EUR"), 0.5);
}

TEST_F(RateDownloadTest, RatesNotInTheAnswerKeepTheirStoredHundredths) {
    // Each of these read back as hundredths times 0.01 is a hair below it times 100.
    for (const qint32 stored : {29, 58, 116, 205}) {
        // Index 1 depends on the order of the fixture's rows: EUR, GBP, JPY, USD.
        currencyTable().entries[1].rate = stored * 0.01; // GBP, as loaded from the database
        UpdateCurrencyDatabase();
        EXPECT_EQ(storedRateOf("GBP"), stored);
    }
    ReferenceRateServer server("EUR:0.92#");
    EXPECT_EQ(download(server.setting()), QStringList({asked(server.setting()), kDone}));
    // 205 is the loop's last value. The download brought only EUR, so GBP's hundredths must come
    // through it unchanged.
    EXPECT_EQ(storedRateOf("GBP"), 205);
}

TEST_F(RateDownloadTest, AsksForTheRatesWithTheProgramsHeaders) {
    HttpPeer peer;
    // The single record has no closing separator and still counts.
    peer.then(HttpPeer::ok("EUR:0.9"));
    EXPECT_EQ(download(peer.url()), QStringList({asked(peer.url()), kDone}));
    ASSERT_EQ(peer.requests().size(), 1);
    const QByteArray request = peer.requests()[0];
    // The exact request line and the line breaks around each header matter here: they keep a match
    // from succeeding on part of a longer line or on another header's value.
    EXPECT_TRUE(request.startsWith("GET /sync/data.asp HTTP/1.1\r\n")) << request.toStdString();
    EXPECT_TRUE(request.contains("\r\nAccept: text/*\r\n")) << request.toStdString();
    EXPECT_TRUE(request.contains("\r\nUser-Agent: Roam_Http\r\n")) << request.toStdString();
    EXPECT_DOUBLE_EQ(rateOf("EUR"), 0.9);
}

TEST_F(RateDownloadTest, AnswersWithoutUsableRecordsChangeNothingAndSaySo) {
    // Each of these answers has status 200, so the download itself succeeds and only the content
    // is at fault; hence the message about no rates and not the one about a failure. In the last
    // case "zz" is no hexadecimal chunk size, so the EUR:3 behind it must not be taken as a rate.
    const struct {
        const char* name;
        HttpPeer::Act act;
    } cases[] = {
        {"no record of the table", HttpPeer::ok("XXX:5#EUR:1:2#GBP:#JPY:-3#")},
        {"empty", HttpPeer::ok("")},
        {"plain text", HttpPeer::ok("Service temporarily unavailable, try again later.")},
        {"numbers that are no rates", HttpPeer::ok("EUR:1e308#GBP:nan#JPY:0x10#USD:0#")},
        {"a bad chunk size",
         HttpPeer::answer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: "
                          "close\r\n\r\nzz\r\nEUR:3#\r\n0\r\n\r\n")},
    };
    // An old date is put in place first, so that state() would also show a date changed without
    // any rate.
    Registry::writeString(QStringLiteral("Setting"), QStringLiteral("LastSync"),
                          QStringLiteral("2002/12/1"));
    const QStringList before = state();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpPeer peer;
        peer.then(c.act);
        // The cases share one ui, so the count taken here marks where this case's boxes begin.
        const qsizetype seen = ui.boxes().size();
        EXPECT_EQ(download(peer.url()).mid(seen), QStringList({asked(peer.url()), kNoRates}));
        EXPECT_EQ(state(), before);
    }
}

TEST_F(RateDownloadTest, OnlyPlainPositiveNumbersBecomeRates) {
    HttpPeer peer;
    // The records are judged one by one: a bad one is dropped without spoiling its neighbours or a
    // later one for the same code. JPY:0x10 is skipped and JPY:151.25 taken, while EUR and GBP
    // have only bad records and keep 0.95 and 0.79.
    peer.then(HttpPeer::ok("USD:1#EUR:1e308#GBP:nan#JPY:0x10#GBP:1,5#EUR:0#JPY:151.25#"));
    EXPECT_EQ(download(peer.url()), QStringList({asked(peer.url()), kDone}));
    EXPECT_DOUBLE_EQ(rateOf("EUR"), 0.95);
    EXPECT_DOUBLE_EQ(rateOf("GBP"), 0.79);
    EXPECT_DOUBLE_EQ(rateOf("JPY"), 151.25);
    EXPECT_EQ(storedRateOf("EUR"), 95);
    EXPECT_EQ(storedRateOf("JPY"), 15125);
}

// The rates and the date of a download are kept together: the date is read from where the
// rates are, so a run that ends before the settings file is written still shows both new,
// and rates that could not be stored leave both old.
TEST_F(RateDownloadTest, TheRatesAndTheirDateChangeTogether) {
    const QString setting = QStringLiteral("Setting");
    const QString lastSync = QStringLiteral("LastSync");
    Registry::writeString(setting, lastSync, QStringLiteral("2002/12/1"));
    Registry::flush();
    ObjectStore::reopen();
    // The failing half runs only where works() reports that the read-only file takes effect.
    // Elsewhere it is skipped, which is why the half after it counts the boxes already seen and
    // doesn't rely on a fixed number.
    if (ReadOnlyFile store(ObjectStore::filePath()); store.works()) {
        const QStringList before = state();
        HttpPeer peer;
        peer.then(HttpPeer::ok("EUR:0.5#"));
        const QStringList messages = download(peer.url());
        // Only the first and last messages are pinned, so the text between them may vary. value()
        // gives an empty string for an index out of range, so an empty list fails the comparison
        // and doesn't stop the program.
        EXPECT_EQ(messages.value(0), asked(peer.url()));
        EXPECT_EQ(messages.value(messages.size() - 1), kFailed);
        EXPECT_EQ(state(), before);
    }
    // The file is writable again once the guard's scope has ended. Reopening keeps a connection
    // used while it was read-only from serving the download that must succeed.
    ObjectStore::reopen();

    HttpPeer peer;
    peer.then(HttpPeer::ok("EUR:0.5#"));
    const qsizetype seen = ui.boxes().size();
    EXPECT_EQ(download(peer.url()).mid(seen), QStringList({asked(peer.url()), kDone}));
    // As a run killed between the store and the settings file leaves them: the settings
    // file still holds the old date. After a restart both are the download's.
    Registry::writeString(setting, lastSync, QStringLiteral("2002/12/1"));
    Registry::flush();
    // Both stores are reopened and the table is loaded again, so the checks below see what was
    // saved and not what this process still remembers.
    Registry::reopen();
    ObjectStore::reopen();
    LoadCurrencyTable();
    EXPECT_DOUBLE_EQ(rateOf("EUR"), 0.5);
    EXPECT_EQ(ReadLastSync(), QStringLiteral("2003/1/15"));
    EXPECT_EQ(LastDownloadText(), QStringLiteral("Last download: 2003/1/15"));
}

// A process killed anywhere while it takes rates leaves the rates and their date of one
// download: the rate n always comes with the date n/1/1.
TEST_F(RateDownloadTest, AKilledDownloadLeavesItsRatesAndDateTogether) {
    ObjectStore::reopen(); // the child must not share the parent's connection
    Registry::reopen();
    // The fixed seed repeats the same series of delays in each run, though the step at which a
    // kill lands still depends on scheduling.
    QRandomGenerator random(20030115);
    // Counts the rounds that end with a downloaded rate in the store. Without it the test would
    // pass even if every kill came before the first save.
    int changed = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this branch: the loop has no end, so only the signal stops it,
        // and it can't go on into the rest of the test or the fixture's teardown.
        if (child == 0) {
            // Each round starts at its own number, 1, 10001, 20001 and so on, and the same n goes
            // into the rate and into the year. A pair mixed from two downloads therefore shows as
            // two different numbers. The last round starts at 290001, which is 29000100 hundredths
            // and still fits a qint32.
            for (int n = round * 10000 + 1;; ++n)
                TakeDownloadedRates({{QStringLiteral("EUR"), double(n)}},
                                    QStringLiteral("%1/1/1").arg(n));
        }
        // The delay is 1000 to 29999 microseconds, so kills fall at different points of the
        // child's work.
        usleep(random.bounded(1000, 30000));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child to be gone before anything is reopened means that no writer is
        // left while the parent reads.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Ending by a signal shows that the child was still in its loop; a normal exit would mean
        // it had left it.
        ASSERT_TRUE(WIFSIGNALED(status));

        // The parent's own view dates from before the child's writes, so it has to be read anew.
        Registry::reopen();
        ObjectStore::reopen();
        LoadCurrencyTable();
        const double rate = rateOf("EUR");
        // Read back from its hundredths, the old rate need not be the literal 0.95 exactly;
        // the child writes only whole rates of 1 and more.
        if (rate < 1) {
            // No download has been saved yet, so the fixture's 95 hundredths must still be there
            // and no date with them.
            EXPECT_DOUBLE_EQ(rate, 0.95) << round;
            EXPECT_EQ(ReadLastSync(), QString()) << round;
            continue;
        }
        ++changed;
        // A rate of 10007, for example, must come with the date 10007/1/1.
        EXPECT_EQ(ReadLastSync(), QStringLiteral("%1/1/1").arg(qint64(rate))) << round;
    }
    EXPECT_GT(changed, 0);
}

// Runs each way a download can fail and checks the exact messages and that state() stays the same.
// Several answers carry valid records, so rates taken from an error page or a broken body would
// show. A 401 has its own message only as the first answer; after a redirect it counts as a plain
// failure.
TEST_F(RateDownloadTest, FailuresChangeNothingAndSayWhy) {
    // The target of the second redirect. It would hand out EUR:7 if it were asked, and the last
    // check requires that it never was.
    HttpPeer other;
    other.then(HttpPeer::ok("EUR:7#"));
    const QByteArray toOther = "Location: " + other.url().toLatin1() + "\r\n";
    const QString anyText; // a platform text of its own wording
    // A case's acts are queued on one peer and used up in order, one for each request, so a
    // redirect case lists the redirect first and then what its target answers.
    const struct {
        const char* name;
        QList<HttpPeer::Act> acts;
        QStringList messages; // after the question; anyText: some platform text
    } cases[] = {
        {"500 with rates in its page",
         {HttpPeer::status(500, "Internal Server Error", "EUR:5#")},
         {kFailed}},
        {"404", {HttpPeer::status(404, "Not Found", "EUR:5#")}, {kFailed}},
        {"401",
         {HttpPeer::status(401, "Unauthorized", "EUR:5#",
                           "WWW-Authenticate: Basic realm=\"r\"\r\n")},
         {QStringLiteral("Access to the secured http site is denied!")}},
        {"302 without Location", {HttpPeer::status(302, "Found")}, {kFailed}},
        {"302 to ftp",
         {HttpPeer::status(302, "Found", "", "Location: ftp://127.0.0.1/rates\r\n")},
         {kFailed}},
        {"second redirect",
         {HttpPeer::status(302, "Found", "", "Location: /second\r\n"),
          HttpPeer::status(302, "Found", "", toOther)},
         {kFailed}},
        {"redirect to a 401",
         {HttpPeer::status(302, "Found", "", "Location: /second\r\n"),
          HttpPeer::status(401, "Unauthorized")},
         {kFailed}},
        {"reset before an answer", {HttpPeer::reset()}, {anyText, kFailed}},
        {"reset inside the body",
         {HttpPeer::reset("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\nEUR:3#GBP:2#")},
         {anyText, kFailed}},
        {"closed inside the body",
         {HttpPeer::answer("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\nEUR:3#GBP:2#")},
         {anyText, kFailed}},
        {"no HTTP at all", {HttpPeer::answer("EUR:3#GBP:2#")}, {anyText, kFailed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpPeer peer;
        for (const HttpPeer::Act& act : c.acts)
            peer.then(act);
        const QStringList before = state();
        const qsizetype seen = ui.boxes().size();
        const QStringList messages = download(peer.url()).mid(seen);
        // Stops the test on a wrong count, because the loop below indexes messages up to
        // c.messages.size().
        ASSERT_EQ(messages.size(), c.messages.size() + 1) << messages.join(" | ").toStdString();
        EXPECT_EQ(messages[0], asked(peer.url()));
        for (qsizetype i = 0; i < c.messages.size(); ++i) {
            if (c.messages[i].isEmpty())
                EXPECT_FALSE(messages[i + 1].isEmpty());
            else
                EXPECT_EQ(messages[i + 1], c.messages[i]);
        }
        EXPECT_EQ(state(), before);
    }
    // Box 5 follows from the order of the cases: the first two leave boxes 0 to 3, the 401's
    // question is box 4 and its message box 5. A case added before the 401 or a further message
    // shifts this index.
    EXPECT_EQ(ui.boxes()[5].caption, QStringLiteral("Error")); // the 401's box
    EXPECT_TRUE(other.requests().isEmpty()); // the second redirect was not followed
}

TEST_F(RateDownloadTest, OneRedirectToAnotherServerAndPathIsFollowed) {
    // JPY gets a new value for each status, 101 to 105, so a round can't pass on the rate an
    // earlier one left behind. EUR's 0.88 is the same in all of them and couldn't show that.
    int rate = 100;
    for (const int status : {302, 301, 303, 307, 308}) {
        SCOPED_TRACE(status);
        ++rate;
        // The target has to exist before the first peer, since its port goes into the Location
        // header.
        HttpPeer second;
        second.then(HttpPeer::ok("EUR:0.88#JPY:" + QByteArray::number(rate) + "#"));
        HttpPeer first;
        first.then(
            HttpPeer::status(status, "Moved", "moved",
                             "Location: " + second.url("/elsewhere/rates").toLatin1() + "\r\n"));
        const qsizetype seen = ui.boxes().size();
        EXPECT_EQ(download(first.url()).mid(seen), QStringList({asked(first.url()), kDone}));
        ASSERT_EQ(second.requests().size(), 1);
        // The path is the one from the Location header, and the program's own headers are sent
        // again with the second request.
        EXPECT_TRUE(second.requests()[0].startsWith("GET /elsewhere/rates HTTP/1.1\r\n"));
        EXPECT_TRUE(second.requests()[0].contains("\r\nUser-Agent: Roam_Http\r\n"));
        EXPECT_DOUBLE_EQ(rateOf("EUR"), 0.88);
        EXPECT_DOUBLE_EQ(rateOf("JPY"), rate);
    }
}

TEST_F(RateDownloadTest, AnOverlongAnswerIsCutAtTheLastWholeChunkAndItsCutRecordDropped) {
    // 31 chunks of 1024 bytes fit below the cap; JPY straddles the end of chunk 31.
    QByteArray body = "EUR:0.5#";
    // ZZZ is not in the table, so the filler changes no rate wherever it is cut. Here truncate()
    // ends it after "ZZZ:", and the separator added next closes that as a record without a rate.
    while (body.size() < 31 * 1024 - 4)
        body += "ZZZ:1#";
    // 31 * 1024 is 31744 and the filler stops at 31740, so "#JPY" takes the last four bytes of
    // chunk 31 and ":150.25#" begins the next chunk.
    body.truncate(31 * 1024 - 4);
    body += "#JPY:150.25#GBP:0.5#";
    // The separators bring the body to 51760 bytes, well past the cap, and add no records.
    body += QByteArray(20000, '#');
    HttpPeer peer;
    peer.then(HttpPeer::ok(body));
    EXPECT_EQ(download(peer.url()), QStringList({asked(peer.url()), kDone}));
    EXPECT_DOUBLE_EQ(rateOf("EUR"), 0.5);
    EXPECT_DOUBLE_EQ(rateOf("JPY"), 140); // cut to "JPY:15", left out
    // GBP's record is whole in what the peer sends, but it lies behind the cut, so the old rate
    // stays.
    EXPECT_DOUBLE_EQ(rateOf("GBP"), 0.79);

    // 31999 bytes are taken whole.
    QByteArray exact = QByteArray(31999 - 8, '#') + "JPY:150#";
    HttpPeer whole;
    whole.then(HttpPeer::ok(exact));
    download(whole.url());
    EXPECT_DOUBLE_EQ(rateOf("JPY"), 150);
}

TEST_F(RateDownloadTest, ATenMegabyteAnswerIsNotReadToItsEnd) {
    // The one record fills the first 8 bytes and ten megabytes of separators follow. Being cut
    // short is no failure: the download ends as done with the records it got.
    QByteArray body = "EUR:0.7#";
    body += QByteArray(10 * 1024 * 1024, '#');
    HttpPeer peer;
    peer.then(HttpPeer::ok(body));
    EXPECT_EQ(download(peer.url()), QStringList({asked(peer.url()), kDone}));
    EXPECT_DOUBLE_EQ(rateOf("EUR"), 0.7);
}

TEST_F(RateDownloadTest, AStalledServerEndsTheDownload) {
    // The first limit is for silence, the second for the whole exchange. With 0.3 against 30
    // seconds only the silence limit can be what ends this download.
    RateExchange::setTimeouts(std::chrono::milliseconds(300), std::chrono::seconds(30));
    HttpPeer silent;
    silent.then(HttpPeer::silent());
    const QStringList before = state();
    EXPECT_EQ(
        download(silent.url()),
        QStringList({asked(silent.url()),
                     QStringLiteral("The rate server sent nothing for 0.3 seconds."), kFailed}));
    EXPECT_EQ(state(), before);

    // Bytes that keep coming, but too slowly for the whole exchange.
    RateExchange::setTimeouts(std::chrono::seconds(5), std::chrono::milliseconds(1500));
    HttpPeer trickle;
    QTimer drip;
    trickle.then([&drip](QTcpSocket* socket) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
        // The socket is the context object of the connection, so the timer stops writing to it
        // once it is destroyed.
        QObject::connect(&drip, &QTimer::timeout, socket, [socket] { socket->write("EUR:1#"); });
        drip.start(50);
    });
    // The first download left three boxes: question, reason and failure.
    EXPECT_EQ(download(trickle.url()).mid(3),
              QStringList({asked(trickle.url()),
                           QStringLiteral("The download took longer than 1.5 seconds."), kFailed}));
    EXPECT_EQ(state(), before);
}

TEST_F(RateDownloadTest, CancelAndRefusalsChangeNothing) {
    HttpPeer silent;
    silent.then(HttpPeer::silent());
    const QStringList before = state();
    RateDownloadHooks cancelOnRequest;
    // The hook takes over the wait for the exchange. It runs the event loop until the request has
    // reached the peer and cancels only then, so what is cancelled is an exchange under way.
    cancelOnRequest.wait = [&](RateExchange& exchange) {
        while (silent.requests().isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        exchange.cancel();
    };
    // The user's own choice: no failure message.
    EXPECT_EQ(download(silent.url(), cancelOnRequest), QStringList({asked(silent.url())}));
    EXPECT_EQ(state(), before);

    // No to the question: nothing is asked of the server.
    HttpPeer peer;
    peer.then(HttpPeer::ok("EUR:0.1#"));
    ui.answerBox(id::No);
    // Called directly because download() always queues a Yes.
    RunRateDownload(nullptr, peer.url());
    EXPECT_EQ(texts(ui).mid(1), QStringList({asked(peer.url())}));

    // No server, or one that is no address: one message, no question.
    RunRateDownload(nullptr, QStringLiteral("  "));
    // No answer is queued for these two runs, as a refused setting must end them before the
    // question.
    RunRateDownload(nullptr, QStringLiteral("ftp://host"));
    // The two questions above are skipped: the cancelled download's and the one answered No.
    const QStringList last = texts(ui).mid(2);
    ASSERT_EQ(last.size(), 2);
    EXPECT_TRUE(last[0].startsWith(QLatin1String("No rate server is set.")));
    EXPECT_EQ(last[1],
              QStringLiteral("The rate server \"ftp://host\" is not a host name, host:port, "
                             "or an http:// or https:// address."));
    EXPECT_TRUE(peer.requests().isEmpty());
    EXPECT_EQ(state(), before);
}

TEST_F(RateDownloadTest, ANameThatDoesNotResolveOrAPortThatIsClosedFailsWithThePlatformText) {
    quint16 closedPort = 0;
    {
        // The peer is given a port and gives it up at the end of this block, which leaves a number
        // that nothing listens on.
        HttpPeer gone;
        closedPort = gone.port();
    }
    const QStringList before = state();
    const QStringList messages = download(QStringLiteral("127.0.0.1:%1").arg(closedPort));
    ASSERT_EQ(messages.size(), 3);
    EXPECT_FALSE(messages[1].isEmpty());
    // The platform's wording varies, so only its presence and its greatest length are checked.
    EXPECT_LE(messages[1].size(), 259);
    EXPECT_EQ(messages[2], kFailed);
    EXPECT_EQ(state(), before);
}

TEST_F(RateDownloadTest, TheCentralBankXmlIsAppliedRebasedToTheDollar) {
    QFile fixture(QStringLiteral(ROAMWISE_FIXTURES "/ecb-daily.xml"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    // Served as it stands by the reference server.
    ReferenceRateServer server(fixture.readAll());
    EXPECT_EQ(download(server.setting()), QStringList({asked(server.setting()), kDone}));
    // The bank quotes each currency per euro and the table holds rates per dollar, so each quote
    // is divided by the dollar's. EUR 0.8 is 1 / 1.25, JPY 120 is 150 / 1.25 and GBP 0.64 is 0.8 /
    // 1.25.
    EXPECT_DOUBLE_EQ(rateOf("EUR"), 0.8);
    EXPECT_DOUBLE_EQ(rateOf("USD"), 1);
    EXPECT_DOUBLE_EQ(rateOf("JPY"), 120);
    // The division need not give the double nearest to 0.64, hence the tolerance.
    EXPECT_NEAR(rateOf("GBP"), 0.64, 1e-12);
    EXPECT_EQ(storedRateOf("JPY"), 12000);

    // Broken XML changes nothing.
    HttpPeer broken;
    broken.then(HttpPeer::ok("<?xml version='1.0'?><gesmes:Envelope><Cube"));
    const QStringList before = state();
    const QStringList messages = download(broken.url()).mid(2);
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[1].startsWith(QLatin1String("The rate server's XML answer is malformed")));
    EXPECT_EQ(messages[2], kFailed);
    EXPECT_EQ(state(), before);
}

} // namespace

namespace {

// The TLS settings for a peer acting as the server. VerifyNone only means that the peer asks the
// client for no certificate; the client checks the peer's by its own settings.
QSslConfiguration loopbackTls() {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QFile certificate(QStringLiteral(ROAMWISE_FIXTURES "/loopback-test.crt"));
    QFile key(QStringLiteral(ROAMWISE_FIXTURES "/loopback-test.key"));
    // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    tls.setLocalCertificate(QSslCertificate(&certificate));
    tls.setPrivateKey(QSslKey(&key, QSsl::Rsa));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

TEST_F(RateDownloadTest, HttpsUsesTlsAndACertificateErrorIsAFailureWithItsText) {
    HttpPeer peer(loopbackTls());
    // One queued answer is enough for both downloads: the first one fails in the handshake, before
    // any request is made that would use it up.
    peer.then(HttpPeer::ok("EUR:0.6#"));
    const QStringList before = state();
    const QStringList messages = download(peer.url());
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[1].contains(QLatin1String("self-signed"))) << messages[1].toStdString();
    EXPECT_EQ(messages[2], kFailed);
    EXPECT_EQ(state(), before);

    // Once the certificate is trusted, the same server gives the rates.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    trusting.addCaCertificate(loopbackTls().localCertificate());
    // The default configuration holds for the whole process, so it is put back right after the
    // download. An ASSERT in between could leave the test early and let later tests trust this
    // certificate.
    QSslConfiguration::setDefaultConfiguration(trusting);
    EXPECT_EQ(download(peer.url()).mid(3), QStringList({asked(peer.url()), kDone}));
    QSslConfiguration::setDefaultConfiguration(saved);
    EXPECT_DOUBLE_EQ(rateOf("EUR"), 0.6);
}

} // namespace
