/*
 * Starts real HTTPS servers and queries them through Qt's network client, checking certificate
 * trust, choice of answers, request recording and the timing of replies. Most tests build an
 * OpsFixture, override or hold an answer if they need to, send a request, wait for it to finish
 * and then compare the client's view with the server's records. The extra trusted CAs are static
 * state behind TlsTrust, and each request takes a copy of the TLS configuration when it is built,
 * so trust has to be in place before the request is made. Overrides and holds likewise have to
 * precede the request they are meant to affect.
 */
#include "network/tls_trust.h"
#include "ops_server/ops_server.h"
#include "support/ops_fixture.h"
#include "support/test_case.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using testsupport::OpsFixture;
using testsupport::waitForReply;

// Qt Test runs the private slots that take no argument and return void, and calls a slot named
// with the suffix _data first to fill the rows of the test it is named after. Each test builds its
// own servers, so recorded requests and overrides do not carry over from one to the next.
class OpsServerTest : public testsupport::TestCase {
    Q_OBJECT

    QNetworkReply *get(QNetworkAccessManager &nam, const QString &url)
    {
        // The caller owns the reply. Qt also makes it a child of the manager, so tests declare the
        // manager first and the unique_ptr after it: the reply is then destroyed first and leaves
        // its parent. In the opposite order the manager would delete the reply and the unique_ptr
        // would delete it again.
        QNetworkRequest request{QUrl(url)};
        request.setSslConfiguration(network::TlsTrust::configuration());
        return nam.get(request);
    }

private slots:
    void servesPingFixtureOverVerifiedTls()
    {
        OpsFixture fixture;
        QNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> reply(
            get(nam, fixture.baseUrl() + QStringLiteral("/ping?app_type=1&app_name=brevalo")));
        QVERIFY(waitForReply(reply.get()));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        const QByteArray body = reply->readAll();
        QVERIFY(body.contains("\"status\":true"));
        // The body has to match the stored answer byte for byte, so the two query items sent here
        // must not alter what /ping returns.
        QCOMPARE(body, fixture.server.fixture(QStringLiteral("/ping")));

        // Requests are looked up by endpoint, without the /api/mobile-app prefix and without the
        // query, which is kept parsed beside it. The size is compared before first() is called,
        // because first() on an empty list is undefined.
        const auto recorded = fixture.server.requestsTo(QStringLiteral("/ping"));
        QCOMPARE(recorded.size(), 1);
        QCOMPARE(recorded.first().method, QByteArray("GET"));
        QCOMPARE(recorded.first().query.queryItemValue(QStringLiteral("app_type")), QStringLiteral("1"));
        QCOMPARE(recorded.first().query.queryItemValue(QStringLiteral("app_name")),
                 QStringLiteral("brevalo"));
    }

    void certificateFromAnotherCaIsRefused()
    {
        OpsFixture trusted; // the client trusts this CA only
        // This server signs with a CA generated on the spot that is never handed to TlsTrust, so
        // the client has no chain to a trusted root.
        ops::OpsServer stranger(ops::TlsIdentity::generate(QStringLiteral("Stranger CA")));
        QVERIFY(stranger.start());
        QNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> reply(
            get(nam, QStringLiteral("https://%1/api/mobile-app/ping").arg(stranger.host())));
        QVERIFY(waitForReply(reply.get()));
        QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
        // The client gives up during the handshake, before any HTTP is sent, so the server must
        // have recorded nothing.
        QVERIFY(stranger.requests().isEmpty());
    }

    // Returns an empty array both for a file that cannot be opened and for an empty one. It takes
    // an argument and returns a value, so Qt Test does not run it as a test although it stands
    // among the slots.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The demo keeps its authority across restarts: an app that trusts the CA file
    // written by the first run still connects to the second.
    void keptAuthoritySurvivesARestart()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString caFile = dir.filePath(QStringLiteral("ca.pem"));
        const QString keyFile = ops::TlsIdentity::keyFileOf(caFile);
        QString note;
        // The directory is new, so this call has to create both the CA file and the key file. The
        // note is overwritten by each call: it begins with "New" here and with "Reusing" after the
        // second call.
        const ops::TlsIdentity first = ops::TlsIdentity::kept(caFile, &note);
        QVERIFY2(note.startsWith(QStringLiteral("New")), qPrintable(note));
        const QByteArray trustedPem = contents(caFile);
        QCOMPARE(trustedPem, first.ca.toPem());
        QVERIFY(!contents(keyFile).isEmpty());
        // Qt reports the rights of the file's owner and of the current user as separate flags, so
        // both pairs are allowed. Masking them out leaves group, other and execute bits: mode 0600
        // leaves nothing and passes, while 0644 leaves ReadGroup and ReadOther and fails.
        const QFileDevice::Permissions ownerOnly =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
        QCOMPARE(QFileInfo(keyFile).permissions() & ~ownerOnly, QFileDevice::Permissions());

        const ops::TlsIdentity second = ops::TlsIdentity::kept(caFile, &note);
        QCOMPARE(second.ca, first.ca);
        QVERIFY(second.certificate != first.certificate); // a fresh server certificate each run
        QCOMPARE(contents(caFile), trustedPem);

        // Trust is built from the bytes saved after the first run, not from the second identity,
        // so the connection below succeeds only if the restarted server's certificate chains to
        // the original authority.
        network::TlsTrust::setExtraCaCertificates(QSslCertificate::fromData(trustedPem, QSsl::Pem));
        // A failing QVERIFY or QCOMPARE leaves the function early. The guard still clears the
        // extra CA then, which would otherwise stay trusted in the tests that follow.
        const auto untrust = qScopeGuard([] { network::TlsTrust::setExtraCaCertificates({}); });
        ops::OpsServer restarted(second);
        QVERIFY(restarted.start());
        QNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> reply(
            get(nam, QStringLiteral("https://%1/api/mobile-app/ping").arg(restarted.host())));
        QVERIFY(waitForReply(reply.get()));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QVERIFY2(note.startsWith(QStringLiteral("Reusing")), qPrintable(note));
    }

    // A key that is not the authority's is a clear error, and neither file is touched.
    void keptAuthorityRefusesAForeignKey()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString caFile = dir.filePath(QStringLiteral("ca.pem"));
        const QString keyFile = ops::TlsIdentity::keyFileOf(caFile);
        // Called for its files alone: it writes a matching CA and key, and the key is then
        // replaced by that of another authority.
        ops::TlsIdentity::kept(caFile);
        const ops::TlsIdentity other = ops::TlsIdentity::generate(QStringLiteral("Other CA"));
        {
            // The inner scope closes the file, which flushes the buffered key to disk before
            // kept() reads it again.
            QFile key(keyFile);
            QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
            key.write(other.caKeyPem);
        }
        const QByteArray caBefore = contents(caFile);
        try {
            ops::TlsIdentity::kept(caFile);
            // QFAIL does not raise a std::runtime_error, so the handler below sees just what
            // kept() throws. An exception of another type would escape it and fail the test.
            QFAIL("a foreign key was accepted");
        } catch (const std::runtime_error &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("does not belong")), e.what());
        }
        QCOMPARE(contents(caFile), caBefore);
        // The key file must still hold the foreign key: kept() may neither restore the old key nor
        // generate a new pair over it.
        QCOMPARE(contents(keyFile), other.caKeyPem);
    }

    void withoutTheTestCaTheServerIsRefused()
    {
        OpsFixture fixture;
        // Building the fixture made its CA trusted, and this takes that away again. The server is
        // the same one other tests reach without error, so the missing trust alone accounts for
        // the refusal.
        network::TlsTrust::setExtraCaCertificates({});
        QNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> reply(get(nam, fixture.baseUrl() + QStringLiteral("/ping")));
        QVERIFY(waitForReply(reply.get()));
        QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    }

    void overridesRecordingAndUnknownEndpoints()
    {
        OpsFixture fixture;
        // An override is keyed by method and endpoint together, and replaces both the body and the
        // status of the answer.
        fixture.server.setReply("POST", QStringLiteral("/logout"), ops::Reply::json(R"({"x":1})", 401));
        QNetworkAccessManager nam;
        QNetworkRequest request{QUrl(fixture.baseUrl() + QStringLiteral("/logout"))};
        request.setSslConfiguration(network::TlsTrust::configuration());
        request.setRawHeader("Authorization", "Bearer abc");
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> reply(nam.post(request, QByteArray(R"({"id":5})")));
        QVERIFY(waitForReply(reply.get()));
        // Qt also reports a 401 as a network error, yet the status and body remain readable, so
        // the test compares those instead of expecting NoError.
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
        QCOMPARE(reply->readAll(), QByteArray(R"({"x":1})"));
        const auto recorded = fixture.server.requestsTo(QStringLiteral("/logout"));
        QCOMPARE(recorded.size(), 1);
        // Header names do not depend on case in HTTP: the name was sent capitalised and is looked
        // up in lower case.
        QCOMPARE(recorded.first().header("authorization"), QByteArray("Bearer abc"));
        QCOMPARE(recorded.first().body, QByteArray(R"({"id":5})"));

        std::unique_ptr<QNetworkReply> missing(get(nam, fixture.baseUrl() + QStringLiteral("/no-such")));
        QVERIFY(waitForReply(missing.get()));
        QCOMPARE(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    }

    // Answers chosen by a query item or a body entry, the last one sent first,
    // and query values written into the answer.
    void keyedFixturesAndQueryValues_data()
    {
        // The url is appended to the base URL, and key names the member of the answer to inspect.
        // An empty expected text means that the member must be an empty list, not that the check
        // is skipped.
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("body"); // empty: GET
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Both items have an answer of their own. The one sent last, tower_id=301, wins and gives
        // the floors, where building_id=101 would have given the towers.
        QTest::newRow("the last query item that has a file")
            << "/space-list?building_id=101&tower_id=301" << QByteArray() << "space_list"
            << "Ground Floor";
        // Nothing is stored for tower 99999, so the search steps back to building_id=101 and finds
        // its towers.
        QTest::newRow("an earlier item when the last has none")
            << "/space-list?building_id=101&tower_id=99999" << QByteArray() << "space_list"
            << "Tower A";
        QTest::newRow("no keyed file: the plain fixture")
            << "/space-list?building_id=99999" << QByteArray() << "space_list"
            << "";
        QTest::newRow("a body entry")
            << "/water-leakage-options" << QByteArray(R"({"user_id":1,"filter_type":"towers"})")
            << "building_tower_list"
            << "Tower A";
        // A value with path characters must not become part of a file name. The request gets the
        // plain fixture with its empty list, just like the unknown building above.
        QTest::newRow("a value not looked up")
            << "/space-list?building_id=../x" << QByteArray() << "space_list"
            << "";
        QTest::newRow("query value in the answer")
            << "/report-drill-down?contract_id=12&date=2026-12-03" << QByteArray() << "date"
            << "2026-12-03";
    }
    void keyedFixturesAndQueryValues()
    {
        QFETCH(QString, url);
        QFETCH(QByteArray, body);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        OpsFixture fixture;
        QNetworkAccessManager nam;
        QNetworkRequest request{QUrl(fixture.baseUrl() + url)};
        request.setSslConfiguration(network::TlsTrust::configuration());
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // An empty body column selects GET, so a row cannot describe a POST without a body.
        std::unique_ptr<QNetworkReply> reply(body.isEmpty() ? nam.get(request) : nam.post(request, body));
        QVERIFY(waitForReply(reply.get()));
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        const QJsonValue value = answer.value(key);
        // The date row answers with a plain string and ends here; the other rows hold lists and go
        // on below.
        if (value.isString()) {
            QCOMPARE(value.toString(), expected);
            return;
        }
        const QJsonArray list = value.toArray();
        if (expected.isEmpty()) {
            QVERIFY(list.isEmpty());
            return;
        }
        QVERIFY(!list.isEmpty());
        // The rows name their texts under different keys, so the values of the first element are
        // all gathered and searched. Values that are not strings become empty texts and do no
        // harm.
        QStringList texts;
        for (const QJsonValue &field : list.first().toObject())
            texts << field.toString();
        QVERIFY2(texts.contains(expected), qPrintable(texts.join(QLatin1Char(','))));
    }

    // The second demo account: picked by the e-mail at sign-in, then by its
    // token; everyone else gets the main fixtures.
    void demoAccountsByEmailAndToken_data()
    {
        QTest::addColumn<QByteArray>("username");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("languageId");
        QTest::newRow("main account") << QByteArray("operator@harbourview.example") << "Olivia Marsh" << 1;
        // The capitals and the trailing space are deliberate: the account has to be found however
        // the e-mail is typed.
        QTest::newRow("second account") << QByteArray("Engineer@HarbourView.example ") << "Jonas Weber" << 2;
        QTest::newRow("unknown e-mail") << QByteArray("someone@else.example") << "Olivia Marsh" << 1;
    }

    void demoAccountsByEmailAndToken()
    {
        QFETCH(QByteArray, username);
        QFETCH(QString, name);
        QFETCH(int, languageId);
        OpsFixture fixture;
        QNetworkAccessManager nam;
        QNetworkRequest login{QUrl(fixture.baseUrl() + QStringLiteral("/login"))};
        login.setSslConfiguration(network::TlsTrust::configuration());
        login.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // The user name is pasted into the JSON without escaping, so a row must not contain quotes
        // or backslashes.
        std::unique_ptr<QNetworkReply> signIn(nam.post(
            login, R"({"username":")" + username + R"(","password":"x","app_type":1,"app_name":"brevalo"})"));
        QVERIFY(waitForReply(signIn.get()));
        const QJsonObject answer = QJsonDocument::fromJson(signIn->readAll()).object();
        QCOMPARE(answer.value(QLatin1String("name")).toString(), name);
        QCOMPARE(answer.value(QLatin1String("language_id")).toInt(), languageId);
        // The id from the sign-in answer is the reference for the rest: every row of the four
        // lists below has to carry it, which shows that the token led to the same account.
        const int userId = answer.value(QLatin1String("user_id")).toInt();

        // Later requests carry the token of the answer.
        for (const char *endpoint : {"/home-modules", "/user-module-privilege", "/reservation-view-tab-group",
                                     "/reservation-view-tab-container"}) {
            QNetworkRequest request{QUrl(fixture.baseUrl() + QString::fromLatin1(endpoint))};
            request.setSslConfiguration(network::TlsTrust::configuration());
            request.setRawHeader("Authorization",
                                 "Bearer " + answer.value(QLatin1String("access_token")).toString().toUtf8());
            std::unique_ptr<QNetworkReply> reply(nam.get(request));
            QVERIFY(waitForReply(reply.get()));
            const QJsonArray rows = QJsonDocument::fromJson(reply->readAll()).array();
            // Without this check an empty list would pass, because the loop below would have
            // nothing to compare.
            QVERIFY2(!rows.isEmpty(), endpoint);
            for (const QJsonValue &row : rows)
                QCOMPARE(row.toObject().value(QLatin1String("user_id")).toInt(), userId);
        }
    }

    void accountsHaveTheirOwnModulesAndRights()
    {
        OpsFixture fixture;
        // Reads the stored answers directly, without a request. An empty account name stands for
        // the main fixtures. The ids go into a set, so neither their order nor duplicates affect
        // the comparison.
        const auto modules = [&](const QString &account) {
            QSet<int> ids;
            const QJsonArray rows =
                QJsonDocument::fromJson(
                    fixture.server.fixture(QStringLiteral("/user-module-privilege"), "GET", account))
                    .array();
            for (const QJsonValue &row : rows)
                ids << row.toObject().value(QLatin1String("module_id")).toInt();
            return ids;
        };
        QVERIFY(modules(QString()) != modules(QStringLiteral("engineer")));
        const QJsonObject second =
            QJsonDocument::fromJson(
                fixture.server.fixture(QStringLiteral("/login"), "POST", QStringLiteral("engineer")))
                .object();
        QCOMPARE(second.value(QLatin1String("is_two_factor_auth")).toBool(), false);
        // This is a search in the raw text, including the space after the colon, so reformatting
        // that fixture would break it even if the value stayed true.
        QVERIFY(fixture.server
                    .fixture(QStringLiteral("/reservation-view-tab-group"), "GET", QStringLiteral("engineer"))
                    .contains("\"is_favourite\": true"));
        // The account table is not an answer of the server.
        QVERIFY(fixture.server.fixture(QStringLiteral("/accounts/accounts")).isNull());
        // A name that climbs out of the fixture folder has to give a null array, which marks "no
        // such fixture" as opposed to an empty one.
        QVERIFY(fixture.server.fixture(QStringLiteral("/../CMakeLists")).isNull());
    }

    // The logo the set-up answer names is served, at the server's own address.
    void servesTheLogoItNames()
    {
        OpsFixture fixture;
        const QJsonObject ping =
            QJsonDocument::fromJson(fixture.server.fixture(QStringLiteral("/ping"))).object();
        const QString logoUrl = ping.value(QLatin1String("logo_url")).toString();
        // The expected address contains this server's own host, so fixture() must already have
        // filled it into the answer.
        QCOMPARE(logoUrl, QStringLiteral("https://%1/assets/logos/harbour_view.png").arg(fixture.host()));
        QNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> logo(get(nam, logoUrl));
        QVERIFY(waitForReply(logo.get()));
        QCOMPARE(logo->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(logo->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("image/png"));
        QImage picture;
        // Decoding the bytes proves that a whole picture arrived, which the status and content
        // type alone would not.
        QVERIFY(picture.loadFromData(logo->readAll()));
        QVERIFY(picture.width() > 100);

        std::unique_ptr<QNetworkReply> missing(
            get(nam, QStringLiteral("https://%1/assets/logos/none.png").arg(fixture.host())));
        QVERIFY(waitForReply(missing.get()));
        QCOMPARE(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    }

    // A body cut short: the header announces all of it.
    void cutReply()
    {
        OpsFixture fixture;
        ops::Reply cut = ops::Reply::json("0123456789");
        // The body has 10 bytes and sending stops after 4, while Content-Length still says 10. The
        // check on the body asks merely for fewer than 10, so it does not depend on how much of
        // the partial data the client hands over.
        cut.cutAfter = 4;
        fixture.server.setReply("GET", QStringLiteral("/ping"), cut);
        QNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> reply(get(nam, fixture.baseUrl() + QStringLiteral("/ping")));
        QVERIFY(waitForReply(reply.get()));
        QCOMPARE(reply->header(QNetworkRequest::ContentLengthHeader).toInt(), 10);
        QVERIFY(reply->readAll().size() < 10);
    }

    void delayedAndStalledReplies()
    {
        OpsFixture fixture;
        // The third value is the delay in milliseconds.
        fixture.server.setReply("GET", QStringLiteral("/ping"), ops::Reply{200, "{}", 300});
        QNetworkAccessManager nam;
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<QNetworkReply> reply(get(nam, fixture.baseUrl() + QStringLiteral("/ping")));
        QVERIFY(waitForReply(reply.get()));
        // The limit is 50 ms below the delay, so a timer that fires slightly early does not fail
        // the test. The clock starts before the request is sent, so connection time can only add
        // to the result.
        QVERIFY(timer.elapsed() >= 250);
        QCOMPARE(reply->readAll(), QByteArray("{}"));

        ops::Reply stall;
        stall.stall = true;
        fixture.server.setReply("GET", QStringLiteral("/ping"), stall);
        QNetworkRequest request{QUrl(fixture.baseUrl() + QStringLiteral("/ping"))};
        request.setSslConfiguration(network::TlsTrust::configuration());
        // A stalled answer never ends by itself. The transfer timeout makes the client abort after
        // 400 ms, which Qt reports as a cancelled operation; this request is built by hand because
        // get() sets no timeout.
        request.setTransferTimeout(400);
        std::unique_ptr<QNetworkReply> stalled(nam.get(request));
        QVERIFY(waitForReply(stalled.get()));
        QCOMPARE(stalled->error(), QNetworkReply::OperationCanceledError);
    }

    // The server tells when an answer has gone out: a delayed one only once
    // its delay is over, a stalled one never. waitForAnswers waits for that
    // and for the client to have taken the answers in.
    void answersSentAreCountedAndTold()
    {
        OpsFixture fixture;
        ops::Reply slow = ops::Reply::json("{\"slow\":true}");
        slow.delayMs = 300;
        fixture.server.setReply("GET", QStringLiteral("/ping"), slow);
        QStringList sent; // "<endpoint> <status>" for each answer told
        connect(&fixture.server, &ops::OpsServer::answerSent, &fixture.server,
                [&sent](const ops::RecordedRequest &request, int status) {
                    sent << request.endpoint + QLatin1Char(' ') + QString::number(status);
                });
        QNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> reply(get(nam, fixture.baseUrl() + QStringLiteral("/ping")));
        // Waiting for the request to arrive gives the next check its meaning: before that, a count
        // of zero would hold simply because nothing had been asked yet.
        QTRY_COMPARE(fixture.server.requestsTo(QStringLiteral("/ping")).size(), 1);
        QCOMPARE(fixture.server.answersSentTo(QStringLiteral("/ping")), 0); // held for its delay
        QVERIFY(!reply->isFinished());
        QVERIFY(testsupport::waitForAnswers(fixture.server, QStringLiteral("/ping"), &nam));
        // No further wait is needed here, since waitForAnswers returns true only after the client
        // has finished with the reply as well.
        QVERIFY(reply->isFinished());
        QCOMPARE(reply->readAll(), QByteArray("{\"slow\":true}"));
        QCOMPARE(fixture.server.answersSentTo(QStringLiteral("/ping")), 1);
        QCOMPARE(sent, QStringList{"/ping 200"});

        ops::Reply stall;
        stall.stall = true;
        fixture.server.setReply("GET", QStringLiteral("/stall"), stall);
        std::unique_ptr<QNetworkReply> stalled(get(nam, fixture.baseUrl() + QStringLiteral("/stall")));
        // The limit of 300 ms is given explicitly because this wait is expected to run out and
        // return false.
        QVERIFY(!testsupport::waitForAnswers(fixture.server, QStringLiteral("/stall"), &nam, 300));
        QCOMPARE(fixture.server.answersSentTo(QStringLiteral("/stall")), 0);
        QCOMPARE(sent, QStringList{"/ping 200"});
        // Clearing the recorded requests also resets the count of answers sent, which was 1 for
        // /ping.
        fixture.server.clearRequests();
        QCOMPARE(fixture.server.answersSentTo(QStringLiteral("/ping")), 0);
    }

    // A held answer goes out when the test releases it, however long the
    // test looks meanwhile; other endpoints answer as usual. Clearing the
    // overrides releases what is held too.
    void heldAnswersGoOutWhenReleased()
    {
        OpsFixture fixture;
        const QString ping = QStringLiteral("/ping");
        fixture.server.holdAnswers(ping);
        QNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> held(get(nam, fixture.baseUrl() + ping));
        // The request must have reached the server and be held before the test goes on, or the
        // checks below would pass merely because it was still on its way.
        QTRY_COMPARE(fixture.server.heldAnswers(ping), 1);
        std::unique_ptr<QNetworkReply> other(get(nam, fixture.baseUrl() + QStringLiteral("/no-such")));
        QVERIFY(waitForReply(other.get()));
        QCOMPARE(other->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        QVERIFY(!held->isFinished());
        QCOMPARE(fixture.server.answersSentTo(ping), 0);

        fixture.server.releaseAnswers(ping);
        // Releasing empties the held count at once, so this is compared directly, whereas the
        // client still needs a wait to receive the answer.
        QCOMPARE(fixture.server.heldAnswers(ping), 0);
        QVERIFY(waitForReply(held.get()));
        QCOMPARE(held->error(), QNetworkReply::NoError);
        // Holding changes when the answer goes out, not what it says.
        QCOMPARE(held->readAll(), fixture.server.fixture(ping));
        QCOMPARE(fixture.server.answersSentTo(ping), 1);
        // Released, the endpoint answers at once.
        std::unique_ptr<QNetworkReply> again(get(nam, fixture.baseUrl() + ping));
        QVERIFY(waitForReply(again.get()));
        QCOMPARE(again->error(), QNetworkReply::NoError);

        // The endpoint is held a second time so that clearOverrides() can be tested as the sole
        // release, with no call to releaseAnswers().
        fixture.server.holdAnswers(ping);
        std::unique_ptr<QNetworkReply> cleared(get(nam, fixture.baseUrl() + ping));
        QTRY_COMPARE(fixture.server.heldAnswers(ping), 1);
        fixture.server.clearOverrides();
        QVERIFY(waitForReply(cleared.get()));
        QCOMPARE(cleared->error(), QNetworkReply::NoError);
    }
};

// The class is declared in a source file, so the moc output has to be included after it. Without
// that include the class's meta-object would be undefined when linking.
QTEST_MAIN(OpsServerTest)
#include "test_ops_server.moc"
