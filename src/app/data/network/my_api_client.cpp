#include "app/data/network/my_api_client.h"

#include "app/data/network/network_module.h"
#include "app/helpers/static_storage_functions.h"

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

RequestError::Kind requestErrorKind(network::Failure::Kind kind)
{
    using From = network::Failure::Kind;
    using To = RequestError::Kind;
    switch (kind) {
    case From::ConnectionTimeout:
        return To::ConnectionTimeout;
    case From::ReceiveTimeout:
        return To::ReceiveTimeout;
    case From::Cancel:
        return To::Cancel;
    case From::AnswerTooLarge:
        return To::AnswerTooLarge;
    case From::BadCertificate:
        return To::BadCertificate;
    case From::ConnectionError:
        return To::ConnectionError;
    case From::Unknown:
        break;
    }
    return To::Unknown;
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
    : QObject(parent), _connectionTimeout(connectionTimeout),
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
    if (_exchanges)
        _exchanges->cancelAll();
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

    if (!_exchanges) {
        QString why;
        const network::Module *module = network_module::get(&why);
        if (!module) {
            RequestError failure(RequestError::Kind::Unknown, QStringLiteral("NetworkUnavailable"),
                                 QStringLiteral("The network library could not be loaded: %1").arg(why));
            _interceptor.onError(info, failure);
            throw failure;
        }
        _exchanges.reset(module->create());
    }

    network::Request request{method, url, info.url, {{"Accept", "application/json"}}, std::move(body),
                             _connectionTimeout, _receiveTimeout, options.maxAnswerBytes};
    if (method == "POST")
        request.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    for (const auto &[name, value] : options.headers)
        request.headers.append(std::pair<QByteArray, QByteArray>(name, value));

    const network::Answer answer = co_await _exchanges->send(std::move(request));

    if (answer.failure) {
        const network::Failure &cause = *answer.failure;
        RequestError failure(requestErrorKind(cause.kind), cause.name, cause.message, std::nullopt,
                             cause.socketError);
        if (cause.kind == network::Failure::Kind::AnswerTooLarge)
            failure.answerLimit = qMax<qint64>(0, options.maxAnswerBytes);
        _interceptor.onError(info, failure);
        throw failure;
    }
    ApiResponse response{answer.status, decodeAnswerBody(answer.body), answer.body.size()};
    if (response.statusCode >= 200 && response.statusCode <= 299) {
        _interceptor.onResponse(info, response);
        co_return response;
    }
    RequestError failure(RequestError::Kind::BadResponse, QStringLiteral("HTTP status %1").arg(response.statusCode),
                         QStringLiteral("The server answered with status %1.").arg(response.statusCode),
                         std::move(response));
    failure.authorization = options.header("Authorization");
    _interceptor.onError(info, failure);
    throw failure;
}
