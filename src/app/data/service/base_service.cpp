/*
 * Prepares and sends the authorised requests of the feature services. getData and postData first
 * point the shared client at the current server, then wait for getOptions, which reads the token
 * through accessToken and turns it into a header with authorization, and at last hand path,
 * payload and options to the client. A token read without an answer throws on the way, so the
 * client's get or post is not reached.
 */
#include "app/data/service/base_service.h"

#include "app/core/registry.h"
#include "app/data/network/api_exceptions.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/preference_keys.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/app_localizations_delegate.h"

#include <QLocale>
#include <QLoggingCategory>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcBaseService, "brevalo.service")
}

BaseService::BaseService(std::shared_ptr<MyApiClient> client,
                         std::shared_ptr<MySharedPreferences> preferences)
    : _client(std::move(client)), _preferences(std::move(preferences))
{
}

QCoro::Task<std::optional<QString>> BaseService::accessToken()
{
    const SecureRead token =
        co_await core::Registry::find<MySecureStorage>().read(QString::fromLatin1(secure_keys::accessToken));
    // An answer that holds no token passes this test and is returned as an empty optional.
    if (!token.isAnswer()) {
        qCWarning(lcBaseService) << "The access token could not be read:" << token.reason();
        // In the interface language (the default locale), else in English.
        QLocale locale;
        if (!l10n::AppLocalizationsDelegate::instance().isSupported(locale))
            locale = QLocale(QLocale::English);
        throw ApiExceptions(lookupAppLocalizations(locale)->keyringNoAnswer());
    }
    co_return token.answer();
}

QCoro::Task<RequestOptions> BaseService::getOptions() const
{
    const std::optional<QString> token = co_await accessToken();
    RequestOptions options;
    options.headers.append({"Authorization", authorization(token)});
    co_return options;
}

// One control character drops the whole token, which leaves the same "Bearer " as no token does.
// The cast to uchar matters where char is signed: the UTF-8 byte 0xC3 would be -61 there and
// wrongly count as below 0x20.
QByteArray BaseService::authorization(const std::optional<QString> &token)
{
    QByteArray value = token.value_or(QString()).toUtf8();
    // A stored value with line breaks or other control characters would split
    // the header; it is not sent.
    if (std::any_of(value.begin(), value.end(), [](char c) { return uchar(c) < 0x20 || uchar(c) == 0x7f; }))
        value.clear();
    return "Bearer " + value;
}

// The coroutine uses _client again after the token read, so the service must outlive the returned
// task. Path and query are taken by value because they too must survive that suspension.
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
