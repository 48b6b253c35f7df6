#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// One HTTP GET as the network module makes it: straight to the server (no proxy is looked
// for, so a proxy set for other programs cannot see or hold up the exchange), never from a
// cache, redirects not followed. The network library is loaded with the module, at the first
// download.
class HttpGet {
public:
    // Called from the event loop while the request runs; never after the object is gone.
    struct Events {
        std::function<void()> headers;    // the answer's headers came
        std::function<void()> readable;   // bytes of the body can be read
        std::function<void()> progressed; // bytes arrived
        std::function<void()> finished;   // the answer is complete, or failed
    };

    // Abandons the request; safe from inside its events.
    virtual ~HttpGet() = default;

    // The answer's status; nullopt while its headers are not there.
    virtual std::optional<int> status() const = 0;
    // The length the answer announced for its body; -1 when it announced none.
    virtual qint64 contentLength() const = 0;
    virtual QByteArray header(const QByteArray& name) const = 0;
    virtual QByteArray readAll() = 0;
    // Once finished: whether the answer came whole.
    virtual bool succeeded() const = 0;
    // Why it failed: the certificate problems when there were any, else the platform's text.
    virtual QString errorText() const = 0;
};

// What the network module exports under kHttpGetEntry.
using HttpGetEntry = HttpGet* (*)(const QUrl& url, const QByteArray& accept,
                                  const QByteArray& userAgent, const HttpGet::Events& events);
inline constexpr char kHttpGetEntry[] = "roamwise_http_get";
