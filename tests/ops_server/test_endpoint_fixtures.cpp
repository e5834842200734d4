// Every request the app's services can send has an answer in the demo
// server's fixtures. The paths are read from the app's sources: a call of
// getData, postData or of the HTTP client's get and post with a literal path,
// so an endpoint added later is checked without touching this test.

#include "ops_server/dashboard_endpoints.h"
#include "ops_server/ops_server.h"
#include "ops_server/ticket_desk.h"
#include "support/test_case.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

struct Call {
    QByteArray method;
    QString path;
    QString where; // file:line
};

// A call of a service or of the client, and its first argument (up to a
// comma or a closing parenthesis).
const QRegularExpression
    kCall(QStringLiteral("(\\bgetData|\\bpostData|[cC]lient(?:\\(\\))?(?:->|\\.)(?:get|post))"
                         "\\s*\\(\\s*([^,)]*)"));
// A literal path, bare or in QStringLiteral.
const QRegularExpression
    kLiteral(QStringLiteral("^(?:QStringLiteral\\s*\\(\\s*)?\"(/[^\"]*)\"\\s*\\)?\\s*$"));

// The requests of the services, and the calls whose path is not a literal.
void scan(const QString &root, QList<Call> &calls, QStringList &unreadable)
{
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The declarations and the client itself name no endpoint; the box
        // holders' getData reads a stored record.
        if (path.endsWith(QLatin1String("/base_service.h")) || path.contains(QLatin1String("/data/box/")) ||
            path.endsWith(QLatin1String("/base_service.cpp")) ||
            path.contains(QLatin1String("/data/network/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = kCall.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch call = match.next();
            // A call on an object (holder.getData) is a store read, not a request.
            if (call.capturedStart() > 0 && text.at(call.capturedStart() - 1) == QLatin1Char('.'))
                continue;
            const QString where = QStringLiteral("%1:%2")
                                      .arg(path.mid(root.size() + 1))
                                      .arg(text.left(call.capturedStart()).count(QLatin1Char('\n')) + 1);
            const QString argument = call.captured(2).trimmed();
            const bool get = call.captured(1).endsWith(QLatin1String("getData")) ||
                             call.captured(1).endsWith(QLatin1String("get"));
            const QRegularExpressionMatch literal = kLiteral.match(argument);
            if (literal.hasMatch())
                calls.append({get ? QByteArray("GET") : QByteArray("POST"), literal.captured(1), where});
            else if (call.captured(1).endsWith(QLatin1String("Data")))
                unreadable << where + QStringLiteral(": ") + argument;
        }
    }
}

} // namespace

class EndpointFixturesTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        _sources = QFINDTESTDATA("../../src/app");
        QVERIFY2(!_sources.isEmpty(), "the app's sources are not beside the tests");
        scan(_sources, _calls, _unreadable);
    }

    // The scan finds the calls it must: a failure here means it went blind.
    void scanFindsTheKnownRequests()
    {
        QSet<QString> found;
        for (const Call &call : std::as_const(_calls))
            found << QString::fromLatin1(call.method) + QLatin1Char(' ') + call.path;
        for (const char *known :
             {"GET /ping", "POST /login", "POST /otp_login", "POST /logout", "GET /user-login",
              "GET /home-modules", "GET /reservation-view-tab-group", "POST /reservation-view-tab-group"})
            QVERIFY2(found.contains(QString::fromLatin1(known)), known);
    }

    // A service that builds its path at run time cannot be checked: keep paths literal.
    void everyServicePathIsLiteral()
    {
        QVERIFY2(_unreadable.isEmpty(), qPrintable(_unreadable.join(QLatin1Char('\n'))));
    }

    void everyRequestHasAFixture()
    {
        ops::OpsServer server;
        QStringList missing;
        for (const Call &call : std::as_const(_calls))
            if (server.fixture(call.path, call.method).isNull() && !ops::TicketDesk::serves(call.path) &&
                !ops::DashboardEndpoints::serves(call.path))
                missing << QStringLiteral("%1 %2 (%3)")
                               .arg(QString::fromLatin1(call.method), call.path, call.where);
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("no fixture in tools/ops_server/fixtures for:\n") +
                            missing.join(QLatin1Char('\n'))));
    }

private:
    QString _sources;
    QList<Call> _calls;
    QStringList _unreadable;
};

QTEST_GUILESS_MAIN(EndpointFixturesTest)
#include "test_endpoint_fixtures.moc"
