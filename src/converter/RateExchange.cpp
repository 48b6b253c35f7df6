/*
 * Runs one HTTP GET through to a single outcome, with finish() as the one way out. start() clears
 * the last run and send() takes the getter from the network module and ties its events to the
 * handlers; onHeaders() then accepts a 200, follows one redirect by calling send() again, or ends
 * the run. Accepted bytes pass through m_pending into m_body in fixed chunks. Two timers can also
 * end the run: one restarts whenever something arrives, the other covers the whole run, redirect
 * included.
 */
#include "converter/RateExchange.h"

#include "platform/ProgramModules.h"
#include "resources/Strings.h"

#include <new>

namespace {

// Shared by all exchanges. A total timer already running keeps the value it started with, while an
// idle timer takes a new one at its next restart.
std::chrono::milliseconds idleTimeout{15000};
std::chrono::milliseconds totalTimeout{60000};

// 307 and 308 are the newer forms of 302 and 301; servers send them alike for a GET.
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Three significant digits without trailing zeros: 15000 ms gives "15" and 1500 ms gives "1.5".
QString seconds(std::chrono::milliseconds time) {
    return QString::number(time.count() / 1000.0, 'g', 3);
}

} // namespace

RateExchange::RateExchange(QObject* parent) : QObject(parent) {
    m_idle.setSingleShot(true);
    m_total.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        finish(Outcome::Failed, loadString(strid::DownloadStalled).arg(seconds(idleTimeout)));
    });
    connect(&m_total, &QTimer::timeout, this, [this] {
        finish(Outcome::Failed, loadString(strid::DownloadTooSlow).arg(seconds(totalTimeout)));
    });
}

// The reply's callbacks use the timers and buffers, and m_get, declared first, would be destroyed
// after them; so it goes before any member does.
RateExchange::~RateExchange() {
    dropReply();
}

void RateExchange::setTimeouts(std::chrono::milliseconds idle, std::chrono::milliseconds total) {
    idleTimeout = idle;
    totalTimeout = total;
}

void RateExchange::start(const QUrl& url) {
    m_redirected = false;
    m_body.clear();
    m_pending.clear();
    m_received = 0;
    m_expected = -1;
    m_cut = false;
    m_errorText.clear();
    // Set before send(), which can fail at once: finish() ignores a call unless the outcome is
    // Running.
    m_outcome = Outcome::Running;
    m_total.start(totalTimeout);
    send(url);
}

void RateExchange::cancel() {
    finish(Outcome::Cancelled);
}

void RateExchange::send(const QUrl& url) {
    m_url = url;
    m_accepted = false;
    QString why;
    const auto get =
        reinterpret_cast<HttpGetEntry>(modules::entry(ROAMWISE_NETWORK_MODULE, kHttpGetEntry, why));
    if (!get) {
        finish(Outcome::Failed, why);
        return;
    }
    HttpGet::Events events;
    events.headers = [this] { onHeaders(); };
    events.readable = [this] { onReadyRead(); };
    events.progressed = [this] { m_idle.start(idleTimeout); };
    events.finished = [this] { onReplyFinished(); };
    m_get.reset(get(url, "text/*", "Roam_Http", events));
    m_idle.start(idleTimeout);
}

void RateExchange::onHeaders() {
    m_idle.start(idleTimeout);
    const std::optional<int> statusValue = m_get->status();
    if (!statusValue || m_accepted)
        return;
    const int status = *statusValue;
    if (status == 200) {
        m_accepted = true;
        m_expected = m_get->contentLength();
        emit progressed(0);
        return;
    }
    // A 401 means Denied only from the first address; after a redirect it is Failed like any other
    // status but 200.
    if (!m_redirected && status == 401) {
        finish(Outcome::Denied);
        return;
    }
    if (m_redirected || !isRedirect(status)) {
        // Error pages are no rates; the one redirect must end in a 200.
        finish(Outcome::Failed);
        return;
    }
    // A relative Location is resolved against the URL that sent it. An empty one would resolve to
    // that same URL, so it is refused below.
    const QByteArray location = m_get->header("Location").trimmed();
    const QUrl target = m_url.resolved(QUrl::fromEncoded(location));
    const QString scheme = target.scheme().toLower();
    if (location.isEmpty() || !target.isValid() || target.host().isEmpty() ||
        (scheme != u"http" && scheme != u"https")) {
        finish(Outcome::Failed);
        return;
    }
    m_redirected = true;
    dropReply();
    send(target);
}

void RateExchange::onReadyRead() {
    m_idle.start(idleTimeout);
    if (!m_accepted)
        return;
    takeArrived(false);
}

void RateExchange::takeArrived(bool atEnd) {
    // The one place the program catches an exception: memory running out while the answer
    // is taken ends the download like any other failure.
    try {
        m_pending += m_get->readAll();
        takeChunks(atEnd);
        if (m_outcome == Outcome::Running)
            emit progressed(m_received + m_pending.size());
    } catch (const std::bad_alloc&) {
        finish(Outcome::Failed, loadString(strid::DownloadNoMemory));
    }
}

// The body grows chunk by chunk as the blocking reads of a full buffer would give it, so
// where the cap cuts does not depend on how the bytes arrived.
void RateExchange::takeChunks(bool atEnd) {
    while (m_outcome == Outcome::Running &&
           (m_pending.size() >= kChunk || (atEnd && !m_pending.isEmpty()))) {
        // With full chunks, 31 of them make 31744 bytes and the next would make 32768, past the
        // cap of 32000, so the body stays at 31744. A last chunk of 255 bytes instead makes 31999
        // and is kept.
        const QByteArray chunk = m_pending.left(kChunk);
        m_pending.remove(0, chunk.size());
        m_received += chunk.size();
        if (m_received >= kBodyCap) {
            m_cut = true;
            finish(Outcome::Received);
            return;
        }
        m_body += chunk;
    }
}

void RateExchange::onReplyFinished() {
    if (m_outcome != Outcome::Running || !m_get)
        return;
    // Headers that came without their own signal are judged here.
    if (!m_accepted && m_get->status()) {
        // A redirect puts a new, unfinished reply into m_get, which must not be judged below. The
        // changed flag tells this case from a 200, which goes on.
        const bool redirected = m_redirected;
        onHeaders();
        if (m_outcome != Outcome::Running || m_redirected != redirected)
            return; // decided, or redirected
    }
    if (m_accepted && m_get->succeeded()) {
        takeArrived(true);
        if (m_outcome == Outcome::Running)
            finish(Outcome::Received);
        return;
    }
    finish(Outcome::Failed, m_get->errorText());
}

void RateExchange::dropReply() {
    m_get.reset();
}

void RateExchange::finish(Outcome outcome, const QString& errorText) {
    // The first ending wins: a timeout or cancel() after it changes nothing and emits no second
    // finished().
    if (m_outcome != Outcome::Running)
        return;
    m_outcome = outcome;
    m_errorText = errorText;
    m_idle.stop();
    m_total.stop();
    dropReply();
    if (outcome != Outcome::Received) {
        m_body.clear();
        m_cut = false;
    }
    emit finished();
}
