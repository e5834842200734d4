// The modules page driven as the user sees it: tile order and fading, taps,
// the empty text, the column counts, the selection a tap writes, the fresh
// controller of the page it opens, and the same by keyboard alone.

#include "app/root/app_env.h"

#include "app/constants/app_global.h"
#include "app/helpers/functions.h"
#include "app/l10n/app_localizations.h"
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"
#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/location/annual_power_usage_page.h"
#include "app/ui/pages/standin/standin_page.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/home_modules/module_tile.h"
#include "app/ui/view/home_modules/modules_view.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "app/ui/view/under_development/under_development.h"
#include "app/ui/widget/elided_label.h"
#include "app/ui/widget/logout_dialog.h"
#include "support/focus_mark.h"
#include "support/screenshot.h"
#include "support/spoken_names.h"
#include "support/test_case.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using apptest::AppEnv;

namespace {

// Signed in as user 1 with the boxes open; the test stores the menu.
class ModulesEnv : public AppEnv {
public:
    // The session is stored before the start-up runs, so that the start-up already finds a
    // signed-in user.
    ModulesEnv()
    {
        storeSession();
        runStartUp();
    }

    // The root shows the modules page (privileges, no selection).
    ModulesView &show(QSize size = QSize(1024, 720))
    {
        // The tests fill the boxes before this call, because the page takes its tiles from them
        // when it is built.
        showApp(size);
        auto *root = qobject_cast<Navigation *>(current());
        auto *page = root ? qobject_cast<ModulesPage *>(root->page()) : nullptr;
        // QVERIFY returns without a value and cannot be used in a function that returns a
        // reference, so a wrong page ends the run here.
        if (!page)
            qFatal("the root does not show the modules page");
        return *page->view();
    }

    // The ids in the order of the tiles, which is the order the grid is filled in.
    QList<int> tileIds(const ModulesView &view) const
    {
        QList<int> ids;
        for (const ModuleTile *tile : view.tiles())
            ids << tile->module().id;
        return ids;
    }

    // Null when the module has no tile; the tests ask for ids they have stored.
    ModuleTile *tile(const ModulesView &view, int id) const
    {
        for (ModuleTile *tile : view.tiles())
            if (tile->module().id == id)
                return tile;
        return nullptr;
    }

    // Keys go to the window as a keyboard sends them: to the focus widget,
    // then up to its parents.
    void press(int key)
    {
        // Focus and key delivery depend on the window being active, so this is made sure of before
        // each key. A failed check ends this helper, not the test that called it.
        app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app->window()));
        // Sent to the window and not to a tile, so that Tab order and the passing on of unhandled
        // keys are tested as well.
        QTest::keyClick(app->window()->windowHandle(), Qt::Key(key));
    }

    // The index of the tile that has the focus. Any other focus widget, or none, casts to null,
    // which is not in the list and gives -1.
    int focusedTile(const ModulesView &view) const
    {
        return int(view.tiles().indexOf(qobject_cast<ModuleTile *>(QApplication::focusWidget())));
    }

    // Whether the tile is drawn with the focus mark, round its frame.
    static bool showsFocusMark(ModuleTile *tile)
    {
        // Samples one point halfway down the tile, five pixels outside the left edge of its frame,
        // where the mark passes.
        return testsupport::drawnInHighlight(tile, QPoint(ModuleTile::kInset - 5, tile->height() / 2));
    }

    // Counts the selected rows of a box. It is a template so that modules, containers and groups,
    // which are separate box types, share it.
    template <class Box> int selectedCount(Box &box)
    {
        int count = 0;
        for (const auto &row : box.getIterable())
            count += row->isSelected ? 1 : 0;
        return count;
    }
};

} // namespace

// The page driven through a whole application. A test makes its own ModulesEnv, stores privileges,
// modules and, where a tap has to lead somewhere, containers and groups, and then calls show(). A
// tap on a tile that opens marks one module, one container and one group as selected, and the root
// picks the page from these three. A faded tile changes neither the selection nor the page, which
// is why several tests look at both.
class TestModulesPage : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // Privileges exist for 1 and 12, while 9 is stored between them. The granted ones come first,
    // so the order is 1, 12, 9, and 9 is the faded one.
    void grantedFirstAndTheOthersFaded()
    {
        ModulesEnv env;
        env.privileges().putData(apptest::privilege(1));
        env.privileges().putData(apptest::privilege(12));
        env.modules().putData(apptest::module(1, QStringLiteral("Dashboards")));
        env.modules().putData(apptest::module(9, QStringLiteral("Maintenance")));
        env.modules().putData(apptest::module(12, QStringLiteral("Location")));
        ModulesView &view = env.show();

        // Going up from a tile come the grid, the viewport of the scroll area and the scroll area
        // itself, which is what the view should show.
        QCOMPARE(view.shownContent(), view.tiles().first()->parentWidget()->parentWidget()->parentWidget());
        QCOMPARE(env.tileIds(view), (QList<int>{1, 12, 9}));
        QVERIFY(!env.tile(view, 1)->picture()->isFaded());
        QVERIFY(!env.tile(view, 12)->picture()->isFaded());
        QVERIFY(env.tile(view, 9)->picture()->isFaded());
        QCOMPARE(env.tile(view, 9)->nameLabel()->text(), QStringLiteral("Maintenance"));
        QCOMPARE(view.titleLabel()->text(), QStringLiteral("Brevalo Modules"));
        QCOMPARE(view.logoutButton()->toolTip(), QStringLiteral("Terminate a connection"));
        // The fading is the page's: the stored row keeps the server's status.
        for (const auto &row : env.modules().getIterable())
            QCOMPARE(row->status, 0);

        // Kept to compare after the click. The events are processed in between, so that a page
        // opened with a delay would be noticed too.
        QWidget *before = env.current();
        QTest::mouseClick(env.tile(view, 9)->picture(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(env.current(), before);
        QVERIFY(!env.modules().isModuleSelected());
    }

    // Both modules are granted, but 12 carries a status other than 0. That alone fades it and
    // moves it behind 15, although its id is smaller.
    void serverStatusFadesEvenWhenGranted()
    {
        ModulesEnv env;
        env.privileges().putData(apptest::privilege(12));
        env.privileges().putData(apptest::privilege(15));
        // The last argument is the status; 0, the value of the plain rows, leaves a granted module
        // open.
        env.modules().putData(apptest::module(12, QStringLiteral("Location"), 1, 2));
        env.modules().putData(apptest::module(15, QStringLiteral("Access")));
        ModulesView &view = env.show();
        QCOMPARE(env.tileIds(view), (QList<int>{15, 12}));
        QVERIFY(env.tile(view, 12)->picture()->isFaded());
        QTest::mouseClick(env.tile(view, 12)->picture(), Qt::LeftButton);
        QVERIFY(!env.modules().isModuleSelected());
    }

    // Two steps: a module hidden on mobile still gets a tile through the privilege for module 0,
    // and then the same row is handed to another user, which leaves nothing to show.
    void noModuleWhenNothingIsVisible()
    {
        ModulesEnv env;
        env.privileges().putData(apptest::privilege(0));
        // Granted through module 0, which counts as granted, but not visible on mobile.
        auto hidden = apptest::module(0, QStringLiteral("Hidden"));
        hidden->mobileAccess = 1;
        env.modules().putData(hidden);
        ModulesView &view = env.show();
        QCOMPARE(env.tileIds(view), QList<int>{0});
        // Now nothing visible at all: a fresh controller finds no module.
        hidden->userId = 5;
        // The row now belongs to user 5 while user 1 is signed in, so even the privilege for
        // module 0 no longer brings it up.
        env.modules().putData(hidden);
        // The controller in the registry still holds the earlier list. It has to go before the
        // next view is made, or that view would find it and show the old tile.
        core::Registry::delete_<HomeModulesController>();
        ModulesView empty;
        QCOMPARE(empty.shownContent(), empty.emptyLabel());
        QCOMPARE(empty.emptyLabel()->text(), QStringLiteral("No Module"));
        QCOMPARE(empty.emptyLabel()->font().pixelSize(), 14);
        QVERIFY(empty.tiles().isEmpty());
    }

    // Each pair of rows stands on either side of a step: a width of exactly 800, 1200, 1600 or
    // 2000 still has the smaller count, and one pixel more adds a column.
    void columnsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("800") << 800 << 1;
        QTest::newRow("801") << 801 << 2;
        QTest::newRow("1200") << 1200 << 2;
        QTest::newRow("1201") << 1201 << 3;
        QTest::newRow("1600") << 1600 << 3;
        QTest::newRow("1601") << 1601 << 4;
        QTest::newRow("2000") << 2000 << 4;
        QTest::newRow("2001") << 2001 << 5;
    }
    void columnsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(ModulesView::columnsForWidth(width), columns);
    }

    // Five tiles in three columns put indexes 0 to 2 in the first row and 3 and 4 in the second,
    // so tile 3 must lie right below tile 0.
    void gridLaysTilesOutInColumns()
    {
        ModulesEnv env;
        for (int id : {1, 9, 12, 15, 17}) {
            env.privileges().putData(apptest::privilege(id));
            env.modules().putData(apptest::module(id, QStringLiteral("Module %1").arg(id)));
        }
        ModulesView &view = env.show(QSize(1300, 720));
        // The count follows the width the window really gets, which may arrive after show()
        // returns, hence the retry.
        QTRY_COMPARE(view.columnCount(), 3);
        QCoreApplication::processEvents();
        const QList<ModuleTile *> tiles = view.tiles();
        QCOMPARE(tiles[0]->y(), tiles[2]->y());
        QVERIFY(tiles[3]->y() > tiles[0]->y());
        // From one row to the next it is the tile's height plus the spacing, with no stretching to
        // fill the window.
        QCOMPARE(tiles[3]->y() - tiles[0]->y(), tiles[0]->height() + ModulesView::kSpacing);
        QCOMPARE(tiles[0]->height(), ModuleTile::kHeight + 2 * ModuleTile::kInset);
        testsupport::shoot(env.app->window(), QStringLiteral("modules_dark"));
        core::Locator::get<MyTheme>().switchTheme(false);
        testsupport::shoot(env.app->window(), QStringLiteral("modules_light"));
        // The last language of the list is written from right to left. The view already on screen
        // has to take over both the text and the direction.
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QCOMPARE(view.titleLabel()->text(), AppLocalizations::of(&view)->brevaloModules());
        QCOMPARE(view.layoutDirection(), Qt::RightToLeft);
        testsupport::shoot(env.app->window(), QStringLiteral("modules_arabic"));

        // 700 is below the first step at 800, so the same view must fall back to one column
        // without being rebuilt.
        env.app->window()->resize(700, 720);
        QTRY_COMPARE(view.columnCount(), 1);
    }

    // Module 12 has containers 147 and 140, and 140 has groups 573 and 546. The smallest ids win,
    // 140 and then 546, though the last argument would put 147 and 573 first. Group 542 is smaller
    // still but belongs to container 142 of another module, so it must not be taken.
    void tapSelectsTheSmallestContainerAndGroup()
    {
        ModulesEnv env;
        env.privileges().putData(apptest::privilege(12));
        env.privileges().putData(apptest::privilege(1));
        env.modules().putData(apptest::module(1, QStringLiteral("Dashboards")));
        env.modules().putData(apptest::module(12, QStringLiteral("Location")));
        env.containers().putData(apptest::container(142, 1));
        env.containers().putData(apptest::container(147, 12, 1, 1));
        env.containers().putData(apptest::container(140, 12, 1, 2));
        env.groups().putData(apptest::group(542, 142));
        env.groups().putData(apptest::group(573, 140, 1, 1));
        env.groups().putData(apptest::group(546, 140, 1, 2));
        env.groups().putData(apptest::group(556, 147));
        // An earlier choice of another module.
        env.modules().selectModule(env.modules().getIterable().front());
        env.containers().selectModule(env.containers().getIterable().back());
        for (const auto &row : env.groups().getIterable())
            if (row->groupId == 542)
                env.groups().selectModule(row);
        // Just the module's mark is cleared. Without a selected module the root shows the modules
        // page, while the old container and group stay selected for the tap to clean up.
        env.modules().unselectAllModule();
        ModulesView &view = env.show();

        QTest::mouseClick(env.tile(view, 12)->picture(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(env.modules().getSelectedModule(), 12);
        QCOMPARE(env.containers().getSelectedModule(), 140);
        QCOMPARE(env.groups().getSelectedModule(), 546);
        // One selected row in each box proves that the earlier container and group lost their
        // marks when the new ones were set.
        QCOMPARE(env.selectedCount(env.modules()), 1);
        QCOMPARE(env.selectedCount(env.containers()), 1);
        QCOMPARE(env.selectedCount(env.groups()), 1);
        QVERIFY(qobject_cast<AnnualPowerUsagePage *>(env.current()));
        // A depth of 1 means that the page took the place of the modules page and was not stacked
        // on top of it.
        QCOMPARE(env.navigator().depth(), 1);
        // The next start opens the same page directly.
        Navigation next;
        // A new Navigation knows nothing of the tap, so its choice has to come from the stored
        // selection.
        QCOMPARE(next.choice(), MenuPage::of(MenuPage::Kind::annualPowerUsage));
    }

    // The group decides for this module: 554 leads to the on-demand reports, another group to a
    // placeholder named after the container.
    void module18LeadsToItsReportOrContainerPlaceholder_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("report");
        QTest::newRow("554: on-demand reports") << 554 << true;
        QTest::newRow("600: container placeholder") << 600 << false;
    }
    void module18LeadsToItsReportOrContainerPlaceholder()
    {
        QFETCH(int, group);
        QFETCH(bool, report);
        ModulesEnv env;
        env.privileges().putData(apptest::privilege(18));
        env.modules().putData(apptest::module(18, QStringLiteral("Water")));
        env.containers().putData(apptest::container(146, 18));
        // A second container, like the second group below, gives the tap something to choose from;
        // the smaller ids, 146 and the group of the row, must win.
        env.containers().putData(apptest::container(151, 18));
        env.groups().putData(apptest::group(group, 146));
        env.groups().putData(apptest::group(group + 1, 146));
        ModulesView &view = env.show();
        QTest::mouseClick(env.tile(view, 18)->picture(), Qt::LeftButton);
        QCoreApplication::processEvents();
        if (report) {
            auto *page = qobject_cast<UserReportNotificationView *>(env.current());
            QVERIFY(page);
            QCOMPARE(page->moduleId(), 18);
            QCOMPARE(page->mode(), 2);
            QCOMPARE(page->kind(), FrequencySpecialType::onDemand);
            QCOMPARE(page->title(), functions::getPageTitle(18, int(FrequencySpecialType::onDemand)));
        } else {
            auto *page = qobject_cast<UnderDevelopment *>(env.current());
            QVERIFY(page);
            // The title names the container and not the group, so a mix-up of the two would show
            // here.
            QCOMPARE(page->title(), QStringLiteral("Container 146"));
        }
    }

    void controllerIsFreshWhenItsPageOpens()
    {
        ModulesEnv env;
        env.privileges().putData(apptest::privilege(1));
        env.modules().putData(apptest::module(1, QStringLiteral("Dashboards")));
        env.containers().putData(apptest::container(142, 1));
        env.groups().putData(apptest::group(542, 142));
        ModulesView &view = env.show();
        // Held as a shared pointer until the end, so the old controller stays alive and a new one
        // cannot be placed at its address. Otherwise the comparison of addresses below could
        // mislead. It may be null if no controller was made yet.
        const auto earlier = core::Registry::findShared<OnDemandUserNotificationListController>();
        QTest::mouseClick(env.tile(view, 1)->picture(), Qt::LeftButton);
        QCoreApplication::processEvents();
        auto *page = qobject_cast<OnDemandUserNotificationListPage *>(env.current());
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("Group 542"));
        QCOMPARE(page->typeId(), 3);
        QVERIFY(&page->controller() != earlier.get());
        // The page must use the controller that is registered, or other code asking the registry
        // would work on a different one.
        QCOMPARE(&page->controller(),
                 core::Registry::findShared<OnDemandUserNotificationListController>().get());
    }

    // Thousands of modules: every tile keeps its size and place, the grid
    // grows past what a layout could hold and the page scrolls.
    void manyModulesScrollAndKeepTheirSize()
    {
        ModulesEnv env;
        // One module is granted and 9,999 are faded. The first is also the smallest id, so the
        // tiles still run from 1 to 10000.
        env.privileges().putData(apptest::privilege(1));
        constexpr int count = 10000;
        for (int id = 1; id <= count; ++id)
            env.modules().putData(apptest::module(id, QStringLiteral("Module %1").arg(id)));
        ModulesView &view = env.show(QSize(1300, 720));
        QTRY_COMPARE(view.columnCount(), 3);
        QCOMPARE(view.tiles().size(), count);
        QCoreApplication::processEvents();
        const QList<ModuleTile *> tiles = view.tiles();
        // The distance from one row to the next: the picture's height, the inset above and below
        // it, and the spacing.
        const int pitch = ModuleTile::kHeight + 2 * ModuleTile::kInset + ModulesView::kSpacing;
        for (const ModuleTile *tile : tiles)
            QCOMPARE(tile->height(), ModuleTile::kHeight + 2 * ModuleTile::kInset);
        const ModuleTile *last = tiles.last();
        // Index 9999 over 3 columns is row 3333 counted from 0, so the last tile stands alone at
        // 3333 times the pitch.
        QCOMPARE(last->y(), ((count - 1) / 3) * pitch);
        // Indexes 9998 and 9995 lie in rows 3332 and 3331, so the spacing is still exact at the
        // far end of the grid.
        QCOMPARE(tiles[count - 2]->y() - tiles[count - 5]->y(), pitch);
        auto *scroll = view.findChild<QScrollArea *>(QStringLiteral("moduleGrid"));
        QVERIFY(scroll);
        QVERIFY(scroll->widget()->height() >= last->geometry().bottom());
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        // The last row is in view at the end of the scroll, with its name.
        const QPoint inView = last->nameLabel()->mapTo(scroll->viewport(), QPoint(0, 0));
        // The label's top left corner, in the coordinates of the visible area, has to fall inside
        // it; on failure its height is printed.
        QVERIFY2(scroll->viewport()->rect().contains(inView), qPrintable(QString::number(inView.y())));
        QCOMPARE(last->nameLabel()->text(), QStringLiteral("Module 10000"));
    }

    // A name of 2,000 characters is cut in its tile; the columns stay as wide
    // as the others and on the page.
    void longNameIsElided()
    {
        ModulesEnv env;
        // The phrase has 22 characters, so 91 repeats give 2,002.
        const QString longName = QStringLiteral("Very long module name ").repeated(91);
        env.privileges().putData(apptest::privilege(1));
        env.modules().putData(apptest::module(1, QStringLiteral("Dashboards")));
        env.modules().putData(apptest::module(9, longName));
        env.modules().putData(apptest::module(12, QStringLiteral("Location")));
        ModulesView &view = env.show(QSize(1300, 720));
        QTRY_COMPARE(view.columnCount(), 3);
        QCoreApplication::processEvents();
        ModuleTile *tile = env.tile(view, 9);
        // The long name stands in the middle of the single row. A column that grew with its text
        // would make this tile wider than its neighbour and push the one for module 12 off the
        // page.
        QCOMPARE(tile->width(), env.tile(view, 1)->width());
        QVERIFY(tile->geometry().right() < view.width());
        QVERIFY(env.tile(view, 12)->geometry().right() < view.width());
        QVERIFY(tile->nameLabel()->isElided());
        // The label keeps the whole name beside the cut text it shows, so nothing is lost for code
        // that needs the full one.
        QCOMPARE(tile->nameLabel()->fullText(), longName);
        // U+2026 is the ellipsis, a single character and not three dots.
        QVERIFY(tile->nameLabel()->text().endsWith(QChar(0x2026)));
        QVERIFY(tile->nameLabel()->width() <= tile->width());
    }

    // Names come from the server: shown as they are, never as HTML.
    void namesArePlainText()
    {
        ModulesEnv env;
        const QString name = QStringLiteral("<b>Bold</b><img src=\"/etc/hostname\">");
        env.privileges().putData(apptest::privilege(1));
        env.modules().putData(apptest::module(1, name));
        ModulesView &view = env.show();
        QTRY_VERIFY(env.tile(view, 1));
        // Left to itself a QLabel guesses the format, would take this name for rich text and would
        // draw it in bold with an image.
        QCOMPARE(env.tile(view, 1)->nameLabel()->textFormat(), Qt::PlainText);
        // text() gives what is shown, so the name has to be short enough to fit without being cut.
        QCOMPARE(env.tile(view, 1)->nameLabel()->text(), name);
    }

    // Without a picture a tile shows the first character one can see.
    void initialIsTheFirstVisibleCharacter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        QTest::newRow("letter") << QStringLiteral("maintenance") << QStringLiteral("M");
        QTest::newRow("emoji") << QStringLiteral("\U0001F3E2 Towers") << QStringLiteral("\U0001F3E2");
        // The skin tone is a code point of its own that belongs to the figure before it; taking a
        // single code point would lose it.
        QTest::newRow("emoji with skin tone")
            << QStringLiteral("\U0001F477\U0001F3FD crew") << QStringLiteral("\U0001F477\U0001F3FD");
        // The right-to-left mark draws nothing, so the letter after it is the initial.
        QTest::newRow("right-to-left mark")
            << QStringLiteral("\u200F\u0645\u0628\u0646\u0649") << QStringLiteral("\u0645");
        // Isolates and blanks are passed over until the w, which is raised as in the first row.
        QTest::newRow("isolate and blanks") << QStringLiteral("\u2067  \u2069water") << QStringLiteral("W");
        // With no visible character the initial is empty, and no invisible mark is drawn in its
        // place.
        QTest::newRow("nothing visible") << QStringLiteral("\u200E \u200F") << QString();
    }

    void initialIsTheFirstVisibleCharacter()
    {
        QFETCH(QString, name);
        QFETCH(QString, initial);
        auto module = apptest::module(1, name);
        // The path names no picture, which forces the fallback to the initial; the first check
        // below makes sure of it.
        module->image = QStringLiteral("/images/modules/none-such.png");
        ModulePicture picture(module);
        QVERIFY(!picture.hasPicture());
        QCOMPARE(picture.initial(), initial);
    }

    void tilesShowTheirPictures()
    {
        for (const char *name : {"dashboards", "maintenance", "location", "access", "operator", "advanced"}) {
            auto module = apptest::module(1, QString::fromLatin1(name));
            module->image = QStringLiteral("/images/modules/%1.png").arg(QString::fromLatin1(name));
            // The name is the failure message, so the output tells which picture was not found.
            QVERIFY2(ModulePicture(module).hasPicture(), name);
        }
    }

    // The first tile has the focus when the page shows (not the logout
    // button); Tab goes on to each tile that opens, in list order, each
    // showing that it holds the focus, and after the last to logout; faded
    // tiles are passed.
    void tabReachesTheTilesThatOpen()
    {
        ModulesEnv env;
        for (int id : {1, 9, 12}) {
            env.privileges().putData(apptest::privilege(id));
            env.modules().putData(apptest::module(id, QStringLiteral("Module %1").arg(id)));
        }
        // No privilege is stored for 15, so it comes last and faded, right between the last open
        // tile and the logout button in the Tab order.
        env.modules().putData(apptest::module(15, QStringLiteral("Faded")));
        ModulesView &view = env.show(QSize(1300, 720));
        QTRY_COMPARE(view.columnCount(), 3);
        QCOMPARE(env.tileIds(view), (QList<int>{1, 9, 12, 15}));
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        // The focus is set when the window becomes active, which may take a few events.
        QTRY_COMPARE(env.focusedTile(view), 0);
        QVERIFY(ModulesEnv::showsFocusMark(view.tiles().at(0)));

        // Starts from tile 0, so one Tab leads to 1 and the next to 2. The tile just left must
        // lose its mark, or two tiles would seem focused.
        for (int expected : {1, 2}) {
            env.press(Qt::Key_Tab);
            QCOMPARE(env.focusedTile(view), expected);
            QVERIFY(ModulesEnv::showsFocusMark(view.tiles().at(expected)));
            QVERIFY(!ModulesEnv::showsFocusMark(view.tiles().at(expected - 1)));
        }
        env.press(Qt::Key_Tab);
        // focusedTile() gives -1 as soon as something other than a tile has the focus; the next
        // check names what that must be.
        QVERIFY2(env.focusedTile(view) < 0, "the faded tile took the focus");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view.logoutButton()));
        // Back from logout, the last tile that opens.
        QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
        // Index 2 is module 12. The faded tile is passed on the way back as well.
        QCOMPARE(env.focusedTile(view), 2);

        view.tiles().at(1)->setFocus(Qt::TabFocusReason);
        testsupport::shoot(env.app->window(), QStringLiteral("modules_focus_dark"));
        core::Locator::get<MyTheme>().switchTheme(false);
        QCoreApplication::processEvents();
        // The mark has to be drawn in the highlight colour of the new theme, without the focus
        // moving.
        QVERIFY(ModulesEnv::showsFocusMark(view.tiles().at(1)));
        testsupport::shoot(env.app->window(), QStringLiteral("modules_focus_light"));
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QCOMPARE(view.layoutDirection(), Qt::RightToLeft);
        QCoreApplication::processEvents();
        // The mark surrounds the frame, so the same point on the left is valid in the mirrored
        // layout too.
        QVERIFY(ModulesEnv::showsFocusMark(view.tiles().at(1)));
        testsupport::shoot(env.app->window(), QStringLiteral("modules_focus_arabic"));
    }

    // A screen reader reads each tile that opens as a button named by its
    // whole module name (cut on screen), and its press action opens the
    // module as a tap does; a faded tile takes no focus. No control of the
    // page is read wrongly, and a click on the page's empty space leaves
    // the focus on the tile that had it.
    void tilesAreReadAsButtons()
    {
        ModulesEnv env;
        const QString longName = QStringLiteral("Location Reporting for every building of the estate");
        env.privileges().putData(apptest::privilege(1));
        env.privileges().putData(apptest::privilege(12));
        env.modules().putData(apptest::module(1, QStringLiteral("Dashboards")));
        env.modules().putData(apptest::module(12, longName));
        env.modules().putData(apptest::module(9, QStringLiteral("Maintenance")));
        ModulesView &view = env.show();
        // Kept for the press action at the end. That step comes last because it opens the module
        // and the page under test may go away.
        QAccessibleInterface *tile = QAccessible::queryAccessibleInterface(env.tile(view, 12));
        QCOMPARE(tile->role(), QAccessible::Button);
        QCOMPARE(tile->text(QAccessible::Name), longName);
        QCOMPARE(QAccessible::queryAccessibleInterface(env.tile(view, 1))->text(QAccessible::Name),
                 QStringLiteral("Dashboards"));
        QCOMPARE(env.tile(view, 9)->focusPolicy(), Qt::NoFocus);
        const QStringList faults = testsupport::spokenFaults(&view) + testsupport::duplicateNames(&view);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QTRY_COMPARE(env.focusedTile(view), 0);
        QWidget *grid = env.tile(view, 1)->parentWidget();
        // Three tiles in the two columns of a 1024 pixel window leave the right place of the
        // second row empty, so a point just inside the lower right corner meets no tile.
        const QPoint below(grid->width() - 2, grid->height() - 2);
        // Makes sure of that, since a click on a tile would test something else.
        QCOMPARE(grid->childAt(below), nullptr);
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, below);
        QCOMPARE(env.focusedTile(view), 0);

        QVERIFY(tile->actionInterface());
        QVERIFY(tile->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        tile->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The action may take effect after doAction() has returned, so the selection is waited
        // for.
        QTRY_VERIFY(env.modules().isModuleSelected());
    }

    // The arrows walk the grid as it is drawn (3 columns here; the last two
    // of 20 tiles faded), and the tile they reach comes into view.
    void arrowsWalkTheGridAsDrawn_data()
    {
        // With 3 columns a tile's row is its index divided by 3, so down adds 3 and up takes 3
        // away. Start and goal are given as indexes in the list, not as module ids.
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("reached");
        const int right = Qt::Key_Right, left = Qt::Key_Left, up = Qt::Key_Up, down = Qt::Key_Down;
        QTest::newRow("right") << false << 0 << QList<int>{right} << 1;
        QTest::newRow("left") << false << 1 << QList<int>{left} << 0;
        // Index 2 ends the first row, and right leads on to index 3, the first tile of the second.
        QTest::newRow("right at the row's end goes on") << false << 2 << QList<int>{right} << 3;
        QTest::newRow("left at the start stays") << false << 0 << QList<int>{left} << 0;
        QTest::newRow("down") << false << 1 << QList<int>{down} << 4;
        QTest::newRow("up") << false << 4 << QList<int>{up} << 1;
        QTest::newRow("up on the first row stays") << false << 1 << QList<int>{up} << 1;
        QTest::newRow("down to the last rows, out of view")
            << false << 0 << QList<int>{down, down, down, down, down} << 15;
        // 15 and 3 make 18, the first faded tile. The focus stays and does not jump to another
        // tile in that row.
        QTest::newRow("down onto a faded tile stays") << false << 15 << QList<int>{down} << 15;
        QTest::newRow("right onto a faded tile stays") << false << 17 << QList<int>{right} << 17;
        // Mirrored, the list runs from right to left on screen, so the right arrow leads to the
        // smaller index.
        QTest::newRow("right to left: right goes back") << true << 1 << QList<int>{right} << 0;
        QTest::newRow("right to left: left goes on") << true << 1 << QList<int>{left} << 2;
        // The direction of the language does not touch up and down: 2 and 3 make 5.
        QTest::newRow("right to left: down") << true << 2 << QList<int>{down} << 5;
    }
    void arrowsWalkTheGridAsDrawn()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(int, start);
        QFETCH(QList<int>, keys);
        QFETCH(int, reached);
        ModulesEnv env;
        for (int id = 1; id <= 20; ++id) {
            // All twenty are granted, so the status alone fades ids 19 and 20, which are indexes
            // 18 and 19.
            env.privileges().putData(apptest::privilege(id));
            env.modules().putData(
                apptest::module(id, QStringLiteral("Module %1").arg(id), 1, id > 18 ? 1 : 0));
        }
        // Switched before the page is built, so here the grid is mirrored from the start.
        if (rightToLeft)
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        ModulesView &view = env.show(QSize(1300, 720));
        QTRY_COMPARE(view.columnCount(), 3);
        QCOMPARE(view.isRightToLeft(), rightToLeft);
        QVERIFY(view.tiles().at(18)->picture()->isFaded());
        auto *scroll = view.findChild<QScrollArea *>(QStringLiteral("moduleGrid"));
        view.tiles().at(start)->setFocus(Qt::TabFocusReason);
        // Brings the starting tile into view first, so the last check depends on the scrolling
        // done by the arrow keys and not on a start out of sight.
        scroll->ensureWidgetVisible(view.tiles().at(start), 0, 0);
        for (int key : keys)
            env.press(key);
        QCOMPARE(env.focusedTile(view), reached);
        const ModuleTile *tile = view.tiles().at(reached);
        const QRect shown(tile->mapTo(scroll->viewport(), QPoint(0, 0)), tile->size());
        // The whole tile has to lie inside the visible area, not just one corner. Five rows down
        // it would be outside without scrolling.
        QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(QString::number(shown.y())));
    }

    // Return, Enter and Space open the focused tile as a tap does; a faded
    // tile stays inert.
    void keysOpenTheFocusedTile_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("status");
        QTest::newRow("Return") << int(Qt::Key_Return) << 0;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << 0;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0;
        QTest::newRow("Return on a faded tile") << int(Qt::Key_Return) << 1;
    }
    void keysOpenTheFocusedTile()
    {
        QFETCH(int, key);
        QFETCH(int, status);
        ModulesEnv env;
        env.privileges().putData(apptest::privilege(12));
        env.modules().putData(apptest::module(12, QStringLiteral("Location"), 1, status));
        // The container and the group give the tap a complete choice, which for module 12 leads to
        // the annual power usage page.
        env.containers().putData(apptest::container(140, 12));
        env.groups().putData(apptest::group(546, 140));
        ModulesView &view = env.show();
        QTRY_VERIFY(env.tile(view, 12));
        // setFocus() does not ask for the focus policy, so the faded tile can be given the focus
        // here although Tab passes it.
        env.tile(view, 12)->setFocus(Qt::TabFocusReason);
        env.press(key);
        QCoreApplication::processEvents();
        if (status == 0) {
            QVERIFY(qobject_cast<AnnualPowerUsagePage *>(env.current()));
            QCOMPARE(env.modules().getSelectedModule(), 12);
        } else {
            QVERIFY(!env.modules().isModuleSelected());
            // The root is still in front, so no page was opened either.
            QVERIFY(qobject_cast<Navigation *>(env.current()));
        }
    }

    // By a click, or by Return or Space on the focused button.
    void logoutAsksFirst_data()
    {
        // 0 stands for a mouse click; no key used here has that value.
        QTest::addColumn<int>("key");
        QTest::newRow("click") << 0;
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void logoutAsksFirst()
    {
        QFETCH(int, key);
        ModulesEnv env;
        env.privileges().putData(apptest::privilege(1));
        env.modules().putData(apptest::module(1, QStringLiteral("Dashboards")));
        ModulesView &view = env.show();
        if (key == 0) {
            QTest::mouseClick(view.logoutButton(), Qt::LeftButton);
        } else {
            view.logoutButton()->setFocus(Qt::TabFocusReason);
            env.press(key);
        }
        // Checked right after the input, so the dialog has to open without blocking the code that
        // opened it.
        QCOMPARE(env.navigator().openDialogs().size(), 1);
        QVERIFY(qobject_cast<LogoutDialog *>(env.navigator().openDialogs().first()));
        // The stored login is still there: asking alone must not sign the user out.
        QVERIFY(env.prefs->get(pref_keys::login));
        // Closed here so that no dialog outlives the check while the environment is taken down.
        env.navigator().closeDialogs();
    }
};

// Widgets need a QApplication, which this main creates and the guiless one does not.
QTEST_MAIN(TestModulesPage)
#include "test_modules_page.moc"
