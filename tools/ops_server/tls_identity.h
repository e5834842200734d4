#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace ops {

// A certificate authority and a server certificate signed by it, made in
// memory at start so no private key ever sits in the repository.
struct TlsIdentity {
    QSslCertificate ca;
    QSslCertificate certificate; // valid for localhost and 127.0.0.1
    QSslKey key;

    // Throws std::runtime_error when OpenSSL cannot make the keys.
    static TlsIdentity generate(const QString &caName = QStringLiteral("Brevalo test CA"));
};

} // namespace ops
