#pragma once

// The server's answer to the ping: whether this client may be used, and the
// server's set-up (code, logos, client name and site).

#include "app/data/record/json_codec.h"

#include <QString>

#include <boost/json/value.hpp>

class ServerModel {
public:
    // Where the maker's site stands in when the server names no client site.
    static inline const QString kDefaultClientSite = QStringLiteral("https://www.quenlith.com");

    // An answer that cannot be read: not an object, a required key missing,
    // or a value of the wrong JSON type.
    using FormatError = record::JsonError;

    bool status = false;
    QString message;
    QString clientName;
    QString clientSite = kDefaultClientSite;
    QString logo;
    QString logoUrl;
    int code = 0;
    QString companyLogoUrl;
    QString homeBackgroundUrl;
    bool auth = false;

    // Every field; "client_name", "logo" and "logo_url" are required when
    // "status" is true. Throws FormatError.
    static ServerModel fromJson(const boost::json::value &json);
    // "status" and "message" only. Throws FormatError.
    static ServerModel fromJsonStatus(const boost::json::value &json);
    // kDefaultClientSite, as the default of "client_site".
    static QString defaultClientSite();
    // A refused answer with the given message.
    static ServerModel failure(const QString &message);
};
