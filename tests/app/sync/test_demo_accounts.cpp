// The README's table of the demo accounts says what the application shows
// for them: the second user signs in against the demo server's own answers
// (no answer of the test's), and the favourites the drawer lists are the
// ones the table names.

#include "app/sync/menu_server.h"

#include "app/ui/pages/tickets/ticket_list_page.h"
#include "app/ui/view/drawer/side_drawer.h"
#include "app/ui/view/home_modules/module_tile.h"
#include "app/ui/view/home_modules/modules_view.h"
#include "app/ui/widget/drawer_row.h"
#include "app/ui/widget/menu_page_scaffold.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QFile>
#include <QRegularExpression>

using namespace menuserver;

namespace {

// The cells of the README's demo-accounts row that starts with the given name.
QStringList readmeRow(const QString &name)
{
    QFile readme(QStringLiteral(BREVALO_README));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    for (const QString &line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() < 4 || cells.at(1).trimmed() != name)
            continue;
        QStringList trimmed;
        for (const QString &cell : cells.mid(1, cells.size() - 2))
            trimmed << cell.trimmed();
        return trimmed;
    }
    return {};
}

// The names a cell lists before any remark in brackets: "A, B and C (...)".
QStringList namesIn(const QString &cell)
{
    QString names = cell.section(QStringLiteral(" ("), 0, 0);
    QStringList list =
        names.split(QRegularExpression(QStringLiteral(",\\s*|\\s+and\\s+")), Qt::SkipEmptyParts);
    for (QString &entry : list)
        entry = entry.trimmed();
    list.sort();
    return list;
}

} // namespace

class TestDemoAccounts : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void theEngineersFavouritesAreTheOnesTheReadmeNames()
    {
        const QStringList header = readmeRow(QString());
        const QStringList favourites = readmeRow(QStringLiteral("favourites"));
        QCOMPARE(header.size(), 3);
        QCOMPARE(header.at(2), QStringLiteral("`engineer@harbourview.example`"));
        QCOMPARE(favourites.size(), 3);

        testsupport::OpsFixture ops;
        AppEnv env;
        startOnServer(env, ops, QSize(1000, 700));
        signIn(env, QStringLiteral("engineer@harbourview.example"));
        if (QTest::currentTestFailed())
            return;
        for (ModuleTile *tile : shown<ModulesPage>(env)->view()->tiles())
            if (tile->module().id == 9)
                QTest::mouseClick(tile->picture(), Qt::LeftButton);
        QTRY_VERIFY(shown<TicketListPage>(env));
        MenuPageScaffold *page = shown<MenuPageScaffold>(env);
        QTest::mouseClick(page->leadingButton(), Qt::LeftButton);
        auto *drawer = qobject_cast<SideDrawer *>(page->drawer());
        QVERIFY(drawer);
        QTRY_VERIFY(drawer->isVisible());
        QStringList shownFavourites;
        for (DrawerRow *row :
             drawer->findChildren<DrawerRow *>(QRegularExpression(QStringLiteral("^favourite_\\d+$"))))
            shownFavourites << row->text();
        shownFavourites.sort();
        testsupport::shoot(env.app->window(), QStringLiteral("demo_engineer_favourites"));
        QCOMPARE(namesIn(favourites.at(2)), shownFavourites);
        QVERIFY(testsupport::waitForAllAnswers(ops.server, nullptr));
    }
};

QTEST_MAIN(TestDemoAccounts)
#include "test_demo_accounts.moc"
