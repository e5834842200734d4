#include "app/data/service/base_service.h"

#include "app/core/registry.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/preference_keys.h"

#include <algorithm>

BaseService::BaseService(std::shared_ptr<MyApiClient> client,
                         std::shared_ptr<MySharedPreferences> preferences)
    : _client(std::move(client)), _preferences(std::move(preferences))
{
}

QCoro::Task<RequestOptions> BaseService::getOptions() const
{
    MySecureStorage &secure = core::Registry::find<MySecureStorage>();
    const std::optional<QString> token = co_await secure.read(QString::fromLatin1(secure_keys::accessToken));
    RequestOptions options;
    options.headers.append({"Authorization", authorization(token)});
    co_return options;
}

QByteArray BaseService::authorization(const std::optional<QString> &token)
{
    QByteArray value = token.value_or(QString()).toUtf8();
    // A stored value with line breaks or other control characters would split
    // the header; it is not sent.
    if (std::any_of(value.begin(), value.end(), [](char c) { return uchar(c) < 0x20 || uchar(c) == 0x7f; }))
        value.clear();
    return "Bearer " + value;
}

QCoro::Task<ApiResponse> BaseService::getData(QString path, boost::json::object query, qint64 maxAnswerBytes,
                                              ListAnswer listAnswer)
{
    _client->updateBaseUrl();
    RequestOptions options = co_await getOptions();
    options.maxAnswerBytes = maxAnswerBytes;
    options.listAnswer = listAnswer;
    co_return co_await _client->get(std::move(path), std::move(options), std::move(query));
}

QCoro::Task<ApiResponse> BaseService::postData(QString path, boost::json::value body, qint64 maxAnswerBytes)
{
    _client->updateBaseUrl();
    RequestOptions options = co_await getOptions();
    options.maxAnswerBytes = maxAnswerBytes;
    co_return co_await _client->post(std::move(path), std::move(body), std::move(options));
}
