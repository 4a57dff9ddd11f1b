#include "online/net/qt_http.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <limits>
#include <map>
#include <memory>

namespace vantor::online {
namespace {

// A request header names or values that would split the request into more lines than it has.
bool plainHeaderText(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

class TQtHttpTransport final : public THttpTransport {
public:
    THttpReply send(const THttpRequest& request) override {
        THttpReply result;
        // The wait below still runs timers and socket events; one of them asking for another
        // request would nest a second wait inside the first.
        if (waiting) {
            result.failure = THttpFailure::Busy;
            return result;
        }
        waiting = true;
        const TBusyEnd busyEnd{waiting};
        const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        const bool post = request.method == "POST";
        if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https") ||
            (!post && request.method != "GET")) {
            result.failure = THttpFailure::BadUrl;
            return result;
        }
        // A service that just let a request run out of time is not asked again for a while:
        // the window would otherwise stand still for a whole time-out at every request.
        const QString origin = scheme + "://" + url.host() + ":" + QString::number(url.port(0));
        if (const auto silent = silentUntil.find(origin);
            silent != silentUntil.end() && !silent->second.hasExpired()) {
            result.failure = THttpFailure::Timeout;
            return result;
        }
        QNetworkRequest q(url);
        q.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
        for (const auto& [name, value] : request.headers)
            if (!name.empty() && plainHeaderText(name) && plainHeaderText(value))
                q.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
        q.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);

        // The reply is ours to delete once it is finished; deleting an unfinished one aborts it.
        std::unique_ptr<QNetworkReply> reply;
        if (post) {
            const std::string type =
                request.contentType.empty() || !plainHeaderText(request.contentType)
                    ? "application/x-www-form-urlencoded"
                    : request.contentType;
            q.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray::fromStdString(type));
            reply.reset(manager.post(q, QByteArray::fromStdString(request.body)));
        } else {
            reply.reset(manager.get(q));
        }

        QByteArray body;
        bool tooLarge = false, timedOut = false;
        auto take = [&] {
            if (tooLarge) return;
            body += reply->readAll();
            if (static_cast<std::size_t>(body.size()) > request.maxBytes) {
                tooLarge = true;
                body.clear();
                reply->abort();
            }
        };
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, take);
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            reply->abort();
        });
        const auto ms = std::clamp<std::chrono::milliseconds::rep>(request.deadline.count(), 0,
                                                                   std::numeric_limits<int>::max());
        deadline.start(static_cast<int>(ms));
        if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        deadline.stop();
        if (!timedOut) take();

        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool statusOk = result.status >= 200 && result.status <= 299;
        if (tooLarge)
            result.failure = THttpFailure::TooLarge;
        else if (timedOut) {
            result.failure = THttpFailure::Timeout;
            silentUntil[origin] = QDeadlineTimer(kSilentServicePause);
        } else if (result.status != 0 && !statusOk)
            result.failure = THttpFailure::Status;
        else if (reply->error() != QNetworkReply::NoError || !statusOk)
            // No status, or a good status whose body broke off: nothing whole came.
            result.failure = THttpFailure::Network;
        else {
            result.failure = THttpFailure::None;
            result.body = body.toStdString();
        }
        return result;
    }

    bool busy() const override { return waiting; }

private:
    struct TBusyEnd {
        bool& busy;
        ~TBusyEnd() { busy = false; }
    };

    static constexpr std::chrono::seconds kSilentServicePause{30};
    QNetworkAccessManager manager;
    std::map<QString, QDeadlineTimer> silentUntil;
    bool waiting = false;
};

} // namespace

std::unique_ptr<THttpTransport> makeQtHttpTransport() {
    return std::make_unique<TQtHttpTransport>();
}

} // namespace vantor::online
