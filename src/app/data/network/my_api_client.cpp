#include "app/data/network/my_api_client.h"

#include "app/helpers/static_storage_functions.h"
#include "platform/tls_trust.h"

#include <QCoroNetworkReply>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#include <boost/json/memory_resource.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace {

// Why the client aborted a reply itself.
constexpr const char *kAbortReason = "brevaloAbortReason";
// The largest answer the reply's request accepts.
constexpr const char *kAnswerLimit = "brevaloAnswerLimit";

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

QByteArray queryValue(const boost::json::value &value)
{
    if (value.is_string()) {
        const auto &text = value.get_string();
        return QByteArray(text.data(), qsizetype(text.size()));
    }
    if (value.is_bool())
        return value.get_bool() ? "true" : "false";
    return QByteArray::fromStdString(boost::json::serialize(value));
}

QByteArray encodeQuery(const boost::json::object &query)
{
    QByteArray out;
    auto add = [&out](const QByteArray &key, const boost::json::value &value) {
        if (value.is_null())
            return;
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(QString::fromUtf8(key)) + '=' +
               QUrl::toPercentEncoding(QString::fromUtf8(queryValue(value)));
    };
    for (const auto &item : query) {
        const QByteArray key(item.key().data(), qsizetype(item.key().size()));
        if (item.value().is_array()) {
            for (const auto &element : item.value().get_array())
                add(key, element);
        } else {
            add(key, item.value());
        }
    }
    return out;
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

RequestError failureOf(QNetworkReply *reply, const QString &logUrl,
                       std::chrono::milliseconds connectionTimeout, std::chrono::milliseconds receiveTimeout)
{
    using Kind = RequestError::Kind;
    const QString reason = reply->property(kAbortReason).toString();
    if (reason == QLatin1String("connect"))
        return {Kind::ConnectionTimeout, QStringLiteral("TimeoutException"),
                QStringLiteral("The connection took longer than %1 ms and was aborted.")
                    .arg(connectionTimeout.count())};
    if (reason == QLatin1String("receive"))
        return {Kind::ReceiveTimeout, QStringLiteral("TimeoutException"),
                QStringLiteral("No data was received for %1 ms; the request was aborted.")
                    .arg(receiveTimeout.count())};
    if (reason == QLatin1String("cancel"))
        return {Kind::Cancel, errorName(QNetworkReply::OperationCanceledError),
                QStringLiteral("The request was cancelled.")};
    if (reason == QLatin1String("tooLarge")) {
        const qint64 limit = reply->property(kAnswerLimit).toLongLong();
        RequestError failure(
            Kind::AnswerTooLarge, QStringLiteral("AnswerTooLarge"),
            QStringLiteral("The answer is larger than %1 bytes and was not read.").arg(limit));
        failure.answerLimit = limit;
        return failure;
    }

    const QNetworkReply::NetworkError error = reply->error();
    // Qt's error texts may quote the full URL; keep the query out of the log.
    QString text = reply->errorString();
    text.replace(reply->url().toString(), logUrl);
    if (error == QNetworkReply::SslHandshakeFailedError)
        return {Kind::BadCertificate, errorName(error), text};
    if (error == QNetworkReply::OperationCanceledError)
        return {Kind::Cancel, errorName(error), text};
    if (isConnectionError(error))
        return {Kind::ConnectionError, errorName(error), text};
    return {Kind::Unknown, errorName(error), text, std::nullopt, isSocketError(error)};
}

// Where the answers' arenas take their blocks: a large block let go is kept
// for the next answer instead of going back to the system. Memory fresh from
// the system costs a page fault per page on first touch, which made parsing
// a large answer into a new arena three times slower than parsing it into
// memory already in use. Small blocks come from the heap, which reuses them
// anyway; of the large ones at most kKeptBlocks and kKeptBytes are kept, the
// newest first.
class ArenaBlocks : public boost::json::memory_resource {
public:
    static constexpr std::size_t kKeptBytes = std::size_t(64) << 20;
    static constexpr std::size_t kKeptBlocks = 8;
    static constexpr std::size_t kSmallBlock = std::size_t(64) << 10;

    static ArenaBlocks &shared()
    {
        // Never destroyed: a value may outlive the statics at exit.
        static auto *blocks = new ArenaBlocks;
        return *blocks;
    }

private:
    static constexpr std::align_val_t kAlign{64};

    struct Block {
        void *at;
        std::size_t size;
    };

    void *do_allocate(std::size_t size, std::size_t alignment) override
    {
        if (alignment > std::size_t(kAlign))
            throw std::bad_alloc();
        if (size < kSmallBlock)
            return ::operator new(size, kAlign);
        const std::lock_guard lock(_mutex);
        // The smallest kept block that holds the size (the arena asks for the
        // same sizes again for an answer of the same size).
        auto best = _kept.end();
        for (auto it = _kept.begin(); it != _kept.end(); ++it) {
            if (it->size >= size && it->size <= 2 * size && (best == _kept.end() || it->size < best->size))
                best = it;
        }
        Block block{nullptr, size};
        if (best != _kept.end()) {
            block = *best;
            _kept.erase(best);
            _keptBytes -= block.size;
        } else {
            block.at = ::operator new(size, kAlign);
        }
        _given.push_back(block);
        return block.at;
    }

    void do_deallocate(void *at, std::size_t size, std::size_t) override
    {
        if (size < kSmallBlock) {
            ::operator delete(at, kAlign);
            return;
        }
        std::vector<Block> dropped;
        {
            const std::lock_guard lock(_mutex);
            auto it = std::find_if(_given.begin(), _given.end(), [at](const Block &b) { return b.at == at; });
            if (it == _given.end())
                return; // not given out here: cannot happen
            const Block block = *it;
            _given.erase(it);
            _kept.insert(_kept.begin(), block);
            _keptBytes += block.size;
            while (_keptBytes > kKeptBytes || _kept.size() > kKeptBlocks) {
                dropped.push_back(_kept.back());
                _keptBytes -= _kept.back().size;
                _kept.pop_back();
            }
        }
        for (const Block &block : dropped)
            ::operator delete(block.at, kAlign);
    }

    bool do_is_equal(const boost::json::memory_resource &other) const noexcept override
    {
        return this == &other;
    }

    std::mutex _mutex;
    std::vector<Block> _given; // in use by an arena, with their real sizes
    std::vector<Block> _kept;  // newest first
    std::size_t _keptBytes = 0;
};

} // namespace

boost::json::value decodeAnswerBody(const QByteArray &body)
{
    if (body.isEmpty())
        return nullptr;
    const std::string_view text(body.constData(), size_t(body.size()));
    // One arena per answer, its first block the size of the body: the tree
    // is built and let go in a few large blocks instead of one allocation
    // per value, and those blocks serve the next answer.
    boost::system::error_code ec;
    boost::json::value value =
        boost::json::parse(text, ec,
                           boost::json::make_shared_resource<boost::json::monotonic_resource>(
                               text.size(), &ArenaBlocks::shared()));
    if (ec)
        return boost::json::string(text);
    return value;
}

MyApiClient::MyApiClient(std::chrono::milliseconds connectionTimeout,
                         std::chrono::milliseconds receiveTimeout, QObject *parent)
    : QObject(parent), _manager(new QNetworkAccessManager(this)), _connectionTimeout(connectionTimeout),
      _receiveTimeout(receiveTimeout)
{
    updateBaseUrl();
}

MyApiClient::~MyApiClient()
{
    cancelAll();
}

void MyApiClient::updateBaseUrl()
{
    _baseUrl = QUrl(static_storage_functions::gBaseUrl(), QUrl::StrictMode);
}

void MyApiClient::cancelAll()
{
    const auto replies = _inFlight;
    for (QNetworkReply *reply : replies) {
        reply->setProperty(kAbortReason, QStringLiteral("cancel"));
        reply->abort();
    }
}

QCoro::Task<ApiResponse> MyApiClient::get(QString path, RequestOptions options, boost::json::object query)
{
    co_return co_await send("GET", std::move(path), encodeQuery(query), std::move(options), {});
}

QCoro::Task<ApiResponse> MyApiClient::post(QString path, boost::json::value body, RequestOptions options)
{
    co_return co_await send("POST", std::move(path), {}, std::move(options),
                            QByteArray::fromStdString(boost::json::serialize(body)));
}

QCoro::Task<ApiResponse> MyApiClient::send(QByteArray method, QString path, QByteArray query,
                                           RequestOptions options, QByteArray body)
{
    QUrl url = _baseUrl;
    url.setPath(_baseUrl.path() + path);
    if (!query.isEmpty())
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    const RequestInfo info{method, _baseUrl.toString() + path, path};

    _interceptor.onRequest(info);

    QNetworkRequest request(url);
    request.setSslConfiguration(platform::TlsTrust::configuration());
    // HTTP/1.1 only: its "request sent" signal is what ends the connect phase
    // and starts the receive timer.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setRawHeader("Accept", "application/json");
    if (method == "POST")
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    for (const auto &[name, value] : options.headers)
        request.setRawHeader(name, value);

    QNetworkReply *reply = method == "POST" ? _manager->post(request, body) : _manager->get(request);
    _inFlight.insert(reply);

    // Connect: until the request is on its way. Receive: from then on, at
    // most this long between two pieces of the answer.
    auto *connectTimer = new QTimer(reply);
    connectTimer->setSingleShot(true);
    auto *receiveTimer = new QTimer(reply);
    receiveTimer->setSingleShot(true);
    const auto abortFor = [reply](const char *reason) {
        reply->setProperty(kAbortReason, QString::fromLatin1(reason));
        reply->abort();
    };
    connect(connectTimer, &QTimer::timeout, reply, [abortFor] { abortFor("connect"); });
    connect(receiveTimer, &QTimer::timeout, reply, [abortFor] { abortFor("receive"); });
    connect(reply, &QNetworkReply::requestSent, reply, [connectTimer, receiveTimer, this] {
        connectTimer->stop();
        receiveTimer->start(_receiveTimeout);
    });
    const auto dataArrived = [connectTimer, receiveTimer, this] {
        connectTimer->stop();
        receiveTimer->start(_receiveTimeout);
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, dataArrived);
    connect(reply, &QNetworkReply::readyRead, reply, dataArrived);
    // An answer over the limit is refused as soon as it is announced or, when
    // it comes without a length, as soon as more than the limit has arrived.
    const qint64 limit = qMax<qint64>(0, options.maxAnswerBytes);
    reply->setProperty(kAnswerLimit, limit);
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit, abortFor] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > limit)
            abortFor("tooLarge");
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, limit, abortFor] {
        if (reply->bytesAvailable() > limit)
            abortFor("tooLarge");
    });
    connectTimer->start(_connectionTimeout);

    co_await reply;

    connectTimer->stop();
    receiveTimer->stop();
    _inFlight.remove(reply);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(
        reply, [](QNetworkReply *r) { r->deleteLater(); });

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->property(kAbortReason).isNull() && status.isValid()) {
        const QByteArray body = reply->readAll();
        // A socket error after the status line: the connection broke while
        // the body was on its way.
        const bool transportBroke = isSocketError(reply->error());
        // The body of a redirect is not kept, so its length says nothing.
        const bool redirect = status.toInt() >= 300 && status.toInt() <= 399;
        if (transportBroke || (!redirect && bodyCutShort(reply, body.size()))) {
            // The connection broke inside the body: what arrived is not the answer.
            RequestError failure(RequestError::Kind::ConnectionError, QStringLiteral("BodyCutShort"),
                                 QStringLiteral("The connection closed after %1 of %2 bytes of the answer.")
                                     .arg(body.size())
                                     .arg(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()));
            _interceptor.onError(info, failure);
            throw failure;
        }
        ApiResponse response{status.toInt(), decodeAnswerBody(body), body.size()};
        if (response.statusCode >= 200 && response.statusCode <= 299) {
            _interceptor.onResponse(info, response);
            co_return response;
        }
        RequestError failure(RequestError::Kind::BadResponse,
                             QStringLiteral("HTTP status %1").arg(response.statusCode),
                             QStringLiteral("The server answered with status %1.").arg(response.statusCode),
                             std::move(response));
        failure.authorization = options.header("Authorization");
        _interceptor.onError(info, failure);
        throw failure;
    }
    RequestError failure = failureOf(reply, info.url, _connectionTimeout, _receiveTimeout);
    _interceptor.onError(info, failure);
    throw failure;
}
