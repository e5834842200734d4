// The alert list controller as the registry builds it, over the stores and
// the local operations server: stored alerts first, then the check for newer
// ones (the sync flag); the server's list when nothing is stored; empty and
// failed loads; a failed check; a fresh controller for the next session.

#include "app/alert/alert_env.h"

#include "app/controller/alert/user_alert_notification_list_controller.h"
#include "app/helpers/off_ui_thread.h"
#include "support/test_case.h"

#include <QtTest>

using alerttest::AlertEnv;
using alerttest::alertJson;

namespace {

using Controller = UserAlertNotificationListController;

// The list requests and the sync checks ("per_page" 1000) the server received.
QList<ops::RecordedRequest> checks(const AlertEnv &env)
{
    QList<ops::RecordedRequest> found;
    for (const auto &request : env.listRequests())
        if (request.query.queryItemValue(QStringLiteral("per_page")) == QLatin1String("1000"))
            found << request;
    return found;
}

// Answers the sync check with `sync` (or fails it with 500) and the alert list with `rows`.
void answer(AlertEnv &env, std::optional<bool> sync, const boost::json::array &rows = {})
{
    env.ops.server.setHandler("GET", QStringLiteral("/user-alert-notification"),
                              [sync, rows](const ops::RecordedRequest &request) -> std::optional<ops::Reply> {
                                  if (request.query.queryItemValue(QStringLiteral("per_page")) !=
                                      QLatin1String("1000"))
                                      return ops::Reply::json(alerttest::listAnswer(rows));
                                  if (!sync)
                                      return ops::Reply::json("{}", 500);
                                  return ops::Reply::json(*sync ? R"({"sync": true})" : R"({"sync": false})");
                              });
}

} // namespace

class TestUserAlertListController : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // Registered by type with the binding's repository; its first lookup loads.
    void storedAlertsShowThenTheCheckSetsTheSyncFlag_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("newer on the server") << true;
        QTest::newRow("nothing newer") << false;
    }
    void storedAlertsShowThenTheCheckSetsTheSyncFlag()
    {
        QFETCH(bool, newer);
        AlertEnv env;
        env.storeAlert(41);
        env.storeAlert(42);
        env.storeAlert(43, 2); // another user's
        answer(env, newer);
        QVERIFY(core::Registry::isRegistered<Controller>());
        Controller &controller = core::Registry::find<Controller>();
        QTRY_VERIFY(controller.status().isSuccess());
        QCOMPARE(AlertEnv::idsOf(*controller.status().value), (QList<qint64>{42, 41}));
        QCOMPARE(AlertEnv::idsOf(controller.userAlertNotificationList()), (QList<qint64>{42, 41}));
        QTRY_COMPARE(checks(env).size(), 1);
        QCOMPARE(env.listRequests().size(), 1); // the stored list asked for nothing
        const ops::RecordedRequest check = checks(env).front();
        QCOMPARE(check.query.queryItemValue(QStringLiteral("sync_notification_alert_id")),
                 QStringLiteral("42"));
        QCOMPARE(check.query.queryItemValue(QStringLiteral("notification_alert_id")), QStringLiteral("0"));
        QTRY_COMPARE(controller.isSyncing(), newer);
    }

    // Nothing stored: the server's alerts after id 0, stored, then the check.
    void anEmptyStoreLoadsFromTheServer()
    {
        AlertEnv env;
        answer(env, true, {alertJson(7), alertJson(8)});
        Controller &controller = core::Registry::find<Controller>();
        QTRY_VERIFY(controller.status().isSuccess());
        QCOMPARE(AlertEnv::idsOf(controller.userAlertNotificationList()), (QList<qint64>{7, 8}));
        QVERIFY(env.alerts().isNotEmpty());
        const auto list = env.listRequests().front();
        QCOMPARE(list.query.queryItemValue(QStringLiteral("sync_notification_alert_id")),
                 QStringLiteral("0"));
        QCOMPARE(list.query.queryItemValue(QStringLiteral("per_page")), QStringLiteral("10000"));
        QTRY_COMPARE(checks(env).size(), 1);
        QCOMPARE(checks(env).front().query.queryItemValue(QStringLiteral("sync_notification_alert_id")),
                 QStringLiteral("8"));
        QTRY_VERIFY(controller.isSyncing());
    }

    void nothingAnywhereIsEmptyAndChecksNothing()
    {
        AlertEnv env;
        answer(env, true);
        Controller &controller = core::Registry::find<Controller>();
        QTRY_VERIFY(controller.status().isEmpty());
        QVERIFY(controller.userAlertNotificationList().empty());
        // A check would follow the list, once the store's index is read on
        // the worker; whatever was asked has been answered by now.
        QTRY_COMPARE(off_ui_thread::unfinished(), 0);
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QVERIFY(checks(env).isEmpty());
        QVERIFY(!controller.isSyncing());
    }

    void aFailedLoadShowsItsMessage()
    {
        AlertEnv env;
        env.ops.server.setReply("GET", QStringLiteral("/user-alert-notification"),
                                ops::Reply::json("{}", 500));
        Controller &controller = core::Registry::find<Controller>();
        QTRY_VERIFY(controller.status().isError());
        QCOMPARE(controller.status().message, QStringLiteral("Internal server error"));
        QVERIFY(controller.userAlertNotificationList().empty());
        QVERIFY(!controller.isSyncing());
    }

    // A check that fails leaves the list and the flag as they are.
    void aFailedCheckChangesNothing()
    {
        AlertEnv env;
        env.storeAlert(41);
        answer(env, std::nullopt);
        Controller &controller = core::Registry::find<Controller>();
        QTRY_COMPARE(checks(env).size(), 1);
        // Its failure has come back and been taken in.
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QVERIFY(controller.status().isSuccess());
        QCOMPARE(AlertEnv::idsOf(controller.userAlertNotificationList()), QList<qint64>{41});
        QVERIFY(!controller.isSyncing());
        QVERIFY(env.prefs->get(pref_keys::login));
    }

    // Its list is the signed-in user's: a sign-out leaves the next user a new one.
    void aSignOutEndsIt()
    {
        AlertEnv env;
        env.storeAlert(41);
        answer(env, false);
        const auto before = core::Registry::findShared<Controller>();
        QTRY_VERIFY(before->status().isSuccess());
        QCoro::waitFor(before->makeLogout(false));
        QVERIFY(!env.prefs->get(pref_keys::login));
        QVERIFY(core::Registry::findShared<Controller>() != before);
    }
};

QTEST_MAIN(TestUserAlertListController)
#include "test_user_alert_list_controller.moc"
