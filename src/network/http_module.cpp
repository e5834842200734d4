#include "network/http_module.h"

#include "network/tls_trust.h"

#include <QCoroNetworkReply>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace network {
namespace {

// Why the client aborted a reply itself.
constexpr const char *kAbortReason = "brevaloAbortReason";
constexpr int kFetchTimeoutMs = 60000;

// True when the connection ended before the body that the answer announced
// had arrived whole. A compressed body is announced in its compressed size,
// which the reply no longer shows; it is not checked here.
bool bodyCutShort(QNetworkReply *reply, qint64 received)
{
    if (!reply->rawHeader("Content-Encoding").isEmpty())
        return false;
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    return announced.isValid() && announced.toLongLong() > received;
}

QString errorName(QNetworkReply::NetworkError error)
{
    const QMetaEnum meta = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    const char *name = meta.valueToKey(error);
    return name ? QString::fromLatin1(name) : QString::number(int(error));
}

bool isConnectionError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProtocolUnknownError:
        return true;
    default:
        return false;
    }
}

bool isSocketError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

Failure failureOf(QNetworkReply *reply, const Request &request)
{
    using Kind = Failure::Kind;
    const QString reason = reply->property(kAbortReason).toString();
    if (reason == QLatin1String("connect"))
        return {Kind::ConnectionTimeout, QStringLiteral("TimeoutException"),
                QStringLiteral("The connection took longer than %1 ms and was aborted.")
                    .arg(request.connectionTimeout.count())};
    if (reason == QLatin1String("receive"))
        return {Kind::ReceiveTimeout, QStringLiteral("TimeoutException"),
                QStringLiteral("No data was received for %1 ms; the request was aborted.")
                    .arg(request.receiveTimeout.count())};
    if (reason == QLatin1String("cancel"))
        return {Kind::Cancel, errorName(QNetworkReply::OperationCanceledError),
                QStringLiteral("The request was cancelled.")};
    if (reason == QLatin1String("tooLarge"))
        return {Kind::AnswerTooLarge, QStringLiteral("AnswerTooLarge"),
                QStringLiteral("The answer is larger than %1 bytes and was not read.").arg(request.maxAnswerBytes)};

    const QNetworkReply::NetworkError error = reply->error();
    // Qt's error texts may quote the full URL; keep the query out of the log.
    QString text = reply->errorString();
    text.replace(reply->url().toString(), request.logUrl);
    if (error == QNetworkReply::SslHandshakeFailedError)
        return {Kind::BadCertificate, errorName(error), text};
    if (error == QNetworkReply::OperationCanceledError)
        return {Kind::Cancel, errorName(error), text};
    if (isConnectionError(error))
        return {Kind::ConnectionError, errorName(error), text};
    return {Kind::Unknown, errorName(error), text, isSocketError(error)};
}

class QtExchanges final : public Exchanges {
public:
    ~QtExchanges() override { cancelAll(); }

    void cancelAll() override
    {
        const auto replies = _inFlight;
        for (QNetworkReply *reply : replies) {
            reply->setProperty(kAbortReason, QStringLiteral("cancel"));
            reply->abort();
        }
    }

    QCoro::Task<Answer> send(Request request) override
    {
        QNetworkRequest outgoing(request.url);
        outgoing.setSslConfiguration(TlsTrust::configuration());
        // HTTP/1.1 only: its "request sent" signal is what ends the connect
        // phase and starts the receive timer.
        outgoing.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        for (const auto &[name, value] : request.headers)
            outgoing.setRawHeader(name, value);

        QNetworkReply *reply = request.method == "POST" ? _manager.post(outgoing, request.body)
                                                        : _manager.get(outgoing);
        _inFlight.insert(reply);

        auto *connectTimer = new QTimer(reply);
        connectTimer->setSingleShot(true);
        auto *receiveTimer = new QTimer(reply);
        receiveTimer->setSingleShot(true);
        const auto abortFor = [reply](const char *reason) {
            reply->setProperty(kAbortReason, QString::fromLatin1(reason));
            reply->abort();
        };
        const std::chrono::milliseconds receiveTimeout = request.receiveTimeout;
        QObject::connect(connectTimer, &QTimer::timeout, reply, [abortFor] { abortFor("connect"); });
        QObject::connect(receiveTimer, &QTimer::timeout, reply, [abortFor] { abortFor("receive"); });
        const auto progress = [connectTimer, receiveTimer, receiveTimeout] {
            connectTimer->stop();
            receiveTimer->start(receiveTimeout);
        };
        QObject::connect(reply, &QNetworkReply::requestSent, reply, progress);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, progress);
        QObject::connect(reply, &QNetworkReply::readyRead, reply, progress);
        // An answer over the limit is refused as soon as it is announced or,
        // when it comes without a length, as soon as more than the limit has arrived.
        const qint64 limit = qMax<qint64>(0, request.maxAnswerBytes);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit, abortFor] {
            const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
            if (announced.isValid() && announced.toLongLong() > limit)
                abortFor("tooLarge");
        });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, limit, abortFor] {
            if (reply->bytesAvailable() > limit)
                abortFor("tooLarge");
        });
        connectTimer->start(request.connectionTimeout);

        co_await reply;

        connectTimer->stop();
        receiveTimer->stop();
        _inFlight.remove(reply);
        const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(
            reply, [](QNetworkReply *r) { r->deleteLater(); });

        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!reply->property(kAbortReason).isNull() || !status.isValid())
            co_return Answer{0, {}, failureOf(reply, request)};

        Answer answer{status.toInt(), reply->readAll(), std::nullopt};
        // A socket error after the status line: the connection broke while
        // the body was on its way. The body of a redirect is not kept, so
        // its length says nothing.
        const bool redirect = answer.status >= 300 && answer.status <= 399;
        if (isSocketError(reply->error()) || (!redirect && bodyCutShort(reply, answer.body.size()))) {
            answer.failure = Failure{
                Failure::Kind::ConnectionError, QStringLiteral("BodyCutShort"),
                QStringLiteral("The connection closed after %1 of %2 bytes of the answer.")
                    .arg(answer.body.size())
                    .arg(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong())};
        }
        co_return answer;
    }

private:
    QNetworkAccessManager _manager;
    QSet<QNetworkReply *> _inFlight;
};

bool setUp(const QString &extraCaFile)
{
    const bool read = extraCaFile.isEmpty() || TlsTrust::loadExtraCaFile(extraCaFile);
    TlsTrust::setPeerVerifyMode(QSslSocket::VerifyPeer);
    return read;
}

Exchanges *create()
{
    return new QtExchanges;
}

// One manager for the process's fetches, the cached ones with a disk cache
// of pictures.
QNetworkAccessManager &fetcher()
{
    static QNetworkAccessManager *shared = [] {
        auto *manager = new QNetworkAccessManager;
        auto *cache = new QNetworkDiskCache(manager);
        cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                 QStringLiteral("/images"));
        manager->setCache(cache);
        return manager;
    }();
    return *shared;
}

void fetch(const QUrl &url, bool cached, QObject *context, std::function<void(std::optional<QByteArray>)> done)
{
    QPointer<QObject> guard(context);
    QNetworkRequest request(url);
    request.setSslConfiguration(TlsTrust::configuration());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         cached ? QNetworkRequest::PreferCache : QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, cached);
    request.setTransferTimeout(kFetchTimeoutMs);
    QNetworkReply *reply = fetcher().get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, guard, done = std::move(done)] {
        reply->deleteLater();
        if (!guard)
            return;
        if (reply->error() != QNetworkReply::NoError)
            done(std::nullopt);
        else
            done(reply->readAll());
    });
}

constexpr Module kModule{&setUp, &create, &fetch};

} // namespace
} // namespace network

extern "C" Q_DECL_EXPORT const network::Module *brevaloNetworkModule()
{
    return &network::kModule;
}
