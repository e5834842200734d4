/*
 * Turns a host text into the server's base URL and copies the stored session values into the
 * SessionValues object. baseUrlForHost() first refuses characters that belong to other URL parts,
 * then splits off the port, and leaves the host's own syntax to QUrl. staticStorage() puts the
 * stored host through the same function, so stored and typed hosts obey the same rules.
 */
#include "app/helpers/static_storage_functions.h"

#include "app/core/registry.h"
#include "app/data/shared/my_shared_preferences.h"

#include <algorithm>

namespace static_storage_functions {

std::optional<QUrl> baseUrlForHost(const QString &hostName)
{
    const QString text = hostName.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Refused rather than cut off: "example.com/x" gives no value, not "example.com".
    for (const QChar c : text) {
        if (c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('?') ||
            c == QLatin1Char('#') || c == QLatin1Char('@'))
            return std::nullopt;
    }

    QString host = text;
    QString port;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        // For "[::1]:8443" close is 4, so the host is "::1", the rest ":8443" and the port "8443".
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return std::nullopt;
            port = rest.mid(1);
            if (port.isEmpty())
                return std::nullopt;
        }
    } else {
        const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0) {
            // The first and last colon must be the same one, otherwise the port could not be told
            // from the address.
            if (text.indexOf(QLatin1Char(':')) != colon)
                return std::nullopt; // a bare IPv6 address needs brackets
            host = text.left(colon);
            port = text.mid(colon + 1);
            if (port.isEmpty())
                return std::nullopt;
        }
    }
    // Reached with an empty host by texts such as ":8443" or "[]".
    if (host.isEmpty())
        return std::nullopt;

    QUrl url;
    url.setScheme(QStringLiteral("https"));
    // Strict mode refuses a malformed host instead of repairing it, which the next check sees.
    url.setHost(host, QUrl::StrictMode);
    if (url.host().isEmpty() || !url.isValid())
        return std::nullopt;
    if (!port.isEmpty()) {
        bool ok = false;
        const int number = port.toInt(&ok);
        // toInt() accepts a sign, so "+443" would pass the range check; the digit check refuses
        // it.
        if (!ok || number < 1 || number > 65535 ||
            std::any_of(port.begin(), port.end(), [](QChar c) { return !c.isDigit(); }))
            return std::nullopt;
        url.setPort(number);
    }
    url.setPath(gApiPath);
    return url;
}

void staticStorage()
{
    const MySharedPreferences &prefs = core::Registry::find<MySharedPreferences>();
    SessionValues &session = SessionValues::current();
    session.userAddNew = prefs.get(pref_keys::userAddNew);
    session.userTicketGallery = prefs.get(pref_keys::userTicketGallery);
    session.userHistoryView = prefs.get(pref_keys::userHistoryView);
    session.userAddTicketImage = prefs.get(pref_keys::userAddTicketImage);
    session.userTimezone = prefs.get(pref_keys::userTimezone);
    // A stored host that does not read as one leaves the base URL without a
    // host, as before any server set-up: requests fail instead of going astray.
    const auto url = baseUrlForHost(prefs.get(pref_keys::hostName));
    session.baseUrl = url ? url->toString() : SessionValues::kNoHostBaseUrl;
}

} // namespace static_storage_functions
