// The notification centre's controller over the stores and the local
// operations server: loading and the opened entries, opening an entry,
// handing over focused entries, deleting and the full synchronisation.

#include "app/alert/alert_env.h"
#include "app/alert/large_answer.h"
#include "app/alert/stored_rows.h"

#include "app/helpers/off_ui_thread.h"
#include "app/navigation/navigator.h"
#include "support/disk_full.h"
#include "support/test_case.h"
#include "support/thread_pool_hold.h"

#include <QMessageBox>
#include <QtTest>

#include <memory>

using alerttest::AlertEnv;
using alerttest::alertJson;
using alerttest::entry;

namespace {

bool isLoading(const NotificationController &controller)
{
    return controller.status() == NotificationController::Status::loading;
}

// A controller of its own over the test's repository, loaded from the store:
// its first load lists the entries from the app's worker.
std::shared_ptr<NotificationController> controllerOf(AlertEnv &env)
{
    auto controller = core::makeShared<NotificationController>(env.repository);
    controller->onInit();
    if (!QTest::qWaitFor([&] { return !isLoading(*controller); }, 20000))
        qWarning("The first load did not end");
    return controller;
}

// The message ids of each list the controller shows, as it shows them.
struct ListsShown {
    explicit ListsShown(NotificationController &controller)
        : watching(controller.notificationList.watch(
              [this](const auto &entries) { lists << AlertEnv::messageIdsOf(entries); }))
    {
    }
    QList<QStringList> lists;
    core::Subscription watching;
};

void acceptUpdates(AlertEnv &env)
{
    env.ops.server.setReply("POST", "/user-alert-notification", ops::Reply::json(R"({"status": true})"));
}

} // namespace

class TestNotificationController : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void anEmptyStoreLoadsEmpty()
    {
        AlertEnv env;
        auto controller = controllerOf(env);
        QCOMPARE(controller->status(), NotificationController::Status::empty);
        QCOMPARE(controller->openedAlertId(), 0);
        QVERIFY(QCoro::waitFor(controller->getNotification(1)).empty());
        QVERIFY(env.listRequests().isEmpty());
    }

    void theNewestEntryOfEachTypeIsOpened()
    {
        AlertEnv env;
        env.messages().putData(entry("a", 41, 1, "2024-05-01 10:00:00"));
        env.messages().putData(entry("b", 42, 1, "2024-05-02 10:00:00"));
        env.messages().putData(entry("c", 43, 2, "2024-05-01 09:00:00"));
        auto controller = controllerOf(env);
        QCOMPARE(controller->status(), NotificationController::Status::success);
        QCOMPARE(AlertEnv::messageIdsOf(controller->notificationList()), (QStringList{"b", "a", "c"}));
        QCOMPARE(controller->openedAlertId(), 42);
        QCOMPARE(controller->openedReportId(), 43);
    }

    // Sorted on the app's worker, entries read already or not: the list
    // waits for it, and the screen shows its busy state meanwhile.
    void theListIsSortedOnTheWorker()
    {
        AlertEnv env;
        env.messages().putData(entry("a", 41, 1, "2024-05-01 10:00:00"));
        env.messages().putData(entry("b", 42, 1, "2024-05-02 10:00:00"));
        auto controller = core::makeShared<NotificationController>(env.repository);
        QThread *sortedOn = nullptr;
        controller->setArrangement([&sortedOn](const std::vector<NotificationController::Entry> &entries) {
            sortedOn = QThread::currentThread();
            return std::any(AlertEnv::messageIdsOf(entries));
        });
        {
            testsupport::ThreadPoolHold worker(&off_ui_thread::pool());
            controller->onInit();
            QCoreApplication::processEvents();
            QVERIFY(isLoading(*controller));
            QVERIFY(controller->notificationList().empty());
        }
        QTRY_VERIFY(!isLoading(*controller));
        QCOMPARE(AlertEnv::messageIdsOf(controller->notificationList()), (QStringList{"b", "a"}));
        // What the screen makes of the list was made there too, of the sorted list.
        QVERIFY(sortedOn && sortedOn != QCoreApplication::instance()->thread());
        const auto *arranged = std::any_cast<QStringList>(&controller->arranged());
        QVERIFY(arranged);
        QCOMPARE(*arranged, (QStringList{"b", "a"}));
    }

    // A change of the store while a load is on the worker is not lost:
    // neither a deletion nor an entry added; the list shows once.
    void aStoreChangeDuringALoadIsListed()
    {
        AlertEnv env;
        env.messages().putData(entry("a", 41, 1, "2024-05-01"));
        env.messages().putData(entry("b", 42, 1, "2024-05-02"));
        auto controller = core::makeShared<NotificationController>(env.repository);
        ListsShown shown(*controller);
        {
            testsupport::ThreadPoolHold worker(&off_ui_thread::pool());
            controller->onInit();
            QTRY_VERIFY(off_ui_thread::unfinished() == 1); // the sort waits on the worker
            controller->deleteNotification(QStringLiteral("a"));
            env.messages().putData(entry("c", 43, 1, "2024-05-03"));
        }
        QTRY_VERIFY(!isLoading(*controller));
        QCOMPARE(AlertEnv::messageIdsOf(controller->notificationList()), (QStringList{"c", "b"}));
        QCOMPARE(shown.lists, (QList<QStringList>{{"c", "b"}}));
    }

    // A load started while another is on the worker supersedes it: the
    // first one ends there, whatever it finds; the newest one's list shows.
    void aLaterLoadSupersedesOneUnderWay()
    {
        AlertEnv env;
        env.messages().putData(entry("a", 41, 1, "2024-05-01"));
        auto controller = core::makeShared<NotificationController>(env.repository);
        ListsShown shown(*controller);
        const auto arrangeAs = [&](const QString &load) {
            controller->setArrangement(
                [load](const std::vector<NotificationController::Entry> &) { return std::any(load); });
        };
        {
            testsupport::ThreadPoolHold worker(&off_ui_thread::pool());
            controller->onInit();
            QTRY_VERIFY(off_ui_thread::unfinished() == 1); // the first load's sort waits
            // A change the first load would read again, with what is arranged by then.
            env.messages().putData(entry("c", 43, 1, "2024-05-03"));
            arrangeAs(QStringLiteral("second"));
            QCoro::connect(controller->getNotifications(), controller.get(), [] {});
            QTRY_VERIFY(off_ui_thread::unfinished() == 2);
            arrangeAs(QStringLiteral("after the second"));
        }
        QTRY_VERIFY(!isLoading(*controller) && off_ui_thread::unfinished() == 0);
        QCOMPARE(shown.lists, (QList<QStringList>{{"c", "a"}}));
        const auto *arranged = std::any_cast<QString>(&controller->arranged());
        QVERIFY(arranged);
        QCOMPARE(*arranged, QStringLiteral("second"));
    }

    void theOpenedRecordComesFromTheStore_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("alert") << 1 << QList<qint64>{42};
        QTest::newRow("no report opened") << 2 << QList<qint64>{};
        QTest::newRow("type 3") << 3 << QList<qint64>{};
    }
    void theOpenedRecordComesFromTheStore()
    {
        QFETCH(int, type);
        QFETCH(QList<qint64>, ids);
        AlertEnv env;
        env.storeAlert(42);
        env.messages().putData(entry("a", 42, 1, "2024-05-01"));
        auto controller = controllerOf(env);
        QCOMPARE(AlertEnv::idsOf(QCoro::waitFor(controller->getNotification(type))), ids);
        QVERIFY(env.listRequests().isEmpty());
    }

    void openingAnUnviewedEntryMarksItViewedAndRead()
    {
        AlertEnv env;
        acceptUpdates(env);
        env.messages().putData(entry("a", 41, 1, "2024-05-01"));
        env.messages().putData(entry("b", 42, 1, "2024-05-02"));
        auto controller = controllerOf(env);
        int told = 0;
        controller->notificationList.watch(controller.get(), [&told](const auto &) { ++told; });
        controller->readNotification(QStringLiteral("a"));
        QVERIFY(controller->notificationList().at(1)->isViewed);
        QCOMPARE(told, 1);
        QCOMPARE(env.messages().unViewedCount(), 1);
        QCOMPARE(controller->openedAlertId(), 41);
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.client.get()));
        QCOMPARE(env.updates().size(), 1);
        QCOMPARE(env.updates().at(0).at("notification_alert_id").as_int64(), 41);
        QCOMPARE(env.updates().at(0).at("is_deleted").as_bool(), false);
    }

    void openingAViewedEntryOnlyMovesTheOpenedId()
    {
        AlertEnv env;
        platform::forceMobile(true);
        acceptUpdates(env);
        env.messages().putData(entry("a", 41, 2, "2024-05-01", true));
        env.messages().putData(entry("b", 42, 2, "2024-05-02"));
        auto controller = controllerOf(env);
        controller->openedReportId.set(7);
        controller->readNotification(QStringLiteral("a"));
        controller->readNotification(QStringLiteral("unknown"));
        QCOMPARE(controller->openedReportId(), 41);
        QVERIFY(env.messages().getFocused().empty()); // opening is no push message: nothing is focused
        // An unviewed entry opened after them sends its mark, the only one sent.
        controller->readNotification(QStringLiteral("b"));
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.client.get()));
        QCOMPARE(env.updates().size(), 1);
        QCOMPARE(env.updates().at(0).at("notification_alert_id").as_int64(), 42);
    }

    // A read mark the store refuses, on an entry opened or handed over by
    // its push message: the entry stays unviewed in memory and in the
    // store's file (read again as a restart would), nothing goes to the
    // server, and the user is told: on a full disk with the message a
    // failed deletion shows, otherwise in a snackbar. Once the store takes
    // writes again, the mark is stored and then sent.
    void aReadMarkTheStoreRefusesChangesNothing_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("byPush");
        QTest::newRow("full disk, opened") << true << false;
        QTest::newRow("full disk, pushed") << true << true;
        QTest::newRow("unwritable, opened") << false << false;
        QTest::newRow("unwritable, pushed") << false << true;
    }
    void aReadMarkTheStoreRefusesChangesNothing()
    {
        QFETCH(bool, full);
        QFETCH(bool, byPush);
        AlertEnv env;
        acceptUpdates(env);
        env.storeAlert(41);
        auto unread = entry("a", 41, 1, "2024-05-01");
        env.messages().putData(unread);
        env.messages().putData(entry("b", 42, 1, "2024-05-02", true));
        if (byPush)
            env.messages().setFocused(unread);
        auto controller = controllerOf(env);
        const auto open = [&] {
            if (byPush)
                QCOMPARE(AlertEnv::idsOf(QCoro::waitFor(controller->letFocus())), QList<qint64>{41});
            else
                controller->readNotification(QStringLiteral("a"));
        };
        int told = 0;
        const core::Subscription watching =
            controller->notificationList.watch([&told](const auto &) { ++told; });
        const QString path = alerttest::boxOf(env.messages())->path();
        {
            using Device = testsupport::ScopedRedirect::Device;
            const testsupport::ScopedRedirect failing(path, full ? Device::full : Device::readOnly);
            QVERIFY2(failing.redirected() > 0, "no descriptor of the box file to redirect");
            open();
        }
        const NotificationController::Entry shown = controller->notificationList().at(1);
        QCOMPARE(shown->messageId, QStringLiteral("a"));
        QVERIFY(!shown->isViewed);
        QCOMPARE(told, 0);
        QCOMPARE(env.messages().unViewedCount(), 1);
        if (full) {
            auto *message =
                qobject_cast<QMessageBox *>(alerttest::openDialog(env, QStringLiteral("diskFull")));
            QVERIFY(message);
            QCOMPARE(message->text(),
                     QStringLiteral("The disk is full: the new data could not be stored. What "
                                    "was stored before is still shown."));
            QVERIFY(env.navigator().snackbars().isEmpty());
        } else {
            QVERIFY(!alerttest::openDialog(env, QStringLiteral("diskFull")));
            QCOMPARE(env.navigator().lastSnackbarMessage(),
                     QStringLiteral("The notification could not be marked as read on this device: its stored "
                                    "data could not be written. It is still shown as unread."));
        }
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.client.get()));
        QVERIFY(env.updates().isEmpty());
        // The file holds it unviewed, as a restart reads it.
        const auto viewedOnDisk = [&] {
            return alerttest::rowsOnDisk<AppRemoteMessageModel>(path, [](const AppRemoteMessageModel &row) {
                return row.isViewed ? *NotificationController::serverIdOf(row) : 0;
            });
        };
        QCOMPARE(viewedOnDisk(), (QList<qint64>{0, 42}));

        // With room again: stored, then sent.
        if (byPush)
            env.messages().setFocused(shown);
        open();
        QVERIFY(shown->isViewed);
        QCOMPARE(viewedOnDisk(), (QList<qint64>{41, 42}));
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.client.get()));
        QCOMPARE(env.updates().size(), 1);
        QCOMPARE(env.updates().at(0).at("notification_alert_id").as_int64(), 41);
    }

    void letFocusHandsOverTheNewerFocusedEntryOnce()
    {
        AlertEnv env;
        acceptUpdates(env);
        env.storeAlert(41);
        env.storeAlert(42);
        auto older = entry("a", 41, 1, "2024-05-01");
        auto newer = entry("b", 42, 1, "2024-05-02");
        env.messages().putData(older);
        env.messages().putData(newer);
        env.messages().setFocused(older);
        env.messages().setFocused(newer);
        auto controller = controllerOf(env);

        QCOMPARE(AlertEnv::idsOf(QCoro::waitFor(controller->letFocus())), QList<qint64>{42});
        QVERIFY(!controller->isBusy());
        QCOMPARE(AlertEnv::messageIdsOf(env.messages().getFocused()), QStringList{"a"});
        QVERIFY(env.messages().getList().at(0)->isViewed);
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.client.get()));
        QCOMPARE(env.updates().size(), 1);
        QCOMPARE(AlertEnv::idsOf(QCoro::waitFor(controller->letFocus())), QList<qint64>{41});
        QVERIFY(QCoro::waitFor(controller->letFocus()).empty());
    }

    void twoCallsAtOnceDoNotHandTheSameEntryOverTwice()
    {
        AlertEnv env;
        auto focused = entry("a", 77, 1, "2024-05-01", true);
        env.messages().putData(focused);
        env.messages().setFocused(focused);
        // The record is not stored: the lookup goes to the server, which takes its time.
        ops::Reply slow = ops::Reply::json(
            QByteArray::fromStdString(boost::json::serialize(boost::json::object{{"data", alertJson(77)}})));
        slow.delayMs = 200;
        env.ops.server.setReply("GET", "/user-alert-notification", slow);
        auto controller = controllerOf(env);
        auto first = controller->letFocus();
        const auto second = QCoro::waitFor(controller->letFocus());
        QVERIFY(second.empty());
        QCOMPARE(AlertEnv::idsOf(QCoro::waitFor(std::move(first))), QList<qint64>{77});
        QVERIFY(env.messages().getFocused().empty());
        QCOMPARE(env.listRequests().size(), 1);
    }

    void aFailedLookupKeepsTheFocus()
    {
        AlertEnv env;
        auto focused = entry("a", 77, 1, "2024-05-01", true);
        env.messages().putData(focused);
        env.messages().setFocused(focused);
        env.ops.server.setReply("GET", "/user-alert-notification", ops::Reply::json("{}", 500));
        auto controller = controllerOf(env);
        QVERIFY(QCoro::waitFor(controller->letFocus()).empty());
        QVERIFY(!controller->isBusy());
        QCOMPARE(env.messages().getFocused().size(), size_t(1));
    }

    void aRefusedUpdateShowsTheServersMessage()
    {
        AlertEnv env;
        env.ops.server.setReply("POST", "/user-alert-notification",
                                ops::Reply::json(R"({"status": false, "message": "Already deleted"})"));
        auto controller = controllerOf(env);
        QCoro::waitFor(controller->deleteAlertNotification(5));
        QCOMPARE(env.navigator().snackbars().size(), 1);
        QCOMPARE(env.navigator().snackbars().at(0).title, QStringLiteral("Failed!"));
        QCOMPARE(env.navigator().snackbars().at(0).message, QStringLiteral("Already deleted"));
    }

    void deleteAllSendsTheIdsInOneRequest()
    {
        AlertEnv env;
        acceptUpdates(env);
        auto controller = controllerOf(env);
        QCoro::waitFor(controller->deleteAllAlertNotification({5, 7}));
        const auto body = env.updates().at(0);
        QCOMPARE(body.at("notification_alert_id").as_int64(), 0);
        QCOMPARE(boost::json::serialize(body.at("multi_notification_alert_ids")), std::string("[5,7]"));
        QVERIFY(body.at("is_deleted").as_bool() && body.at("is_multiple_delete").as_bool());
        QVERIFY(env.navigator().snackbars().isEmpty());
    }

    void deletingAnEntryIsLocal()
    {
        AlertEnv env;
        acceptUpdates(env);
        env.messages().putData(entry("a", 41, 1, "2024-05-01"));
        env.messages().putData(entry("b", 42, 1, "2024-05-02"));
        auto controller = controllerOf(env);
        controller->deleteNotification(QStringLiteral("a"));
        QCOMPARE(AlertEnv::messageIdsOf(controller->notificationList()), QStringList{"b"});
        QCOMPARE(AlertEnv::messageIdsOf(env.messages().getList()), QStringList{"b"});
        // The entry opened after it sends its mark, the only request made.
        controller->readNotification(QStringLiteral("b"));
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.client.get()));
        QCOMPARE(env.ops.server.requests().size(), 1);
        QCOMPARE(env.updates().size(), 1);
        QCOMPARE(env.updates().at(0).at("notification_alert_id").as_int64(), 42);
        QCOMPARE(env.updates().at(0).at("is_deleted").as_bool(), false);
    }

    // Several entries: one request with their server ids in the order given
    // (an id no longer listed sends none), one change of the list.
    void deletingSeveralSendsOneRequestAndChangesTheListOnce()
    {
        AlertEnv env;
        acceptUpdates(env);
        env.messages().putData(entry("a", 41, 1, "2024-05-01"));
        env.messages().putData(entry("b", 42, 1, "2024-05-02"));
        env.messages().putData(entry("c", 43, 2, "2024-05-03"));
        auto controller = controllerOf(env);
        int changes = 0;
        // What the store held when the list changed: the list follows the write, never leads it.
        QStringList storedAtChange;
        const core::Subscription watching = controller->notificationList.watch([&](const auto &) {
            ++changes;
            storedAtChange = AlertEnv::messageIdsOf(env.messages().getList());
        });
        controller->deleteNotifications({"c", "gone", "a"});
        QCOMPARE(changes, 1);
        QCOMPARE(storedAtChange, QStringList{"b"});
        QCOMPARE(AlertEnv::messageIdsOf(controller->notificationList()), QStringList{"b"});
        QCOMPARE(AlertEnv::messageIdsOf(env.messages().getList()), QStringList{"b"});
        // Every request the controller sent has been answered: a second one would be counted.
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.client.get()));
        QCOMPARE(env.updates().size(), 1);
        const auto body = env.updates().at(0);
        QCOMPARE(body.at("notification_alert_id").as_int64(), 0);
        QCOMPARE(boost::json::serialize(body.at("multi_notification_alert_ids")), std::string("[43,41]"));
        QVERIFY(body.at("is_deleted").as_bool() && body.at("is_multiple_delete").as_bool());
    }

    void aSyncFetchesEverythingAgainAndDropsPushEntries()
    {
        AlertEnv env;
        env.storeAlert(41);
        env.messages().putData(entry("push-1", 99, 2, "2024-05-09")); // came by push
        env.messages().putData(entry("other-user", 5, 1, "2024-05-09", false, 2));
        env.answerList({alertJson(41), alertJson(42)});
        auto controller = controllerOf(env);
        QList<bool> syncing;
        connect(controller.get(), &BaseController::syncingChanged, this,
                [&syncing](bool on) { syncing << on; });

        QCoro::waitFor(controller->syncNotifications());
        QCOMPARE(syncing, (QList<bool>{true, false}));
        QCOMPARE(env.listRequests().at(0).query.queryItemValue("sync_notification_alert_id"),
                 QStringLiteral("0"));
        QCOMPARE(controller->notificationList().size(), size_t(2));
        QStringList ids;
        for (const auto &item : controller->notificationList())
            ids << item->dataText("notification_id");
        QCOMPARE(ids, (QStringList{"42", "41"}));
        env.prefs->set(pref_keys::userId, 2);
        QCOMPARE(AlertEnv::messageIdsOf(env.messages().getList()), QStringList{"other-user"});
    }

    // A failed sync ends with the flag cleared and costs nothing stored: the
    // entries come back with a "Failed!" snackbar, or, with none stored, the
    // error status carries the message (never "No Alerts").
    // An answer whose rows have no id (every field null) is a failure too.
    void aFailedSyncKeepsWhatWasStored_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        const QByteArray serverError = R"({"status":false,"message":"Internal error"})";
        // The fields a row may leave out or null, and its id, null.
        boost::json::object nulls = alertJson(41);
        for (auto &field : nulls)
            if (field.key() != "alert_time_stamp" && field.key() != "notification_type" &&
                field.key() != "user_id")
                field.value() = nullptr;
        const QByteArray nullRows = alerttest::listAnswer({nulls});
        QTest::newRow("entries stored, server error") << true << 500 << serverError;
        QTest::newRow("nothing stored, server error") << false << 500 << serverError;
        QTest::newRow("entries stored, rows of nulls") << true << 200 << nullRows;
        QTest::newRow("nothing stored, rows of nulls") << false << 200 << nullRows;
        QTest::newRow("entries stored, a row without its id")
            << true << 200 << alerttest::listAnswer({alertJson(42), [] {
                                                         boost::json::object row = alertJson(43);
                                                         row.erase("notification_alert_id");
                                                         return row;
                                                     }()});
    }
    void aFailedSyncKeepsWhatWasStored()
    {
        QFETCH(bool, stored);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        AlertEnv env;
        if (stored) {
            env.messages().putData(entry("a", 41, 1, "2024-05-01"));
            env.storeAlert(41);
        }
        env.ops.server.setReply("GET", "/user-alert-notification", ops::Reply::json(answer, status));
        auto controller = controllerOf(env);
        QCoro::waitFor(controller->syncNotifications());
        QVERIFY(!controller->isSyncing());
        if (stored) {
            QCOMPARE(AlertEnv::messageIdsOf(env.messages().getList()), QStringList{"a"});
            QCOMPARE(env.alerts().getList().size(), size_t(1));
            QCOMPARE(controller->notificationList().size(), size_t(1));
            QCOMPARE(controller->status(), NotificationController::Status::success);
            QCOMPARE(env.navigator().snackbars().size(), 1);
            QCOMPARE(env.navigator().snackbars().first().title, QStringLiteral("Failed!"));
            QVERIFY(!env.navigator().snackbars().first().message.isEmpty());
        } else {
            QVERIFY(controller->notificationList().empty());
            QVERIFY(!env.alerts().isNotEmpty());
            QVERIFY(env.messages().getList().empty());
            QCOMPARE(controller->status(), NotificationController::Status::error);
            QVERIFY(!controller->errorMessage().isEmpty());
            // Opened again, the centre still says why it has nothing.
            QCoro::waitFor(controller->getNotifications());
            QCOMPARE(controller->status(), NotificationController::Status::error);
        }
    }

    // A sync the server refuses with 401 ends the session: the user reads
    // the same session-ended message as on every other page, not the
    // refusal's own "Failed! Unauthorized".
    void aRefusedSessionSaysTheSessionEnded()
    {
        AlertEnv env;
        env.messages().putData(entry("a", 41, 1, "2024-05-01"));
        env.storeAlert(41);
        env.ops.server.setReply("GET", "/user-alert-notification",
                                ops::Reply::json(R"({"message":"Unauthenticated."})", 401));
        auto controller = controllerOf(env);
        QCoro::waitFor(controller->syncNotifications());
        QTRY_VERIFY(!env.prefs->get(pref_keys::login));
        QTRY_VERIFY(!env.navigator().snackbars().isEmpty());
        for (const navigation::SnackbarRecord &shown : env.navigator().snackbars())
            QVERIFY2(!shown.message.contains(QLatin1String("Unauthorized")), qPrintable(shown.message));
        QCOMPARE(env.navigator().lastSnackbarMessage(),
                 lookupAppLocalizations(QLocale(QLocale::English))->sessionEnded());
    }
};

QTEST_MAIN(TestNotificationController)
#include "test_notification_controller.moc"
