#pragma once

// The ping of a server the user names: no credentials, a client of its own
// with short time-outs, the shared client's base URL left alone.

#include "app/data/network/api_response.h"

#include <QCoroTask>
#include <QString>

#include <chrono>

class ServerService {
public:
    static constexpr std::chrono::milliseconds kPingTimeout{5000};
    static inline const QString kAppName = QStringLiteral("brevalo");
    static constexpr int kAppType = 1;

    // GET "https://" + host + "/api/mobile-app/ping?app_type=1&app_name=brevalo".
    // Fails with a RequestError like any request, and without sending anything
    // when the text is not a host name or address with an optional port.
    QCoro::Task<ApiResponse> getServerProvider(QString host) const;
};
