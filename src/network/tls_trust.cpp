/*
 * Builds TLS configurations from state shared by the whole process: the extra certificates, the
 * verify mode and a flag telling whether that mode has reached Qt's default. The setters only
 * store values, and configuration() puts them together at each call. A change therefore reaches
 * the configurations built after it, not those already handed out.
 */
#include "network/tls_trust.h"

#include <optional>

namespace network {
namespace {
QList<QSslCertificate> &extraCas()
{
    static QList<QSslCertificate> certificates;
    return certificates;
}

// Set at start-up; made the process default by the first configuration().
std::optional<QSslSocket::PeerVerifyMode> &verifyMode()
{
    static std::optional<QSslSocket::PeerVerifyMode> mode;
    return mode;
}
bool &defaultUpdated()
{
    static bool updated = false;
    return updated;
}
} // namespace

void TlsTrust::setPeerVerifyMode(QSslSocket::PeerVerifyMode mode)
{
    verifyMode() = mode;
    // Makes the next configuration() write the new mode into the process default.
    defaultUpdated() = false;
}

void TlsTrust::apply(QSslConfiguration &config)
{
#ifndef BREVALO_RELEASE_BUILD
    if (!extraCas().isEmpty())
        config.addCaCertificates(extraCas());
#else
    Q_UNUSED(config);
#endif
}

QSslConfiguration TlsTrust::configuration()
{
    // Without a mode set, Qt's default is left as it is.
    if (verifyMode() && !defaultUpdated()) {
        QSslConfiguration system = QSslConfiguration::defaultConfiguration();
        system.setPeerVerifyMode(*verifyMode());
        QSslConfiguration::setDefaultConfiguration(system);
        defaultUpdated() = true;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    if (verifyMode())
        config.setPeerVerifyMode(*verifyMode());
    apply(config);
    return config;
}

void TlsTrust::setExtraCaCertificates(const QList<QSslCertificate> &certificates)
{
    extraCas() = certificates;
}

QList<QSslCertificate> TlsTrust::extraCaCertificates()
{
    return extraCas();
}

bool TlsTrust::loadExtraCaFile(const QString &path)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(path, QSsl::Pem);
    if (certificates.isEmpty())
        return false;
    // Appending keeps the certificates of files loaded earlier; setExtraCaCertificates() replaces
    // them.
    extraCas().append(certificates);
    return true;
}

} // namespace network
