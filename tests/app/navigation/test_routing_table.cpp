// The three routing tables side by side, as one table: for a selected
// module, container and group, the page the modules page opens (and the
// controller it deletes first), the root's first screen, and what the side
// drawer opens for the group. Where they differ (the dashboard in the
// Location container, the fresh controllers, the fall-through titles) the
// row shows it.

#include "app/controller/drawer/drawer_page_table.h"
#include "app/controller/home_modules/modules_page_table.h"
#include "app/first_screen_choice.h"
#include "app/home_modules/module_choice_test.h"
#include "app/root/root_state_fake.h"
#include "support/test_case.h"

#include <QTest>

#include <vector>

namespace {

using Kind = MenuPage::Kind;
using Fresh = ModuleChoice::FreshController;

// The titles the drawer gives its three list pages. The rows show which one each group takes: 543
// opens "Dashboard" as list 1, 544 "Frame" as list 2 and 542 "Slide" as list 3. The modules page
// is expected to title the same lists "Group 543" and so on, so a mix-up of the two title sources
// fails the comparison.
const drawer_page_table::ListTitles kTitles{QStringLiteral("Dashboard"), QStringLiteral("Frame"),
                                            QStringLiteral("Slide")};
// Passed to the drawer's choice as the path and expected back as the placeholder's text when the
// drawer has no page for the group. It differs from the "Module", "Container" and "Group" titles,
// so it can't be mistaken for one of them.
const QString kPath = QStringLiteral("Reports / Scheduled");
constexpr auto kOnDemand = FrequencySpecialType::onDemand;
constexpr auto kScheduled = FrequencySpecialType::scheduled;

MenuPage titled(const char *title)
{
    return MenuPage::placeholder(QString::fromUtf8(title));
}

// One selection and the three answers expected for it. Rows are filled by position, and module,
// container and group are all plain ints, so reordering these fields would still compile while
// changing what every row means.
struct Route {
    const char *name;
    int module;
    int container;
    int group;
    // Tells a selected group 0 from no group. Container 147 with group 0 selected expects the root
    // to show "Container 147", while container 145 with no group expects "Module 1".
    bool groupSelected;
    ModuleChoice modulesPage; // titles: "Module <id>", "Container <id>", "Group <id>"
    // A bare page, since the root's choice is compared without a controller to delete, unlike the
    // other two.
    MenuPage firstScreen;
    ModuleChoice drawer; // titles: kTitles, and kPath for a placeholder
};

// The table is built on the first call and lives until the program ends, so references into it and
// the row indexes handed out by route_data() stay valid between calls.
const std::vector<Route> &routes()
{
    // The drawer's answer for a group it has no page for. Each row that uses it keeps its own
    // copy.
    const ModuleChoice path = made(MenuPage::placeholder(kPath));
    static const std::vector<Route> table{
        // Dashboards (1): the lists of slides, dashboards and frames.
        {"1/142/542 slides", 1, 142, 542, true, made(MenuPage::list("Group 542", 3), Fresh::onDemandList),
         MenuPage::list("Group 542", 3), made(MenuPage::list("Slide", 3), Fresh::onDemandList)},
        {"1/142/543 dashboards", 1, 142, 543, true, made(MenuPage::list("Group 543", 1), Fresh::onDemandList),
         MenuPage::list("Group 543", 1), made(MenuPage::list("Dashboard", 1), Fresh::onDemandList)},
        {"1/142/544 frames", 1, 142, 544, true, made(MenuPage::list("Group 544", 2), Fresh::onDemandList),
         MenuPage::list("Group 544", 2), made(MenuPage::list("Frame", 2), Fresh::onDemandList)},
        {"1/142/545 unlisted group", 1, 142, 545, true, made(titled("Container 142")),
         titled("Container 142"), path},
        {"1/142/600 unlisted group", 1, 142, 600, true, made(titled("Container 142")),
         titled("Container 142"), path},
        // Report views carry the module's own number.
        {"1/145/552", 1, 145, 552, true, made(MenuPage::report(1, kOnDemand)), MenuPage::report(1, kOnDemand),
         made(MenuPage::report(1, kOnDemand))},
        {"1/145/553", 1, 145, 553, true, made(MenuPage::report(1, kScheduled)),
         MenuPage::report(1, kScheduled), made(MenuPage::report(1, kScheduled))},
        {"1/145 no group", 1, 145, 0, false, made(titled("Container 145")), titled("Module 1"), path},
        // The interactive dashboard's container has no other page.
        {"1/153/574", 1, 153, 574, true, made(MenuPage::of(Kind::dashboard)), MenuPage::of(Kind::dashboard),
         made(MenuPage::of(Kind::dashboard), Fresh::dashboard)},
        {"1/153 other group", 1, 153, 575, true, made(titled("Container 153")), titled("Module 1"), path},
        {"1/153 no group", 1, 153, 0, false, made(titled("Container 153")), titled("Module 1"), path},
        {"1 without containers", 1, 0, 0, false, made(titled("Module 1")), titled("Module 1"), path},
        // Maintenance (9).
        {"9/44/144 tickets", 9, 44, 144, true, made(MenuPage::of(Kind::ticketList), Fresh::ticketList),
         MenuPage::of(Kind::ticketList), made(MenuPage::of(Kind::ticketList), Fresh::ticketList)},
        {"9/44/145", 9, 44, 145, true, made(titled("Container 44")), titled("Container 44"), path},
        {"9 other container", 9, 45, 1, true, made(titled("Module 9")), titled("Module 9"), path},
        // Location (12).
        {"12/140/546", 12, 140, 546, true, made(MenuPage::of(Kind::annualPowerUsage)),
         MenuPage::of(Kind::annualPowerUsage),
         made(MenuPage::of(Kind::annualPowerUsage), Fresh::annualPowerUsage)},
        {"12/140/573", 12, 140, 573, true, made(MenuPage::of(Kind::monthlyPowerUsage)),
         MenuPage::of(Kind::monthlyPowerUsage),
         made(MenuPage::of(Kind::monthlyPowerUsage), Fresh::monthlyPowerUsage)},
        {"12/140/574: a dashboard here, not the root's", 12, 140, 574, true,
         made(MenuPage::of(Kind::dashboard)), titled("Container 140"),
         made(MenuPage::of(Kind::dashboard), Fresh::dashboard)},
        {"12/140/534", 12, 140, 534, true, made(MenuPage::of(Kind::buildingMap)),
         MenuPage::of(Kind::buildingMap), made(MenuPage::of(Kind::buildingMap), Fresh::buildingMap)},
        {"12/147/556", 12, 147, 556, true, made(MenuPage::report(12, kOnDemand)),
         MenuPage::report(12, kOnDemand), made(MenuPage::report(12, kOnDemand))},
        {"12/147/557", 12, 147, 557, true, made(MenuPage::report(12, kScheduled)),
         MenuPage::report(12, kScheduled), made(MenuPage::report(12, kScheduled))},
        {"12/147: group 0 is still selected", 12, 147, 0, true, made(titled("Container 147")),
         titled("Container 147"), path},
        {"12/44: container of another module", 12, 44, 144, true, made(titled("Module 12")),
         titled("Module 12"), made(MenuPage::of(Kind::ticketList), Fresh::ticketList)},
        {"12 no container", 12, 0, 0, false, made(titled("Module 12")), titled("Module 12"), path},
        // Access (15), operator (17), advanced reporting (18).
        {"15/97/589", 15, 97, 589, true, made(MenuPage::of(Kind::accessReporting), Fresh::accessReporting),
         MenuPage::of(Kind::accessReporting),
         made(MenuPage::of(Kind::accessReporting), Fresh::accessReporting)},
        {"15/97 other", 15, 97, 590, true, made(titled("Container 97")), titled("Container 97"), path},
        {"17/117/445", 17, 117, 445, true, made(MenuPage::of(Kind::operatorReport), Fresh::operatorReport),
         MenuPage::of(Kind::operatorReport), made(MenuPage::of(Kind::operatorReport), Fresh::operatorReport)},
        {"18/146/554", 18, 146, 554, true, made(MenuPage::report(18, kOnDemand)),
         MenuPage::report(18, kOnDemand), made(MenuPage::report(18, kOnDemand))},
        {"18/146/555", 18, 146, 555, true, made(MenuPage::report(18, kScheduled)),
         MenuPage::report(18, kScheduled), made(MenuPage::report(18, kScheduled))},
        // The drawer knows group 556 as Location's on-demand reports, wherever it shows.
        {"18/146 other", 18, 146, 556, true, made(titled("Container 146")), titled("Container 146"),
         made(MenuPage::report(12, kOnDemand))},
        {"18/141/560", 18, 141, 560, true, made(MenuPage::of(Kind::advancedReport), Fresh::advancedReporting),
         MenuPage::of(Kind::advancedReport),
         made(MenuPage::of(Kind::advancedReport), Fresh::advancedReporting)},
        {"18/141 no group", 18, 141, 0, false, made(titled("Container 141")), titled("Module 18"), path},
        // A module outside the tables.
        {"module 5", 5, 12, 13, true, made(titled("Module")), titled("Module 5"), path},
        {"module 5, nothing selected", 5, 0, 0, false, made(titled("Module")), titled("Module 5"), path},
        {"module 5, unknown group", 5, 12, 9999, true, made(titled("Module")), titled("Module 5"), path},
    };
    return table;
}

// Handed to the modules page's choice as a function that turns an id into a name. The id is part
// of the text, so a title such as "Container 142" in a result proves which container was looked
// up.
QString containerName(int id)
{
    return QStringLiteral("Container %1").arg(id);
}

// The group counterpart of containerName(). In the rows it shows up only in list titles: group 542
// gives "Group 542".
QString groupTitle(int id)
{
    return QStringLiteral("Group %1").arg(id);
}

} // namespace

// route() checks each row against the three tables, and everyListedRouteIsARow() guards the rows
// themselves, so that deleting one can't quietly shrink what route() covers.
class TestRoutingTable : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // Qt Test pairs this with route() by the _data suffix and runs route() once for each row added
    // here.
    void route_data()
    {
        // Only the index travels through Qt's data table, which spares Route from being registered
        // as a meta type.
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(routes().size()); ++i)
            QTest::newRow(routes()[std::size_t(i)].name) << i;
    }
    void route()
    {
        QFETCH(int, row);
        const Route &r = routes()[std::size_t(row)];
        // The modules page and the drawer take a single number, so no selection becomes 0, the
        // same value as a selected group 0. Only the root's choice below is given the flag as
        // well.
        const int group = r.groupSelected ? r.group : 0;

        // The module's title goes in as finished text, the other two as functions. The title in
        // the result therefore tells which level answered: 1/142/545 falls back to "Container
        // 142", 9/45/1 to "Module 9", and module 5 to a plain "Module" without its number.
        QCOMPARE(modules_page_table::choose(r.module, QStringLiteral("Module %1").arg(r.module), r.container,
                                            group, containerName, groupTitle),
                 r.modulesPage);

        // The fake fails the choice when it asks for a name it should not need.
        apptest::FakeRootState state = apptest::selection(r.module, r.container, r.group, r.groupSelected);
        const MenuPage first = firstScreenChoice(state);
        // The message spells out both pages, because a bare failed condition would not show how
        // they differ.
        QVERIFY2(first == r.firstScreen,
                 qPrintable(describe(first) + QStringLiteral(" != ") + describe(r.firstScreen)));

        // The drawer is keyed by the group alone.
        QCOMPARE(drawer_page_table::choose(group, kPath, kTitles), r.drawer);
    }

    // Every row a table lists appears here.
    void everyListedRouteIsARow()
    {
        // Module, container and group, in that order, written by hand rather than read from the
        // tables. A route added to a table needs a key here as well as a row in routes().
        const QList<QList<int>> listed{
            {1, 142, 542},  {1, 142, 543},  {1, 142, 544},  {1, 145, 552},  {1, 145, 553},  {1, 153, 574},
            {9, 44, 144},   {12, 140, 546}, {12, 140, 573}, {12, 140, 574}, {12, 140, 534}, {12, 147, 556},
            {12, 147, 557}, {15, 97, 589},  {17, 117, 445}, {18, 146, 554}, {18, 146, 555}, {18, 141, 560}};
        for (const QList<int> &key : listed) {
            bool found = false;
            // All three numbers must match in the same row; a group found under another container
            // does not count.
            for (const Route &r : routes())
                found = found || (r.module == key[0] && r.container == key[1] && r.group == key[2]);
            QVERIFY2(found, qPrintable(QStringLiteral("%1/%2/%3").arg(key[0]).arg(key[1]).arg(key[2])));
        }
        // The drawer looks at the group alone, so these have no module or container. The report
        // groups 552 to 557 are not repeated here, as the keys above already require their rows.
        QList<int> drawerGroups{144, 445, 534, 542, 543, 544, 546, 560, 573, 574, 589};
        for (int group : drawerGroups) {
            bool found = false;
            // Any row with the group will do, whatever its container: 574 is met by both 1/153 and
            // 12/140. The group must be selected, since route() would otherwise pass 0 to the
            // drawer.
            for (const Route &r : routes())
                found = found || (r.groupSelected && r.group == group);
            QVERIFY2(found, qPrintable(QString::number(group)));
        }
    }
};

// Runs without a GUI application object, which is enough while the choices are plain values. Code
// under test that created a widget would abort here.
QTEST_GUILESS_MAIN(TestRoutingTable)
#include "test_routing_table.moc"
