// A definition's history opened over the snapshot store read again from its
// file, as after a restart, when no stored snapshot is built yet: the page
// shows its placeholder while the snapshots are counted and read on the
// app's worker, the UI thread reads none of them, and the snapshots of
// other definitions are never read.

#include "app/root/app_env.h"
#include "support/ops_fixture.h"
#include "support/test_case.h"
#include "support/thread_pool_hold.h"
#include "support/ui_thread_reads.h"

#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/user_notification_model_box.h"
#include "app/helpers/off_ui_thread.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/dashboard/snapshot_card.h"
#include "app/ui/view/dashboard/snapshot_widgets.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/shimmer.h"
#include "boxstore/box_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QtEndian>

namespace {

constexpr qint64 kDefinition = 105;
constexpr int kHistory = 200; // of the definition, beside 50 of another
constexpr qsizetype kStored = kHistory + 50;

std::shared_ptr<UserNotificationModel> snapshot(qint64 id, qint64 definition, int padding = 0)
{
    auto record = std::make_shared<UserNotificationModel>();
    record->userNotificationId = id;
    record->notificationId = definition;
    record->userId = 1;
    record->notificationName = QStringLiteral("Snapshot %1").arg(id) + QString(padding, QLatin1Char('x'));
    record->createdTime = QStringLiteral("2026-12-14 06:00:00");
    return record;
}

class ColdEnv : public apptest::AppEnv {
public:
    // padding: letters added to each snapshot's name (a large box is read
    // from its file as its rows are first read, not held whole).
    explicit ColdEnv(int padding = 0)
    {
        ops.server.clearRequests();
        storeSession(1, 7, ops.host());
        runStartUp();
        showApp(QSize(1366, 900));
        auto owner = std::make_shared<OnDemandUserNotificationListModel>();
        owner->notificationId = kDefinition;
        owner->typeId = QStringLiteral("1");
        owner->userId = 1;
        owner->countUserNotifications = kHistory;
        core::Registry::find<OnDemandUserNotificationListModelBox>().replaceKind(1, {owner});
        std::vector<std::shared_ptr<UserNotificationModel>> rows;
        for (int i = 1; i <= kHistory; ++i)
            rows.push_back(snapshot(400000 + i, kDefinition, padding));
        for (int i = 1; i <= 50; ++i)
            rows.push_back(snapshot(500000 + i, kDefinition + 1, padding));
        snapshots().putAll(rows);
        // Read again from the file, as the next start reads it.
        box()->close();
        QCoro::waitFor(snapshots().openBox());
    }

    static UserNotificationModelBox &snapshots() { return core::Registry::find<UserNotificationModelBox>(); }
    static std::shared_ptr<boxstore::Box> box()
    {
        return core::Registry::find<boxstore::BoxStore>().box(snapshots().getBoxName());
    }

    testsupport::OpsFixture ops;
};

// Holds the app's worker the moment the history lists its first cards, so
// that the rest of it is not read until release.
struct RestHeld {
    explicit RestHeld(UserNotificationView *view)
    {
        UserNotificationController &controller = view->controller();
        controller.status.watch(
            view, [this, &controller](const LoadStatus<UserNotificationController::Rows> &status) {
                if (!status.isSuccess() || hold)
                    return;
                firstListed = controller.userNotificationList().size();
                hold = std::make_unique<testsupport::ThreadPoolHold>(&off_ui_thread::pool());
            });
    }

    std::unique_ptr<testsupport::ThreadPoolHold> hold;
    size_t firstListed = 0;
};

} // namespace

class TestHistoryColdOpen : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void theHistoryIsReadOnTheWorkerWhileThePageShowsItsPlaceholder()
    {
        ColdEnv env;
        QCOMPARE(env.box()->unbuiltCount(), kStored);
        // The theme and language are read from the app's own settings box.
        testsupport::UiThreadReads reads({QStringLiteral("settings")});
        QPointer<UserNotificationView> view;
        {
            testsupport::ThreadPoolHold worker(&off_ui_thread::pool());
            view = new UserNotificationView(QStringLiteral("History"), kDefinition, {});
            env.navigator().push(view);
            QCoreApplication::processEvents();
            QVERIFY2(view->controller().status().is(LoadState::loading),
                     "the history was read on the UI thread before the window could answer");
            QVERIFY(view->body()->current() != view->body()->grid());
            QVERIFY(!view->body()->current()->findChildren<ShimmerBox *>().isEmpty());
            QCOMPARE(env.box()->unbuiltCount(), kStored);
            apptest::shootEveryLook(env, QStringLiteral("history_cold_open_reading"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(view->controller().status().isSuccess(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(view->controller().userNotificationList().size(), size_t(kHistory), 20000);
        QCOMPARE(view->controller().userNotificationList().front()->userNotificationId,
                 qint64(400000 + kHistory));
        QTRY_VERIFY(!view->cards().isEmpty());
        QVERIFY2(reads.none(), reads.describe("the history"));
        // The other definition's snapshots were neither counted nor read.
        QCOMPARE(env.box()->unbuiltCount(), qsizetype(kStored - kHistory));
        // The store counted what the definition counts: the list was not asked for.
        for (const auto &request : env.ops.server.requestsTo(QStringLiteral("/user-notification")))
            QVERIFY2(request.query.hasQueryItem(QStringLiteral("sync_user_notification_id")),
                     request.rawQuery.constData());
        apptest::shootEveryLook(env, QStringLiteral("history_cold_open_read"));
    }

    // The cards in view come first: the newest snapshots are read and shown
    // while the rest of the history has not been read (the worker is held
    // before it can read them), and the rest follow in the list's order.
    void theCardsInViewShowBeforeTheRestIsRead()
    {
        ColdEnv env;
        QPointer<UserNotificationView> view =
            new UserNotificationView(QStringLiteral("History"), kDefinition, {});
        UserNotificationController &controller = view->controller();
        QVERIFY(controller.firstPage() < kHistory);
        RestHeld rest(view);
        env.navigator().push(view);
        QTRY_VERIFY_WITH_TIMEOUT(rest.hold, 20000);
        QCOMPARE(rest.firstListed, size_t(controller.firstPage()));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(view->body()->current(), view->body()->grid());
        QVERIFY(!view->cards().isEmpty());
        QVERIFY(view->cards().size() <= controller.firstPage());
        QCOMPARE(view->cards().front()->record()->userNotificationId, qint64(400000 + kHistory));
        QCOMPARE(controller.userNotificationList().size(), rest.firstListed);
        // Only the first page was read.
        QCOMPARE(env.box()->unbuiltCount(), kStored - controller.firstPage());
        apptest::shootEveryLook(env, QStringLiteral("history_cold_open_first_cards"));
        QList<QPointer<SnapshotCard>> firstCards;
        for (SnapshotCard *card : view->cards())
            firstCards << card;

        rest.hold->release();
        QTRY_COMPARE_WITH_TIMEOUT(controller.userNotificationList().size(), size_t(kHistory), 20000);
        // The rest came after them: the cards in view were not built again.
        for (const QPointer<SnapshotCard> &card : firstCards)
            QVERIFY(card && view->cards().contains(card.data()));
        qint64 expected = 400000 + kHistory;
        for (const auto &row : controller.userNotificationList())
            QCOMPARE(row->userNotificationId, expected--);
        QCOMPARE(env.box()->unbuiltCount(), qsizetype(kStored - kHistory));
        QVERIFY(controller.status().isSuccess());
    }

    // The sync button pressed while the rest of the history is read: what
    // was read for the first load is never added to the list, which becomes
    // the server's.
    void aReloadWhileTheRestIsReadListsTheServersListAlone()
    {
        ColdEnv env;
        env.ops.server.setReply(
            "GET", QStringLiteral("/user-notification"),
            ops::Reply::json(
                QByteArrayLiteral(R"([{"user_notification_id":700002,"notification_id":105,"user_id":1},)"
                                  R"({"user_notification_id":700001,"notification_id":105,"user_id":1}])")));
        QPointer<UserNotificationView> view =
            new UserNotificationView(QStringLiteral("History"), kDefinition, {});
        UserNotificationController &controller = view->controller();
        size_t mostListed = 0;
        controller.userNotificationList.watch(view, [&](const UserNotificationController::Rows &rows) {
            mostListed = std::max(mostListed, rows.size());
        });
        RestHeld rest(view);
        env.navigator().push(view);
        QTRY_VERIFY_WITH_TIMEOUT(rest.hold, 20000);
        view->reloadFromServer();
        rest.hold->release();
        QTRY_VERIFY_WITH_TIMEOUT(
            controller.status().isSuccess() && controller.userNotificationList().size() == 2, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(off_ui_thread::unfinished(), 0, 20000);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(controller.userNotificationList().size(), size_t(2));
        QCOMPARE(controller.userNotificationList().front()->userNotificationId, qint64(700002));
        QCOMPARE(mostListed, rest.firstListed);
    }

    // A count that does not match asks the server, and reads none of the
    // stored snapshots to find that out.
    void aCountThatDoesNotMatchReadsNoSnapshot()
    {
        ColdEnv env;
        auto owner = core::Registry::find<OnDemandUserNotificationListModelBox>().getIterable().front();
        owner->countUserNotifications = kHistory + 1;
        core::Registry::find<OnDemandUserNotificationListModelBox>().replaceKind(1, {owner});
        env.ops.server.setReply("GET", QStringLiteral("/user-notification"),
                                ops::Reply::json(QByteArrayLiteral("[]")));
        auto *view = new UserNotificationView(QStringLiteral("History"), kDefinition, {});
        env.navigator().push(view);
        QTRY_VERIFY_WITH_TIMEOUT(view->controller().status().is(LoadState::empty), 20000);
        QVERIFY(!env.ops.server.requestsTo(QStringLiteral("/user-notification")).isEmpty());
        QCOMPARE(env.box()->unbuiltCount(), kStored);
    }

    // A stored history whose file is damaged after start-up (bytes of a
    // snapshot changed under the read-ahead): the page does not say that the
    // server's answer could not be read. "Failed!" says the stored copy could
    // not be read, the box is cut at the damaged snapshot and what it cut is
    // kept beside it as at start-up, and the list is asked of the server.
    void aStoredCopyDamagedSinceStartUpIsSetAsideAndAskedOfTheServer()
    {
        ColdEnv env(140000);
        const QString path = env.box()->path();
        QVERIFY(QFileInfo(path).size() > boxstore::Box::kWholeReadBytes);
        QByteArray bytes;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll();
        }
        std::vector<qint64> starts;
        for (qint64 at = 0; at < bytes.size(); at += qFromLittleEndian<quint32>(bytes.constData() + at))
            starts.push_back(at);
        QCOMPARE(starts.size(), size_t(kStored));
        // In the name of the definition's 101st snapshot.
        const qint64 damaged = starts[100] + (starts[101] - starts[100]) / 2;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(damaged));
            QCOMPARE(file.write("\xff", 1), qint64(1));
        }
        env.ops.server.setReply("GET", QStringLiteral("/user-notification"),
                                ops::Reply::json(QByteArrayLiteral("[]")));

        auto *view = new UserNotificationView(QStringLiteral("History"), kDefinition, {});
        env.navigator().push(view);
        QTRY_VERIFY_WITH_TIMEOUT(!view->controller().status().is(LoadState::loading), 20000);
        QVERIFY2(!view->controller().status().isError(), qPrintable(view->controller().status().message));
        QTRY_VERIFY(view->controller().status().is(LoadState::empty));
        QCOMPARE(env.navigator().lastSnackbarMessage(),
                 QStringLiteral("The stored copy of this list could not be read."));
        bool listAsked = false;
        for (const auto &request : env.ops.server.requestsTo(QStringLiteral("/user-notification")))
            listAsked = listAsked || !request.query.hasQueryItem(QStringLiteral("sync_user_notification_id"));
        QVERIFY(listAsked);
        // Cut at the damaged snapshot, every byte from there kept beside the box.
        QCOMPARE(env.box()->length(), qsizetype(100));
        QCOMPARE(QFileInfo(path).size(), starts[100]);
        const QStringList cut = QFileInfo(path).dir().entryList(
            {QFileInfo(path).fileName() + QStringLiteral(".cut-*")}, QDir::Files);
        QCOMPARE(cut.size(), 1);
        QFile kept(QFileInfo(path).dir().filePath(cut.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        bytes[damaged] = char(0xff);
        // As at start-up: the cut bytes alone, or the file as it was where they are the longer part.
        const qint64 good = starts[100];
        QVERIFY(kept.readAll() == (bytes.size() - good > good ? bytes : bytes.mid(good)));
        apptest::shootEveryLook(env, QStringLiteral("history_stored_copy_not_read"));
    }
};

QTEST_MAIN(TestHistoryColdOpen)
#include "test_history_cold_open.moc"
