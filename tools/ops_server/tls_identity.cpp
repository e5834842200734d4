/*
 * Builds a P-256 certificate authority and a localhost server certificate signed by it, and hands
 * both to Qt as a TlsIdentity. A new authority comes from generate, an existing one enters as PEM
 * through issue, and both end in issueUnder, which makes a fresh server key and certificate on
 * each call. On top of these, kept stores the authority in two files and chooses between reusing
 * and replacing it. OpenSSL does the making and signing, and PEM text carries the results over to
 * the Qt types. Failed checks and file errors leave as std::runtime_error.
 */
#include "ops_server/tls_identity.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>

#include <climits>
#include <memory>
#include <stdexcept>

namespace ops {
namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

// Turns a failed OpenSSL result into an exception; the smart pointers of the callers free what was
// already made while it unwinds.
void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("TLS identity: ") + what);
}

KeyPtr makeKey()
{
    KeyPtr key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    check(key != nullptr, "key generation failed");
    return key;
}

// Both certificates go into the context because some extensions take their value from the subject
// or the issuer. For a self-signed certificate the two are the same object.
void addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX ctx;
    // The value strings refer to no configuration database, so the context is told there is none.
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    // X509_add_ext stores a copy, appended at the end for -1, so this function still owns ext and
    // has to free it.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A null issuer makes a self-signed certificate, but issuerKey is needed even then: generate
// passes the authority's key both as key and as issuerKey.
CertPtr makeCertificate(EVP_PKEY *key, const QString &commonName, X509 *issuer, EVP_PKEY *issuerKey,
                        bool isCa)
{
    CertPtr cert(X509_new(), &X509_free);
    check(cert != nullptr, "certificate allocation");
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    // Random serials: certificates of an authority kept across runs must not share one.
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()),
                     long(QRandomGenerator::global()->bounded(1, INT_MAX)));
    // Valid from an hour ago, so a client whose clock runs slightly behind does not reject a
    // certificate made just now. The end lies 60 * 60 * 24 * 30 = 2,592,000 seconds ahead, which
    // is 30 days, for authority and server alike.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 30);
    X509_set_pubkey(cert.get(), key);
    X509_NAME *name = X509_get_subject_name(cert.get());
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(cn.constData()), -1, -1, 0);
    // The subject has to be filled in before this point: a self-signed certificate copies its
    // issuer name from its own subject.
    X509 *signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (isCa) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        // Clients compare the host they connected to with these entries, so serving under another
        // name or address needs an entry here.
        addExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    }
    // Signing comes last because the signature covers everything set above; a later change would
    // make it invalid. X509_sign returns the signature's size, or 0 on failure.
    check(X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0, "signing");
    return cert;
}

QByteArray toPem(X509 *cert)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_X509(bio.get(), cert);
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio.get(), &data);
    // data points into the BIO's own buffer, so the bytes are copied out before bio frees it.
    return QByteArray(data, int(len));
}

QByteArray toPem(EVP_PKEY *key)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    // With no cipher and no passphrase the key is written unencrypted, so on disk only the file
    // permissions given in kept protect it.
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(len));
}

using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;

// The BIO reads straight from pem's memory without copying it, so pem must outlive the returned
// pointer.
BioPtr readBio(const QByteArray &pem)
{
    return BioPtr(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
}

TlsIdentity issueUnder(X509 *ca, EVP_PKEY *caKey)
{
    KeyPtr serverKey = makeKey();
    CertPtr server = makeCertificate(serverKey.get(), QStringLiteral("localhost"), ca, caKey, false);
    TlsIdentity identity;
    identity.ca = QSslCertificate(toPem(ca), QSsl::Pem);
    identity.caKeyPem = toPem(caKey);
    identity.certificate = QSslCertificate(toPem(server.get()), QSsl::Pem);
    // QSslKey has to be told the algorithm, and Ec matches the curve key from makeKey; another key
    // type there needs a change here too.
    identity.key = QSslKey(toPem(serverKey.get()), QSsl::Ec, QSsl::Pem);
    // The Qt constructors report unreadable PEM by a null object rather than an exception, so it
    // is caught here.
    check(!identity.ca.isNull() && !identity.certificate.isNull() && !identity.key.isNull(),
          "Qt could not read the generated PEM");
    return identity;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &data, QFileDevice::Permissions permissions)
{
    // Made anew so a key file never exists, even for a moment, with wider rights.
    QFile::remove(path);
    QFile file(path);
    // NewOnly makes the open fail if the path exists again after the removal. The flush brings out
    // write errors that buffering would otherwise hold back until the file closes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions) ||
        file.write(data) != data.size() || !file.flush())
        throw std::runtime_error(
            QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
}

} // namespace

TlsIdentity TlsIdentity::generate(const QString &caName)
{
    KeyPtr caKey = makeKey();
    CertPtr ca = makeCertificate(caKey.get(), caName, nullptr, caKey.get(), true);
    return issueUnder(ca.get(), caKey.get());
}

TlsIdentity TlsIdentity::issue(const QByteArray &caPem, const QByteArray &caKeyPem)
{
    BioPtr certBio = readBio(caPem);
    CertPtr ca(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr), &X509_free);
    check(ca != nullptr, "the CA certificate is not a PEM certificate");
    BioPtr keyBio = readBio(caKeyPem);
    KeyPtr caKey(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
    check(caKey != nullptr, "the CA key is not a PEM private key");
    // Compares the public halves, so a mismatched pair fails here rather than yielding server
    // certificates that no client could verify against the CA.
    check(X509_check_private_key(ca.get(), caKey.get()) == 1,
          "the CA key does not belong to the CA certificate");
    return issueUnder(ca.get(), caKey.get());
}

TlsIdentity TlsIdentity::kept(const QString &caFile, QString *note)
{
    const QString keyFile = keyFileOf(caFile);
    // Both files are needed for reuse. If either is missing, the code below replaces the pair.
    if (QFile::exists(caFile) && QFile::exists(keyFile)) {
        // Names both files in the error, since the fault may lie in either, and leaves them
        // untouched for the user to decide.
        const auto failed = [&](const QString &why) {
            return std::runtime_error(
                QStringLiteral("%1 / %2: %3 (remove both files to make a new authority)")
                    .arg(caFile, keyFile, why)
                    .toStdString());
        };
        const QByteArray caPem = readAll(caFile);
        const QSslCertificate ca(caPem, QSsl::Pem);
        if (ca.isNull())
            throw failed(QStringLiteral("the CA certificate is not a PEM certificate"));
        // A day's margin: the server certificates it signs are meant for a whole session.
        if (ca.expiryDate() > QDateTime::currentDateTimeUtc().addDays(1)) {
            try {
                // A read error on the key file is caught below as well, so it gets the same advice
                // as a bad key.
                TlsIdentity identity = issue(caPem, readAll(keyFile));
                if (note)
                    *note = QStringLiteral("Reusing the certificate authority in %1").arg(caFile);
                return identity;
            } catch (const std::runtime_error &e) {
                throw failed(QString::fromUtf8(e.what()));
            }
        }
    }
    // Also reached when the stored authority has a day or less left: one made for 30 days is
    // reused for about 29, then replaced, and apps must trust the new certificate.
    TlsIdentity identity = generate();
    writeFile(keyFile, identity.caKeyPem, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The certificate holds no secret and other users' apps may need it to trust the server, so
    // everyone may read it, unlike the key.
    writeFile(caFile, identity.ca.toPem(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                  QFileDevice::ReadOther);
    if (note)
        *note = QStringLiteral("New certificate authority written to %1 (key in %2)").arg(caFile, keyFile);
    return identity;
}

} // namespace ops
