// The side drawer as the user drives it over a page: the profile header,
// the favourites and the tree with its stars, a tap on the group already
// shown, the badge, the entries on top of the page, logout, the landscape
// phone, the keyboard alone, and screenshots in light, dark and Arabic.

#include "app/alert/centre_list.h"
#include "app/drawer/drawer_env.h"

#include "app/constants/app_global.h"
#include "app/controller/userauth/user_controller.h"
#include "app/data/network/my_api_client.h"
#include "app/l10n/app_localizations.h"
#include "app/ui/pages/location/annual_power_usage_page.h"
#include "app/ui/pages/standin/standin_page.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/drawer/side_drawer.h"
#include "app/ui/view/drawer/user_profile.h"
#include "app/ui/view/under_development/under_development.h"
#include "app/ui/view/userauth/set_password_page.h"
#include "app/ui/widget/drawer_overlay.h"
#include "app/ui/widget/drawer_row.h"
#include "app/ui/widget/logout_dialog.h"
#include "support/focus_mark.h"
#include "support/png_bytes.h"
#include "support/screenshot.h"
#include "support/spoken_names.h"
#include "support/test_case.h"
#include <map>

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using drawertest::DrawerEnv;

namespace {

// A PNG of the given colour, in Base64.
QString pictureBase64(const QColor &colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

class DrawerPageEnv : public DrawerEnv {
public:
    DrawerPageEnv()
    {
        prefs->set(pref_keys::name, QStringLiteral("Olivia Marsh"));
        prefs->set(pref_keys::title, QStringLiteral("Head of Building Operations Services"));
        prefs->set(pref_keys::companyDetail, QStringLiteral("Harbour View Towers Ltd"));
        prefs->set(pref_keys::userLoginId, 101);
        privileges().putData(apptest::privilege(1));
        privileges().putData(apptest::privilege(12));
        modules().putData(apptest::module(1, QStringLiteral("Dashboards")));
        modules().putData(apptest::module(12, QStringLiteral("Location")));
        containers().putData(apptest::container(142, 1));
        containers().putData(apptest::container(140, 12));
        groups().putData(drawertest::group(543, 142, 1, QStringLiteral("Dashboards")));
        groups().putData(drawertest::group(546, 140, 12, QStringLiteral("Annual Power Usage")));
        groups().putData(drawertest::group(573, 140, 12, QStringLiteral("Monthly Power Usage")));
        // A fresh user controller reads the profile stored above.
        core::Registry::delete_<UserController>();
        openMenuPage(MenuPage::placeholder(QStringLiteral("Start")));
        QCoreApplication::processEvents();
    }

    MenuPageScaffold *page() { return qobject_cast<MenuPageScaffold *>(current()); }

    SideDrawer *open()
    {
        MenuPageScaffold *scaffold = page();
        if (!scaffold)
            return nullptr;
        QTest::mouseClick(scaffold->leadingButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        return qobject_cast<SideDrawer *>(scaffold->drawer());
    }

    // Opens the drawer by keyboard: Return on the menu button.
    SideDrawer *openByKeyboard()
    {
        page()->leadingButton()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        return qobject_cast<SideDrawer *>(page()->drawer());
    }

    // Keys go to the window as a keyboard sends them: to the focus widget.
    void press(int key)
    {
        // Other windows of the run may hold the activation: keys go to this one.
        app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app->window()));
        QTest::keyClick(app->window()->windowHandle(), Qt::Key(key));
        QCoreApplication::processEvents();
    }

    void pressWith(int key, Qt::KeyboardModifiers modifiers)
    {
        app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app->window()));
        QTest::keyClick(app->window()->windowHandle(), Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }

    // Tab until the named row of the drawer holds the focus.
    bool tabTo(SideDrawer *drawer, const QString &row)
    {
        for (int i = 0; i < 30; ++i) {
            if (QApplication::focusWidget() && QApplication::focusWidget() == drawer->row(row))
                return true;
            press(Qt::Key_Tab);
        }
        return false;
    }

    static bool showsFocusMark(DrawerRow *row)
    {
        return testsupport::drawnInHighlight(row, QPoint(1, row->height() / 2));
    }

    // Taps a row of the drawer and lets its change show.
    static void tap(SideDrawer *drawer, const QString &row)
    {
        DrawerRow *target = drawer->row(row);
        QVERIFY2(target, qPrintable(row));
        QTest::mouseClick(target, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Opens the way to module 12's container 140; the branches the
    // controller remembers open stay open.
    static void openTree(SideDrawer *drawer)
    {
        if (!drawer->modulesExpanded())
            tap(drawer, QStringLiteral("modulesHeader"));
        if (!drawer->row(QStringLiteral("container_140")))
            tap(drawer, QStringLiteral("module_12"));
        if (!drawer->row(QStringLiteral("group_546")))
            tap(drawer, QStringLiteral("container_140"));
    }
};

} // namespace

class TestSideDrawer : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void profileHeaderShowsTheUser()
    {
        DrawerPageEnv env;
        env.prefs->set(pref_keys::profileImage, pictureBase64(Qt::red));
        core::Registry::delete_<UserController>();
        SideDrawer *drawer = env.open();
        QVERIFY(drawer);
        UserProfile *profile = drawer->profile();
        QCOMPARE(profile->nameLabel()->text(), QStringLiteral("Olivia Marsh"));
        // Five words: the first four and "...".
        QCOMPARE(profile->titleLabel()->text(), QStringLiteral("Head of Building Operations..."));
        QCOMPARE(profile->companyLabel()->toolTip(), QStringLiteral("Harbour View Towers Ltd"));
        QVERIFY(!profile->showsPlaceholder());
        QCOMPARE(profile->height(), qRound(env.app->window()->height() * UserProfile::kHeightShare));

        // The avatar leads to the password change with the login id.
        QTest::mouseClick(profile->avatar(), Qt::LeftButton);
        auto *password = qobject_cast<SetPasswordPage *>(env.current());
        QVERIFY(password);
        QCOMPARE(password->userId(), 101);
        QCOMPARE(env.navigator().depth(), 2);
    }

    void pictureThatDoesNotDecodeShowsThePlaceholder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("placeholder");
        QTest::newRow("picture") << pictureBase64(Qt::blue) << false;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("not Base64") << QStringLiteral("%%% not base64 %%%") << true;
        QTest::newRow("Base64 of text") << QStringLiteral("aGVsbG8gd29ybGQ=") << true;
        QTest::newRow("cut picture") << pictureBase64(Qt::blue).left(24) << true;
    }
    void pictureThatDoesNotDecodeShowsThePlaceholder()
    {
        QFETCH(QString, text);
        QFETCH(bool, placeholder);
        QCOMPARE(UserProfile::decodePicture(text).isNull(), placeholder);
        DrawerPageEnv env;
        env.prefs->set(pref_keys::profileImage, text);
        core::Registry::delete_<UserController>();
        SideDrawer *drawer = env.open();
        QCOMPARE(drawer->profile()->showsPlaceholder(), placeholder);
        QVERIFY(!drawer->profile()->avatar()->icon().isNull());
    }

    void starInTheTreeMakesAFavourite()
    {
        DrawerPageEnv env;
        SideDrawer *drawer = env.open();
        QVERIFY(drawer->favouritesExpanded());
        QVERIFY(!drawer->modulesExpanded());
        QCOMPARE(drawer->row(QStringLiteral("favouritesHeader"))->text(),
                 QStringLiteral("Your Favorites (0)"));
        QVERIFY(!drawer->row(QStringLiteral("module_12")));

        DrawerPageEnv::openTree(drawer);
        // Module 12's branch is open; module 1's is not.
        QVERIFY(drawer->row(QStringLiteral("container_140")));
        QVERIFY(!drawer->row(QStringLiteral("container_142")));
        QCOMPARE(drawer->row(QStringLiteral("module_12"))->toolTip(), QStringLiteral("Collapse menu"));
        QCOMPARE(drawer->row(QStringLiteral("module_1"))->toolTip(), QStringLiteral("Expand menu"));
        QCOMPARE(drawer->row(QStringLiteral("group_546"))->text(), QStringLiteral("Annual Power Usage"));
        QCOMPARE(drawer->starButton(546)->toolTip(), QStringLiteral("Make it favorite"));

        QTest::mouseClick(drawer->starButton(573), Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::mouseClick(drawer->starButton(546), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(drawer->row(QStringLiteral("favouritesHeader"))->text(),
                 QStringLiteral("Your Favorites (2)"));
        QCOMPARE(drawer->starButton(546)->toolTip(), QStringLiteral("Make it disfavor"));
        // Listed in the group list's order, numbered.
        DrawerRow *first = drawer->row(QStringLiteral("favourite_546"));
        DrawerRow *second = drawer->row(QStringLiteral("favourite_573"));
        QVERIFY(first && second);
        QVERIFY(first->y() < second->y());
        QCOMPARE(first->iconLabel()->text(), QStringLiteral("1."));
        QCOMPARE(first->height(), SideDrawer::kFavouriteRowHeight);
        QTRY_COMPARE(env.updates().size(), 2);
        // The two requests travel apart, so the server may take them in either order.
        std::map<std::int64_t, std::int64_t> orderByGroup;
        for (const boost::json::object &update : env.updates())
            orderByGroup[update.at("group_id").as_int64()] = update.at("favourite_order").as_int64();
        QCOMPARE(orderByGroup, (std::map<std::int64_t, std::int64_t>{{573, 1}, {546, 2}}));

        // The branches stay open while the controller lives; the sections start as they were.
        QTest::keyClick(DrawerOverlay::on(env.page()), Qt::Key_Escape);
        QTRY_VERIFY(!env.page()->drawer());
        drawer = env.open();
        QVERIFY(!drawer->modulesExpanded());
        DrawerPageEnv::tap(drawer, QStringLiteral("modulesHeader"));
        QVERIFY(drawer->row(QStringLiteral("group_546")));
    }

    void tappingTheShownGroupOnlyClosesTheDrawer()
    {
        DrawerPageEnv env;
        SideDrawer *drawer = env.open();
        DrawerPageEnv::openTree(drawer);
        DrawerPageEnv::tap(drawer, QStringLiteral("group_546"));
        auto *annual = qobject_cast<AnnualPowerUsagePage *>(env.current());
        QVERIFY(annual);
        QTRY_COMPARE(env.updates().size(), 1);

        drawer = env.open();
        DrawerPageEnv::openTree(drawer);
        QPointer<SideDrawer> shown = drawer;
        DrawerPageEnv::tap(drawer, QStringLiteral("group_546"));
        QTRY_VERIFY(!shown);
        QCOMPARE(env.current(), annual);

        // From the favourites, the same group opens again; it is the only
        // group told as opened since the first: the tap on the shown group
        // told none.
        const auto opened = [&env] {
            int count = 0;
            for (const boost::json::object &body : env.updates())
                count += body.contains("is_selected");
            return count;
        };
        env.drawer().makeFavourite(0, 0);
        drawer = env.open();
        DrawerPageEnv::tap(drawer, QStringLiteral("favourite_546"));
        QTRY_VERIFY(env.current() != annual);
        QVERIFY(qobject_cast<AnnualPowerUsagePage *>(env.current()));
        QTRY_COMPARE(opened(), 2);
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QCOMPARE(opened(), 2);
    }

    void groupWithoutAPageOpensThePlaceholderWithItsPath()
    {
        DrawerPageEnv env;
        // (The report groups 552-557 open their module's reports, not this placeholder.)
        env.groups().putData(drawertest::group(558, 140, 12, QStringLiteral("Archived Reports")));
        SideDrawer *drawer = env.open();
        DrawerPageEnv::openTree(drawer);
        DrawerPageEnv::tap(drawer, QStringLiteral("group_558"));
        auto *page = qobject_cast<UnderDevelopment *>(env.current());
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("Container 140 / Archived Reports"));
        // The placeholder carries the drawer too.
        drawer = env.open();
        QVERIFY(drawer);
        QCOMPARE(drawer->row(QStringLiteral("favouritesHeader"))->text(),
                 QStringLiteral("Your Favorites (0)"));
    }

    void badgeShowsUnviewedMessages()
    {
        DrawerPageEnv env;
        SideDrawer *drawer = env.open();
        QVERIFY(drawer->badge()->isHidden());
        QTest::keyClick(DrawerOverlay::on(env.page()), Qt::Key_Escape);
        env.storeMessage(QStringLiteral("m1"), 1, false);
        env.storeMessage(QStringLiteral("m2"), 1, false);
        env.storeMessage(QStringLiteral("m3"), 1, true);
        // Read again at each opening.
        drawer = env.open();
        QVERIFY(!drawer->badge()->isHidden());
        QCOMPARE(drawer->badge()->text(), QStringLiteral("2"));
    }

    // The count reads whole up to 99, then "99+", never cut by the bell.
    void badgeCountsAreNeverCut_data()
    {
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("text");
        QTest::newRow("one digit") << 7 << QStringLiteral("7");
        QTest::newRow("two digits") << 32 << QStringLiteral("32");
        QTest::newRow("99") << 99 << QStringLiteral("99");
        QTest::newRow("above 99") << 120 << QStringLiteral("99+");
    }

    void badgeCountsAreNeverCut()
    {
        QFETCH(int, unread);
        QFETCH(QString, text);
        DrawerPageEnv env;
        for (int i = 0; i < unread; ++i)
            env.storeMessage(QStringLiteral("m%1").arg(i), 1, false);
        SideDrawer *drawer = env.open();
        QLabel *badge = drawer->badge();
        QTRY_VERIFY(!badge->isHidden());
        QCOMPARE(badge->text(), text);
        // Wide enough for its text, and whole inside what holds it.
        QVERIFY(badge->width() >= badge->fontMetrics().horizontalAdvance(text));
        QVERIFY(badge->parentWidget()->rect().contains(badge->geometry()));
        QWidget *bell = drawer->row(QStringLiteral("notificationsEntry"))->iconLabel();
        const QRect bellRect(bell->mapTo(badge->parentWidget(), QPoint(0, 0)), bell->size());
        QVERIFY(bellRect.intersects(badge->geometry())); // still on the bell's corner
        QVERIFY(testsupport::shoot(drawer, QStringLiteral("drawer_badge_%1").arg(unread)));
    }

    void entriesOpenOnTopOfThePage_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("page");
        QTest::newRow("settings") << QStringLiteral("settingsEntry") << QStringLiteral("SettingPage");
        QTest::newRow("features") << QStringLiteral("featuresEntry") << QStringLiteral("FeaturesPage");
        QTest::newRow("notifications")
            << QStringLiteral("notificationsEntry") << QStringLiteral("NotificationPage");
    }
    void entriesOpenOnTopOfThePage()
    {
        QFETCH(QString, entry);
        QFETCH(QString, page);
        DrawerPageEnv env;
        QWidget *start = env.current();
        SideDrawer *drawer = env.open();
        QCOMPARE(drawer->row(QStringLiteral("settingsEntry"))->toolTip(), QStringLiteral("Go to settings"));
        DrawerPageEnv::tap(drawer, entry);
        QCOMPARE(env.navigator().depth(), 2);
        QWidget *top = env.current();
        QCOMPARE(QString::fromLatin1(top->metaObject()->className()), page);
        // The centre is looked at once it shows its list, not its busy state.
        if (page == QLatin1String("NotificationPage"))
            QVERIFY(alerttest::waitForCentreList());
        testsupport::shoot(env.app->window(), QStringLiteral("on_top_") + page);
        // Back returns to the page below, its drawer closed.
        auto *back = top->findChild<QToolButton *>(QStringLiteral("backButton"));
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(env.current(), start);
        QTRY_VERIFY(!env.page()->drawer());
        // The notification centre reads its boxes on the worker: that ends here.
        QTRY_COMPARE(testsupport::TestCase::unfinishedWorks(), 0);
    }

    // The customer's logo is fetched once in a run: an opening while it is
    // still coming waits for that fetch, and every later opening shows the
    // picture kept from it.
    void theLogoIsFetchedOnce()
    {
        DrawerPageEnv env;
        const QString path = QStringLiteral("/assets/tests/drawer-logo-once.png");
        ops::Reply picture{200, testsupport::pngBytes(120, 40, Qt::darkBlue)};
        picture.contentType = "image/png";
        env.ops.server.setReply("GET", path, picture);
        env.ops.server.holdAnswers(path);
        env.prefs->set(pref_keys::logoUrl, QStringLiteral("https://") + env.ops.host() + path);
        // A fresh drawer controller reads the address stored above.
        core::Registry::delete_<MyDrawerController>();
        const auto fetches = [&env, &path] {
            int count = 0;
            for (const ops::RecordedRequest &request : env.ops.server.requests())
                count += request.path == path;
            return count;
        };
        const auto logo = [](SideDrawer *drawer) {
            return drawer ? drawer->findChild<QToolButton *>(QStringLiteral("customerLogo")) : nullptr;
        };

        SideDrawer *drawer = env.open();
        QVERIFY(logo(drawer));
        QTRY_COMPARE(env.ops.server.heldAnswers(path), 1);
        QTest::keyClick(DrawerOverlay::on(env.page()), Qt::Key_Escape);
        QTRY_VERIFY(!env.page()->drawer());
        drawer = env.open();
        QVERIFY(logo(drawer));
        env.ops.server.releaseAnswers(path);
        QTRY_VERIFY(logo(drawer)->property("loaded").toBool());
        QCOMPARE(fetches(), 1);

        for (int opening = 0; opening < 3; ++opening) {
            QTest::keyClick(DrawerOverlay::on(env.page()), Qt::Key_Escape);
            QTRY_VERIFY(!env.page()->drawer());
            drawer = env.open();
            QVERIFY(logo(drawer));
            QTRY_VERIFY(logo(drawer)->property("loaded").toBool());
        }
        QCOMPARE(fetches(), 1);
        testsupport::shoot(env.app->window(), QStringLiteral("drawer_logo_kept"));
    }

    void logoutFromTheDrawer()
    {
        DrawerPageEnv env;
        SideDrawer *drawer = env.open();
        DrawerPageEnv::tap(drawer, QStringLiteral("logoutEntry"));
        const auto dialogs = env.navigator().openDialogs();
        QCOMPARE(dialogs.size(), 1);
        auto *dialog = qobject_cast<LogoutDialog *>(dialogs.first());
        QVERIFY(dialog);
        QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginPage *>(env.current()), 10000);
        QCOMPARE(env.ops.server.requestsTo(QStringLiteral("/logout")).size(), 1);
        QVERIFY(!core::Registry::isPrepared<MyDrawerController>());
        QVERIFY(core::Registry::isRegistered<MyDrawerController>());
    }

    void landscapePhoneShowsOnlyTheTree()
    {
        DrawerPageEnv env;
        platform::forceMobile(true);
        env.app->window()->resize(900, 500);
        SideDrawer *drawer = env.open();
        QVERIFY(drawer->treeOnly());
        QVERIFY(!drawer->profile());
        QVERIFY(!drawer->row(QStringLiteral("logoutEntry")));
        QVERIFY(drawer->row(QStringLiteral("modulesHeader")));
        QTest::keyClick(DrawerOverlay::on(env.page()), Qt::Key_Escape);
        env.app->window()->resize(500, 900);
        drawer = env.open();
        QVERIFY(!drawer->treeOnly());
        QVERIFY(drawer->row(QStringLiteral("logoutEntry")));
    }

    // Return or Space on a group's star makes the group a favourite and
    // leaves the page as it is (the key is the star's, not its row's); the
    // star keeps the focus in the tree built anew.
    void starTakesTheKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void starTakesTheKeys()
    {
        QFETCH(int, key);
        DrawerPageEnv env;
        QPointer<QWidget> page = env.current();
        QPointer<SideDrawer> drawer = env.open();
        DrawerPageEnv::openTree(drawer);
        drawer->starButton(546)->setFocus(Qt::TabFocusReason);
        env.press(key);
        QVERIFY2(page && env.current() == page && drawer, "the key opened the group's page");
        QTRY_COMPARE(drawer->row(QStringLiteral("favouritesHeader"))->text(),
                     QStringLiteral("Your Favorites (1)"));
        QTRY_COMPARE(env.updates().size(), 1);
        QCOMPARE(QApplication::focusWidget(), drawer->starButton(546));
        QCOMPARE(drawer->starButton(546)->toolTip(), QStringLiteral("Make it disfavor"));
    }

    // The menu button opens the drawer by Return, Enter or Space; Escape
    // closes it.
    void menuButtonOpensByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void menuButtonOpensByKeyboard()
    {
        QFETCH(int, key);
        DrawerPageEnv env;
        QToolButton *button = env.page()->leadingButton();
        QCOMPARE(button->objectName(), QStringLiteral("drawerButton"));
        button->setFocus(Qt::TabFocusReason);
        env.press(key);
        QVERIFY(qobject_cast<SideDrawer *>(env.page()->drawer()));
        env.press(Qt::Key_Escape);
        QTRY_VERIFY(!env.page()->drawer());
        // Back on the button: the same key opens the drawer again.
        QCOMPARE(QApplication::focusWidget(), button);
        env.press(key);
        QVERIFY(qobject_cast<SideDrawer *>(env.page()->drawer()));
    }

    // Tab walks the drawer's rows, each showing the focus; Return or Space
    // acts on the row and the focus stays on it, in the tree built anew.
    void rowsByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void rowsByKeyboard()
    {
        QFETCH(int, key);
        DrawerPageEnv env;
        env.page()->leadingButton()->setFocus(Qt::TabFocusReason);
        env.press(Qt::Key_Space);
        auto *drawer = qobject_cast<SideDrawer *>(env.page()->drawer());
        QVERIFY(drawer);
        QVERIFY(!drawer->modulesExpanded());
        QVERIFY(env.tabTo(drawer, QStringLiteral("modulesHeader")));
        QVERIFY(DrawerPageEnv::showsFocusMark(drawer->row(QStringLiteral("modulesHeader"))));

        env.press(key);
        QTRY_VERIFY(drawer->row(QStringLiteral("module_12")));
        QVERIFY(drawer->modulesExpanded());
        QCOMPARE(QApplication::focusWidget(), drawer->row(QStringLiteral("modulesHeader")));
        QVERIFY(DrawerPageEnv::showsFocusMark(drawer->row(QStringLiteral("modulesHeader"))));

        QVERIFY(env.tabTo(drawer, QStringLiteral("module_12")));
        QVERIFY(!DrawerPageEnv::showsFocusMark(drawer->row(QStringLiteral("modulesHeader"))));
        QVERIFY(DrawerPageEnv::showsFocusMark(drawer->row(QStringLiteral("module_12"))));
        env.press(key);
        QTRY_VERIFY(drawer->row(QStringLiteral("container_140")));
        QCOMPARE(QApplication::focusWidget(), drawer->row(QStringLiteral("module_12")));

        // The entries under the tree act on the key too: settings opens on top.
        QVERIFY(env.tabTo(drawer, QStringLiteral("settingsEntry")));
        QVERIFY(DrawerPageEnv::showsFocusMark(drawer->row(QStringLiteral("settingsEntry"))));
        testsupport::shoot(env.app->window(), QStringLiteral("drawer_focus_dark"));
        // The drawer builds itself anew for a theme or language: the mark in each.
        core::Locator::get<MyTheme>().switchTheme(false);
        QCoreApplication::processEvents();
        drawer->row(QStringLiteral("settingsEntry"))->setFocus(Qt::TabFocusReason);
        QVERIFY(DrawerPageEnv::showsFocusMark(drawer->row(QStringLiteral("settingsEntry"))));
        testsupport::shoot(env.app->window(), QStringLiteral("drawer_focus_light"));
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(drawer->layoutDirection(), Qt::RightToLeft);
        QCoreApplication::processEvents();
        drawer->row(QStringLiteral("settingsEntry"))->setFocus(Qt::TabFocusReason);
        QVERIFY(DrawerPageEnv::showsFocusMark(drawer->row(QStringLiteral("settingsEntry"))));
        testsupport::shoot(env.app->window(), QStringLiteral("drawer_focus_arabic"));
        env.press(key);
        QTRY_COMPARE(env.current()->objectName(), QStringLiteral("settingPage"));
    }

    // While the drawer is open, Tab and Shift+Tab go round its own stops
    // (the page behind it is never reached) and each shows where it is: the
    // tree's scroll area is no stop of its own, its rows are.
    void tabStaysInTheOpenDrawer_data() { tabAndShiftTabRows(); }
    void tabStaysInTheOpenDrawer()
    {
        QFETCH(bool, backwards);
        DrawerPageEnv env;
        env.page()->leadingButton()->setFocus(Qt::TabFocusReason);
        env.press(Qt::Key_Return);
        auto *drawer = qobject_cast<SideDrawer *>(env.page()->drawer());
        QVERIFY(drawer);
        QStringList visited;
        for (int i = 0; i < 25; ++i) {
            if (backwards)
                env.pressWith(Qt::Key_Tab, Qt::ShiftModifier);
            else
                env.press(Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus && drawer->isAncestorOf(focus),
                     qPrintable(QStringLiteral("press %1 took the focus to %2")
                                    .arg(i + 1)
                                    .arg(focus ? focus->objectName() : QStringLiteral("nothing"))));
            QVERIFY2(!qobject_cast<QScrollArea *>(focus), qPrintable(focus->objectName()));
            visited << focus->objectName();
        }
        for (const char *stop : {"avatar", "favouritesHeader", "modulesHeader", "logoutEntry"})
            QVERIFY2(visited.contains(QLatin1String(stop)), qPrintable(visited.join(QLatin1Char(' '))));
        // Round and round: the stops come again in the same order.
        const qsizetype round = visited.indexOf(visited.first(), 1);
        QVERIFY2(round > 0, qPrintable(visited.join(QLatin1Char(' '))));
        QCOMPARE(visited.mid(round, round), visited.mid(0, round));
    }

    // Opened by keyboard, the drawer starts with its first stop (the avatar)
    // holding the focus, its mark shown, not the drawer's frame.
    void theDrawerOpensOnItsFirstStop()
    {
        DrawerPageEnv env;
        SideDrawer *drawer = env.openByKeyboard();
        QVERIFY(drawer);
        QWidget *avatar = drawer->findChild<QWidget *>(QStringLiteral("avatar"));
        QVERIFY(avatar);
        QCOMPARE(QApplication::focusWidget(), avatar);
        testsupport::shoot(env.app->window(), QStringLiteral("drawer_opened_dark"));
        const QImage marked = testsupport::seenAs(avatar);
        avatar->clearFocus();
        QVERIFY(testsupport::showsFocusMark(marked, testsupport::seenAs(avatar)));
        avatar->setFocus(Qt::TabFocusReason);
        core::Locator::get<MyTheme>().switchTheme(false);
        QCoreApplication::processEvents();
        testsupport::shoot(env.app->window(), QStringLiteral("drawer_opened_light"));
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(drawer->layoutDirection(), Qt::RightToLeft);
        QCoreApplication::processEvents();
        testsupport::shoot(env.app->window(), QStringLiteral("drawer_opened_arabic"));
    }

    // Rows built later (a branch opened) take their place in the order: Tab
    // from the last module row goes on down to the entries under the tree,
    // and Shift+Tab comes back to it.
    void tabFollowsTheRowsOfAnOpenedBranch()
    {
        DrawerPageEnv env;
        SideDrawer *drawer = env.openByKeyboard();
        QVERIFY(drawer);
        QVERIFY(env.tabTo(drawer, QStringLiteral("modulesHeader")));
        env.press(Qt::Key_Return);
        QTRY_VERIFY(drawer->row(QStringLiteral("module_12")));
        QVERIFY(env.tabTo(drawer, QStringLiteral("module_12")));
        env.press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), drawer->row(QStringLiteral("notificationsEntry")));
        env.pressWith(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), drawer->row(QStringLiteral("module_12")));
        // Its own branch opened too: its rows come between it and the entries.
        env.press(Qt::Key_Return);
        QTRY_VERIFY(drawer->row(QStringLiteral("container_140")));
        env.press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), drawer->row(QStringLiteral("container_140")));
    }

    // Escape, wherever the focus is in the drawer, closes it and gives the
    // focus back to the menu button.
    void escapeGivesTheFocusBackToTheMenuButton()
    {
        DrawerPageEnv env;
        QToolButton *button = env.page()->leadingButton();
        button->setFocus(Qt::TabFocusReason);
        env.press(Qt::Key_Return);
        auto *drawer = qobject_cast<SideDrawer *>(env.page()->drawer());
        QVERIFY(drawer);
        // A control of the page that follows the drawer in the window's order
        // (one the page made later): the focus does not pass on to it.
        auto *later = new QPushButton(QStringLiteral("Later"), env.page());
        later->show();
        QVERIFY(env.tabTo(drawer, QStringLiteral("settingsEntry")));
        env.press(Qt::Key_Escape);
        QTRY_VERIFY(!env.page()->drawer());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));
    }

    // Made shorter than the height its parts need, the open drawer scrolls
    // as a whole (its header and entries in the tree's scroll area), and
    // made taller again, only its tree scrolls; the focus stays on its row.
    void aDrawerMadeShortScrollsAsAWhole()
    {
        DrawerPageEnv env;
        env.app->window()->resize(1024, 720);
        env.page()->leadingButton()->setFocus(Qt::TabFocusReason);
        env.press(Qt::Key_Return);
        auto *drawer = qobject_cast<SideDrawer *>(env.page()->drawer());
        QVERIFY(drawer);
        QVERIFY(env.tabTo(drawer, QStringLiteral("modulesHeader")));
        const auto scrollsWhole = [drawer] {
            auto *tree = drawer->findChild<QScrollArea *>(QStringLiteral("drawerTree"));
            return tree && drawer->profile() && tree->isAncestorOf(drawer->profile()) &&
                   tree->isAncestorOf(drawer->row(QStringLiteral("logoutEntry")));
        };
        QVERIFY(!scrollsWhole());
        env.app->window()->resize(1024, 480);
        QTRY_VERIFY(scrollsWhole());
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget *>(drawer->row(QStringLiteral("modulesHeader"))));
        env.app->window()->resize(1024, 720);
        QTRY_VERIFY(!scrollsWhole());
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget *>(drawer->row(QStringLiteral("modulesHeader"))));
    }

    // A group titled with 2,000 characters takes a few lines in the tree
    // (one as a favourite), ends in an ellipsis and shows whole in its
    // tooltip; its star stays beside its text, the window keeps its size.
    void aLongGroupTitleTakesAFewLines_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("look");
        const QString words =
            QStringLiteral("Harbour View chilled water energy report ").repeated(49).left(2000);
        const QString word = QString(2000, QLatin1Char('W'));
        for (const char *look : {"light", "dark", "arabic"}) {
            QTest::addRow("words, %s", look) << words << QString::fromLatin1(look);
            QTest::addRow("one word, %s", look) << word << QString::fromLatin1(look);
        }
    }
    void aLongGroupTitleTakesAFewLines()
    {
        QFETCH(QString, title);
        QFETCH(QString, look);
        DrawerPageEnv env;
        env.groups().putData(drawertest::group(601, 140, 12, title));
        core::Locator::get<MyTheme>().switchTheme(look == QLatin1String("dark"));
        if (look == QLatin1String("arabic"))
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QCoreApplication::processEvents();
        const QSize window = env.app->window()->size();
        SideDrawer *drawer = env.open();
        DrawerPageEnv::openTree(drawer);
        QTest::mouseClick(drawer->starButton(601), Qt::LeftButton);
        QTRY_VERIFY(drawer->row(QStringLiteral("favourite_601")));
        QCoreApplication::processEvents();
        testsupport::shoot(env.app->window(), QStringLiteral("drawer_long_title_") + QTest::currentDataTag());
        QCOMPARE(env.app->window()->size(), window);
        for (const char *name : {"group_601", "favourite_601"}) {
            DrawerRow *row = drawer->row(QString::fromLatin1(name));
            QVERIFY(row);
            QLabel *text = row->textLabel();
            const int lines = name[0] == 'g' ? 3 : 1;
            const int lineHeight = text->fontMetrics().lineSpacing();
            QVERIFY2(text->heightForWidth(text->width()) <= lines * lineHeight + 4,
                     qPrintable(QStringLiteral("%1: %2 pixels for lines of %3")
                                    .arg(name)
                                    .arg(text->height())
                                    .arg(lineHeight)));
            QVERIFY2(text->text().endsWith(QChar(0x2026)), qPrintable(text->text().right(20)));
            QVERIFY(text->text().count(QLatin1Char('\n')) <= lines - 1);
            QCOMPARE(text->toolTip(), title);
            QCOMPARE(row->text(), title);
            QVERIFY(row->width() <= drawer->width());
        }
        // The star beside the text, within the row.
        QToolButton *star = drawer->starButton(601);
        DrawerRow *row = drawer->row(QStringLiteral("group_601"));
        QVERIFY(row->rect().contains(QRect(star->mapTo(row, QPoint(0, 0)), star->size())));
    }

    // A click on a branch (a section's heading, a module, a container)
    // opens or closes it, and the focus is on its row in the tree built
    // anew, marked, never on the backdrop over the page; Tab goes on from
    // there to the row under it.
    void aClickedBranchKeepsTheFocus_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("favourites heading") << QStringLiteral("favouritesHeader");
        QTest::newRow("modules heading") << QStringLiteral("modulesHeader");
        QTest::newRow("module") << QStringLiteral("module_12");
        QTest::newRow("container") << QStringLiteral("container_140");
    }
    void aClickedBranchKeepsTheFocus()
    {
        QFETCH(QString, row);
        DrawerPageEnv env;
        SideDrawer *drawer = env.open();
        QVERIFY(drawer);
        DrawerPageEnv::openTree(drawer);
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QPointer<DrawerRow> tapped = drawer->row(row);
        QVERIFY(tapped);
        const bool wasOpen = QAccessible::queryAccessibleInterface(tapped)->state().expanded;
        QVERIFY(wasOpen);
        QTest::mouseClick(tapped, Qt::LeftButton);
        QTRY_VERIFY(drawer->row(row) && drawer->row(row) != tapped);
        DrawerRow *again = drawer->row(row);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(again));
        QVERIFY(DrawerPageEnv::showsFocusMark(again));
        QVERIFY(!QAccessible::queryAccessibleInterface(again)->state().expanded);
        QVERIFY(QAccessible::queryAccessibleInterface(again)->state().collapsed);
        testsupport::shoot(env.app->window(), QStringLiteral("drawer_branch_clicked_") + row);
        env.press(Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        QVERIFY(next && drawer->isAncestorOf(next));
        QVERIFY2(next->mapTo(drawer, QPoint(0, 0)).y() > again->mapTo(drawer, QPoint(0, 0)).y(),
                 qPrintable(next->objectName()));
    }

    // The backdrop is no control: a click on the drawer's empty space (the
    // tree under its last row) leaves the focus on the row that had it.
    void aClickOnTheDrawersEmptySpaceLeavesTheFocus()
    {
        DrawerPageEnv env;
        SideDrawer *drawer = env.open();
        QVERIFY(drawer);
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        DrawerRow *row = drawer->row(QStringLiteral("modulesHeader"));
        row->setFocus(Qt::TabFocusReason);
        auto *tree = drawer->findChild<QWidget *>(QStringLiteral("treeContent"));
        QVERIFY(tree);
        const QPoint below(tree->width() / 2, tree->height() - 4);
        QCOMPARE(tree->childAt(below), nullptr);
        QTest::mouseClick(tree, Qt::LeftButton, Qt::NoModifier, below);
        QVERIFY(env.page()->drawer());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(row));
        QCOMPARE(DrawerOverlay::on(env.page())->focusPolicy(), Qt::NoFocus);
    }

    // A screen reader reads the drawer as a tree: the headings, modules and
    // containers are tree items that say whether they are open, groups and
    // favourites tree items, the entries under the tree buttons. Each star
    // is a check box named by its group that says whether the group is a
    // favourite; a favourite's row reads with its place. No control is read
    // wrongly, no two alike, in Arabic as in English.
    void theDrawerIsReadAsATree_data() { englishAndArabicRows(); }
    void theDrawerIsReadAsATree()
    {
        QFETCH(bool, arabic);
        DrawerPageEnv env;
        if (arabic)
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        SideDrawer *drawer = env.open();
        QVERIFY(drawer);
        DrawerPageEnv::openTree(drawer);
        const AppLocalizations &texts = *AppLocalizations::of(drawer);
        QCOMPARE(texts.settings() == QStringLiteral("Settings"), !arabic);
        const auto face = [drawer](const char *name) {
            DrawerRow *row = drawer->row(QString::fromLatin1(name));
            return row ? QAccessible::queryAccessibleInterface(row) : nullptr;
        };
        for (const char *open : {"favouritesHeader", "modulesHeader", "module_12", "container_140"}) {
            QVERIFY2(face(open), open);
            QCOMPARE(face(open)->role(), QAccessible::TreeItem);
            QVERIFY2(face(open)->state().expandable && face(open)->state().expanded, open);
        }
        QVERIFY(face("module_1")->state().expandable);
        QVERIFY(face("module_1")->state().collapsed);
        QCOMPARE(face("group_546")->role(), QAccessible::TreeItem);
        QVERIFY(!face("group_546")->state().expandable);
        for (const char *entry : {"notificationsEntry", "settingsEntry", "featuresEntry", "logoutEntry"}) {
            QVERIFY2(face(entry), entry);
            QCOMPARE(face(entry)->role(), QAccessible::Button);
        }
        QCOMPARE(face("settingsEntry")->text(QAccessible::Name), texts.settings());

        QAccessibleInterface *star = QAccessible::queryAccessibleInterface(drawer->starButton(546));
        QCOMPARE(star->role(), QAccessible::CheckBox);
        QCOMPARE(star->text(QAccessible::Name),
                 texts.makeGroupFavorite().arg(QStringLiteral("Annual Power Usage")));
        QVERIFY(star->state().checkable);
        QVERIFY(!star->state().checked);
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QTest::mouseClick(drawer->starButton(546), Qt::LeftButton);
        QTRY_VERIFY(drawer->row(QStringLiteral("favourite_546")));
        QTRY_VERIFY(QAccessible::queryAccessibleInterface(drawer->starButton(546))->state().checked);
        // The window's focus stays on the star clicked, in the tree built anew.
        QCOMPARE(env.app->window()->focusWidget(), drawer->starButton(546));
        QCOMPARE(face("favourite_546")->role(), QAccessible::TreeItem);
        QCOMPARE(face("favourite_546")->text(QAccessible::Name), QStringLiteral("1. Annual Power Usage"));

        const QStringList faults = testsupport::spokenFaults(drawer) + testsupport::duplicateNames(drawer);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        testsupport::shoot(env.app->window(),
                           QStringLiteral("drawer_read_as_tree_%1").arg(arabic ? "arabic" : "english"));
    }

    void followsLanguageAndTheme()
    {
        DrawerPageEnv env;
        env.drawer().makeFavourite(0, 0);
        SideDrawer *drawer = env.open();
        DrawerPageEnv::openTree(drawer);
        testsupport::shoot(env.app->window(), QStringLiteral("drawer_dark"));
        core::Locator::get<MyTheme>().switchTheme(false);
        QCoreApplication::processEvents();
        testsupport::shoot(env.app->window(), QStringLiteral("drawer_light"));
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(drawer->row(QStringLiteral("settingsEntry"))->text(),
                     AppLocalizations::of(drawer)->settings());
        QVERIFY(drawer->row(QStringLiteral("settingsEntry"))->text() != QStringLiteral("Settings"));
        QCOMPARE(drawer->layoutDirection(), Qt::RightToLeft);
        // The drawer sits at the right edge in Arabic.
        QCOMPARE(drawer->mapTo(env.page(), QPoint(drawer->width(), 0)).x(), env.page()->width());
        testsupport::shoot(env.app->window(), QStringLiteral("drawer_arabic"));
    }
};

QTEST_MAIN(TestSideDrawer)
#include "test_side_drawer.moc"
