#include "QtNetProbe.h"

#include "time/Clock.h"

#include "StageLog.h"
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace stage::device {

namespace {
int statusOf(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}
bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}
} // namespace

struct QtNetProbe::Pending {
    QUrl url;
    Guard owner;
    AnswerFn answer;
    bool answered = false;
    bool triedGet = false;
};

QtNetProbe::QtNetProbe(Clock& clock, int timeoutMs)
    : m_clock(clock)
    , m_timeoutMs(timeoutMs)
    , m_manager(std::make_unique<QNetworkAccessManager>())
{
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QtNetProbe::~QtNetProbe()
{
    m_lifetime.end();
    for (QNetworkReply* reply : m_manager->findChildren<QNetworkReply*>()) {
        reply->disconnect();
        reply->abort();
    }
}

bool QtNetProbe::probeable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

void QtNetProbe::probe(const QString& address, Guard owner, AnswerFn answer)
{
    auto pending = std::make_shared<Pending>();
    pending->url = QUrl(address.trimmed(), QUrl::StrictMode);
    pending->owner = std::move(owner);
    pending->answer = std::move(answer);
    if (!probeable(pending->url)) {
        qCDebug(lcProbe) << "not an address to probe:" << address;
        deliver(pending, false);
        return;
    }
    send(pending->url, QByteArrayLiteral("HEAD"), pending);
}

void QtNetProbe::send(
    const QUrl& url, const QByteArray& verb, const std::shared_ptr<Pending>& pending)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply* reply = verb == "HEAD" ? m_manager->head(request) : m_manager->get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply,
        [this, reply, pending] { finished(reply, pending); });
    if (verb == "GET") {
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
            [this, reply, pending] { headersArrived(reply, pending); });
    }
}

void QtNetProbe::headersArrived(QNetworkReply* reply, const std::shared_ptr<Pending>& pending)
{
    // Only the status matters: a page's body is not worth waiting for.
    if (!pending->answered && isSuccess(statusOf(reply))) {
        deliver(pending, true);
        reply->abort();
    }
}

void QtNetProbe::finished(QNetworkReply* reply, const std::shared_ptr<Pending>& pending)
{
    reply->deleteLater();
    if (pending->answered)
        return;
    const int status = statusOf(reply);
    if (!pending->triedGet && (status == 405 || status == 501)) {
        pending->triedGet = true;
        send(reply->url(), QByteArrayLiteral("GET"), pending);
        return;
    }
    const bool reachable = reply->error() == QNetworkReply::NoError && isSuccess(status);
    qCDebug(lcProbe) << pending->url << "status" << status << reply->error() << "->" << reachable;
    deliver(pending, reachable);
}

void QtNetProbe::deliver(const std::shared_ptr<Pending>& pending, bool reachable)
{
    pending->answered = true;
    m_clock.post(m_lifetime.guard(), [pending, reachable] {
        if (!pending->owner.expired() && pending->answer)
            pending->answer(reachable);
    });
}

} // namespace stage::device
