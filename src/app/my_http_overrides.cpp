#include "app/my_http_overrides.h"

#include "platform/tls_trust.h"

#include <QLoggingCategory>
#include <QSslSocket>

Q_LOGGING_CATEGORY(lcHttpOverrides, "brevalo.http")

void MyHttpOverrides::install()
{
#ifndef BREVALO_RELEASE_BUILD
    const QString extraCa = qEnvironmentVariable("BREVALO_EXTRA_CA_FILE");
    if (!extraCa.isEmpty() && !platform::TlsTrust::loadExtraCaFile(extraCa))
        qCWarning(lcHttpOverrides) << "Could not read the extra CA file" << extraCa;
#endif
    // Every request starts from the system's configuration with this; the
    // extra CAs are added per request (TlsTrust), so they never become the
    // system's trust. The TLS library itself loads with the first request.
    platform::TlsTrust::setPeerVerifyMode(QSslSocket::VerifyPeer);
}
