#include "online/net/qt_http.h"

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace vantor::online {
namespace {

class TQtHttpTransport final : public THttpTransport {
public:
    THttpReply send(const THttpRequest& request) override {
        THttpReply result;
        const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) {
            result.failure = THttpFailure::BadUrl;
            return result;
        }
        QNetworkRequest q(url);
        q.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
        for (const auto& [name, value] : request.headers)
            q.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
        q.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);

        QNetworkReply* reply = nullptr;
        if (request.method == "POST") {
            q.setHeader(QNetworkRequest::ContentTypeHeader,
                        QByteArray::fromStdString(request.contentType));
            reply = manager.post(q, QByteArray::fromStdString(request.body));
        } else {
            reply = manager.get(q);
        }

        QByteArray body;
        bool tooLarge = false, timedOut = false;
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
            body += reply->readAll();
            if (static_cast<std::size_t>(body.size()) > request.maxBytes) {
                tooLarge = true;
                reply->abort();
            }
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            reply->abort();
        });
        deadline.start(static_cast<int>(request.deadline.count()));
        if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        deadline.stop();
        if (!tooLarge && !timedOut) body += reply->readAll();
        if (static_cast<std::size_t>(body.size()) > request.maxBytes) tooLarge = true;

        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (tooLarge)
            result.failure = THttpFailure::TooLarge;
        else if (timedOut)
            result.failure = THttpFailure::Timeout;
        else if (reply->error() != QNetworkReply::NoError && result.status == 0)
            result.failure = THttpFailure::Network;
        else if (result.status < 200 || result.status > 299)
            result.failure = THttpFailure::Status;
        else {
            result.failure = THttpFailure::None;
            result.body = body.toStdString();
        }
        reply->deleteLater();
        return result;
    }

private:
    QNetworkAccessManager manager;
};

} // namespace

std::unique_ptr<THttpTransport> makeQtHttpTransport() {
    return std::make_unique<TQtHttpTransport>();
}

} // namespace vantor::online
