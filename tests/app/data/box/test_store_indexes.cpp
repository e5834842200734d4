// The alert, definition and attachment stores read again from their files,
// as after a restart, when none of their rows is built: once indexed (on the
// app's worker, from the stored bytes), the highest alert id, "is there any",
// a kind's count and last id, and an attachment found by its id read no row
// they do not give, and the answers are those the rows themselves give (the
// user's rows only, rows the server deleted left out).
#include "box_test_env.h"

#include "app/data/box/alert_attachment_model_box.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/user_alert_notification_model_box.h"
#include "support/test_case.h"

#include <QtTest>

namespace {

constexpr qint64 kUser = 5;

template <class Holder> Holder &holder()
{
    return core::Registry::find<Holder>();
}

template <class Holder> std::shared_ptr<boxstore::Box> boxOf()
{
    return core::Registry::find<boxstore::BoxStore>().box(holder<Holder>().getBoxName());
}

// Read again from its file: nothing built.
template <class Holder> void reopen()
{
    boxOf<Holder>()->close();
    QCoro::waitFor(holder<Holder>().openBox());
}

std::function<bool()> here()
{
    return [] { return true; };
}

UserAlertNotificationModelBox::Alert alert(qint64 id, qint64 user)
{
    auto row = std::make_shared<UserAlertNotificationListModel>();
    row->notificationAlertId = id;
    row->userId = user;
    row->alertText = QStringLiteral("Alert %1").arg(id);
    return row;
}

OnDemandUserNotificationListModelBox::Record definition(qint64 id, const QString &kind, qint64 user = kUser)
{
    auto row = std::make_shared<OnDemandUserNotificationListModel>();
    row->notificationId = id;
    row->typeId = kind;
    row->userId = user;
    row->notificationName = QStringLiteral("Definition %1").arg(id);
    return row;
}

} // namespace

class TestStoreIndexes : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // The user's alerts 10-39, another user's 40-49 above them; of the
    // user's, the server deleted some (owed: their removal was refused).
    void theHighestAlertIdAndIsThereAnyReadNoAlert_data()
    {
        QTest::addColumn<QList<qint64>>("owed");
        QTest::addColumn<qint64>("user");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<bool>("any");
        QTest::newRow("the user's") << QList<qint64>{} << kUser << qint64(39) << true;
        QTest::newRow("the last deleted") << QList<qint64>{39, 38} << kUser << qint64(37) << true;
        QTest::newRow("another user's") << QList<qint64>{} << kUser + 1 << qint64(49) << true;
        QTest::newRow("a user with none") << QList<qint64>{} << kUser + 2 << qint64(0) << false;
    }

    void theHighestAlertIdAndIsThereAnyReadNoAlert()
    {
        QFETCH(QList<qint64>, owed);
        QFETCH(qint64, user);
        QFETCH(qint64, last);
        QFETCH(bool, any);
        BoxTestEnv env(12, kUser);
        QCoro::waitFor(box_functions::openBoxes());
        std::vector<UserAlertNotificationModelBox::Alert> rows;
        for (qint64 id = 10; id < 50; ++id)
            rows.push_back(alert(id, id < 40 ? kUser : kUser + 1));
        holder<UserAlertNotificationModelBox>().putAll(rows);
        reopen<UserAlertNotificationModelBox>();
        auto &alerts = holder<UserAlertNotificationModelBox>();
        alerts.owe(std::vector<qint64>(owed.begin(), owed.end()));
        env.preferences->setInt(QStringLiteral("user_id"), int(user));

        QCoro::waitFor(alerts.indexed(here()));
        QCOMPARE(alerts.getLastNotificationAlertId(), last);
        QCOMPARE(alerts.isNotEmpty(), any);
        QCOMPARE(boxOf<UserAlertNotificationModelBox>()->unbuiltCount(), qsizetype(40));
        // The rows give the same answers.
        const auto listed = alerts.getList();
        QCOMPARE(listed.empty() ? 0 : listed.front()->notificationAlertId, last);
    }

    // The index follows the writes after it: a new highest id, and the
    // user's rows cleared.
    void theHighestAlertIdFollowsTheWrites()
    {
        BoxTestEnv env(12, kUser);
        QCoro::waitFor(box_functions::openBoxes());
        auto &alerts = holder<UserAlertNotificationModelBox>();
        alerts.putAll({alert(10, kUser), alert(20, kUser + 1)});
        reopen<UserAlertNotificationModelBox>();
        QCoro::waitFor(alerts.indexed(here()));
        alerts.putData(alert(15, kUser));
        QCOMPARE(alerts.getLastNotificationAlertId(), qint64(15));
        alerts.clearData();
        QCOMPARE(alerts.getLastNotificationAlertId(), qint64(0));
        QVERIFY(!alerts.isNotEmpty());
        env.preferences->setInt(QStringLiteral("user_id"), int(kUser + 1));
        QCOMPARE(alerts.getLastNotificationAlertId(), qint64(20));
    }

    // Dashboards 1-3 and a slide of the user, a frame of another user, and
    // a definition whose kind is no decimal text the kinds are written in.
    void aKindsCountsAndLastIdReadNoDefinition_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("last");
        QTest::newRow("dashboards") << 1 << 3 << qint64(3);
        QTest::newRow("frames, another user's") << 2 << 0 << qint64(0);
        QTest::newRow("slides") << 3 << 1 << qint64(7);
    }

    void aKindsCountsAndLastIdReadNoDefinition()
    {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(qint64, last);
        BoxTestEnv env(12, kUser);
        QCoro::waitFor(box_functions::openBoxes());
        auto &definitions = holder<OnDemandUserNotificationListModelBox>();
        for (const auto &row : {definition(1, "1"), definition(2, "1"), definition(3, "1"), definition(7, "3"),
                                definition(8, "2", kUser + 1), definition(9, "01")})
            definitions.putData(row);
        reopen<OnDemandUserNotificationListModelBox>();

        QCoro::waitFor(definitions.indexed(here()));
        QCOMPARE(definitions.getCounts(kind), count);
        QCOMPARE(definitions.isNotEmpty(kind), count > 0);
        QCOMPARE(definitions.getLastNotificationId(kind), last);
        QCOMPARE(boxOf<OnDemandUserNotificationListModelBox>()->unbuiltCount(), qsizetype(6));
        // The kind's list reads its own rows only, and agrees.
        QCoro::waitFor(definitions.readKindAhead(kind, here()));
        QCOMPARE(boxOf<OnDemandUserNotificationListModelBox>()->unbuiltCount(), qsizetype(6 - count));
        QCOMPARE(int(definitions.getList(kind).size()), count);
    }

    // An attachment is built on the worker, by its key or, stored under
    // another key, by the index of the rows' ids; the others stay unread.
    void anAttachmentIsFoundByItsIdAlone()
    {
        BoxTestEnv env(12, kUser);
        QCoro::waitFor(box_functions::openBoxes());
        auto &attachments = holder<AlertAttachmentModelBox>();
        for (qint64 id : {3, 4, 5}) {
            auto row = std::make_shared<AlertAttachmentsModel>();
            row->attachmentId = id;
            row->attachment = QStringLiteral("file %1").arg(id);
            attachments.putData(row);
        }
        // One kept under another key than its id.
        auto moved = std::make_shared<AlertAttachmentsModel>();
        moved->attachmentId = 9;
        moved->attachment = QStringLiteral("file 9");
        boxstore::TypedBox<AlertAttachmentsModel>(boxOf<AlertAttachmentModelBox>()).put(20, moved);
        reopen<AlertAttachmentModelBox>();

        auto found = QCoro::waitFor(attachments.findStored(4, here()));
        QVERIFY(found);
        QCOMPARE(found->attachment, QStringLiteral("file 4"));
        found = QCoro::waitFor(attachments.findStored(9, here()));
        QVERIFY(found);
        QCOMPARE(found->attachment, QStringLiteral("file 9"));
        QVERIFY(!QCoro::waitFor(attachments.findStored(6, here())));
        QCOMPARE(boxOf<AlertAttachmentModelBox>()->unbuiltCount(), qsizetype(2));
    }
};

QTEST_MAIN(TestStoreIndexes)
#include "test_store_indexes.moc"
