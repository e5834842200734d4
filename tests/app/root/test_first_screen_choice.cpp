// The root's first-screen choice over every row of its table, the fall-through
// titles and the order of its preconditions.

#include "app/first_screen_choice.h"
#include "app/helpers/functions.h"

#include <QTest>

#include <stdexcept>

namespace {

using Kind = MenuPage::Kind;

// Menu names a test can recognise; asking for an id the choice should not
// need fails the test through an exception.
class FakeRootState : public RootState {
public:
    bool host = true;
    bool login = true;
    bool granted = true;
    bool moduleIsSelected = true;
    int module = 0;
    int container = 0;
    bool groupIsSelected = true;
    int group = 0;
    bool touchedMenu = false;

    bool hostSet() const override { return host; }
    bool signedIn() const override { return login; }
    bool grantedPrivileges() const override { return mark(granted); }
    bool moduleSelected() const override { return mark(moduleIsSelected); }
    int selectedModule() const override { return mark(module); }
    QString selectedModuleName() const override { return QStringLiteral("Module %1").arg(module); }
    int selectedContainer() const override { return container; }
    bool groupSelected() const override { return groupIsSelected; }
    int selectedGroup() const override { return groupIsSelected ? group : 0; }
    QString containerName(int id) const override
    {
        if (id != container)
            throw std::logic_error("asked for another container");
        return QStringLiteral("Container %1").arg(id);
    }
    QString groupTitle(int id) const override
    {
        if (id != group)
            throw std::logic_error("asked for another group");
        return QStringLiteral("Group %1").arg(id);
    }

private:
    template <class T> T mark(T value) const
    {
        const_cast<FakeRootState *>(this)->touchedMenu = true;
        return value;
    }
};

FakeRootState selection(int module, int container, int group, bool groupSelected = true)
{
    FakeRootState state;
    state.module = module;
    state.container = container;
    state.group = group;
    state.groupIsSelected = groupSelected;
    return state;
}

} // namespace

char *toString(const MenuPage &page)
{
    return QTest::toString(describe(page));
}

Q_DECLARE_METATYPE(MenuPage)

class TestFirstScreenChoice : public QObject {
    Q_OBJECT

private slots:
    void preconditionsComeFirst_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<bool>("login");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("kind");

        QTest::newRow("no server: set-up, whatever else")
            << false << true << true << true << int(Kind::serverSetUp);
        QTest::newRow("no server, not signed in")
            << false << false << false << false << int(Kind::serverSetUp);
        QTest::newRow("not signed in") << true << false << true << true << int(Kind::signIn);
        QTest::newRow("no privileges, even with a module selected")
            << true << true << false << true << int(Kind::welcome);
        QTest::newRow("no module selected") << true << true << true << false << int(Kind::modules);
    }
    void preconditionsComeFirst()
    {
        QFETCH(bool, host);
        QFETCH(bool, login);
        QFETCH(bool, granted);
        QFETCH(bool, selected);
        QFETCH(int, kind);
        FakeRootState state = selection(12, 140, 546);
        state.host = host;
        state.login = login;
        state.granted = granted;
        state.moduleIsSelected = selected;
        QCOMPARE(firstScreenChoice(state), MenuPage::of(Kind(kind)));
    }

    void menuBoxesAreNotReadBeforeSignIn()
    {
        FakeRootState state;
        state.host = false;
        firstScreenChoice(state);
        state.host = true;
        state.login = false;
        firstScreenChoice(state);
        QVERIFY(!state.touchedMenu);
    }

    void selectedEntry_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("container");
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("groupSelected");
        QTest::addColumn<MenuPage>("page");

        const auto onDemand = FrequencySpecialType::onDemand;
        const auto scheduled = FrequencySpecialType::scheduled;
        // Every row of the table.
        QTest::newRow("1/142/542 slides") << 1 << 142 << 542 << true << MenuPage::list("Group 542", 3);
        QTest::newRow("1/142/543 dashboards") << 1 << 142 << 543 << true << MenuPage::list("Group 543", 1);
        QTest::newRow("1/142/544 frames") << 1 << 142 << 544 << true << MenuPage::list("Group 544", 2);
        QTest::newRow("1/145/552") << 1 << 145 << 552 << true << MenuPage::report(1, onDemand);
        QTest::newRow("1/145/553") << 1 << 145 << 553 << true << MenuPage::report(1, scheduled);
        QTest::newRow("1/153/574") << 1 << 153 << 574 << true << MenuPage::of(Kind::dashboard);
        QTest::newRow("9/44/144") << 9 << 44 << 144 << true << MenuPage::of(Kind::ticketList);
        QTest::newRow("12/140/546") << 12 << 140 << 546 << true << MenuPage::of(Kind::annualPowerUsage);
        QTest::newRow("12/140/573") << 12 << 140 << 573 << true << MenuPage::of(Kind::monthlyPowerUsage);
        QTest::newRow("12/140/534") << 12 << 140 << 534 << true << MenuPage::of(Kind::buildingMap);
        QTest::newRow("12/147/556") << 12 << 147 << 556 << true << MenuPage::report(12, onDemand);
        QTest::newRow("12/147/557") << 12 << 147 << 557 << true << MenuPage::report(12, scheduled);
        QTest::newRow("17/117/445") << 17 << 117 << 445 << true << MenuPage::of(Kind::operatorReport);
        QTest::newRow("18/141/560") << 18 << 141 << 560 << true << MenuPage::of(Kind::advancedReport);
        QTest::newRow("18/146/554") << 18 << 146 << 554 << true << MenuPage::report(18, onDemand);
        QTest::newRow("18/146/555") << 18 << 146 << 555 << true << MenuPage::report(18, scheduled);
        QTest::newRow("15/97/589") << 15 << 97 << 589 << true << MenuPage::of(Kind::accessReporting);

        // Fall-through titles.
        QTest::newRow("unknown module 5") << 5 << 0 << 0 << false << MenuPage::placeholder("Module 5");
        QTest::newRow("no container selected") << 12 << 0 << 0 << false << MenuPage::placeholder("Module 12");
        QTest::newRow("container of another module")
            << 12 << 44 << 144 << true << MenuPage::placeholder("Module 12");
        QTest::newRow("container listed, no group")
            << 18 << 141 << 0 << false << MenuPage::placeholder("Module 18");
        QTest::newRow("group not listed: container name")
            << 1 << 142 << 600 << true << MenuPage::placeholder("Container 142");
        QTest::newRow("9/44/145: container name")
            << 9 << 44 << 145 << true << MenuPage::placeholder("Container 44");
        QTest::newRow("selected group 0 is still selected")
            << 12 << 147 << 0 << true << MenuPage::placeholder("Container 147");
        QTest::newRow("12/140/574 is not the root's")
            << 12 << 140 << 574 << true << MenuPage::placeholder("Container 140");
        QTest::newRow("1/153 without group: module name")
            << 1 << 153 << 0 << false << MenuPage::placeholder("Module 1");
        QTest::newRow("1/153 other group: module name")
            << 1 << 153 << 575 << true << MenuPage::placeholder("Module 1");
    }
    void selectedEntry()
    {
        QFETCH(int, module);
        QFETCH(int, container);
        QFETCH(int, group);
        QFETCH(bool, groupSelected);
        QFETCH(MenuPage, page);
        const MenuPage chosen = firstScreenChoice(selection(module, container, group, groupSelected));
        QVERIFY2(chosen == page, qPrintable(describe(chosen) + QStringLiteral(" != ") + describe(page)));
    }

    void reportViewsAreTopLevelAndTitled()
    {
        const MenuPage page = firstScreenChoice(selection(18, 146, 555));
        QCOMPARE(page.mode, 2);
        QCOMPARE(page.moduleId, 18);
        QCOMPARE(page.title, functions::getPageTitle(18, int(FrequencySpecialType::scheduled)));
    }
};

QTEST_GUILESS_MAIN(TestFirstScreenChoice)
#include "test_first_screen_choice.moc"
