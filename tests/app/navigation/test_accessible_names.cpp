// Every control that takes the focus, by keys or by the mouse, is read
// right by a screen reader: on each page of the page tables with its data
// (alerts, tickets, the server's lists), in the side drawer and in the
// navigator's dialogs, which open on a named control. A name that says what
// it is (an icon-only button by its tooltip, a row by its title; a glyph of
// the icon font is no name), not a drop-down's value, on one line; no name
// shared by two controls; no container with the focus; as the screen
// opens, after Tab has gone round it and after the mouse has pressed its
// controls and its empty space, in English and after a switch to Arabic.

#include "app/alert/alert_env.h"
#include "app/navigation/every_table_page.h"
#include "support/screenshot.h"
#include "support/spoken_names.h"
#include "support/test_case.h"
#include "support/waits.h"

#include "app/navigation/spoken_walk.h"

#include "app/app_root.h"
#include "app/binding/base_binding.h"
#include "app/controller/userauth/login_controller.h"
#include "app/navigation/menu_page.h"
#include "app/ui/view/drawer/side_drawer.h"
#include "app/ui/view/userauth/otp_dialog.h"
#include "app/ui/widget/drawer_overlay.h"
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

namespace {

// The screen read as it stands, after Tab and after the mouse; empty when all is right.
QStringList readingFaults(QWidget *root, const QString &language)
{
    QStringList faults = spokenwalk::asItStands(root);
    faults << spokenwalk::byTab(root) << spokenwalk::byMouse(root);
    faults.removeDuplicates();
    for (QString &fault : faults)
        fault.prepend(language + QStringLiteral(": "));
    return faults;
}

} // namespace

class TestAccessibleNames : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void everyPageIsReadRight_data()
    {
        QTest::addColumn<MenuPage>("page");
        for (const MenuPage &page : everyTablePage())
            QTest::addRow("%s", qPrintable(describe(page))) << page;
        // The first screen of a user the server has granted nothing yet.
        QTest::addRow("welcome") << MenuPage::of(MenuPage::Kind::welcome);
    }
    void everyPageIsReadRight()
    {
        QFETCH(MenuPage, page);
        NamesEnv env;
        everypage::openAsReached(page);
        QWidget *shown = env.current();
        QVERIFY(env.settled());
        QStringList unnamed = unnamedStops(shown);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        QStringList faults = readingFaults(shown, QStringLiteral("English"));
        QVERIFY(env.settled());
        // The names follow the language.
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        QVERIFY(env.settled());
        unnamed = unnamedStops(env.current());
        faults << readingFaults(env.current(), QStringLiteral("Arabic"));
        QVERIFY(env.settled());
        env.navigator().switchLanguage(QStringLiteral("English"));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The menu button, the profile's picture, the entries and every row of
    // the opened tree with its stars; the backdrop over the page takes no
    // focus.
    void theDrawerIsReadRight()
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
        DrawerOverlay *overlay = DrawerOverlay::on(page);
        QVERIFY(overlay);
        // The backdrop as it stands (a press on it closes the drawer), the
        // drawer by keys and by the mouse.
        QStringList faults = spokenwalk::asItStands(overlay);
        faults << readingFaults(drawer, QStringLiteral("English"));
        testsupport::shoot(env.app->window(), QStringLiteral("names_drawer"));
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        QVERIFY(env.settled());
        QCOMPARE(page->drawer(), drawer);
        faults << spokenwalk::asItStands(overlay) << readingFaults(drawer, QStringLiteral("Arabic"));
        testsupport::shoot(env.app->window(), QStringLiteral("names_drawer_arabic"));
        env.navigator().switchLanguage(QStringLiteral("English"));
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Each dialog opens on a named control (the logout and version dialogs on
    // Yes and Close, the code dialog on its code), from the moment it shows,
    // and is read right by keys and by the mouse, in English and in Arabic.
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
        QTest::newRow("one-time code") << DialogOpening([](NamesEnv &env) {
            OtpDialog::open(core::Registry::find<LoginController>(), env.current());
        }) << "otpCodeField";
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
        QStringList faults = readingFaults(dialog, QStringLiteral("English"));
        QVERIFY(env.settled());
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        QVERIFY(env.settled());
        QCOMPARE(openDialog(env.navigator()), dialog);
        faults << readingFaults(dialog, QStringLiteral("Arabic"));
        testsupport::shoot(dialog, QStringLiteral("names_dialog_arabic_") + QTest::currentDataTag());
        QVERIFY(env.settled());
        env.navigator().switchLanguage(QStringLiteral("English"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "test_accessible_names.moc"
