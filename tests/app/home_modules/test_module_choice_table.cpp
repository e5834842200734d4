// The modules page's own table: every row, the controllers it deletes first,
// and its placeholders.

#include "app/controller/home_modules/modules_page_table.h"
#include "app/home_modules/module_choice_test.h"

#include <QTest>

namespace {

using Kind = MenuPage::Kind;
using Fresh = ModuleChoice::FreshController;

QString containerName(int id)
{
    return QStringLiteral("Container %1").arg(id);
}

QString groupTitle(int id)
{
    return QStringLiteral("Group %1").arg(id);
}

} // namespace

class TestModulesPageTable : public QObject {
    Q_OBJECT

private slots:
    void choice_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("container");
        QTest::addColumn<int>("group");
        QTest::addColumn<ModuleChoice>("expected");

        const auto onDemand = FrequencySpecialType::onDemand;
        const auto scheduled = FrequencySpecialType::scheduled;
        QTest::newRow("1/142/542") << 1 << 142 << 542
                                   << made(MenuPage::list("Group 542", 3), Fresh::onDemandList);
        QTest::newRow("1/142/543") << 1 << 142 << 543
                                   << made(MenuPage::list("Group 543", 1), Fresh::onDemandList);
        QTest::newRow("1/142/544") << 1 << 142 << 544
                                   << made(MenuPage::list("Group 544", 2), Fresh::onDemandList);
        QTest::newRow("1/142 other") << 1 << 142 << 545 << made(MenuPage::placeholder("Container 142"));
        QTest::newRow("1/145/552") << 1 << 145 << 552 << made(MenuPage::report(1, onDemand));
        QTest::newRow("1/145/553") << 1 << 145 << 553 << made(MenuPage::report(1, scheduled));
        QTest::newRow("1/145 no group") << 1 << 145 << 0 << made(MenuPage::placeholder("Container 145"));
        QTest::newRow("1/153/574") << 1 << 153 << 574 << made(MenuPage::of(Kind::dashboard));
        QTest::newRow("1/153 other: container")
            << 1 << 153 << 575 << made(MenuPage::placeholder("Container 153"));
        QTest::newRow("1 without containers") << 1 << 0 << 0 << made(MenuPage::placeholder("Dashboards"));
        QTest::newRow("9/44/144") << 9 << 44 << 144 << made(MenuPage::of(Kind::ticketList), Fresh::ticketList);
        QTest::newRow("9/44 other") << 9 << 44 << 145 << made(MenuPage::placeholder("Container 44"));
        QTest::newRow("9 other container") << 9 << 45 << 1 << made(MenuPage::placeholder("Dashboards"));
        QTest::newRow("12/140/546") << 12 << 140 << 546 << made(MenuPage::of(Kind::annualPowerUsage));
        QTest::newRow("12/140/573") << 12 << 140 << 573 << made(MenuPage::of(Kind::monthlyPowerUsage));
        QTest::newRow("12/140/574 dashboard here") << 12 << 140 << 574 << made(MenuPage::of(Kind::dashboard));
        QTest::newRow("12/140/534") << 12 << 140 << 534 << made(MenuPage::of(Kind::buildingMap));
        QTest::newRow("12/147/556") << 12 << 147 << 556 << made(MenuPage::report(12, onDemand));
        QTest::newRow("12/147/557") << 12 << 147 << 557 << made(MenuPage::report(12, scheduled));
        QTest::newRow("12/44 of another module")
            << 12 << 44 << 144 << made(MenuPage::placeholder("Dashboards"));
        QTest::newRow("15/97/589") << 15 << 97 << 589
                                   << made(MenuPage::of(Kind::accessReporting), Fresh::accessReporting);
        QTest::newRow("15/97 other") << 15 << 97 << 590 << made(MenuPage::placeholder("Container 97"));
        QTest::newRow("17/117/445") << 17 << 117 << 445
                                    << made(MenuPage::of(Kind::operatorReport), Fresh::operatorReport);
        QTest::newRow("18/146/554") << 18 << 146 << 554 << made(MenuPage::report(18, onDemand));
        QTest::newRow("18/146/555") << 18 << 146 << 555 << made(MenuPage::report(18, scheduled));
        QTest::newRow("18/146 other") << 18 << 146 << 556 << made(MenuPage::placeholder("Container 146"));
        QTest::newRow("18/141/560") << 18 << 141 << 560
                                    << made(MenuPage::of(Kind::advancedReport), Fresh::advancedReporting);
        QTest::newRow("module outside the table") << 5 << 12 << 13 << made(MenuPage::placeholder("Module"));
    }
    void choice()
    {
        QFETCH(int, module);
        QFETCH(int, container);
        QFETCH(int, group);
        QFETCH(ModuleChoice, expected);
        QCOMPARE(modules_page_table::choose(module, QStringLiteral("Dashboards"), container, group,
                                            containerName, groupTitle),
                 expected);
    }

    void reportViewsCarryTheModulesOwnNumber()
    {
        const MenuPage page =
            modules_page_table::choose(18, QString(), 146, 554, containerName, groupTitle).page;
        QCOMPARE(page.moduleId, 18);
        QCOMPARE(page.mode, 2);
        QCOMPARE(page.frequency, FrequencySpecialType::onDemand);
    }
};

QTEST_GUILESS_MAIN(TestModulesPageTable)
#include "test_module_choice_table.moc"
