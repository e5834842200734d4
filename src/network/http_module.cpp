#include "network/http_module.h"

#include "network/tls_trust.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QHash>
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
#include <utility>
#include <vector>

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

Failure deadlineFailure(std::chrono::milliseconds deadline)
{
    return {Failure::Kind::Deadline, QStringLiteral("DeadlineExceeded"),
            QStringLiteral("The answer was not complete %1 ms after the request started; it was aborted.")
                .arg(deadline.count())};
}

Failure tooLargeFailure(qint64 limit)
{
    return {Failure::Kind::AnswerTooLarge, QStringLiteral("AnswerTooLarge"),
            QStringLiteral("The answer is larger than %1 bytes and was not read.").arg(limit)};
}

void abortFor(QNetworkReply *reply, const char *reason)
{
    reply->setProperty(kAbortReason, QString::fromLatin1(reason));
    reply->abort();
}

// Replies are guarded: a task that ends with its cancel may let other
// replies go meanwhile.
void cancel(const QList<QPointer<QNetworkReply>> &replies)
{
    for (const QPointer<QNetworkReply> &reply : replies) {
        if (reply)
            abortFor(reply, "cancel");
    }
}

Failure cancelFailure()
{
    return {Failure::Kind::Cancel, QStringLiteral("OperationCanceledError"),
            QStringLiteral("The request was cancelled.")};
}

void endAll();

bool &ended()
{
    static bool value = false;
    return value;
}

// Whether network work may start: not without an application object, nor
// once it has ended. The first look has the library's work end with it.
bool mayStart()
{
    static const bool endsWithTheApplication = [] {
        qAddPostRoutine(&endAll);
        return true;
    }();
    Q_UNUSED(endsWithTheApplication)
    return !ended() && QCoreApplication::instance();
}

// The body taken from the reply piece by piece as it arrives: read whole at
// the end, a large answer's pieces were joined into one array in one go on
// the UI thread (28 MiB: some 200 ms in a Debug build). Where the answer
// announces its length (within the limit), the array is made that large once.
class Body {
public:
    void reserve(qint64 bytes) { _bytes.reserve(qsizetype(bytes)); }
    qint64 size() const { return _bytes.size(); }
    void take(QNetworkReply *reply) { _bytes.append(reply->readAll()); }
    // What has come, and the rest still in the reply.
    QByteArray all(QNetworkReply *reply)
    {
        take(reply);
        return std::exchange(_bytes, {});
    }

private:
    QByteArray _bytes;
};

// Aborts the reply when its answer is announced larger than limit or, when
// it comes without a length, as soon as more than limit has arrived; and
// when it has not ended by the deadline. The body is read into what it
// returns as it arrives.
std::shared_ptr<Body> bound(QNetworkReply *reply, qint64 limit, std::chrono::milliseconds deadline)
{
    limit = qMax<qint64>(0, limit);
    auto body = std::make_shared<Body>();
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit, body] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!announced.isValid())
            return;
        if (announced.toLongLong() > limit)
            abortFor(reply, "tooLarge");
        else if (reply->rawHeader("Content-Encoding").isEmpty())
            body->reserve(announced.toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, limit, body] {
        if (body->size() + reply->bytesAvailable() > limit)
            abortFor(reply, "tooLarge");
        else
            body->take(reply);
    });
    auto *deadlineTimer = new QTimer(reply);
    deadlineTimer->setSingleShot(true);
    QObject::connect(deadlineTimer, &QTimer::timeout, reply, [reply] { abortFor(reply, "deadline"); });
    QObject::connect(reply, &QNetworkReply::finished, deadlineTimer, &QTimer::stop);
    deadlineTimer->start(deadline);
    return body;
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
    if (reason == QLatin1String("deadline"))
        return deadlineFailure(request.deadline);
    if (reason == QLatin1String("cancel"))
        return cancelFailure();
    if (reason == QLatin1String("tooLarge"))
        return tooLargeFailure(request.maxAnswerBytes);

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
    QtExchanges() { live().insert(this); }
    ~QtExchanges() override
    {
        cancelAll();
        live().remove(this);
    }

    // Every client's exchanges, for the end of the application. Never
    // destroyed: a client held by a static may end after the statics here.
    static QSet<QtExchanges *> &live()
    {
        static auto *sets = new QSet<QtExchanges *>;
        return *sets;
    }

    QList<QPointer<QNetworkReply>> inFlight() const { return {_inFlight.begin(), _inFlight.end()}; }

    void cancelAll() override
    {
        // The manager is held while the replies are cancelled: a task that
        // ends with its cancel may let this client go, from inside the reply.
        const std::shared_ptr<QNetworkAccessManager> manager = _manager;
        cancel(inFlight());
    }

    // The manager, which no request of this client uses again.
    std::shared_ptr<QNetworkAccessManager> takeManager() { return std::exchange(_manager, nullptr); }

    QCoro::Task<Answer> send(Request request) override
    {
        if (!mayStart())
            co_return Answer{0, {}, cancelFailure()};
        if (!_manager)
            _manager = std::make_shared<QNetworkAccessManager>();
        QNetworkRequest outgoing(request.url);
        outgoing.setSslConfiguration(TlsTrust::configuration());
        // HTTP/1.1 only: its "request sent" signal is what ends the connect
        // phase and starts the receive timer.
        outgoing.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        for (const auto &[name, value] : request.headers)
            outgoing.setRawHeader(name, value);

        QNetworkReply *reply =
            request.method == "POST" ? _manager->post(outgoing, request.body) : _manager->get(outgoing);
        _inFlight.insert(reply);

        auto *connectTimer = new QTimer(reply);
        connectTimer->setSingleShot(true);
        auto *receiveTimer = new QTimer(reply);
        receiveTimer->setSingleShot(true);
        const std::chrono::milliseconds receiveTimeout = request.receiveTimeout;
        QObject::connect(connectTimer, &QTimer::timeout, reply, [reply] { abortFor(reply, "connect"); });
        QObject::connect(receiveTimer, &QTimer::timeout, reply, [reply] { abortFor(reply, "receive"); });
        const auto progress = [connectTimer, receiveTimer, receiveTimeout] {
            connectTimer->stop();
            receiveTimer->start(receiveTimeout);
        };
        QObject::connect(reply, &QNetworkReply::requestSent, reply, progress);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, progress);
        QObject::connect(reply, &QNetworkReply::readyRead, reply, progress);
        // The receive timer restarts with every piece; the deadline does not.
        const std::shared_ptr<Body> body = bound(reply, request.maxAnswerBytes, request.deadline);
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

        Answer answer{status.toInt(), body->all(reply), std::nullopt};
        // A socket error after the status line: the connection broke while
        // the body was on its way. The body of a redirect is not kept, so
        // its length says nothing.
        const bool redirect = answer.status >= 300 && answer.status <= 399;
        if (isSocketError(reply->error()) || (!redirect && bodyCutShort(reply, answer.body.size()))) {
            answer.failure =
                Failure{Failure::Kind::ConnectionError, QStringLiteral("BodyCutShort"),
                        QStringLiteral("The connection closed after %1 of %2 bytes of the answer.")
                            .arg(answer.body.size())
                            .arg(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong())};
        }
        co_return answer;
    }

private:
    // Made with the first request.
    std::shared_ptr<QNetworkAccessManager> _manager;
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

QNetworkAccessManager *&fetchManager()
{
    static QNetworkAccessManager *shared = nullptr;
    return shared;
}

// One manager for the process's fetches, the cached ones with a disk cache
// of pictures.
QNetworkAccessManager &fetcher()
{
    QNetworkAccessManager *&shared = fetchManager();
    if (!shared) {
        shared = new QNetworkAccessManager;
        auto *cache = new QNetworkDiskCache(shared);
        cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                 QStringLiteral("/images"));
        shared->setCache(cache);
    }
    return *shared;
}

// Addresses whose answer was refused as too large, with the limit it passed:
// asked for again, they fail at once instead of downloading the same bytes.
QHash<QUrl, qint64> &refusedAsTooLarge()
{
    static QHash<QUrl, qint64> refused;
    return refused;
}

// A fetch that fails before it starts: told in a later turn, as an answer
// is. Posted, not timed: there may be no application object left.
void failLater(QObject *context, Failure failure, std::function<void(Answer)> done)
{
    QMetaObject::invokeMethod(
        context,
        [failure = std::move(failure), done = std::move(done)] {
            done(Answer{0, {}, failure});
        },
        Qt::QueuedConnection);
}

void fetch(const Fetch &wanted, QObject *context, std::function<void(Answer)> done)
{
    QPointer<QObject> guard(context);
    if (!mayStart()) {
        failLater(context, cancelFailure(), std::move(done));
        return;
    }
    const auto refused = refusedAsTooLarge().constFind(wanted.url);
    if (refused != refusedAsTooLarge().constEnd() && *refused >= wanted.maxBytes) {
        failLater(context, tooLargeFailure(wanted.maxBytes), std::move(done));
        return;
    }
    QNetworkRequest request(wanted.url);
    request.setSslConfiguration(TlsTrust::configuration());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         wanted.cached ? QNetworkRequest::PreferCache : QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, wanted.cached);
    request.setTransferTimeout(kFetchTimeoutMs);
    QNetworkReply *reply = fetcher().get(request);
    const std::shared_ptr<Body> body = bound(reply, wanted.maxBytes, wanted.deadline);
    QObject::connect(
        reply, &QNetworkReply::finished, reply, [reply, guard, wanted, body, done = std::move(done)] {
            reply->deleteLater();
            const QString reason = reply->property(kAbortReason).toString();
            Answer answer;
            if (reason == QLatin1String("tooLarge")) {
                refusedAsTooLarge().insert(wanted.url, wanted.maxBytes);
                answer.failure = tooLargeFailure(wanted.maxBytes);
            } else if (reason == QLatin1String("deadline")) {
                answer.failure = deadlineFailure(wanted.deadline);
            } else if (reply->error() != QNetworkReply::NoError) {
                Request shown;
                shown.logUrl = wanted.url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
                answer.failure = failureOf(reply, shown);
            } else {
                answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                answer.body = body->all(reply);
            }
            if (guard)
                done(std::move(answer));
        });
}

void endAll()
{
    ended() = true;
    // The managers are held here while the replies are cancelled: a task
    // that ends with its cancel may let its client go, from inside the reply.
    std::vector<std::shared_ptr<QNetworkAccessManager>> managers;
    QList<QPointer<QNetworkReply>> replies;
    for (QtExchanges *exchanges : QtExchanges::live()) {
        replies += exchanges->inFlight();
        managers.push_back(exchanges->takeManager());
    }
    if (QNetworkAccessManager *fetches = std::exchange(fetchManager(), nullptr)) {
        for (QNetworkReply *reply : fetches->findChildren<QNetworkReply *>())
            replies << reply;
        managers.emplace_back(fetches);
    }
    // The tasks that awaited them end now; the requests they start are refused.
    cancel(replies);
    // Each manager waits for its thread to end.
    managers.clear();
}

constexpr Module kModule{&setUp, &create, &fetch, &endAll};

} // namespace
} // namespace network

extern "C" Q_DECL_EXPORT const network::Module *brevaloNetworkModule()
{
    return &network::kModule;
}
