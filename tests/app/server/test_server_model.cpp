/*
 * Checks how ServerModel turns a parsed JSON answer into its fields, and which answers it refuses
 * by throwing FormatError. Each case sends a literal text through the json helper and hands the
 * result to the model. The cases go from a complete answer, through one with keys left out, to
 * refusals, and end with a table of unreadable texts. They need no server, controller or stored
 * preferences.
 */
#include "app/data/model/server/server_model.h"
#include "support/test_case.h"

#include <QtTest>

#include <boost/json/parse.hpp>

namespace {
boost::json::value json(const char *text)
{
    return boost::json::parse(text);
}
} // namespace

class ServerModelTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void readsAWholeAnswer()
    {
        const ServerModel model = ServerModel::fromJson(json(
            R"({"status":true,"message":"Success","client_name":"Harbour","client_site":"https://h.example",)"
            R"("logo":"h.png","logo_url":"/logos/","code":12,"company_logo_url":"c","home_background_url":"b",)"
            R"("auth":true})"));
        QVERIFY(model.status);
        QCOMPARE(model.message, QStringLiteral("Success"));
        QCOMPARE(model.clientName, QStringLiteral("Harbour"));
        QCOMPARE(model.clientSite, QStringLiteral("https://h.example"));
        QCOMPARE(model.logo, QStringLiteral("h.png"));
        QCOMPARE(model.logoUrl, QStringLiteral("/logos/"));
        QCOMPARE(model.code, 12);
        QCOMPARE(model.companyLogoUrl, QStringLiteral("c"));
        QCOMPARE(model.homeBackgroundUrl, QStringLiteral("b"));
        QVERIFY(model.auth);
    }

    void absentKeysTakeTheirDefaults()
    {
        const ServerModel model = ServerModel::fromJson(json(
            R"({"status":true,"message":"ok","client_name":"C","logo":"l","logo_url":"u","code":null})"));
        // The null code counts as missing and becomes 0. A code that is there with the wrong type
        // is an error instead, as the row "code as text" shows.
        QCOMPARE(model.code, 0);
        QCOMPARE(model.clientSite, ServerModel::kDefaultClientSite);
        QCOMPARE(model.companyLogoUrl, QString());
        QCOMPARE(model.homeBackgroundUrl, QString());
        QVERIFY(!model.auth);
    }

    // With status false the client name and the logo keys may be missing, though the same gaps in
    // an accepted answer throw. fromJsonStatus also takes status true without them, which fromJson
    // would refuse.
    void aRefusalNeedsOnlyStatusAndMessage()
    {
        const ServerModel model = ServerModel::fromJson(json(R"({"status":false,"message":"No"})"));
        QVERIFY(!model.status);
        QCOMPARE(model.message, QStringLiteral("No"));
        const ServerModel status = ServerModel::fromJsonStatus(json(R"({"status":true,"message":"ok"})"));
        QVERIFY(status.status);
        QCOMPARE(status.message, QStringLiteral("ok"));
    }

    void unreadableAnswersFail_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not an object") << QByteArray(R"(["status",true])");
        QTest::newRow("no status") << QByteArray(R"({"message":"ok"})");
        QTest::newRow("no message") << QByteArray(R"({"status":false})");
        QTest::newRow("status as text") << QByteArray(R"({"status":"true","message":"ok"})");
        QTest::newRow("accepted without client name")
            << QByteArray(R"({"status":true,"message":"ok","logo":"l","logo_url":"u"})");
        QTest::newRow("accepted without logo url")
            << QByteArray(R"({"status":true,"message":"ok","client_name":"C","logo":"l"})");
        QTest::newRow("code as text") << QByteArray(
            R"({"status":true,"message":"ok","client_name":"C","logo":"l","logo_url":"u","code":"12"})");
        // 9999999999 is above 2147483647, the largest 32-bit int, so it has to be refused rather
        // than cut down to some other code.
        QTest::newRow("code too large") << QByteArray(
            R"({"status":true,"message":"ok","client_name":"C","logo":"l","logo_url":"u","code":9999999999})");
        QTest::newRow("auth as number") << QByteArray(
            R"({"status":true,"message":"ok","client_name":"C","logo":"l","logo_url":"u","auth":1})");
    }
    void unreadableAnswersFail()
    {
        QFETCH(QByteArray, text);
        // The parse runs inside the checked expression as well, so a row has to be well-formed
        // JSON for the refusal to come from the model.
        QVERIFY_THROWS_EXCEPTION(ServerModel::FormatError, ServerModel::fromJson(json(text.constData())));
    }
};

QTEST_MAIN(ServerModelTest)
#include "test_server_model.moc"
