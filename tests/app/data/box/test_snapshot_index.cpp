// The snapshot store read again from its file, as after a restart, when no
// stored snapshot is built yet: a definition's count, its last id and its
// list read no other snapshot (the rows' users and definitions are indexed
// on the app's worker from the stored bytes), the index follows every later
// change, and a definition's records are built on the worker before its
// list is read.
#include "box_test_env.h"

#include "app/data/box/user_notification_model_box.h"
#include "app/helpers/off_ui_thread.h"
#include "support/test_case.h"
#include "support/thread_pool_hold.h"

#include <QtTest>

#include <limits>

namespace {

constexpr qint64 kUser = 5;

std::shared_ptr<UserNotificationModel> snapshot(qint64 id, qint64 definition, qint64 user = kUser)
{
    auto record = std::make_shared<UserNotificationModel>();
    record->userNotificationId = id;
    record->notificationId = definition;
    record->userId = user;
    record->notificationName = QStringLiteral("Snapshot %1").arg(id);
    return record;
}

// Definition 105 has ids 1000-1059 of the user and 1200-1229 of another
// user; definition 106 has 1100-1139 of the user.
struct Stored {
    Stored()
    {
        QCoro::waitFor(box_functions::openBoxes());
        std::vector<std::shared_ptr<UserNotificationModel>> rows;
        for (qint64 id = 1000; id < 1060; ++id)
            rows.push_back(snapshot(id, 105));
        for (qint64 id = 1100; id < 1140; ++id)
            rows.push_back(snapshot(id, 106));
        for (qint64 id = 1200; id < 1230; ++id)
            rows.push_back(snapshot(id, 105, kUser + 1));
        holder().putAll(rows);
        // Read again from the file: nothing is built.
        box()->close();
        QCoro::waitFor(holder().openBox());
    }

    static UserNotificationModelBox &holder() { return core::Registry::find<UserNotificationModelBox>(); }
    static std::shared_ptr<boxstore::Box> box()
    {
        return core::Registry::find<boxstore::BoxStore>().box(holder().getBoxName());
    }
    static void indexed()
    {
        std::function<bool()> here = [] { return true; };
        QCoro::waitFor(holder().indexed(std::move(here)));
    }

    static constexpr qsizetype kRows = 130;
};

QList<qint64> idsOf(const std::vector<std::shared_ptr<UserNotificationModel>> &rows)
{
    QList<qint64> ids;
    for (const auto &row : rows)
        ids << row->userNotificationId;
    return ids;
}

} // namespace

class TestSnapshotIndex : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void aCountAndALastIdReadNoSnapshotOfAnotherDefinition_data()
    {
        QTest::addColumn<qint64>("definition");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("lastId");
        QTest::newRow("105") << qint64(105) << 60 << qint64(1059);
        QTest::newRow("106") << qint64(106) << 40 << qint64(1139);
        QTest::newRow("none stored") << qint64(107) << 0 << qint64(0);
    }

    void aCountAndALastIdReadNoSnapshotOfAnotherDefinition()
    {
        QFETCH(qint64, definition);
        QFETCH(int, count);
        QFETCH(qint64, lastId);
        BoxTestEnv env(12, kUser);
        Stored stored;
        QCOMPARE(stored.box()->unbuiltCount(), Stored::kRows);
        stored.indexed();
        QCOMPARE(stored.holder().getCounts(definition), count);
        QCOMPARE(stored.box()->unbuiltCount(), Stored::kRows);
        QCOMPARE(stored.holder().getLastUserNotificationId(definition), lastId);
        // Its key is its id: the last snapshot is not read either.
        QCOMPARE(stored.box()->unbuiltCount(), Stored::kRows);
    }

    // A page of a definition's history, newest first, from before an id on:
    // the other definition's and the other user's snapshots are passed over
    // and none of them is read.
    void aPageOfOlderSnapshotsReadsItsOwnRowsOnly_data()
    {
        QTest::addColumn<qint64>("definition");
        QTest::addColumn<qint64>("before");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<int>("size");
        const qint64 newest = std::numeric_limits<qint64>::max();
        QTest::newRow("the first page") << qint64(105) << newest << 10 << qint64(1059) << qint64(1050) << 10;
        QTest::newRow("the rest") << qint64(105) << qint64(1050) << std::numeric_limits<int>::max() << qint64(1049)
                                  << qint64(1000) << 50;
        QTest::newRow("before another definition's ids") << qint64(105) << qint64(1150) << 5 << qint64(1059)
                                                         << qint64(1055) << 5;
        QTest::newRow("before an id not stored") << qint64(106) << qint64(1105) << 3 << qint64(1104)
                                                 << qint64(1102) << 3;
        QTest::newRow("past the oldest") << qint64(105) << qint64(1000) << 10 << qint64(0) << qint64(0) << 0;
        QTest::newRow("none stored") << qint64(107) << newest << 10 << qint64(0) << qint64(0) << 0;
    }
    void aPageOfOlderSnapshotsReadsItsOwnRowsOnly()
    {
        QFETCH(qint64, definition);
        QFETCH(qint64, before);
        QFETCH(int, count);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(int, size);
        BoxTestEnv env(12, kUser);
        Stored stored;
        stored.indexed();
        std::function<bool()> here = [] { return true; };
        QCoro::waitFor(stored.holder().readOlderAhead(definition, before, count, std::move(here)));
        const QList<qint64> ids = idsOf(stored.holder().getOlder(definition, before, count));
        QCOMPARE(ids.size(), size);
        QCOMPARE(ids.value(0), first);
        QCOMPARE(ids.isEmpty() ? 0 : ids.last(), last);
        QCOMPARE(stored.box()->unbuiltCount(), Stored::kRows - size);
    }

    void aDefinitionsListReadsItsOwnSnapshotsOnly()
    {
        BoxTestEnv env(12, kUser);
        Stored stored;
        stored.indexed();
        const auto rows = stored.holder().getList(106);
        QCOMPARE(rows.size(), size_t(40));
        QCOMPARE(idsOf(rows).first(), qint64(1139));
        QCOMPARE(idsOf(rows).last(), qint64(1100));
        QCOMPARE(stored.box()->unbuiltCount(), Stored::kRows - 40);
        // Every snapshot of the user, of any definition, newest first.
        QCOMPARE(stored.holder().getList().size(), size_t(100));
        QCOMPARE(stored.holder().getIterable().front()->userNotificationId, qint64(1000));
    }

    // The other user's snapshots are there, for that user.
    void eachUserCountsHisOwn()
    {
        BoxTestEnv env(12, kUser);
        Stored stored;
        stored.indexed();
        env.preferences->setInt(QStringLiteral("user_id"), kUser + 1);
        QCOMPARE(stored.holder().getCounts(105), 30);
        QCOMPARE(stored.holder().getLastUserNotificationId(105), qint64(1229));
    }

    // Once indexed, every change is counted: a put, a replaced snapshot that
    // moves to another definition, a deletion, and a change made while the
    // index was still being taken on the worker.
    void theIndexFollowsEveryChange()
    {
        BoxTestEnv env(12, kUser);
        Stored stored;
        UserNotificationModelBox &holder = stored.holder();
        bool indexed = false;
        QObject context;
        {
            testsupport::ThreadPoolHold worker(&off_ui_thread::pool());
            std::function<bool()> here = [] { return true; };
            QCoro::connect(holder.indexed(std::move(here)), &context, [&indexed] { indexed = true; });
            holder.putData(snapshot(1001, 106)); // was 105's
            holder.deleteData(1002);
            holder.putData(snapshot(1300, 105));
            QVERIFY(!indexed);
        }
        QTRY_VERIFY(indexed);
        QCOMPARE(holder.getCounts(105), 60 - 2 + 1);
        QCOMPARE(holder.getCounts(106), 41);
        holder.putData(snapshot(1301, 105));
        holder.putData(snapshot(1100, 105)); // was 106's
        holder.deleteData(1059);
        QCOMPARE(holder.getCounts(105), 60);
        QCOMPARE(holder.getCounts(106), 40);
        QCOMPARE(holder.getLastUserNotificationId(105), qint64(1301));
        QCOMPARE(idsOf(holder.getList(106)).last(), qint64(1001));
    }

    // A definition's snapshots are built on the worker: the UI thread builds
    // none of them, and reads them from memory once they are in.
    void aDefinitionsSnapshotsAreBuiltOnTheWorker()
    {
        BoxTestEnv env(12, kUser);
        Stored stored;
        bool read = false;
        QObject context;
        {
            testsupport::ThreadPoolHold worker(&off_ui_thread::pool());
            std::function<bool()> here = [] { return true; };
            QCoro::connect(stored.holder().readListAhead(106, std::move(here)), &context,
                           [&read] { read = true; });
            QCoreApplication::processEvents();
            QVERIFY(!read);
            QCOMPARE(stored.box()->unbuiltCount(), Stored::kRows);
        }
        QTRY_VERIFY(read);
        QCOMPARE(stored.box()->unbuiltCount(), Stored::kRows - 40);
        QCOMPARE(stored.holder().getList(106).size(), size_t(40));
        QCOMPARE(stored.box()->unbuiltCount(), Stored::kRows - 40);
    }

    // Opened again (another server's box, say), the index is taken anew.
    void aBoxOpenedAgainIsIndexedAgain()
    {
        BoxTestEnv env(12, kUser);
        Stored stored;
        stored.indexed();
        QCOMPARE(stored.holder().getCounts(105), 60);
        stored.box()->close();
        env.preferences->setInt(QStringLiteral("code"), 13);
        QCoro::waitFor(stored.holder().openBox());
        stored.indexed();
        QCOMPARE(stored.holder().getCounts(105), 0);
        stored.holder().putData(snapshot(1, 105));
        QCOMPARE(stored.holder().getCounts(105), 1);
    }
};

QTEST_MAIN(TestSnapshotIndex)
#include "test_snapshot_index.moc"
