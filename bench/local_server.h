#pragma once

// The benchmarks that sign in against the local operations server of the
// tests (support/ops_fixture.h).

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace bench_support {

// A Release build leaves the tests' extra authority out (TlsTrust): the
// process trusts the local server's own authority as a system one.
inline void trustAsSystemAuthority(const QList<QSslCertificate> &authorities)
{
    QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
    trusted.addCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(trusted);
}

} // namespace bench_support
