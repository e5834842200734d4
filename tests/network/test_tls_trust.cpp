// The TLS set-up of every request: the peer verification installed at
// start-up reaches each request's configuration and, from the first one on,
// the process default; installing it alone leaves the default untouched
// (the TLS library is loaded with the first request, not at start-up).

#include "network/tls_trust.h"
#include "support/test_case.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>

class TlsTrustTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void verifyModeReachesEveryConfigurationAndThenTheDefault()
    {
        // The default of a client socket, before anything is installed.
        QSslConfiguration before = QSslConfiguration::defaultConfiguration();
        before.setPeerVerifyMode(QSslSocket::AutoVerifyPeer);
        QSslConfiguration::setDefaultConfiguration(before);

        network::TlsTrust::setPeerVerifyMode(QSslSocket::VerifyPeer);
        QCOMPARE(QSslConfiguration::defaultConfiguration().peerVerifyMode(), QSslSocket::AutoVerifyPeer);

        const QSslConfiguration first = network::TlsTrust::configuration();
        QCOMPARE(first.peerVerifyMode(), QSslSocket::VerifyPeer);
        QCOMPARE(QSslConfiguration::defaultConfiguration().peerVerifyMode(), QSslSocket::VerifyPeer);

        // A default changed afterwards by someone else: each request still verifies.
        QSslConfiguration loosened = QSslConfiguration::defaultConfiguration();
        loosened.setPeerVerifyMode(QSslSocket::QueryPeer);
        QSslConfiguration::setDefaultConfiguration(loosened);
        QCOMPARE(network::TlsTrust::configuration().peerVerifyMode(), QSslSocket::VerifyPeer);
    }
};

QTEST_MAIN(TlsTrustTest)
#include "test_tls_trust.moc"
