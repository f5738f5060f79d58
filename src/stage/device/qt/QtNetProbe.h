#pragma once

#include "device/NetProbe.h"
#include "events/Lifetime.h"

#include <QByteArray>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace stage {
class Clock;
}

namespace stage::device {

/// The probe as one HEAD request through QNetworkAccessManager. An address is reachable when
/// the final answer, after redirects that are no less safe (never from https to http), is a
/// 2xx. A server that refuses HEAD (405, 501) is asked once more with a GET, which is cut off
/// as soon as its status line has come. No answer within the timeout means not reachable.
///
/// Requests still under way when the probe is destroyed are aborted without an answer.
/// Needs a QCoreApplication; the Clock must outlive it.
class QtNetProbe : public NetProbe {
public:
    explicit QtNetProbe(Clock& clock, int timeoutMs = DefaultTimeoutMs);
    ~QtNetProbe() override;

    void probe(const QString& address, Guard owner, AnswerFn answer) override;

    /// Whether `url` can be probed: absolute http or https with a host.
    static bool probeable(const QUrl& url);

private:
    struct Pending;
    void send(const QUrl& url, const QByteArray& verb, const std::shared_ptr<Pending>& pending);
    void finished(QNetworkReply* reply, const std::shared_ptr<Pending>& pending);
    void headersArrived(QNetworkReply* reply, const std::shared_ptr<Pending>& pending);
    void deliver(const std::shared_ptr<Pending>& pending, bool reachable);

    Clock& m_clock;
    Lifetime m_lifetime;
    int m_timeoutMs;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace stage::device
