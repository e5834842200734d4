// The alert synchronisation and the alert requests against the local
// operations server: the query, the answer handling, the mirror entries,
// local-first reads, the updates and a refused session.

#include "app/alert/alert_env.h"
#include "app/alert/large_answer.h"

#include "app/data/box/owed_removals.h"
#include "app/data/session_fixture.h"
#include "app/helpers/off_ui_thread.h"
#include "support/disk_full.h"
#include "support/test_case.h"
#include "support/thread_pool_hold.h"
#include "support/waits.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QUuid>
#include <QtTest>

using alerttest::AlertEnv;
using alerttest::alertJson;
using alerttest::boxOf;
using alerttest::kLargeAnswerRows;
using alerttest::largeRows;
using alerttest::run;

// Runs AlertRepository against replies set on the local server and checks the requests made, the
// alert box and the mirrored entries in messages(). A reply must be set before the call that needs
// it. getNotificationFromServer asks for what follows the highest stored id, reads the answer on a
// worker, then stores the alerts and mirrors them as entries. Some tests halt it by holding the
// worker pool or by catching the box in mid-write, and then change the user or destroy the
// repository. run() waits for a task and returns an outcome with value, apiMessage and otherError.
class TestAlertSync : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void asksForTheAlertsAfterTheUsersHighestId()
    {
        AlertEnv env;
        env.storeAlert(12);
        env.storeAlert(90, 2); // another user's higher id does not count
        env.answerList({alertJson(41), alertJson(42)});
        QVERIFY(run(env.repository->getNotificationFromServer()).value);

        const auto gets = env.listRequests();
        QCOMPARE(gets.size(), 1);
        // 0 means no single alert is asked for; getUserAlertNotification sends its id in this
        // field instead.
        QCOMPARE(gets[0].query.queryItemValue("notification_alert_id"), QStringLiteral("0"));
        QCOMPARE(gets[0].query.queryItemValue("sync_notification_alert_id"), QStringLiteral("12"));
        QCOMPARE(gets[0].query.queryItemValue("per_page"), QStringLiteral("10000"));
        QCOMPARE(gets[0].header("Authorization"), QByteArray("Bearer token-user-1"));
        // The answer is added to the stored rows and does not replace them, so 12 stays.
        QCOMPARE(AlertEnv::idsOf(env.alerts().getList()), (QList<qint64>{42, 41, 12}));

        // Cleared so that at(0) below is the request of the second synchronisation.
        env.ops.server.clearRequests();
        env.answerList({}, false);
        // The second run starts after 42, the highest id the first one stored, although its own
        // answer brings nothing.
        QVERIFY(run(env.repository->getNotificationFromServer()).value);
        QCOMPARE(env.listRequests().at(0).query.queryItemValue("sync_notification_alert_id"),
                 QStringLiteral("42"));
    }

    void eachAlertIsMirroredWithTheTenDataKeys()
    {
        AlertEnv env;
        // One alert is marked read and the other leaves the key out, so both values of isViewed
        // are covered.
        boost::json::object read = alertJson(42);
        read["is_unread"] = false;
        env.answerList({alertJson(41), read});
        QVERIFY(run(env.repository->getNotificationFromServer()).value);

        const auto entries = env.messages().getList();
        QCOMPARE(entries.size(), size_t(2));
        // The environment's repository hands out predictable ids, so the first key belongs to the
        // first alert of the answer, 41.
        const auto first = env.messages().getIterable().at(0); // key order: uuid-1
        QCOMPARE(first->messageId, QStringLiteral("uuid-1"));
        QCOMPARE(first->title, QStringLiteral("Alert 41"));
        QCOMPARE(first->body, QStringLiteral("Content 41"));
        QVERIFY(!first->isViewed); // "is_unread" absent counts as unread
        QVERIFY(!first->isFocused);
        QStringList keys;
        for (const auto &item : first->data)
            keys << item.key.toText();
        // Compared as a list, so the order of the keys matters as well as their names.
        QCOMPARE(keys, (QStringList{"user_id", "notification_type", "alert_source_id", "created_time",
                                    "notification_id", "device_name", "device_type_name",
                                    "notification_type_name", "notification_type_id", "interface_name"}));
        // The notification id, user id and notification type are turned into text here, while
        // notification_type_id stays a number. Code that reads these items has to expect both
        // forms.
        QCOMPARE(first->dataValue("notification_id"), boxstore::Value("41"));
        QCOMPARE(first->dataValue("user_id"), boxstore::Value("1"));
        QCOMPARE(first->dataValue("notification_type"), boxstore::Value("1"));
        QCOMPARE(first->dataValue("notification_type_id"), boxstore::Value(11));
        QCOMPARE(first->dataValue("device_type_name"), boxstore::Value("Chiller"));
        QVERIFY(env.messages().getIterable().at(1)->isViewed);
        // Alert 42 arrived as read, so only 41 counts.
        QCOMPARE(env.messages().unViewedCount(), 1);
    }

    void unpinnedEntriesGetDistinctRandomUuids()
    {
        AlertEnv env;
        AlertRepository repository(nullptr); // ids as the app makes them
        std::vector<AlertRepository::Alert> alerts;
        for (int id = 1; id <= 200; ++id)
            alerts.push_back(std::make_shared<UserAlertNotificationListModel>(
                UserAlertNotificationListModel::fromJson(alertJson(id))));
        // Calls the two steps of a synchronisation directly, without a request. preparation()
        // returns the function that turns alerts into a Prepared, and store() writes it; both are
        // given the same Keep value.
        AlertRepository::Prepared prepared =
            repository.preparation(AlertRepository::Keep::mirrored)(std::move(alerts));
        QVERIFY(run(repository.store(std::move(prepared), BaseRepository::answerOwner(),
                                     AlertRepository::Keep::mirrored))
                    .value);

        QSet<QString> ids;
        for (const auto &entry : env.messages().getList()) {
            // QUuid is null when the text cannot be parsed, so this catches a malformed id before
            // its version is looked at.
            const QUuid uuid(entry->messageId);
            QVERIFY2(!uuid.isNull(), qPrintable(entry->messageId));
            QCOMPARE(uuid.version(), QUuid::Random);
            QCOMPARE(uuid.variant(), QUuid::DCE);
            // QUuid also parses braces and capitals. Turning it back into text proves that the
            // stored form is lower case without braces.
            QCOMPARE(entry->messageId, uuid.toString(QUuid::WithoutBraces));
            ids.insert(entry->messageId);
        }
        // The set drops repeats, so 200 left means that no two entries share an id.
        QCOMPARE(ids.size(), 200);
    }

    void aSecondSynchronisationOfTheSameAlertsAddsNoEntry()
    {
        AlertEnv env;
        env.answerList({alertJson(41), alertJson(42)});
        QVERIFY(run(env.repository->getNotificationFromServer()).value);
        // Only the alerts are cleared, not their entries. The highest id drops to 0 and the same
        // alerts are stored again, so it is the entries' own ids that have to prevent doubles.
        env.alerts().clearData(); // the next answer brings the same alerts again
        QVERIFY(run(env.repository->getNotificationFromServer()).value);
        QCOMPARE(env.messages().getList().size(), size_t(2));
        QCOMPARE(env.messages().unViewedCount(), 2);
    }

    // The full re-synchronisation replaces the signed-in user's rows: an
    // answer read for one user is not put in place of another's.
    void aSyncWhoseSessionChangedWhileItWasReadReplacesNothing()
    {
        AlertEnv env;
        // Each user gets an alert and user 2 also an entry, so a replacement made for either user
        // would show.
        env.storeAlert(12);
        env.storeAlert(90, 2);
        env.messages().putData(alerttest::entry(QStringLiteral("kept-2"), 90, 1,
                                                QStringLiteral("2026-12-01 10:00:00"), false, 2));
        env.answerList({alertJson(41), alertJson(42)});
        // Keeps the worker pool busy, so the answer waits to be read and the user can be changed
        // in that gap.
        testsupport::ThreadPoolHold hold(&off_ui_thread::pool());
        QCoro::Task<> sync = env.repository->replaceFromServer();
        // The reading has now been handed to the pool. Changing the user earlier could alter the
        // request instead of the case under test.
        QTRY_VERIFY(off_ui_thread::unfinished() > 0);
        env.prefs->set(pref_keys::userId, 2);
        QVERIFY(hold.releaseAndWait());
        const auto outcome = run(std::move(sync));
        // User 2 is current now: row 90 is untouched and neither 41 nor 42 was stored under this
        // user.
        QCOMPARE(AlertEnv::idsOf(env.alerts().getList()), (QList<qint64>{90}));
        QCOMPARE(AlertEnv::messageIdsOf(env.messages().getList()), QStringList{QStringLiteral("kept-2")});
        QVERIFY(!outcome.value);
        // The caller learns of the abandoned replacement through an error, but it is not kept as a
        // failure of the last synchronisation.
        QVERIFY(outcome.otherError);
        QVERIFY(env.repository->lastSyncFailure().isEmpty());
        env.prefs->set(pref_keys::userId, 1);
        // Back to the first user: the old row was not cleared in preparation for an answer that
        // was then dropped.
        QCOMPARE(AlertEnv::idsOf(env.alerts().getList()), (QList<qint64>{12}));
    }

    // A repository destroyed while its answer is read on the worker (a
    // sign-out, its page closed) is not resumed into: the session is the same,
    // so only its end says the work is no longer wanted.
    void aRepositoryDestroyedWhileItsAnswerIsReadIsNotResumed()
    {
        AlertEnv env;
        env.answerList({alertJson(41), alertJson(42)});
        // Holds the reading back, so the repository can be destroyed while its answer is still
        // waiting in the pool.
        testsupport::ThreadPoolHold hold(&off_ui_thread::pool());
        QCoro::Task<> sync = env.repository->getNotificationFromServer();
        QTRY_VERIFY(off_ui_thread::unfinished() > 0);
        std::weak_ptr<AlertRepository> destroyed = env.repository;
        env.repository.reset();
        // Expired means the reset released the last owner. If the suspended task kept the
        // repository alive, this would fail and the rest would test nothing.
        QVERIFY(destroyed.expired());
        const std::shared_ptr<boxstore::Box> box = boxOf(env.alerts());
        QVERIFY(hold.releaseAndWait());
        // Waits for the reading to be handed back, the moment at which a sync could be resumed.
        QTRY_COMPARE(off_ui_thread::unfinished(), 0);
        // A sync resumed by the hand-back would have begun writing its alerts there and then.
        QVERIFY2(!box->isWritingSlices(), "the sync went on in the destroyed repository");
        // The task is expected to stay suspended for good, so the test must not wait for its
        // result.
        QVERIFY2(!sync.isReady(), "the sync went on in the destroyed repository");
        QVERIFY(!env.alerts().isNotEmpty());
        QVERIFY(env.messages().getList().empty());
        QVERIFY(off_ui_thread::pool().waitForDone(10000)); // its records are let go there
    }

    // Destroyed while its alerts go into the box a slice per turn: the write
    // ends as it would, and the sync is not resumed in what is gone.
    void aRepositoryDestroyedWhileItsAlertsAreWrittenIsNotResumed()
    {
        AlertEnv env;
        // Several slices: the write spans turns of the event loop, whatever the machine's load.
        env.answerList(largeRows());
        // Fetched before the sync starts, so the wait below can watch the box from the first slice
        // on.
        const std::shared_ptr<boxstore::Box> box = boxOf(env.alerts());
        QCoro::Task<> sync = env.repository->getNotificationFromServer();
        // Destroying the repository before the first slice would repeat the previous test, so the
        // write has to be seen under way first.
        QVERIFY2(testsupport::waitForInTurns([&box] { return box->isWritingSlices(); }, 60000),
                 "the alerts were never seen being written");
        std::weak_ptr<AlertRepository> destroyed = env.repository;
        env.repository.reset();
        QVERIFY(destroyed.expired());
        QVERIFY(box->isWritingSlices()); // destroyed in the middle of the write
        // The write goes on without the repository, since the remaining slices do not depend on
        // it.
        QTRY_VERIFY(!box->isWritingSlices());
        QCoreApplication::processEvents();                                       // what the write's end posts
        QVERIFY(QFileInfo(box->path()).size() > 2 * boxstore::Box::kSliceBytes); // it took several turns
        QVERIFY2(!sync.isReady(), "the sync went on in the destroyed repository");
        QCOMPARE(env.alerts().getList().size(), size_t(kLargeAnswerRows)); // the write itself ended whole
    }

    void nothingIsStoredWhenTheAnswerSaysNoSync()
    {
        AlertEnv env;
        // Needed to observe the badge, which stays untouched on desktop.
        platform::forceMobile(true);
        env.answerList({alertJson(41)}, false);
        // An answer without a sync is a success, not an error, even though the alert it carries is
        // ignored.
        QVERIFY(run(env.repository->getNotificationFromServer()).value);
        QVERIFY(!env.alerts().isNotEmpty());
        QVERIFY(env.messages().getList().empty());
        // Exactly one refresh, with the count 0, although nothing was stored.
        QCOMPARE(env.fakes.badge->counts, QList<int>{0}); // the badge was refreshed
    }

    void aBadAnswerStoresNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Puts the bad row between two good ones, so storing the rows before it, or skipping it
        // and going on, would be noticed.
        const auto rows = [](boost::json::value middle) {
            return alerttest::listAnswer({alertJson(41), middle, alertJson(43)});
        };
        QTest::newRow("bad row in the middle") << rows(boost::json::object{{"notification_alert_id", "42"}});
        QTest::newRow("row not an object") << rows(7);
        boost::json::object withoutId = alertJson(42);
        // Read on its own, an alert without an id gets 0. In a synchronisation such a row makes
        // the whole answer fail.
        withoutId.erase("notification_alert_id");
        QTest::newRow("row without its id") << rows(withoutId);
        boost::json::object nullId = alertJson(42);
        nullId["notification_alert_id"] = nullptr;
        // A null id is refused as well, although a null measure reads as 0.
        QTest::newRow("row whose id is null") << alerttest::listAnswer({nullId});
        QTest::newRow("sync not a boolean") << QByteArray(R"({"sync": "true", "data": []})");
        QTest::newRow("data not a list") << QByteArray(R"({"sync": true, "data": {}})");
        QTest::newRow("not an object") << QByteArray("[]");
    }
    void aBadAnswerStoresNothing()
    {
        QFETCH(QByteArray, body);
        AlertEnv env;
        // The body is set directly because some of these bodies are not the list answer that
        // answerList builds.
        env.ops.server.setReply("GET", "/user-alert-notification", ops::Reply::json(body));
        const auto outcome = run(env.repository->getNotificationFromServer());
        // The answer did arrive but could not be read, and that shows in otherError.
        QVERIFY(outcome.otherError);
        QVERIFY(!env.alerts().isNotEmpty());
        QVERIFY(env.messages().getList().empty());
    }

    void nothingIsAskedWithoutAServerAndASignedInUser_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<bool>("login");
        // Each row lacks one of the two conditions, so either one alone is enough to prevent the
        // request.
        QTest::newRow("signed out") << true << false;
        QTest::newRow("no server") << false << true;
    }
    void nothingIsAskedWithoutAServerAndASignedInUser()
    {
        QFETCH(bool, host);
        QFETCH(bool, login);
        AlertEnv env;
        env.prefs->set(pref_keys::host, host);
        env.prefs->set(pref_keys::login, login);
        // Having nothing to ask counts as success, so the caller sees no error when signed out or
        // without a server.
        QVERIFY(run(env.repository->getNotificationFromServer()).value);
        QVERIFY(env.listRequests().isEmpty());
    }

    void oneAlertIsReadLocalFirst()
    {
        AlertEnv env;
        env.storeAlert(41);
        const auto local = run(env.repository->getUserAlertNotification(41));
        QCOMPARE(AlertEnv::idsOf(*local.value), QList<qint64>{41});
        // The stored row answers the call without a request.
        QVERIFY(env.listRequests().isEmpty());

        // Here "data" is one alert object, not the list that a synchronisation receives.
        env.ops.server.setReply("GET", "/user-alert-notification",
                                ops::Reply::json(QByteArray::fromStdString(
                                    boost::json::serialize(boost::json::object{{"data", alertJson(77)}}))));
        const auto remote = run(env.repository->getUserAlertNotification(77));
        QCOMPARE(AlertEnv::idsOf(*remote.value), QList<qint64>{77});
        QCOMPARE(env.listRequests().at(0).query.queryItemValue("notification_alert_id"),
                 QStringLiteral("77"));
        // The fetched alert joins the stored ones.
        QCOMPARE(AlertEnv::idsOf(env.alerts().getList()), (QList<qint64>{77, 41})); // stored
    }

    void anAttachmentIsFetchedOnce()
    {
        AlertEnv env;
        // Only an attachment that decodes is kept, so the picture is a real one.
        QImage image(2, 2, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before being encoded.
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const QString encoded = QString::fromLatin1(png.toBase64());
        env.ops.server.setReply(
            "GET", "/alert-attachments",
            ops::Reply::json(QStringLiteral(R"({"attachment_id": 5, "attachment_name": "Photo",
                                    "attachment_extension": "png", "attachment_type": 1, "attachment": "%1"})")
                                 .arg(encoded)
                                 .toUtf8()));
        const auto first = run(env.repository->getAlertAttachments(5));
        // The attachment stays the base64 text the server sent; it is not replaced by decoded
        // bytes.
        QCOMPARE((*first.value)->attachment, encoded);
        QCOMPARE(int((*first.value)->attachmentType), int(AlertAttachmentType::image));
        const auto again = run(env.repository->getAlertAttachments(5));
        QCOMPARE((*again.value)->attachmentName, QStringLiteral("Photo"));
        const auto requests = env.ops.server.requestsTo("/alert-attachments");
        // A single request for two calls shows that the second was answered from the store.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].query.queryItemValue("attachment_id"), QStringLiteral("5"));
    }

    void anAcceptedUpdateRemovesTheLocalRow_data()
    {
        QTest::addColumn<bool>("status");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void anAcceptedUpdateRemovesTheLocalRow()
    {
        QFETCH(bool, status);
        AlertEnv env;
        env.storeAlert(41);
        env.ops.server.setReply("POST", "/user-alert-notification",
                                ops::Reply::json(status ? R"({"status": true, "message": "Updated"})"
                                                        : R"({"status": false, "message": "Not yours"})"));
        // The two flags go out as is_deleted and is_multiple_delete; is_unread is false in the
        // body without being passed.
        const auto answer = run(env.repository->updateUserAlertNotification(41, {}, false, false));
        // A refusal still arrives as a value whose status is false, so a caller must look at the
        // status and not only at the outcome.
        QCOMPARE(answer.value->status, status);
        // The local row goes only when the server accepted the update; after a refusal it is still
        // listed.
        QCOMPARE(env.alerts().isNotEmpty(), !status);
        const auto body = env.updates().at(0);
        const boost::json::object expected{{"notification_alert_id", 41},
                                           {"is_unread", false},
                                           {"is_deleted", false},
                                           {"is_multiple_delete", false},
                                           {"multi_notification_alert_ids", boost::json::array{}}};
        // Comparing the serialised text also fixes the order of the keys, which comparing the
        // objects would ignore.
        QCOMPARE(boost::json::serialize(body), boost::json::serialize(expected));
    }

    void anAcceptedMultiDeleteRemovesEachDeletedRow()
    {
        AlertEnv env;
        for (qint64 id : {5, 7, 9})
            env.storeAlert(id);
        env.ops.server.setReply("POST", "/user-alert-notification", ops::Reply::json(R"({"status": true})"));
        // For several alerts the single id is 0 and the list names the rows; with both flags set,
        // each listed row is removed locally.
        QVERIFY(run(env.repository->updateUserAlertNotification(0, {5, 7}, true, true)).value);
        QCOMPARE(AlertEnv::idsOf(env.alerts().getList()), QList<qint64>{9});
        const boost::json::object expected{{"notification_alert_id", 0},
                                           {"is_unread", false},
                                           {"is_deleted", true},
                                           {"is_multiple_delete", true},
                                           {"multi_notification_alert_ids", {5, 7}}};
        QCOMPARE(boost::json::serialize(env.updates().at(0)), boost::json::serialize(expected));
    }

    // A multi-delete whose rows the full disk keeps owes the listed rows, and
    // no row 0: the request's single id is 0, and names none.
    void aMultiDeleteOnAFullDiskOwesOnlyTheListedRows()
    {
        AlertEnv env;
        for (qint64 id : {5, 7, 9})
            env.storeAlert(id);
        env.ops.server.setReply("POST", "/user-alert-notification", ops::Reply::json(R"({"status": true})"));
        // The box is needed for its path, both to fill the disk under it and to find the record of
        // owed removals.
        const std::shared_ptr<boxstore::Box> box =
            core::Registry::find<boxstore::BoxStore>().box(env.alerts().getBoxName());
        {
            const testsupport::ScopedDiskFull full(box->path());
            QVERIFY2(full.redirected() > 0, "no descriptor of the box file to redirect");
            // The server accepted the deletion, so the call succeeds although the box file could
            // not be written.
            QVERIFY(run(env.repository->updateUserAlertNotification(0, {5, 7}, true, true)).value);
        }
        // The rows are gone from the list at once, even while their removal from the file is still
        // owed.
        QCOMPARE(AlertEnv::idsOf(env.alerts().getList()), QList<qint64>{9});
        // The room beside the box: "<body length> <CRC>\n", then what is owed.
        QFile room(OwedRemovals::pathOf(*box));
        QVERIFY(room.open(QIODevice::ReadOnly));
        const QByteArray bytes = room.readAll();
        const qsizetype headEnd = bytes.indexOf('\n');
        QVERIFY(headEnd > 0);
        // The first number of the head line is the length of the body in bytes.
        const qsizetype length = bytes.first(headEnd).split(' ').constFirst().toLongLong();
        // Only that many bytes are compared, so anything after the body is ignored. Two lines of
        // four bytes make a length of 8 here, and a line "i 0" would show that the request's
        // single id had been taken for a row.
        QCOMPARE(bytes.mid(headEnd + 1, length), QByteArray("i 5\ni 7\n"));
    }

    void aRefusedSessionSignsOutOnce()
    {
        AlertEnv env;
        env.ops.server.setReply("GET", "/user-alert-notification",
                                ops::Reply::json(R"({"message": "expired"})", 401));
        int signIns = 0;
        // Counts the moves to the sign-in page instead of making them.
        BaseController::setSignInNavigation([&signIns] { ++signIns; });
        const auto first = run(env.repository->getNotificationFromServer());
        // No alert 5 is stored, so this call cannot be answered locally and is refused too.
        const auto second = run(env.repository->getUserAlertNotification(5));
        // The message is "Unauthorized", not the "expired" of the reply's body.
        QCOMPARE(first.apiMessage, std::optional<QString>(QStringLiteral("Unauthorized")));
        QCOMPARE(second.apiMessage, std::optional<QString>(QStringLiteral("Unauthorized")));
        // The sign-out may finish after the calls have returned, so the count is waited for.
        QTRY_COMPARE(signIns, 1);
        QVERIFY(!env.prefs->get(pref_keys::login));
        // Both refusals are in and the store answers at once: what the sign-out
        // left queued has run by now, and no second sign-out is under way.
        QVERIFY(testsupport::waitForQueuedCalls());
        QVERIFY(!BaseController::isSigningOut());
        // Checked again after the queue has run, because a second sign-out would have raised the
        // count to 2 only by now.
        QCOMPARE(signIns, 1);
    }
};

QTEST_MAIN(TestAlertSync)
#include "test_alert_sync.moc"
