/*
 * Keeps one process-wide list of extra CA certificates and adds it to the TLS configurations that
 * callers pass in or ask for. When BREVALO_RELEASE_BUILD is defined the list can still be filled,
 * but apply() leaves the configuration as it is.
 */
#include "platform/tls_trust.h"

namespace platform {
namespace {
QList<QSslCertificate> &extraCas()
{
    static QList<QSslCertificate> certificates;
    return certificates;
}
} // namespace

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
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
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
    // Appends, so several files can be loaded in turn; setExtraCaCertificates() replaces the whole
    // list instead.
    extraCas().append(certificates);
    return true;
}

} // namespace platform
