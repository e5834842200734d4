// The alerts that sign-in synchronises from the local operations server's
// fixtures reach the side drawer's badge; signing out and in again, or
// another user signing in meanwhile, does not change the count.

#include "app/sync/menu_server.h"

#include "app/controller/drawer/my_drawer_controller.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/user_alert_notification_model_box.h"
#include "support/test_case.h"

#include <QtTest>

using namespace menuserver;

namespace {

// The unread alerts of user 1 in the server's fixture.
int unreadInFixture(const testsupport::OpsFixture &ops)
{
    const auto answer =
        boost::json::parse(ops.server.fixture(QStringLiteral("/user-alert-notification")).toStdString());
    int unread = 0;
    for (const auto &row : answer.at("data").as_array())
        if (row.at("user_id").as_int64() == 1 && row.at("is_unread").as_bool())
            ++unread;
    return unread;
}

int drawerCount()
{
    auto &drawer = core::Registry::find<MyDrawerController>();
    drawer.setUnViewedCount();
    return drawer.unViewedCount();
}

} // namespace

class TestAlertSignIn : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void theDrawerCountsTheUnreadAlertsOfTheSignedInUser()
    {
        testsupport::OpsFixture ops;
        serveMenus(ops);
        AppEnv env;
        startOnServer(env, ops);
        const int unread = unreadInFixture(ops);
        QVERIFY(unread > 10);

        signIn(env, QStringLiteral("operator@harbourview.example"));
        QCOMPARE(drawerCount(), unread);
        QVERIFY(core::Registry::find<UserAlertNotificationModelBox>().getLastNotificationAlertId() > 0);
        QCoro::waitFor(core::Registry::find<LoginController>().makeLogout(false));

        signIn(env, QStringLiteral("engineer@harbourview.example"));
        // This server sends user 1's alerts to user 2 too: none is user 2's,
        // and user 1's entries are not doubled by them.
        QCOMPARE(drawerCount(), 0);
        QCoro::waitFor(core::Registry::find<LoginController>().makeLogout(false));

        ops.server.clearRequests();
        signIn(env, QStringLiteral("operator@harbourview.example"));
        QCOMPARE(drawerCount(), unread);
        QCOMPARE(core::Registry::find<AppRemoteMessageModelBox>().getList().size(),
                 core::Registry::find<UserAlertNotificationModelBox>().getList().size());
        // The second sign-in asked only for what came after the stored alerts.
        const auto gets = ops.server.requestsTo(QStringLiteral("/user-alert-notification"));
        QCOMPARE(gets.size(), 1);
        QVERIFY(gets[0].query.queryItemValue(QStringLiteral("sync_notification_alert_id")).toLongLong() > 0);
    }

    // On mobile the binding sends the device's push token to the server.
    void aMobileSignInSendsThePushToken()
    {
        testsupport::OpsFixture ops;
        serveMenus(ops);
        AppEnv env;
        platform::forceMobile(true);
        env.fakes.biometrics->supported = false; // no biometric offer to answer
        env.fakes.push->tokenValue = QStringLiteral("device-token-7");
        startOnServer(env, ops);
        QTRY_VERIFY(shown<LoginPage>(env));
        signIn(env, QStringLiteral("operator@harbourview.example"));
        QTRY_COMPARE(ops.server.requestsTo(QStringLiteral("/update-fcm-token")).size(), 1);
        const auto body = boost::json::parse(
            ops.server.requestsTo(QStringLiteral("/update-fcm-token")).first().body.toStdString());
        QCOMPARE(
            boost::json::serialize(body),
            std::string(R"({"user_login_id":101,"token":"device-token-7","login_token":"token-user-1"})"));
        QCOMPARE(env.prefs->get(pref_keys::fcmToken), QStringLiteral("device-token-7"));
    }
};

QTEST_MAIN(TestAlertSignIn)
#include "test_alert_sign_in.moc"
