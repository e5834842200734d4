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
    QByteArray caKeyPem; // the authority's own key, kept only so the demo can reuse it

    // Throws std::runtime_error when OpenSSL cannot make the keys.
    static TlsIdentity generate(const QString &caName = QStringLiteral("Brevalo test CA"));

    // A fresh server certificate under an existing authority. Throws std::runtime_error
    // when the PEM texts cannot be read or the key does not belong to the certificate.
    static TlsIdentity issue(const QByteArray &caPem, const QByteArray &caKeyPem);

    // The demo's authority lives on between runs, so an app that trusts caFile keeps
    // working after a restart: the certificate in caFile, its key in caFile + ".key"
    // (readable by the owner only). Reuses both when they are there and still valid,
    // otherwise makes a new authority and writes both. `note` tells which happened.
    // Throws std::runtime_error when the files cannot be read, parsed or written.
    static TlsIdentity kept(const QString &caFile, QString *note = nullptr);
    static QString keyFileOf(const QString &caFile) { return caFile + QStringLiteral(".key"); }
};

} // namespace ops
