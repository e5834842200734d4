// The push-token, notification-settings and profile-settings calls: bodies
// read from the preferences at the moment of the call, the UTC offset, the
// answers, and the sign-out on status 401.

#include "app/drawer/drawer_env.h"

#include "app/data/network/api_exceptions.h"
#include "app/data/repository/notification_repository.h"
#include "app/data/session_fixture.h"
#include "support/test_case.h"

#include <QDir>
#include <QTimeZone>

using drawertest::DrawerEnv;

namespace {

// Gives the newest body sent to the endpoint as a JSON object. With no request recorded it gives
// an empty object, so a later at() on a key throws instead of reading a wrong value.
boost::json::object lastBody(DrawerEnv &env, const QString &endpoint)
{
    const auto requests = env.ops.server.requestsTo(endpoint);
    if (requests.isEmpty())
        return {};
    return boost::json::parse(requests.last().body.toStdString()).as_object();
}

// Looked up anew at each call, so no reference is carried from one test's DrawerEnv into the next.
NotificationRepository &repository()
{
    return core::Registry::find<NotificationRepository>();
}

} // namespace

class TestNotificationCalls : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void settingsBodyWithNothingStored()
    {
        DrawerEnv env;
        // The result of run() holds value, otherError and apiMessage side by side: a test that
        // expects an answer unwraps value, one that expects a failure checks one of the other two.
        const auto answer = testsession::run(repository().updateNotificationSettings()).value.value();
        QVERIFY(answer.status);
        const boost::json::object body = lastBody(env, QStringLiteral("/notification-settings-update"));
        // Both sides are compared as serialised text, so the order of the keys counts as well as
        // their values, and an extra key fails the test.
        boost::json::object expected{{"user_login_id", 0},
                                     {"login_token", "token-user-1"},
                                     {"fcm_token", ""},
                                     {"isNotificationEnabled", true},
                                     {"isNotificationMuted", false},
                                     {"isNotificationVibrate", false},
                                     {"isNotificationMutedTime", false},
                                     {"NotificationMutedTimeStart", "11:00 PM"},
                                     {"NotificationMutedTimeEnd", "8:00 AM"}};
        boost::json::object withoutOffset = body;
        // The offset depends on the machine's time zone, so it is taken out here and only its
        // presence is checked below. erase() fills the gap with the object's last key, so the
        // order compared is the order sent as long as the offset is the last key.
        withoutOffset.erase("NotificationTimeZoneOffset");
        QCOMPARE(boost::json::serialize(withoutOffset), boost::json::serialize(expected));
        QVERIFY(body.contains("NotificationTimeZoneOffset"));
        const auto request = env.ops.server.requestsTo(QStringLiteral("/notification-settings-update")).last();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer token-user-1"));
    }

    void bodiesAreReadAtTheMomentOfTheCall()
    {
        DrawerEnv env;
        // Set after the environment is up, so these values reach the body only if the repository
        // reads the preferences when it is called.
        env.prefs->set(pref_keys::userLoginId, 101);
        env.prefs->set(pref_keys::fcmToken, QStringLiteral("push-1"));
        env.prefs->set(pref_keys::isNotificationMuted, true);
        env.prefs->set(pref_keys::notificationMutedTimeStart, QStringLiteral("10:30 PM"));
        testsession::run(repository().updateNotificationSettings()).value.value();
        boost::json::object body = lastBody(env, QStringLiteral("/notification-settings-update"));
        QCOMPARE(body.at("user_login_id").as_int64(), 101);
        QCOMPARE(body.at("fcm_token").as_string(), "push-1");
        QCOMPARE(body.at("isNotificationMuted").as_bool(), true);
        QCOMPARE(body.at("NotificationMutedTimeStart").as_string(), "10:30 PM");

        // Changed between two calls: a body kept from the first call would still say true.
        env.prefs->set(pref_keys::isNotificationMuted, false);
        // The user id (1) and the login id (101) differ, so a body that took one for the other
        // would show.
        env.prefs->set(pref_keys::userId, 1);
        env.prefs->set(pref_keys::isTwoFactorAuth, true);
        env.prefs->set(pref_keys::otpType, 1);
        testsession::run(repository().updateNotificationSettings()).value.value();
        QCOMPARE(lastBody(env, QStringLiteral("/notification-settings-update")).at("isNotificationMuted").as_bool(),
                 false);
        testsession::run(repository().updateUserSettings()).value.value();
        QCOMPARE(boost::json::serialize(lastBody(env, QStringLiteral("/user-profile-update"))),
                 std::string(R"({"user_id":1,"is_two_factor_auth":true,"otp_type":1})"));

        // The token passed in goes into the body, not the "push-1" still stored in the
        // preferences.
        testsession::run(repository().sendToken(QStringLiteral("push-2"))).value.value();
        QCOMPARE(boost::json::serialize(lastBody(env, QStringLiteral("/update-fcm-token"))),
                 std::string(R"({"user_login_id":101,"token":"push-2","login_token":"token-user-1"})"));
    }

    void withoutASessionTheIdsAreZero()
    {
        DrawerEnv env;
        // The login id is not set in this test at all, so 0 stands for an id that is missing as
        // well as for one removed.
        env.prefs->remove(QStringLiteral("user_id"));
        // The login_token of the bodies comes from this secret; once it is removed the field is
        // sent as an empty string, not left out.
        env.secrets->removeValue(QString::fromLatin1(secure_keys::accessToken));
        testsession::run(repository().updateUserSettings()).value.value();
        QCOMPARE(lastBody(env, QStringLiteral("/user-profile-update")).at("user_id").as_int64(), 0);
        testsession::run(repository().sendToken(QString())).value.value();
        QCOMPARE(boost::json::serialize(lastBody(env, QStringLiteral("/update-fcm-token"))),
                 std::string(R"({"user_login_id":0,"token":"","login_token":""})"));
    }

    void offsetOfTheDevice_data()
    {
        QTest::addColumn<int>("offsetSeconds");
        QTest::addColumn<QString>("text");
        // Offsets are in seconds: 5.5 hours times 3600 is 19800, and three hours west is -10800.
        // Zero is written with a plus sign.
        QTest::newRow("+05:30") << 19800 << QStringLiteral("+05:30");
        QTest::newRow("-03:00") << -10800 << QStringLiteral("-03:00");
        QTest::newRow("+00:00") << 0 << QStringLiteral("+00:00");
    }
    // Needs no DrawerEnv: the body is built by a static function that takes the preferences and
    // the time as arguments.
    void offsetOfTheDevice()
    {
        QFETCH(int, offsetSeconds);
        QFETCH(QString, text);
        MySharedPreferences prefs(QDir::temp().filePath(QStringLiteral("brevalo-offset-test.ini")));
        // The time carries its own fixed offset, so the expected text is the same whatever zone
        // the machine is in.
        const QDateTime now(QDate(2026, 12, 14), QTime(10, 0), QTimeZone(offsetSeconds));
        const auto body = NotificationRepository::notificationSettingsBody(prefs, QString(), now);
        QCOMPARE(QString::fromStdString(std::string(body.at("NotificationTimeZoneOffset").as_string())), text);
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << QByteArray(R"({"status":true,"message":"Saved"})") << true
                                  << QStringLiteral("Saved");
        // A missing message is replaced by a fixed text even when the change was accepted, and in
        // the row after this a missing status counts as false.
        QTest::newRow("no message") << QByteArray(R"({"status":true})") << true
                                    << QStringLiteral("Internal Error!");
        QTest::newRow("no status") << QByteArray(R"({"message":"Nope"})") << false << QStringLiteral("Nope");
        QTest::newRow("refused") << QByteArray(R"({"status":false,"message":"Denied"})") << false
                                 << QStringLiteral("Denied");
    }
    void answers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, status);
        QFETCH(QString, message);
        DrawerEnv env;
        env.ops.server.setReply("POST", QStringLiteral("/user-profile-update"), ops::Reply::json(answer));
        // A refusal in a well-formed answer is still a value, with status false; it is not
        // reported as an error.
        const auto model = testsession::run(repository().updateUserSettings()).value.value();
        QCOMPARE(model.status, status);
        QCOMPARE(model.message, message);
    }

    // An answer of the wrong shape is an error, not a refusal: first an array where an object is
    // expected, then a status that is text instead of a boolean.
    void badAnswersFail()
    {
        DrawerEnv env;
        env.ops.server.setReply("POST", QStringLiteral("/notification-settings-update"),
                                ops::Reply::json(R"([true])"));
        QVERIFY(testsession::run(repository().updateNotificationSettings()).otherError);
        env.ops.server.setReply("POST", QStringLiteral("/notification-settings-update"),
                                ops::Reply::json(R"({"status":"yes"})"));
        QVERIFY(testsession::run(repository().updateNotificationSettings()).otherError);
        // Neither signs anybody out.
        QVERIFY(env.prefs->get(pref_keys::login));
    }

    // Status 401 reaches the caller as apiMessage, where the malformed answers above gave
    // otherError, and it also clears the login flag.
    void refusedSessionSignsOut()
    {
        DrawerEnv env;
        env.ops.server.setReply("POST", QStringLiteral("/user-profile-update"),
                                ops::Reply::json(R"({"message":"Unauthenticated."})", 401));
        QVERIFY(testsession::run(repository().updateUserSettings()).apiMessage);
        // Polled, because the flag may be cleared only after the call has come back.
        QTRY_VERIFY(!env.prefs->get(pref_keys::login));
    }
};

// The class with Q_OBJECT is declared in this source file, so the output of moc has to be included
// after it.
QTEST_MAIN(TestNotificationCalls)
#include "test_notification_calls.moc"
