// The root's first-screen choice: the order of its preconditions and the
// titles of report views. Its table, next to the modules page's and the side
// drawer's, is tested in navigation/test_routing_table.cpp.

#include "app/first_screen_choice.h"
#include "app/helpers/functions.h"
#include "app/root/root_state_fake.h"
#include "support/test_case.h"

#include <QTest>

namespace {

using Kind = MenuPage::Kind;
using apptest::FakeRootState;
using apptest::selection;

} // namespace

// QCOMPARE finds this overload by argument-dependent lookup, so it stays in MenuPage's own
// namespace; a failed comparison then prints both pages through describe(). The array is
// allocated, and QCOMPARE deletes it.
char *toString(const MenuPage &page)
{
    return QTest::toString(describe(page));
}

Q_DECLARE_METATYPE(MenuPage)

class TestFirstScreenChoice : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // A row that fails one precondition can leave later ones met, so the order decides: with login
    // false but granted and selected true, signIn is expected.
    void preconditionsComeFirst_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<bool>("login");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("selected");
        // Rows cast their Kind to int, and the test casts it back.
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
        // The ids stay 12, 140 and 546 in each row; only the four flags vary. The last row thus
        // expects the modules page although the ids are filled in.
        FakeRootState state = selection(12, 140, 546);
        state.host = host;
        state.login = login;
        state.granted = granted;
        state.moduleIsSelected = selected;
        QCOMPARE(firstScreenChoice(state), MenuPage::of(Kind(kind)));
    }

    void menuBoxesAreNotReadBeforeSignIn()
    {
        // One state serves both calls, so the single check at the end covers a missing host and a
        // missing login.
        FakeRootState state;
        state.host = false;
        firstScreenChoice(state);
        state.host = true;
        state.login = false;
        firstScreenChoice(state);
        QVERIFY(!state.touchedMenu);
    }

    void reportViewsAreTopLevelAndTitled()
    {
        const MenuPage page = firstScreenChoice(selection(18, 146, 555));
        QCOMPARE(page.mode, 2);
        QCOMPARE(page.moduleId, 18);
        // The expected title is computed for module 18, not spelled out, so rewording it in the
        // helper needs no change here.
        QCOMPARE(page.title, functions::getPageTitle(18, int(FrequencySpecialType::scheduled)));
    }
};

// Runs on a QCoreApplication, so nothing here may create a widget.
QTEST_GUILESS_MAIN(TestFirstScreenChoice)
#include "test_first_screen_choice.moc"
