#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

namespace network {

// Extra certificate authorities that development builds trust beside the
// system's: the local operations server's CA for the demo and the tests.
// Verification itself is never switched off. Release builds ignore all of it.
class TlsTrust {
public:
    // Adds the extra CAs to a TLS configuration (no-op in release builds).
    static void apply(QSslConfiguration &config);
    // The system's default configuration with the extra CAs added.
    static QSslConfiguration configuration();

    // The peer verification every configuration() carries. Setting it loads
    // nothing: the TLS library is loaded by the first configuration(), which
    // also makes it the process default, so start-up does not pay for TLS
    // before the first request.
    static void setPeerVerifyMode(QSslSocket::PeerVerifyMode mode);

    static void setExtraCaCertificates(const QList<QSslCertificate> &certificates);
    static QList<QSslCertificate> extraCaCertificates();
    // Reads PEM certificates from a file into the extra set; false when none could be read.
    static bool loadExtraCaFile(const QString &path);
};

} // namespace network
