/*
 * Drives LoginController through whole sign-ins: the input checks, the /login request, the
 * optional /otp_login request, the storing of the session and the common code that runs last. Each
 * test that needs a server builds its own LoginFixture, scripts the replies, fills in name and
 * password and awaits getStatus(). In these tests that call yields true when a code was requested
 * and still has to be entered, and false both after a completed one-step sign-in and after a
 * refusal. The outcome is therefore told apart by preferences, secrets, snackbars and
 * commonCodeCalls. With a second factor, commanKeepLogin() completes what getStatus() began.
 */
#include "login_fixture.h"

#include "app/constants/app_global.h"
#include "app/data/model/userauth/login_post_model.h"
#include "app/data/shared/my_shared_preferences.h"

#include "app/helpers/static_storage_functions.h"
#include "support/test_case.h"

#include <QSignalSpy>

using logintest::LoginFixture;

namespace {

// Shared by the data rows of codeRequestFailures and by its duration check, which picks the
// expected time by comparing with this text.
QString temporaryIssue()
{
    return QStringLiteral("We're encountering a temporary issue while trying to send verification code. "
                          "Please try again in a few minutes. If the problem persists, contact our "
                          "administrator.");
}

} // namespace

// Qt Test runs a test once for each row of the function that has the same name plus "_data"; a
// fresh LoginFixture per run keeps the rows independent of each other.
class LoginControllerTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void emailRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "operator@harbourview.example" << true;
        QTest::newRow("dotted local part") << "olivia.marsh@ops.harbourview.example" << true;
        // The quotes are what make the blank acceptable: the same local part without them is
        // refused in the "blank inside" row.
        QTest::newRow("quoted local part") << "\"olivia marsh\"@harbourview.example" << true;
        QTest::newRow("bracketed IPv4") << "ops@[10.0.0.12]" << true;
        QTest::newRow("hyphen in domain") << "ops@harbour-view.example" << true;
        QTest::newRow("no at sign") << "operator.harbourview.example" << false;
        // The last label needs more than one letter, so "e" fails where "example" passes.
        QTest::newRow("single letter top level") << "ops@harbourview.e" << false;
        QTest::newRow("no dot in domain") << "ops@localhost" << false;
        QTest::newRow("double dot") << "olivia..marsh@harbourview.example" << false;
        QTest::newRow("leading dot") << ".olivia@harbourview.example" << false;
        QTest::newRow("blank inside") << "olivia marsh@harbourview.example" << false;
        QTest::newRow("comma") << "a,b@harbourview.example" << false;
        QTest::newRow("two at signs") << "a@b@harbourview.example" << false;
        QTest::newRow("IPv4 group too long") << "ops@[1000.0.0.1]" << false;
        QTest::newRow("empty quotes") << "\"\"@harbourview.example" << false;
    }
    void emailRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(LoginController::isEmail(name), valid);
    }

    void onInitFillsFromPreferences()
    {
        LoginFixture f(_ops);
        f.session.prefs->setString(QStringLiteral("login_name"),
                                   QStringLiteral("operator@harbourview.example"));
        f.session.prefs->setString(QStringLiteral("logo_url"), QStringLiteral("https://localhost/logo.png"));
        // This first lookup builds the controller and runs onInit(), so both preferences had to be
        // written before it.
        LoginController &c = f.controller();
        QCOMPARE(c.userName(), QStringLiteral("operator@harbourview.example"));
        QCOMPARE(c.logoUrl(), QStringLiteral("https://localhost/logo.png"));
        QCOMPARE(c.password(), QString());
    }

    void emptyInputSendsNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        // A name made of blanks counts as empty, because the name is trimmed before it is used.
        QTest::newRow("blank name") << "   "
                                    << "secret";
        QTest::newRow("empty password") << "operator@harbourview.example"
                                        << "";
    }
    void emptyInputSendsNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        LoginFixture f(_ops);
        LoginController &c = f.controller();
        c.setUserName(name);
        c.setPassword(password);
        QCOMPARE(f.await(c.getStatus(nullptr)), false);
        QVERIFY(f.ops.server.requests().isEmpty());
        // Empty input is refused silently, unlike a malformed address, which does produce a
        // message.
        QVERIFY(f.navigator->snackbars().isEmpty());
        QVERIFY(!c.isBusy());
    }

    void invalidEmailShowsMessageAndSendsNothing()
    {
        LoginFixture f(_ops);
        LoginController &c = f.controller();
        c.setUserName(QStringLiteral("operator"));
        c.setPassword(QStringLiteral("secret"));
        QCOMPARE(f.await(c.getStatus(nullptr)), false);
        // The address is checked before anything is sent, so the refusal comes from the controller
        // and not from the server.
        QVERIFY(f.ops.server.requests().isEmpty());
        QCOMPARE(f.snackbarMessages(), QStringList{QStringLiteral("Failed! | Invalid email address.")});
    }

    void signInSendsTrimmedNameAndStoresSession()
    {
        LoginFixture f(_ops);
        // Without a second factor the sign-in completes in one step. The two values of 2 differ
        // from the defaults of 1, so the German settings checked below can only come from this
        // answer.
        f.answerLogin(
            f.loginAnswer({{"is_two_factor_auth", false}, {"number_format", 2}, {"language_id", 2}}));
        LoginController &c = f.controller();
        // Attached before getStatus(), so that the first recorded change is the one made at the
        // start of the sign-in.
        QSignalSpy busy(&c, &BaseController::busyChanged);
        c.setUserName(QStringLiteral("  Operator@HarbourView.example "));
        c.setPassword(QStringLiteral(" pa ss "));
        // False although the sign-in succeeds: no code has to be entered afterwards.
        QCOMPARE(f.await(c.getStatus(nullptr)), false);

        const auto requests = f.ops.server.requestsTo(QStringLiteral("/login"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QVERIFY(!requests[0].hasHeader("Authorization"));
        // Compared byte for byte, so the order of the keys matters too. The name loses its outer
        // blanks but keeps its case; the password is sent exactly as typed, blanks included.
        QCOMPARE(requests[0].body,
                 QByteArray(R"({"username":"Operator@HarbourView.example","password":" pa ss ","app_type":1,)"
                            R"("app_name":"brevalo"})"));

        MySharedPreferences &prefs = *f.session.prefs;
        QCOMPARE(prefs.getBool(QStringLiteral("login")), std::optional<bool>(true));
        // The name is stored in lower case, although the request carried it as typed.
        QCOMPARE(prefs.getString(QStringLiteral("login_name")),
                 QStringLiteral("operator@harbourview.example"));
        QCOMPARE(prefs.getInt(QStringLiteral("user_id")), std::optional<int>(1));
        QCOMPARE(prefs.getInt(QStringLiteral("user_login_id")), std::optional<int>(101));
        QCOMPARE(prefs.getString(QStringLiteral("name")), QStringLiteral("Olivia Marsh"));
        QCOMPARE(prefs.getString(QStringLiteral("title")), QStringLiteral("Building Operations Supervisor"));
        QCOMPARE(prefs.getInt(QStringLiteral("number_format")), std::optional<int>(2));
        // Format 2 has to reach the process-wide number format as well as the preference.
        QCOMPARE(app_global::gUserNumberFormat().value, QStringLiteral("de_DE"));
        QCOMPARE(prefs.getInt(QStringLiteral("user_timezone")), std::optional<int>(240));
        QCOMPARE(prefs.getString(QStringLiteral("token_expire_at")), QStringLiteral("2027-12-31 23:59:59"));
        // Language id 2 is stored by name in the settings store that the locale holder uses, not
        // in the preferences.
        QCOMPARE(f.settings->value(QStringLiteral("lang")).toString(), QStringLiteral("Deutsche"));
        // The token goes to the secure store only; the desktop keeps no password.
        QCOMPARE(f.secret(secure_keys::accessToken),
                 std::optional<QString>(QStringLiteral("demo-access-token-harbourview-0001")));
        QVERIFY(!prefs.containsKey(QStringLiteral("access_token")));
        QCOMPARE(f.secret(secure_keys::loginPass), std::nullopt);
        // On the desktop the key is absent altogether, not merely false, because the biometric
        // question belongs to mobile.
        QVERIFY(!prefs.containsKey(QStringLiteral("isBiomatricEnabled")));
        // Ticket rights of the "Tickets" entry.
        QCOMPARE(prefs.getBool(QStringLiteral("userAddNew")), std::optional<bool>(true));
        QCOMPARE(prefs.getBool(QStringLiteral("userCancelTicket")), std::optional<bool>(true));
        // The rights exist twice, in the preferences and in the values behind these helpers, and a
        // sign-in has to update both.
        QVERIFY(static_storage_functions::gUserAddNew());
        QVERIFY(static_storage_functions::gUserHistoryView());

        QCOMPARE(f.commonCodeCalls, 1);
        QVERIFY(!c.isBusy());
        // The first change must be to true; the spy's count is checked before first() because that
        // call needs a non-empty list.
        QVERIFY(busy.count() >= 1 && busy.first().first().toBool());
        // Neither the password nor the token outlives the completed sign-in.
        QCOMPARE(c.password(), QString());
        // The model itself stays available after the sign-in; just its token is emptied.
        QVERIFY(c.loginModel() && c.loginModel()->accessToken.isEmpty());
        // The body with the password did not outlive the request.
        QVERIFY(!core::Registry::isRegistered<LoginPostModel>());
        QVERIFY(f.navigator->snackbars().isEmpty());
    }

    void answerDefaults()
    {
        LoginFixture f(_ops);
        // Language id 9 has no language of its own here and has to fall back to English.
        boost::json::object answer =
            boost::json::parse(f.loginAnswer({{"language_id", 9}}).toStdString()).as_object();
        // Erased by hand, because loginAnswer() can replace and add keys but not drop them.
        answer.erase("is_two_factor_auth");
        answer.erase("number_format");
        f.answerLogin(QByteArray::fromStdString(boost::json::serialize(answer)));
        // Starts from the German format, so that en_US below proves that the sign-in set the
        // default and did not simply leave the old value in place.
        app_global::setUserNumberFormat(2);
        LoginController &c = f.controller();
        c.setUserName(QStringLiteral("operator@harbourview.example"));
        c.setPassword(QStringLiteral("secret"));
        f.await(c.getStatus(nullptr));
        // A missing is_two_factor_auth counts as false: the sign-in goes straight on to the common
        // code.
        QVERIFY(f.ops.server.requestsTo(QStringLiteral("/otp_login")).isEmpty());
        QCOMPARE(f.session.prefs->getInt(QStringLiteral("number_format")), std::optional<int>(1));
        QCOMPARE(app_global::gUserNumberFormat().value, QStringLiteral("en_US"));
        QCOMPARE(f.settings->value(QStringLiteral("lang")).toString(), QStringLiteral("English"));
        QCOMPARE(f.commonCodeCalls, 1);
    }

    void ticketRightsResetAtEverySignIn_data()
    {
        QTest::addColumn<QByteArray>("privileges");
        QTest::newRow("no tickets entry")
            << QByteArray(R"([{"id":1,"name":"Dashboard","enable":true,"main_screen":{}}])");
        // The entry's name is matched with its case, so "tickets" grants nothing even though its
        // rights are true.
        QTest::newRow("lower-case name") << QByteArray(
            R"([{"id":3,"name":"tickets","enable":true,"main_screen":{"add_new":true,"history_view":true}}])");
    }
    void ticketRightsResetAtEverySignIn()
    {
        QFETCH(QByteArray, privileges);
        LoginFixture f(_ops);
        // Rights left by an earlier user are planted in both places, the preferences and the
        // session values. If a sign-in wrote rights only on finding a "Tickets" entry, these would
        // survive it.
        f.session.prefs->setBool(QStringLiteral("userAddNew"), true);
        f.session.prefs->setBool(QStringLiteral("userHistoryView"), true);
        SessionValues::current().userAddNew = true;
        SessionValues::current().userHistoryView = true;
        f.answerLogin(f.loginAnswer({{"is_two_factor_auth", false},
                                     {"user_privilege", boost::json::parse(privileges.toStdString())}}));
        LoginController &c = f.controller();
        c.setUserName(QStringLiteral("operator@harbourview.example"));
        c.setPassword(QStringLiteral("secret"));
        f.await(c.getStatus(nullptr));
        QCOMPARE(f.commonCodeCalls, 1);
        QCOMPARE(f.session.prefs->getBool(QStringLiteral("userAddNew")), std::optional<bool>(false));
        QCOMPARE(f.session.prefs->getBool(QStringLiteral("userHistoryView")), std::optional<bool>(false));
        QVERIFY(!static_storage_functions::gUserAddNew());
        QVERIFY(!static_storage_functions::gUserHistoryView());
    }

    void lastTicketsEntryWins()
    {
        LoginFixture f(_ops);
        f.answerLogin(f.loginAnswer(
            {{"is_two_factor_auth", false},
             {"user_privilege",
              boost::json::parse(
                  R"([{"id":3,"name":"Tickets","enable":true,"main_screen":{"edit":true}},)"
                  R"({"id":3,"name":"Tickets","enable":true,"main_screen":{"view":true}}])")}}));
        LoginController &c = f.controller();
        c.setUserName(QStringLiteral("operator@harbourview.example"));
        c.setPassword(QStringLiteral("secret"));
        f.await(c.getStatus(nullptr));
        // The first entry grants edit and the second view. Merging them would leave both true;
        // instead the second replaces the first as a whole, and its missing edit becomes false.
        QCOMPARE(f.session.prefs->getBool(QStringLiteral("userEdit")), std::optional<bool>(false));
        QCOMPARE(f.session.prefs->getBool(QStringLiteral("userView")), std::optional<bool>(true));
    }

    void idListsStartAfreshAtEverySignIn()
    {
        LoginFixture f(_ops);
        f.answerLogin(f.loginAnswer({{"is_two_factor_auth", false}}));
        LoginController &c = f.controller();
        QList<QList<int>> seen;
        c.setCommonCode([&seen](LoginController &controller) -> QCoro::Task<> {
            // Copies are taken before the lists are changed below, so they show the state in which
            // the common code receives them.
            seen << controller.moduleIds() << controller.groupIds() << controller.containerIds();
            // What a synchronisation would have added.
            controller.moduleIds() << 9;
            controller.groupIds() << 574;
            // This replaces the fixture's common code, so it has to clear busy itself as that one
            // does.
            controller.setBusy(false);
            co_return;
        });
        c.setUserName(QStringLiteral("operator@harbourview.example"));
        c.setPassword(QStringLiteral("secret"));
        f.await(c.getStatus(nullptr));
        // The completed first sign-in emptied the password, and without one the second would send
        // nothing.
        c.setPassword(QStringLiteral("secret"));
        f.await(c.getStatus(nullptr));
        // Three lists in each of two sign-ins make six copies. Had the lists been carried over,
        // the fourth would hold 0 and 9 and the fifth 0 and 574.
        QCOMPARE(seen.size(), 6);
        for (const QList<int> &ids : seen)
            QCOMPARE(ids, QList<int>{0});
    }

    void statusFalseShowsServerMessage()
    {
        LoginFixture f(_ops);
        // A refusal that arrives with HTTP status 200: the "status" key in the body decides, and
        // the server's own message is shown.
        f.answerLogin(R"({"status":false,"message":"Invalid username or password"})");
        LoginController &c = f.controller();
        c.setUserName(QStringLiteral("operator@harbourview.example"));
        c.setPassword(QStringLiteral("wrong"));
        QCOMPARE(f.await(c.getStatus(nullptr)), false);
        QCOMPARE(f.snackbarMessages(), QStringList{QStringLiteral("Failed! | Invalid username or password")});
        QVERIFY(!c.isBusy());
        QCOMPARE(f.commonCodeCalls, 0);
        // The form keeps what was typed, so that the user can try again.
        QCOMPARE(c.userName(), QStringLiteral("operator@harbourview.example"));
        QCOMPARE(c.password(), QStringLiteral("wrong"));
        QVERIFY(!f.session.prefs->containsKey(QStringLiteral("login")));
        QCOMPARE(f.secret(secure_keys::accessToken), std::nullopt);
    }

    void failuresClearBusyAndShowMessage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // For an HTTP error the text follows from the status code; the "no" in the body is not
        // shown.
        QTest::newRow("401") << 401 << QByteArray(R"({"status":false,"message":"no"})") << "Unauthorized";
        QTest::newRow("500") << 500 << QByteArray("{}") << "Internal server error";
        QTest::newRow("not an object")
            << 200 << QByteArray("[1,2]") << "The server's answer could not be read.";
        // A missing "status" makes the answer unreadable and is not taken for false, so the
        // message "x" does not appear.
        QTest::newRow("status missing")
            << 200 << QByteArray(R"({"message":"x"})") << "The server's answer could not be read.";
        QTest::newRow("token missing")
            << 200
            << QByteArray(R"({"status":true,"message":"ok","profile_image":"",)"
                          R"("language_id":1,"token_expire_at":"","user_timezone":0,)"
                          R"("user_privilege":[],"user_login_id":1})")
            << "The server's answer could not be read.";
        // One incomplete privilege entry is enough to refuse the whole answer, even though the
        // token is present.
        QTest::newRow("privilege without main_screen")
            << 200
            << QByteArray(
                   R"({"status":true,"message":"ok","profile_image":"","language_id":1,"access_token":"t",)"
                   R"("token_expire_at":"","user_timezone":0,"user_login_id":1,)"
                   R"("user_privilege":[{"id":3,"name":"Tickets","enable":true}]})")
            << "The server's answer could not be read.";
        // A token that is not a bearer token would be sent as extra header lines.
        const auto withToken = [](const char *token) {
            // The token is pasted into the JSON text unescaped, so a row has to supply a piece
            // that is valid inside a JSON string.
            QByteArray body("{\"status\":true,\"message\":\"ok\",\"profile_image\":\"\",\"language_id\":1,"
                            "\"token_expire_at\":\"\",\"user_timezone\":0,\"user_login_id\":1,"
                            "\"user_privilege\":[],\"access_token\":\"");
            return body + token + "\"}";
        };
        const QString unreadable = QStringLiteral("The server's answer could not be read.");
        // The doubled backslashes leave JSON escapes in the body; they turn into a real line break
        // only when the answer is parsed, so the check has to look at the decoded token.
        QTest::newRow("token with CR LF") << 200 << withToken("abc\\r\\nX-Injected: 1") << unreadable;
        QTest::newRow("token with NUL") << 200 << withToken("abc\\u0000def") << unreadable;
        QTest::newRow("token with blank") << 200 << withToken("abc def") << unreadable;
        // The two raw bytes are one non-ASCII letter in UTF-8, which is valid JSON but not valid
        // in a token.
        QTest::newRow("token not ASCII") << 200 << withToken("abc\xc3\xa9") << unreadable;
        QTest::newRow("empty token") << 200 << withToken("") << unreadable;
        // Padding has to follow at least one other character.
        QTest::newRow("padding only") << 200 << withToken("==") << unreadable;
    }
    void failuresClearBusyAndShowMessage()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        LoginFixture f(_ops);
        // An earlier session is planted first, so that the checks at the end can show that a
        // failed attempt leaves it as it was.
        f.session.prefs->setBool(QStringLiteral("login"), true);
        f.session.setToken(QStringLiteral("earlier-session"));
        f.answerLogin(body, status);
        LoginController &c = f.controller();
        c.setUserName(QStringLiteral("operator@harbourview.example"));
        c.setPassword(QStringLiteral("secret"));
        QCOMPARE(f.await(c.getStatus(nullptr)), false);
        QCOMPARE(f.snackbarMessages(), QStringList{QStringLiteral("Failed! | ") + message});
        QVERIFY(!c.isBusy());
        // The common code belongs to a completed sign-in and must not run after a failure.
        QCOMPARE(f.commonCodeCalls, 0);
        QCOMPARE(c.password(), QStringLiteral("secret"));
        // Nobody was signed out by the refused sign-in.
        QCOMPARE(f.session.prefs->getBool(QStringLiteral("login")), std::optional<bool>(true));
        QCOMPARE(f.session.token(), std::optional<QString>(QStringLiteral("earlier-session")));
        // Matters most for the 401 row: a refused password must not be handled like the end of the
        // existing session.
        QVERIFY(f.ops.server.requestsTo(QStringLiteral("/logout")).isEmpty());
    }

    void bearerTokenCharacters_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("valid");
        QTest::newRow("demo token") << "demo-access-token-harbourview-0001" << true;
        // Besides letters and digits, the characters + / . _ ~ and - are allowed, with "=" as
        // padding at the end.
        QTest::newRow("base64 with padding") << "a+b/c.d_e~f==" << true;
        // The same "=" is refused as soon as another character follows it.
        QTest::newRow("padding inside") << "ab=c" << false;
        QTest::newRow("line break") << "ab\ncd" << false;
        QTest::newRow("tab") << "ab\tcd" << false;
        QTest::newRow("quote") << "ab\"cd" << false;
        QTest::newRow("empty") << "" << false;
    }
    void bearerTokenCharacters()
    {
        QFETCH(QString, token);
        QFETCH(bool, valid);
        QCOMPARE(LoginRepository::isBearerToken(token), valid);
    }

    void secondFactorSendsCodeRequestWithPendingToken()
    {
        LoginFixture f(_ops);
        LoginController &c = f.controller();
        c.setUserName(QStringLiteral(" Operator@HarbourView.example"));
        c.setPassword(QStringLiteral("secret"));
        // No reply is scripted here: the built-in /login answer asks for a second factor, so
        // getStatus() goes on to request the code and yields true.
        QCOMPARE(f.await(c.getStatus(nullptr)), true);
        QVERIFY(!c.isBusy());
        const auto requests = f.ops.server.requestsTo(QStringLiteral("/otp_login"));
        QCOMPARE(requests.size(), 1);
        // The secure store is still empty at this point, as checked below, so the token comes from
        // the one the service holds as pending.
        QCOMPARE(requests[0].header("Authorization"),
                 QByteArray("Bearer demo-access-token-harbourview-0001"));
        // Here the name goes out in lower case, unlike in the /login request, where it keeps the
        // case as typed.
        QCOMPARE(
            requests[0].body,
            QByteArray(R"({"username":"operator@harbourview.example","user_id":1,"user_login_id":101})"));
        // Nothing is stored until the code is accepted.
        QCOMPARE(f.secret(secure_keys::accessToken), std::nullopt);
        QVERIFY(!f.session.prefs->containsKey(QStringLiteral("login")));
        QVERIFY(c.otpLoginModel());
        QCOMPARE(c.otpLoginModel()->otp, std::optional<int>(42517));
        // The code answer is the controller's, not put into the registry.
        QVERIFY(!core::Registry::isRegistered<OTPLoginModel>());
        // The pending token stays with the service until the sign-in is completed, cancelled or
        // fails at the code request.
        QVERIFY(f.service->hasPendingToken());
        QCOMPARE(f.commonCodeCalls, 0);

        // Completes the sign-in: the pending token moves to the secure store, the preferences are
        // written and the common code runs once.
        f.await(c.commanKeepLogin(nullptr));
        QCOMPARE(f.secret(secure_keys::accessToken),
                 std::optional<QString>(QStringLiteral("demo-access-token-harbourview-0001")));
        QCOMPARE(f.session.prefs->getString(QStringLiteral("login_name")),
                 QStringLiteral("operator@harbourview.example"));
        QVERIFY(!f.service->hasPendingToken());
        QCOMPARE(f.commonCodeCalls, 1);
    }

    void codeRequestFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // A readable refusal shows the server's own message, while the other rows show the fixed
        // text.
        QTest::newRow("status false")
            << 200 << QByteArray(R"({"status":false,"message":"OTP limit reached"})") << "OTP limit reached";
        const QString temporary = temporaryIssue();
        QTest::newRow("500") << 500 << QByteArray("{}") << temporary;
        // The status is true but the rest of the answer is missing, so it is handled like a server
        // error.
        QTest::newRow("unreadable") << 200 << QByteArray(R"({"status":true})") << temporary;
    }
    void codeRequestFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        LoginFixture f(_ops);
        // Only the second step is scripted. The built-in /login answer lets the first one succeed,
        // so the failure arises after a token has been received.
        f.answerOtp(body, status);
        LoginController &c = f.controller();
        c.setUserName(QStringLiteral("operator@harbourview.example"));
        c.setPassword(QStringLiteral("secret"));
        QCOMPARE(f.await(c.getStatus(nullptr)), false);
        QCOMPARE(f.snackbarMessages(), QStringList{QStringLiteral("Failed! | ") + message});
        // The long temporary-issue text stays for 5 seconds, the others for the usual time.
        QCOMPARE(f.navigator->snackbars().last().durationMs,
                 message == temporaryIssue() ? 5000 : navigation::Navigator::kSnackbarMs);
        QVERIFY(!c.isBusy());
        // The token from the successful first step has to be dropped too, or it would outlive the
        // failed sign-in.
        QVERIFY(!f.service->hasPendingToken());
        QVERIFY(!f.session.prefs->containsKey(QStringLiteral("login")));
        QCOMPARE(f.secret(secure_keys::accessToken), std::nullopt);
        QCOMPARE(f.commonCodeCalls, 0);
        // The sign-in form comes back as it was typed.
        QCOMPARE(c.password(), QStringLiteral("secret"));
    }

    void cancelForgetsTheSignInInProgress()
    {
        LoginFixture f(_ops);
        LoginController &c = f.controller();
        c.setUserName(QStringLiteral("operator@harbourview.example"));
        c.setPassword(QStringLiteral("secret"));
        QVERIFY(f.await(c.getStatus(nullptr)));
        c.cancelSignIn();
        QVERIFY(!f.service->hasPendingToken());
        // The login model stays with an empty token, whereas the code answer is removed
        // altogether.
        QVERIFY(c.loginModel() && c.loginModel()->accessToken.isEmpty());
        QVERIFY(!c.otpLoginModel());
        QVERIFY(f.session.secrets->isEmpty());
        QVERIFY(!f.session.prefs->containsKey(QStringLiteral("login")));
        // Signing in again asks for both anew.
        QVERIFY(f.await(c.getStatus(nullptr)));
        // The second attempt needs no retyping, since only a completed sign-in empties the
        // password. Two requests of each kind show that neither the old token nor the old code was
        // reused.
        QCOMPARE(f.ops.server.requestsTo(QStringLiteral("/login")).size(), 2);
        QCOMPARE(f.ops.server.requestsTo(QStringLiteral("/otp_login")).size(), 2);
        QCOMPARE(f.ops.server.requestsTo(QStringLiteral("/otp_login")).last().header("Authorization"),
                 QByteArray("Bearer demo-access-token-harbourview-0001"));
    }

    // On mobile the first sign-in asks about biometric sign-in; the password is
    // remembered only when the answer is yes on a device that supports it.
    void biometricQuestionOnFirstMobileSignIn_data()
    {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("enable") << true << true << true << true;
        QTest::newRow("not now") << true << false << true << false;
        // The answer is yes here on purpose: without device support the question is not asked, so
        // it cannot count.
        QTest::newRow("unsupported") << false << true << false << false;
    }
    void biometricQuestionOnFirstMobileSignIn()
    {
        QFETCH(bool, supported);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, remembered);
        LoginFixture f(_ops);
        // Has to follow the fixture's constructor, which forces the desktop, and precede the first
        // controller() call, so that the controller starts out on mobile.
        platform::forceMobile(true);
        f.fakes.biometrics->supported = supported;
        // A password left from earlier must not survive: it is overwritten when the user agrees
        // and removed in the other rows.
        f.session.secrets->setValue(QString::fromLatin1(secure_keys::loginPass), QStringLiteral("stale"));
        f.answerLogin(f.loginAnswer({{"is_two_factor_auth", false}}));
        LoginController &c = f.controller();
        // Support is found out asynchronously. Signing in while the state is still unknown would
        // make the outcome depend on timing.
        QVERIFY(QTest::qWaitFor([&] { return c.supportState() != LoginController::SupportState::unknown; }));
        int questions = 0;
        // Takes the place of the dialog. It refers to locals of this test, which is sound because
        // each sign-in is awaited before they go out of scope.
        c.setOptInPrompt([&](QWidget *) -> QCoro::Task<bool> {
            ++questions;
            co_return answer;
        });
        c.setUserName(QStringLiteral("operator@harbourview.example"));
        c.setPassword(QStringLiteral("secret"));
        f.await(c.getStatus(nullptr));
        QCOMPARE(questions, asked ? 1 : 0);
        // On mobile the flag is written in all three rows, as false when the user declined or was
        // not asked.
        QCOMPARE(f.session.prefs->getBool(QStringLiteral("isBiomatricEnabled")),
                 std::optional<bool>(asked && answer));
        QCOMPARE(f.secret(secure_keys::loginPass),
                 remembered ? std::optional<QString>(QStringLiteral("secret")) : std::nullopt);

        // A later sign-in on the same installation is not asked again. The
        // password is typed again: it did not outlive the first sign-in.
        c.setPassword(QStringLiteral("secret"));
        f.await(c.getStatus(nullptr));
        QCOMPARE(questions, asked ? 1 : 0);
        // Both sign-ins ran to their end, so the unchanged number of questions is not due to a
        // second attempt that stopped early.
        QCOMPARE(f.commonCodeCalls, 2);
    }

    void directSignInTakesStoredPassword()
    {
        LoginFixture f(_ops);
        f.session.secrets->setValue(QString::fromLatin1(secure_keys::loginPass), QStringLiteral("stored pw"));
        LoginController &c = f.controller();
        c.setUserName(QStringLiteral("operator@harbourview.example"));
        // The second argument makes getStatus() read the password from the secure store; none was
        // typed here. The result is true because the built-in answer asks for a code.
        QVERIFY(f.await(c.getStatus(nullptr, true)));
        QCOMPARE(
            f.bodyOf(f.ops.server.requestsTo(QStringLiteral("/login")).first()).at("password").as_string(),
            "stored pw");
    }

    void directSignInWithoutStoredPasswordSendsNothing()
    {
        LoginFixture f(_ops);
        LoginController &c = f.controller();
        c.setUserName(QStringLiteral("operator@harbourview.example"));
        c.setPassword(QStringLiteral("typed"));
        QCOMPARE(f.await(c.getStatus(nullptr, true)), false);
        // The typed password is no substitute: when a direct sign-in finds nothing stored, it ends
        // before a request is made.
        QVERIFY(f.ops.server.requests().isEmpty());
    }

    void defaultCommonCodeShowsRoot()
    {
        LoginFixture f(_ops);
        f.answerLogin(f.loginAnswer({{"is_two_factor_auth", false}}));
        LoginController &c = f.controller();
        // An empty function removes the fixture's counter and brings back the controller's default
        // step. It has to come after controller(), because the factory installs the counter while
        // building.
        c.setCommonCode({});
        c.setUserName(QStringLiteral("operator@harbourview.example"));
        c.setPassword(QStringLiteral("secret"));
        f.await(c.getStatus(nullptr));
        QVERIFY(f.navigator->current());
        // The label that the fixture registered as root page, recognised by its object name.
        QCOMPARE(f.navigator->current()->objectName(), QStringLiteral("rootPage"));
        QVERIFY(!c.isBusy());
    }

private:
    // One server serves all tests of the class; each LoginFixture clears its scripted replies and
    // recorded requests.
    testsupport::OpsFixture _ops;
};

QTEST_MAIN(LoginControllerTest)
#include "test_login_controller.moc"
