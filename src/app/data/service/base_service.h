#pragma once

// Base of every feature service: points the shared client at the current
// server and adds the bearer header.

#include "app/data/network/my_api_client.h"

#include <memory>

class MySharedPreferences;

class BaseService {
public:
    BaseService(std::shared_ptr<MyApiClient> client, std::shared_ptr<MySharedPreferences> preferences);
    virtual ~BaseService() = default;

    // "Authorization: Bearer <access token>"; "Bearer " alone when no token is
    // stored. Throws ApiExceptions (accessToken) when the secure store gave
    // no answer: the request is not sent.
    QCoro::Task<RequestOptions> getOptions() const;
    // The stored access token, or none. A secure store that gave no answer is
    // no "none": it throws ApiExceptions saying that the keyring did not
    // answer, in the interface language, and nothing is sent without the token.
    static QCoro::Task<std::optional<QString>> accessToken();
    // The Authorization header's value for a stored token (or none), as
    // getOptions sends it.
    static QByteArray authorization(const std::optional<QString> &token);

    // maxAnswerBytes: the largest answer accepted; a larger one fails the
    // request (services of reports and attachments pass answer_limits::reports).
    // listAnswer: how an answer that is a JSON list is read (ListAnswer).
    QCoro::Task<ApiResponse> getData(QString path, boost::json::object query = {},
                                     qint64 maxAnswerBytes = answer_limits::standard,
                                     ListAnswer listAnswer = ListAnswer::whole);
    QCoro::Task<ApiResponse> postData(QString path, boost::json::value body,
                                      qint64 maxAnswerBytes = answer_limits::standard);

protected:
    MyApiClient &client() const { return *_client; }
    MySharedPreferences &preferences() const { return *_preferences; }

private:
    std::shared_ptr<MyApiClient> _client;
    std::shared_ptr<MySharedPreferences> _preferences;
};
