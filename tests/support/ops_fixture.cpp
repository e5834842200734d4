#include "support/ops_fixture.h"

#include "platform/tls_trust.h"

#include <QSignalSpy>

namespace testsupport {

OpsFixture::OpsFixture()
{
    if (!server.start())
        qFatal("OpsFixture: the operations server could not listen on loopback");
    platform::TlsTrust::setExtraCaCertificates({server.identity().ca});
}

OpsFixture::~OpsFixture()
{
    platform::TlsTrust::setExtraCaCertificates({});
}

QString OpsFixture::baseUrl() const
{
    return QStringLiteral("https://") + host() + QString::fromLatin1(ops::OpsServer::kApiRoot);
}

bool waitForReply(QNetworkReply *reply, int timeoutMs)
{
    if (reply->isFinished())
        return true;
    QSignalSpy spy(reply, &QNetworkReply::finished);
    return spy.wait(timeoutMs);
}

} // namespace testsupport
