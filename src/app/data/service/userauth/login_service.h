#pragma once

// The sign-in and one-time-code requests. A plain service: neither request
// carries the session's bearer header, and their failures never reach the
// shared sign-out handler.

#include "app/data/network/my_api_client.h"

#include <QString>

#include <memory>

class LoginPostModel;
class MySharedPreferences;
class OTPLoginPostModel;

class LoginService {
public:
    LoginService(std::shared_ptr<MyApiClient> client, std::shared_ptr<MySharedPreferences> preferences);

    // POST "/login" with the body; the password in it is wiped once encoded.
    QCoro::Task<ApiResponse> postLoginProvider(LoginPostModel body);
    // POST "/otp_login" with the body and the bearer header of the sign-in in progress.
    QCoro::Task<ApiResponse> postOTPLoginProvider(OTPLoginPostModel body);

    // "Authorization: Bearer <token of the sign-in in progress>".
    RequestOptions getOptions() const;

    // The token of a sign-in that waits for its one-time code; memory only.
    void setPendingToken(const QString &token) { _pendingToken = token; }
    bool hasPendingToken() const { return !_pendingToken.isEmpty(); }
    // Overwrites and drops the pending token.
    void wipePendingToken();

private:
    std::shared_ptr<MyApiClient> _client;
    std::shared_ptr<MySharedPreferences> _preferences;
    QString _pendingToken;
};
