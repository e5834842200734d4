/*
 * Carries a GET or POST from its parameters to a parsed answer or a thrown RequestError. get and
 * post encode their input and hand it to send, which builds the URL and headers, awaits the
 * network library and maps a transport failure to a RequestError. Otherwise read decodes the body,
 * on a worker when it is large, and the status decides between returning the answer and throwing
 * BadResponse. The interceptor sees the request before the library is needed, so a failed load is
 * logged too. The exchanges object is made by the first request and shared by the later ones.
 */
#include "app/data/network/my_api_client.h"

#include "app/data/network/network_module.h"
#include "app/helpers/off_ui_thread.h"
#include "app/helpers/static_storage_functions.h"

#include <QScopeGuard>

#include <boost/json/serialize.hpp>

namespace {

// BadResponse is not produced here: the library reports a refused status as an ordinary answer,
// and send makes that error itself. The switch has no default label, so a compiler can point out a
// kind that is added but not mapped.
RequestError::Kind requestErrorKind(network::Failure::Kind kind)
{
    using From = network::Failure::Kind;
    using To = RequestError::Kind;
    switch (kind) {
    case From::ConnectionTimeout:
        return To::ConnectionTimeout;
    case From::ReceiveTimeout:
    case From::Deadline: // the user's remedy is the same: the server is too slow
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

// A string's bytes are taken directly because serialize would put JSON quotes around them; a
// number such as 3 is serialised to "3".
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

// For example, {"ids": [1, 2], "q": "a b", "x": null} gives "ids=1&ids=2&q=a%20b". An empty list
// adds nothing, so its key is absent from the query.
QByteArray encodeQuery(const boost::json::object &query)
{
    QByteArray out;
    auto add = [&out](const QByteArray &key, const boost::json::value &value) {
        if (value.is_null())
            return;
        if (!out.isEmpty())
            out += '&';
        // Percent-encoded as the bytes they are: no character (a leading
        // U+FEFF included) is lost on the way through a QString.
        out += key.toPercentEncoding() + '=' + queryValue(value).toPercentEncoding();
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

} // namespace

MyApiClient::MyApiClient(std::chrono::milliseconds connectionTimeout,
                         std::chrono::milliseconds receiveTimeout, QObject *parent)
    : QObject(parent), _connectionTimeout(connectionTimeout), _receiveTimeout(receiveTimeout),
      _deadline(network::kDefaultDeadline)
{
    updateBaseUrl();
}

MyApiClient::~MyApiClient()
{
    cancelAll();
}

QCoro::Task<ApiResponse> MyApiClient::read(int statusCode, QByteArray body, ListAnswer listAnswer)
{
    // A small body is parsed in place: handing it to a worker would cost a thread change and a
    // later resumption for little work.
    if (body.size() < kReadOffUiThreadBytes)
        co_return ApiResponse::received(statusCode, body, listAnswer);
    // The bytes go with the work and are let go on the worker once read.
    // (A named work: GCC 12 destroys a temporary argument of a coroutine
    // that is awaited twice.)
    auto parse = [statusCode, body = std::move(body), listAnswer] {
        return ApiResponse::received(statusCode, body, listAnswer);
    };
    co_return co_await off_ui_thread::run(this, std::move(parse));
}

void MyApiClient::updateBaseUrl()
{
    _baseUrl = QUrl(static_storage_functions::gBaseUrl(), QUrl::StrictMode);
}

void MyApiClient::cancelAll()
{
    // Before the first request there is no exchanges object, and so nothing to cancel.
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
    ++_requestsInFlight;
    // A large answer is read off the UI thread, and the client may go meanwhile.
    const QPointer<MyApiClient> self(this);
    // The guard is a local of the coroutine, so it runs on co_return and on every throw, before
    // the awaiting caller resumes. It looks at its own QPointer because the client, and the
    // counter with it, may be gone by then.
    const auto handedOver = qScopeGuard([self] {
        if (self)
            --self->_requestsInFlight;
    });
    QUrl url = _baseUrl;
    url.setPath(_baseUrl.path() + path);
    // The query is already percent-encoded and so pure ASCII: fromLatin1 loses nothing, and
    // StrictMode takes it as written.
    if (!query.isEmpty())
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    // The logged URL is put together without the query, so query values do not reach the log
    // through it.
    const RequestInfo info{method, _baseUrl.toString() + path, path};

    _interceptor.onRequest(info);
    ++_requestsStarted;

    // A failed load leaves _exchanges empty, so the next request comes through here again; get
    // then gives the same failure without another attempt to load.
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

    network::Request request{method,
                             url,
                             info.url,
                             {{"Accept", "application/json"}},
                             std::move(body),
                             _connectionTimeout,
                             _receiveTimeout,
                             _deadline,
                             options.maxAnswerBytes};
    if (method == "POST")
        request.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    // The options' headers are appended, not merged: one named "Accept" goes out beside the
    // default, not in its place.
    for (const auto &[name, value] : options.headers)
        request.headers.append(std::pair<QByteArray, QByteArray>(name, value));

    network::Answer answer = co_await _exchanges->send(std::move(request));

    if (answer.failure) {
        const network::Failure &cause = *answer.failure;
        RequestError failure(requestErrorKind(cause.kind), cause.name, cause.message, std::nullopt,
                             cause.socketError);
        // Whoever reports the failure can name the limit from this field; a negative limit is
        // given as 0.
        if (cause.kind == network::Failure::Kind::AnswerTooLarge)
            failure.answerLimit = qMax<qint64>(0, options.maxAnswerBytes);
        _interceptor.onError(info, failure);
        throw failure;
    }
    // A failure's body is parsed whole: whoever reports it reads `data`.
    const bool succeeded = answer.status >= 200 && answer.status <= 299;
    ApiResponse response = co_await read(answer.status, std::move(answer.body),
                                         succeeded ? options.listAnswer : ListAnswer::whole);
    // After the await the client may be destroyed. Up to this check only locals may be used, since
    // _interceptor below belongs to the client.
    if (!self)
        throw RequestError(RequestError::Kind::Cancel, QStringLiteral("OperationCanceledError"),
                           QStringLiteral("The request was cancelled."));
    if (response.statusCode >= 200 && response.statusCode <= 299) {
        _interceptor.onResponse(info, response);
        co_return response;
    }
    RequestError failure(
        RequestError::Kind::BadResponse, QStringLiteral("HTTP status %1").arg(response.statusCode),
        QStringLiteral("The server answered with status %1.").arg(response.statusCode), std::move(response));
    // Taken from this request's own options, so it still names the session that was refused if
    // another has begun since.
    failure.authorization = options.header("Authorization");
    _interceptor.onError(info, failure);
    throw failure;
}
