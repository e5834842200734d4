/*
 * Checks how box holders are registered, opened and closed, by comparing their state and the files
 * on disk with names built here. Every test starts from a fresh BoxTestEnv, which sets the server
 * code and registers holders and adapters but opens no box; most then run openBoxes or
 * openSettingsBox to the end and look at the store folder. The name list, the holder list and the
 * prepared flags share one order, so an index means the same holder in all three.
 */
#include "box_test_env.h"

#include "app/helpers/box_holder_types.h"
#include "boxstore/box_error.h"
#include "platform/platform.h"
#include "support/test_case.h"

#include <QDir>
#include <QtTest>

namespace {

// The order is part of the expectation: it has to follow box_holders::InOrder, and the failure
// rows below pick a box by its position here, for example 4 for the on-demand definitions and 12
// for the privileges.
const QStringList kPrefixes{
    "HomeModulesBoxV3_",
    "ReservationViewTabContainerBoxV3_",
    "ReservationViewTabGroupBoxV3_",
    "UserNotificationModelBoxV3_",
    "OnDemandUserNotificationListModelBoxUpdateV3_",
    "LoadFullNotificationImageModelBoxV3_",
    "OperatorReportModelBoxV3_",
    "UserAlertNotificationModelBoxV3_",
    "AlertAttachmentModelBoxV3_",
    "AnnualPowerUsageModelBoxV3_",
    "annualPowerUsageFilterModelBox_",
    "AppRemoteMessageModelBoxV4_",
    "UserModulePrivilegeBoxV3_",
    "ReportDrillDownModelBoxV3_",
};
const QString kSettingsModelBox = QStringLiteral("SettingsModelBoxV1");

// The fifteen box names for a server code, in opening order.
QStringList boxNames(int code)
{
    QStringList names;
    for (const QString &prefix : kPrefixes)
        names << prefix + QString::number(code);
    // This name takes no server code, so codes 12 and 13 share one file. Being last, it has index
    // 14.
    names << kSettingsModelBox;
    return names;
}

// Box files are named in lower case: HomeModulesBoxV3_12 gives homemodulesboxv3_12.box. The order
// of the boxes is kept, so callers sort the result before comparing it with a folder listing.
QStringList fileNames(const QStringList &boxes, const QString &extension)
{
    QStringList files;
    for (const QString &box : boxes)
        files << box.toLower() + extension;
    return files;
}

QStringList filesIn(const QString &folder, const QString &extension)
{
    return QDir(folder).entryList({QStringLiteral("*") + extension}, QDir::Files, QDir::Name);
}

// The braces expand the type list from left to right, so the pointers come in list order. Each
// find is a real lookup in the registry.
template <class... Holders> std::vector<BoxHolder *> holders(box_holders::List<Holders...>)
{
    return {&core::Registry::find<Holders>()...};
}

std::vector<BoxHolder *> allHolders()
{
    return holders(box_holders::InOrder{});
}

// Reads the flags without looking a holder up, so they still show what openBoxes itself reached.
template <class... Holders> std::vector<bool> prepared(box_holders::List<Holders...>)
{
    return {core::Registry::isPrepared<Holders>()...};
}

} // namespace

class TestBoxOpening : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void holdersAreRegisteredInOrderWithTheirNames()
    {
        BoxTestEnv env(12);
        QStringList names;
        for (BoxHolder *holder : allHolders()) {
            names << holder->getBoxName();
            QVERIFY(!holder->isOpen());
        }
        QCOMPARE(names, boxNames(12));
    }

    void openBoxesOpensTheFifteenFilesOfTheServer()
    {
        BoxTestEnv env(12);
        QCoro::waitFor(box_functions::openBoxes());

        QStringList expected = fileNames(boxNames(12), QStringLiteral(".box"));
        expected.sort();
        QCOMPARE(filesIn(env.storeFolder(), ".box"), expected);
        QStringList locks = fileNames(boxNames(12), QStringLiteral(".lock"));
        locks.sort();
        QCOMPARE(filesIn(env.storeFolder(), ".lock"), locks);
        QVERIFY(expected.contains("homemodulesboxv3_12.box"));
        QVERIFY(expected.contains("annualpowerusagefiltermodelbox_12.box"));

        for (BoxHolder *holder : allHolders())
            QVERIFY2(holder->isOpen(), qPrintable(holder->getBoxName()));
        for (bool ready : prepared(box_holders::InOrder{}))
            QVERIFY(ready);
    }

    void aSecondCallOpensNothingNew()
    {
        BoxTestEnv env(12);
        QCoro::waitFor(box_functions::openBoxes());
        // The box is held across the second call and compared afterwards, because a box replaced
        // by a new one over the same file would leave the file list unchanged.
        const auto before = env.store().box(boxNames(12).first());
        const QStringList files = filesIn(env.storeFolder(), ".box");

        QCoro::waitFor(box_functions::openBoxes());
        QCOMPARE(filesIn(env.storeFolder(), ".box"), files);
        QCOMPARE(env.store().box(boxNames(12).first()), before);
        QVERIFY(core::Registry::find<HomeModulesListModelBox>().isOpen());
    }

    void aFailureStopsAtItsHolder_data()
    {
        QTest::addColumn<int>("failing");
        QTest::newRow("first") << 0;
        QTest::newRow("on-demand definitions") << 4;
        QTest::newRow("annual filter (keeps no box)") << 10;
        QTest::newRow("privileges") << 12;
        QTest::newRow("settings model") << 14;
    }

    void aFailureStopsAtItsHolder()
    {
        QFETCH(int, failing);
        BoxTestEnv env(12);
        // Another store holding the box's lock stands for a lock held elsewhere.
        boxstore::BoxStore other(env.storeFolder());
        // Opened before openBoxes runs and kept until the test returns, so the lock stays taken.
        // Declared after env, this store is destroyed first, while the temporary folder still
        // exists.
        other.openBox(boxNames(12).at(failing));

        const std::optional<QString> failure = openBoxesFailure();
        QVERIFY(failure);
        QVERIFY2(failure->contains(boxNames(12).at(failing), Qt::CaseInsensitive), qPrintable(*failure));

        // The holders after the failing one were not even looked up.
        const std::vector<bool> ready = prepared(box_holders::InOrder{});
        // Taken after the flags on purpose: allHolders looks up every holder, and flags read later
        // would no longer tell which ones openBoxes had reached.
        const std::vector<BoxHolder *> all = allHolders();
        for (int i = 0; i < int(all.size()); ++i) {
            // With failing = 4, holders 0 to 3 are open, holder 4 was looked up but is not open,
            // and holders 5 to 14 are neither. Hence the strict comparison here and the inclusive
            // one for the flags.
            QCOMPARE(all[i]->isOpen(), i < failing);
            QCOMPARE(bool(ready[i]), i <= failing);
        }
        const QStringList files = filesIn(env.storeFolder(), ".lock");
        QCOMPARE(files.size(), failing + 1); // the holders before it, and the other store's lock
    }

    void anotherServerCodeOpensASecondSet()
    {
        BoxTestEnv env(12);
        QCoro::waitFor(box_functions::openBoxes());
        // Only the preference changes; nothing is registered again. The holders already in the
        // registry have to take the new code at the next openBoxes and answer with the new names.
        env.preferences->setInt(QStringLiteral("code"), 13);
        QCoro::waitFor(box_functions::openBoxes());

        // Fourteen new per-server files; the settings model box is shared.
        QCOMPARE(filesIn(env.storeFolder(), ".box").size(), 15 + 14);
        QCOMPARE(filesIn(env.storeFolder(), ".lock").size(), 15 + 14);
        QStringList names;
        for (BoxHolder *holder : allHolders()) {
            names << holder->getBoxName();
            QVERIFY(holder->isOpen());
        }
        QCOMPARE(names, boxNames(13));
        // The former server's boxes stay open.
        QVERIFY(env.store().isBoxOpen(boxNames(12).first()));
    }

    void serverCodeZeroEndsEveryNameInUnderscoreZero()
    {
        BoxTestEnv env(0);
        QCoro::waitFor(box_functions::openBoxes());
        QStringList names;
        for (BoxHolder *holder : allHolders())
            names << holder->getBoxName();
        QCOMPARE(names, boxNames(0));
        QVERIFY(names.first().endsWith(QStringLiteral("_0")));
        QVERIFY(QFile::exists(env.storeFolder() + "/usermoduleprivilegeboxv3_0.box"));
    }

    void theSettingsBoxIsOpenedUntyped()
    {
        BoxTestEnv env(12);
        QCoro::waitFor(box_functions::openSettingsBox());
        QVERIFY(QFile::exists(env.storeFolder() + "/settings.box"));
        auto settings = env.store().box(QStringLiteral("settings"));
        settings->put(QStringLiteral("darkMode"), false);
        QCOMPARE(settings->get(QStringLiteral("darkMode")), boxstore::Value(false));
        // No record type is attached to this box, which is why a plain bool can be stored in it
        // under a text key.
        QVERIFY(!settings->recordType());
    }

    void lockFilesGoAwayWhenTheProcessEnds()
    {
        QString folder;
        {
            BoxTestEnv env(12);
            folder = env.storeFolder();
            QCoro::waitFor(box_functions::openBoxes());
            QCoro::waitFor(box_functions::openSettingsBox());
            QCOMPARE(filesIn(folder, ".lock").size(), 16);
            // The reset stands for the end of the process and is done while env is still alive.
            // After the closing brace the temporary folder is gone, and a count of zero locks
            // would prove nothing. The 16 files are the fifteen holders' boxes and the settings
            // box.
            core::Registry::reset();
            QCOMPARE(filesIn(folder, ".lock").size(), 0);
            QCOMPARE(filesIn(folder, ".box").size(), 16);
        }
    }

    void registerGetKeepsTheSameHolders()
    {
        BoxTestEnv env(12);
        QCoro::waitFor(box_functions::openBoxes());
        auto *holder = &core::Registry::find<AppRemoteMessageModelBox>();
        get_functions::registerGet();
        QCOMPARE(&core::Registry::find<AppRemoteMessageModelBox>(), holder);
        // A deleted holder comes back as the same object, with its box.
        core::Registry::delete_<UserNotificationModelBox>();
        auto *snapshots = &core::Registry::find<UserNotificationModelBox>();
        QVERIFY(snapshots->isOpen());
    }

    void theRefreshRateIsAskedForOnMobileOnly()
    {
        {
            BoxTestEnv env(12);
            QCOMPARE(env.fakes.display->requests, 0);
        }
        // Set before the next env is built, since the request is made during its construction.
        // Each env has its own fakes, so the count starts at zero again.
        platform::forceMobile(true);
        {
            BoxTestEnv env(12);
            QCOMPARE(env.fakes.display->requests, 1);
        }
        platform::forceMobile(std::nullopt);
    }

    void theStoreLivesUnderTheDocumentsFolder()
    {
        BoxTestEnv env(12);
        QCOMPARE(env.store().folder(), env.dir.path() + QStringLiteral("/documents/brevalo_boxes"));
        QVERIFY(env.store().adapters().isAdapterRegistered(39));
        QVERIFY(!env.store().adapters().isAdapterRegistered(7));
    }
};

QTEST_GUILESS_MAIN(TestBoxOpening)
#include "test_box_opening.moc"
