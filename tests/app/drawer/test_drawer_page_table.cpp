// The side drawer's own table: keyed by the group alone, every feature page
// but the ticket list with a fresh controller, the list pages titled with
// the localized kind, and the placeholder titled with the path.

#include "app/controller/drawer/drawer_page_table.h"
#include "app/home_modules/module_choice_test.h"

#include <QTest>

namespace {

using Kind = MenuPage::Kind;
using Fresh = ModuleChoice::FreshController;

// Given in the order dashboard, frame, slide. The three words differ, so a title taken from the
// wrong slot fails its row.
const drawer_page_table::ListTitles kTitles{QStringLiteral("Dashboard"), QStringLiteral("Frame"),
                                            QStringLiteral("Slide")};
// Every row hands this path to the table, but only the placeholder rows expect it back as their
// title.
const QString kPath = QStringLiteral("Reports / Scheduled");

} // namespace

// Needs no window or server: the table is called directly, and its answer is compared as a value.
class TestDrawerPageTable : public QObject {
    Q_OBJECT

private slots:
    void choice_data()
    {
        // The column names and types must match the QFETCH calls in choice(), which QTest checks
        // only at run time.
        QTest::addColumn<int>("group");
        QTest::addColumn<ModuleChoice>("expected");
        QTest::newRow("144 tickets") << 144 << made(MenuPage::of(Kind::ticketList), Fresh::ticketList);
        QTest::newRow("445") << 445 << made(MenuPage::of(Kind::operatorReport), Fresh::operatorReport);
        QTest::newRow("534") << 534 << made(MenuPage::of(Kind::buildingMap), Fresh::buildingMap);
        // The list type does not follow the group's order: 542, 543 and 544 give types 3, 1 and 2.
        QTest::newRow("542 slides") << 542 << made(MenuPage::list("Slide", 3), Fresh::onDemandList);
        QTest::newRow("543 dashboards") << 543 << made(MenuPage::list("Dashboard", 1), Fresh::onDemandList);
        QTest::newRow("544 frames") << 544 << made(MenuPage::list("Frame", 2), Fresh::onDemandList);
        QTest::newRow("546") << 546 << made(MenuPage::of(Kind::annualPowerUsage), Fresh::annualPowerUsage);
        QTest::newRow("560") << 560 << made(MenuPage::of(Kind::advancedReport), Fresh::advancedReporting);
        QTest::newRow("573") << 573 << made(MenuPage::of(Kind::monthlyPowerUsage), Fresh::monthlyPowerUsage);
        QTest::newRow("574") << 574 << made(MenuPage::of(Kind::dashboard), Fresh::dashboard);
        QTest::newRow("589") << 589 << made(MenuPage::of(Kind::accessReporting), Fresh::accessReporting);
        // The report groups have no row here.
        QTest::newRow("552") << 552 << made(MenuPage::placeholder(kPath));
        QTest::newRow("553") << 553 << made(MenuPage::placeholder(kPath));
        QTest::newRow("557") << 557 << made(MenuPage::placeholder(kPath));
        // An id that the table does not know still yields a page, the same placeholder as 552.
        QTest::newRow("unknown") << 9999 << made(MenuPage::placeholder(kPath));
    }
    void choice()
    {
        QFETCH(int, group);
        QFETCH(ModuleChoice, expected);
        // Page and controller are compared as one value, so the right page with the wrong
        // controller fails too.
        QCOMPARE(drawer_page_table::choose(group, kPath, kTitles), expected);
    }
};

QTEST_MAIN(TestDrawerPageTable)
#include "test_drawer_page_table.moc"
