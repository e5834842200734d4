// Every control the keyboard reaches has a name a screen reader reads out:
// on each page of the page tables, in the side drawer and in the
// navigator's dialogs, which open on a named control. An icon-only button
// is named by its tooltip, a row by its title; a glyph of the icon font is
// no name.

#include "app/alert/alert_env.h"
#include "app/navigation/every_table_page.h"
#include "support/screenshot.h"
#include "support/spoken_names.h"
#include "support/test_case.h"
#include "support/waits.h"

#include "app/app_root.h"
#include "app/binding/base_binding.h"
#include "app/navigation/menu_page.h"
#include "app/ui/view/drawer/side_drawer.h"
#include "app/ui/widget/drawer_row.h"
#include "app/ui/widget/menu_page_scaffold.h"

#include <QApplication>
#include <QDialog>
#include <QSet>
#include <QTest>

#include <functional>

using everypage::everyTablePage;

Q_DECLARE_METATYPE(MenuPage)

namespace {

using testsupport::unnamedStops;

// The application signed in as user 1 against the local server, in a
// 1024x720 window.
class NamesEnv : public alerttest::AlertEnv {
public:
    NamesEnv() : AlertEnv(false)
    {
        // Two modules with a branch each, for the modules page's tiles and
        // the drawer's tree.
        for (int module : {1, 12})
            privileges().putData(apptest::privilege(module));
        modules().putData(apptest::module(1, QStringLiteral("Dashboards")));
        modules().putData(apptest::module(12, QStringLiteral("Location Reporting")));
        containers().putData(apptest::container(142, 1));
        containers().putData(apptest::container(140, 12));
        for (const auto &[group, container, module] : {std::tuple{543, 142, 1}, std::tuple{546, 140, 12}}) {
            auto row = apptest::group(group, container);
            row->moduleId = module;
            groups().putData(row);
        }
        showApp(QSize(1024, 720));
        app->window()->activateWindow();
    }
};

// The dialog that opened last and is shown, or null.
QDialog *openDialog(navigation::Navigator &navigator)
{
    QDialog *dialog = testsupport::lastOf(navigator.openDialogs());
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Opens a dialog as the user does; the test then waits for it to show.
using DialogOpening = std::function<void(NamesEnv &)>;

// Taps a row of the settings page opened on top of the first screen.
DialogOpening fromSettings(const char *row)
{
    return [row](NamesEnv &env) {
        pushMenuPage(MenuPage::of(MenuPage::Kind::settings));
        auto *tapped = env.current()->findChild<DrawerRow *>(QString::fromLatin1(row));
        QVERIFY2(tapped, row);
        emit tapped->clicked();
    };
}

} // namespace

Q_DECLARE_METATYPE(DialogOpening)

class TestAccessibleNames : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void everyPageNamesItsControls_data()
    {
        QTest::addColumn<MenuPage>("page");
        for (const MenuPage &page : everyTablePage())
            QTest::addRow("%s", qPrintable(describe(page))) << page;
    }
    void everyPageNamesItsControls()
    {
        QFETCH(MenuPage, page);
        NamesEnv env;
        everypage::openAsReached(page);
        QWidget *shown = env.current();
        QVERIFY(env.settled());
        QStringList unnamed = unnamedStops(shown);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        // The names follow the language.
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        QVERIFY(env.settled());
        unnamed = unnamedStops(env.current());
        env.navigator().switchLanguage(QStringLiteral("English"));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    // The menu button, the profile's picture, the entries and every row of
    // the opened tree with its stars.
    void theDrawerNamesItsControls()
    {
        NamesEnv env;
        openMenuPage(MenuPage::placeholder(QStringLiteral("Start")));
        QVERIFY(env.settled());
        auto *page = qobject_cast<MenuPageScaffold *>(env.current());
        QVERIFY(page);
        QStringList unnamed = unnamedStops(page);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        page->leadingButton()->click();
        auto *drawer = qobject_cast<SideDrawer *>(page->drawer());
        QVERIFY(drawer);
        QVERIFY(env.settled());
        // Every branch opened: modules, their containers, their groups.
        if (!drawer->modulesExpanded())
            emit drawer->row(QStringLiteral("modulesHeader"))->clicked();
        QCoreApplication::processEvents();
        QSet<QString> opened;
        for (bool more = true; more;) {
            more = false;
            for (DrawerRow *row : drawer->findChildren<DrawerRow *>()) {
                const QString name = row->objectName();
                const bool branch = name.startsWith(QStringLiteral("module_")) ||
                                    name.startsWith(QStringLiteral("container_"));
                if (branch && !opened.contains(name)) {
                    opened.insert(name);
                    emit row->clicked();
                    QCoreApplication::processEvents();
                    more = true;
                    break; // the tree is built again
                }
            }
        }
        QVERIFY(drawer->row(QStringLiteral("group_546")));
        QVERIFY(drawer->starButton(546));
        unnamed = unnamedStops(drawer);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        testsupport::shoot(env.app->window(), QStringLiteral("names_drawer"));
    }

    // Each dialog opens on a named control (the logout and version dialogs on
    // Yes and Close), from the moment it shows, and names every control.
    void dialogsOpenOnANamedControl_data()
    {
        QTest::addColumn<DialogOpening>("open");
        QTest::addColumn<QString>("first");
        QTest::newRow("logout") << DialogOpening([](NamesEnv &env) {
            env.navigator().showLogoutDialog(env.current(), []() -> QCoro::Task<> { co_return; });
        }) << "logoutYes";
        QTest::newRow("version") << fromSettings("versionRow") << "closeButton";
        QTest::newRow("colour picker") << fromSettings("colorRow") << QString();
        QTest::newRow("message") << DialogOpening([](NamesEnv &env) {
            env.navigator().showMessage(QStringLiteral("namesMessage"),
                                        [](const AppLocalizations &texts) { return texts.diskFull(); });
        }) << QString();
    }
    void dialogsOpenOnANamedControl()
    {
        QFETCH(DialogOpening, open);
        QFETCH(QString, first);
        NamesEnv env;
        openMenuPage(MenuPage::placeholder(QStringLiteral("Start")));
        QVERIFY(env.settled());
        QDialog *shown = nullptr;
        QWidget *focusAtShow = nullptr;
        connect(&env.navigator(), &navigation::Navigator::dialogShown, this, [&](QDialog *dialog) {
            shown = dialog;
            focusAtShow = dialog->focusWidget();
        });
        open(env);
        QTRY_VERIFY(openDialog(env.navigator()));
        QDialog *dialog = openDialog(env.navigator());
        QCOMPARE(shown, dialog);
        if (!first.isEmpty()) {
            QVERIFY(focusAtShow);
            QCOMPARE(focusAtShow->objectName(), first);
        }
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_VERIFY(QApplication::focusWidget() && dialog->isAncestorOf(QApplication::focusWidget()));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(testsupport::reachedByKeys(focus), qPrintable(testsupport::placeOf(focus)));
        QVERIFY2(!testsupport::spokenName(focus).isEmpty(), qPrintable(testsupport::placeOf(focus)));
        if (!first.isEmpty())
            QCOMPARE(focus->objectName(), first);
        const QStringList unnamed = unnamedStops(dialog);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        testsupport::shoot(dialog, QStringLiteral("names_dialog_") + QTest::currentDataTag());
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "test_accessible_names.moc"
