// The parts of the application a user meets on a small screen, each driven as
// the user does in the application's own window at the size it chose: the
// version dialog from the settings, the logout question from the drawer,
// "Success!" after the code, the sign-in page's logo, the drawer's module
// tree and a page titled with a very long group name. Each lies inside the
// screen's available area and shows what it holds; in the light and the dark
// theme and in Arabic.
//
// A 1366x768 screen at a scale factor of 2 (683x384 for the application), or
// at the scale BREVALO_TEST_SCALE names: the test runs a second time without
// scaling.

#include "app/alert/alert_env.h"
#include "app/drawer/drawer_env.h"
#include "app/root/offscreen_screen.h"
#include "app/root/window_checks.h"
#include "support/test_case.h"

#include "app/constants/app_global.h"
#include "app/controller/userauth/user_controller.h"
#include "app/menu_pages.h"
#include "app/navigation/menu_page.h"
#include "app/navigation/screen_fit.h"
#include "app/navigation/snackbar.h"
#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/drawer/side_drawer.h"
#include "app/ui/view/home_modules/modules_view.h"
#include "app/ui/view/notification/notification_tile.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/userauth/login_view.h"
#include "app/ui/view/userauth/otp_dialog.h"
#include "app/ui/view/userauth/otp_widget.h"
#include "app/ui/widget/drawer_row.h"
#include "app/ui/widget/elided_label.h"
#include "app/ui/widget/logout_dialog.h"
#include "app/ui/widget/menu_page_scaffold.h"
#include "support/png_bytes.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>

using windowcheck::describe;

namespace smallscreen {

inline QRect availableArea(const QWidget *window)
{
    return window->screen() ? window->screen()->availableGeometry() : QRect();
}

// The application signed in as user 1 against the local server, at the size
// it chose for the screen, over a page of the menu, in a theme and a language.
class Env : public apptest::AppEnv {
public:
    Env(bool dark, bool arabic)
    {
        ops.server.clearOverrides();
        ops.server.clearRequests();
        storeSession(1, 7, ops.host());
        startAppAtItsOwnSize();
        prefs->set(pref_keys::name, QStringLiteral("Olivia Marsh"));
        prefs->set(pref_keys::title, QStringLiteral("Head of Building Operations Services"));
        prefs->set(pref_keys::companyDetail, QStringLiteral("Harbour View Towers Ltd"));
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
        core::Locator::get<MyTheme>().switchTheme(dark);
        if (arabic)
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        openMenuPage(MenuPage::placeholder(QStringLiteral("Start")));
        QCoreApplication::processEvents();
    }

    testsupport::OpsFixture ops;

    QMainWindow *window() { return app->window(); }
    MenuPageScaffold *page() { return qobject_cast<MenuPageScaffold *>(current()); }

    SideDrawer *openDrawer()
    {
        MenuPageScaffold *scaffold = page();
        if (!scaffold)
            return nullptr;
        QTest::mouseClick(scaffold->leadingButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        return qobject_cast<SideDrawer *>(scaffold->drawer());
    }

    // The only open dialog of the given kind, or null.
    template <class Dialog> Dialog *openDialog()
    {
        for (QDialog *dialog : navigator().openDialogs())
            if (auto *found = qobject_cast<Dialog *>(dialog))
                return found;
        return nullptr;
    }
};

// A window's frame lies inside the screen's available area, and every
// control it shows is whole.
inline void checkShown(QWidget *window, const QString &where)
{
    const QRect area = availableArea(window);
    QVERIFY2(area.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1: %2 is not inside %3")
                            .arg(where, describe(window->frameGeometry()), describe(area))));
    const QStringList out = windowcheck::faults(window);
    QVERIFY2(out.isEmpty(),
             qPrintable(where + QStringLiteral(": not shown whole: ") + out.join(QStringLiteral("; "))));
}

inline QString shotName(const QString &part)
{
    return QStringLiteral("small_screen_%1x%2_%3_%4")
        .arg(QGuiApplication::primaryScreen()->availableGeometry().width())
        .arg(QGuiApplication::primaryScreen()->availableGeometry().height())
        .arg(part, QString::fromLatin1(QTest::currentDataTag()));
}

// A key into the window that has the keyboard focus, as a user presses it.
inline void press(int key)
{
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key));
    QCoreApplication::processEvents();
}

// Tab until the focus is on a widget the test looks for; null when 40 presses find none.
inline QWidget *tabUntil(const std::function<bool(QWidget *)> &wanted)
{
    for (int i = 0; i < 40; ++i) {
        press(Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (QWidget *focus = QApplication::focusWidget(); focus && wanted(focus))
            return focus;
    }
    return nullptr;
}

// Types into whatever has the keyboard focus, as a user does.
inline void typeInto(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(QGuiApplication::focusWindow(), c.toLatin1());
}

} // namespace smallscreen

class SmallScreenParts : public testsupport::TestCase {
    Q_OBJECT

    static void looks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("light") << false << false;
        QTest::newRow("dark") << true << false;
        QTest::newRow("arabic") << false << true;
    }

private slots:
    // Settings, then "Brevalo 2.6.0": the dialog with its release notes lies
    // on the screen with Close on show; the notes scroll.
    void versionDialog_data() { looks_data(); }
    void versionDialog()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        smallscreen::Env env(dark, arabic);
        SideDrawer *drawer = env.openDrawer();
        QVERIFY(drawer);
        QTest::mouseClick(drawer->row(QStringLiteral("settingsEntry")), Qt::LeftButton);
        QTRY_VERIFY(env.current() && env.current()->findChild<DrawerRow *>(QStringLiteral("versionRow")));
        auto *entry = env.current()->findChild<DrawerRow *>(QStringLiteral("versionRow"));
        for (QScrollArea *area : env.current()->findChildren<QScrollArea *>())
            if (area->widget() && area->widget()->isAncestorOf(entry))
                area->ensureWidgetVisible(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_VERIFY(!env.navigator().openDialogs().isEmpty());
        QDialog *dialog = env.navigator().openDialogs().constLast();
        QCOMPARE(dialog->objectName(), QStringLiteral("versionDialog"));
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCoreApplication::processEvents();
        testsupport::shoot(dialog, smallscreen::shotName(QStringLiteral("version_dialog")));
        QTRY_VERIFY2(smallscreen::availableArea(dialog).contains(dialog->frameGeometry()),
                     qPrintable(describe(dialog->frameGeometry())));
        smallscreen::checkShown(dialog, QStringLiteral("version dialog"));
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("closeButton"));
        QVERIFY(close && close->isVisible());
        auto *notes = dialog->findChild<QScrollArea *>(QStringLiteral("releaseNotes"));
        QVERIFY(notes->viewport()->height() > 0);
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(env.navigator().openDialogs().isEmpty());
    }

    // Logout from the drawer: a question of two lines takes the room of two
    // lines and a button, not the screen.
    void logoutDialog_data() { looks_data(); }
    void logoutDialog()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        smallscreen::Env env(dark, arabic);
        SideDrawer *drawer = env.openDrawer();
        QVERIFY(drawer);
        QTest::mouseClick(drawer->row(QStringLiteral("logoutEntry")), Qt::LeftButton);
        QTRY_VERIFY(env.openDialog<LogoutDialog>() && env.openDialog<LogoutDialog>()->isVisible());
        LogoutDialog *dialog = env.openDialog<LogoutDialog>();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCoreApplication::processEvents();
        testsupport::shoot(dialog, smallscreen::shotName(QStringLiteral("logout_dialog")));
        smallscreen::checkShown(dialog, QStringLiteral("logout dialog"));
        const int wanted =
            qMax(dialog->sizeHint().height(), dialog->layout()->totalHeightForWidth(dialog->width()));
        QVERIFY2(dialog->height() <= wanted,
                 qPrintable(QStringLiteral("%1 tall for content of %2").arg(dialog->height()).arg(wanted)));
        QVERIFY2(dialog->width() <= 2 * dialog->minimumWidth(),
                 qPrintable(QStringLiteral("%1 wide").arg(dialog->width())));
        dialog->reject();
        QTRY_VERIFY(env.navigator().openDialogs().isEmpty());
    }

    // The sign-in page of a small screen shows the customer's logo whole,
    // scaled down, in proportion.
    void signInLogo_data() { looks_data(); }
    void signInLogo()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        smallscreen::Env env(dark, arabic);
        const QString path = QStringLiteral("/assets/tests/small-screen-logo.png");
        ops::Reply reply{200, testsupport::pngBytes(240, 80, Qt::darkBlue)};
        reply.contentType = "image/png";
        env.ops.server.setReply("GET", path, reply);
        env.prefs->set(pref_keys::logoUrl, QStringLiteral("https://") + env.ops.host() + path);
        env.navigator().replaceAll(new LoginPage(true));
        QTRY_VERIFY(qobject_cast<LoginPage *>(env.current()));
        auto *logo = env.current()->findChild<QLabel *>(QStringLiteral("loginLogo"));
        QVERIFY(logo);
        // Decoded on the pictures' worker, after the page's own pictures.
        QTRY_VERIFY_WITH_TIMEOUT(!logo->pixmap().isNull(), 30000);
        QCoreApplication::processEvents();
        testsupport::shoot(env.window(), smallscreen::shotName(QStringLiteral("sign_in")));
        const QSize shown = logo->pixmap().deviceIndependentSize().toSize();
        QVERIFY2(shown.width() <= logo->width() && shown.height() <= logo->height(),
                 qPrintable(QStringLiteral("a logo of %1 in a label of %2")
                                .arg(describe(shown), describe(logo->size()))));
        // Whole: in the picture's proportion (3:1), not a slice of it.
        QVERIFY2(qAbs(shown.width() - 3 * shown.height()) <= 3, qPrintable(describe(shown)));
        QVERIFY(shown.height() >= 8);
        smallscreen::checkShown(env.window(), QStringLiteral("sign-in page"));
    }

    // The drawer's module tree gets the room the drawer has: a drawer too
    // short for its parts scrolls as a whole, its tree with it, else the
    // tree takes what the parts around it leave. Each branch opened, by
    // mouse or by keyboard, scrolls its rows into view.
    void drawerTree_data() { looks_data(); }
    void drawerTree()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        smallscreen::Env env(dark, arabic);
        // A menu longer than the drawer: eight more groups under Location.
        for (int i = 1; i <= 8; ++i)
            env.groups().putData(
                drawertest::group(600 + i, 140, 12, QStringLiteral("Energy report %1").arg(i)));
        SideDrawer *drawer = env.openDrawer();
        QVERIFY(drawer);
        auto *tree = drawer->findChild<QScrollArea *>(QStringLiteral("drawerTree"));
        QVERIFY(tree);
        const auto inView = [tree](const QString &name) {
            auto *row = tree->findChild<DrawerRow *>(name);
            if (!row || !row->isVisible())
                return false;
            const QRect place(row->mapTo(tree->viewport(), QPoint(0, 0)), row->size());
            return tree->viewport()->rect().contains(place);
        };
        const bool small = drawer->height() < 600;
        if (small)
            QVERIFY2(tree->viewport()->height() >= drawer->height() - 8,
                     qPrintable(QStringLiteral("a tree of %1 in a drawer of %2")
                                    .arg(tree->viewport()->height())
                                    .arg(drawer->height())));

        QTest::mouseClick(drawer->row(QStringLiteral("modulesHeader")), Qt::LeftButton);
        QTRY_VERIFY(drawer->row(QStringLiteral("module_12")));
        QTRY_VERIFY(inView(QStringLiteral("module_1")) && inView(QStringLiteral("module_12")));
        QTest::mouseClick(drawer->row(QStringLiteral("module_12")), Qt::LeftButton);
        QTRY_VERIFY(drawer->row(QStringLiteral("container_140")));
        QTRY_VERIFY(inView(QStringLiteral("container_140")));
        // The last branch by keyboard: Return on the container's row.
        env.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.window()));
        drawer->row(QStringLiteral("container_140"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(drawer->row(QStringLiteral("container_140")), Qt::Key_Return);
        QTRY_VERIFY(drawer->row(QStringLiteral("group_573")));
        QCoreApplication::processEvents();
        testsupport::shoot(env.window(), smallscreen::shotName(QStringLiteral("drawer")));
        // The opened row and its branch, as much of it as fits: all of it,
        // or the branch from the opened row at the top of the view down.
        QVERIFY(inView(QStringLiteral("container_140")));
        QVERIFY(inView(QStringLiteral("group_546")));
        const int openedAt =
            drawer->row(QStringLiteral("container_140"))->mapTo(tree->viewport(), QPoint(0, 0)).y();
        QVERIFY2(inView(QStringLiteral("group_573")) || openedAt <= 8,
                 qPrintable(QStringLiteral("the opened row at %1, its last row out of view").arg(openedAt)));
        if (!small)
            QVERIFY(inView(QStringLiteral("group_573"))); // all of it where the tree has the room
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget *>(drawer->row(QStringLiteral("container_140"))));
        // The rows the tree shows are three or more, or all it holds.
        const int row = drawer->row(QStringLiteral("favouritesHeader"))->height();
        QVERIFY2(tree->viewport()->height() >= 3 * row,
                 qPrintable(
                     QStringLiteral("a tree of %1 for rows of %2").arg(tree->viewport()->height()).arg(row)));
        // The parts below the tree are reached by scrolling on a short drawer.
        DrawerRow *logout = drawer->row(QStringLiteral("logoutEntry"));
        QVERIFY(logout);
        if (small) {
            tree->ensureWidgetVisible(logout, 0, 0);
            QVERIFY(inView(QStringLiteral("logoutEntry")));
        } else {
            QVERIFY(logout->isVisible() && !tree->isAncestorOf(logout));
        }
        smallscreen::checkShown(env.window(), QStringLiteral("drawer"));
    }

    // The notification centre by keyboard on a small screen: from the menu
    // button through the drawer to a pile, opened, its first tile focused,
    // marked and in view.
    void notificationsByKeyboard_data() { looks_data(); }
    void notificationsByKeyboard()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        smallscreen::Env env(dark, arabic);
        for (int i = 0; i < 6; ++i)
            core::Registry::find<AppRemoteMessageModelBox>().putData(
                alerttest::entry(QStringLiteral("n%1").arg(i), 900 + i, 1,
                                 QStringLiteral("2026-12-0%1 09:00:00").arg(i + 1), i % 2 == 0));
        env.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.window()));
        MenuPageScaffold *page = env.page();
        QVERIFY(page);
        QVERIFY(smallscreen::tabUntil([page](QWidget *focus) { return focus == page->leadingButton(); }));
        smallscreen::press(Qt::Key_Return);
        QTRY_VERIFY(page->drawer());
        QVERIFY(smallscreen::tabUntil(
            [](QWidget *focus) { return focus->objectName() == QLatin1String("notificationsEntry"); }));
        smallscreen::press(Qt::Key_Return);
        QTRY_VERIFY(env.current() && env.current()->findChild<NotificationView *>());
        QVERIFY(alerttest::waitForCentreList());
        const auto focusedTile = [] { return qobject_cast<NotificationTile *>(QApplication::focusWidget()); };
        QVERIFY(
            smallscreen::tabUntil([](QWidget *focus) { return qobject_cast<NotificationTile *>(focus); }));
        smallscreen::press(Qt::Key_Return); // the pile opens
        QTRY_VERIFY(focusedTile() && focusedTile()->focusPolicy() == Qt::TabFocus);
        QCoreApplication::processEvents();
        testsupport::shoot(env.window(), smallscreen::shotName(QStringLiteral("notifications_keyboard")));
        NotificationTile *tile = focusedTile();
        QVERIFY(tile);
        QScrollArea *list = nullptr;
        for (QWidget *up = tile->parentWidget(); up && !list; up = up->parentWidget())
            list = qobject_cast<QScrollArea *>(up);
        QVERIFY(list && list->objectName() == QLatin1String("sectionScroll"));
        QVERIFY(list->viewport()->rect().contains(
            QRect(tile->mapTo(list->viewport(), QPoint(0, 0)), tile->size())));
        smallscreen::checkShown(env.window(), QStringLiteral("notification centre"));
    }

    // A page titled with a 2,000-character group name: the window keeps its
    // size and the title ends in an ellipsis within the bar.
    void longTitle_data() { looks_data(); }
    void longTitle()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        smallscreen::Env env(dark, arabic);
        QMainWindow *window = env.window();
        const QSize before = window->size();
        const QString title = QStringLiteral("Harbour View / ") + QString(1985, QLatin1Char('W'));
        openMenuPage(MenuPage::placeholder(title));
        QTRY_VERIFY(env.page() && env.page()->title() == title);
        // The page's layout requests, and what they would do to the window, are handled.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(window->size(), before);
        QVERIFY(window->minimumSizeHint().width() <= screen_fit::room(window).width());
        auto *label = qobject_cast<ElidedTitleLabel *>(env.page()->titleLabel());
        QVERIFY(label);
        testsupport::shoot(window, smallscreen::shotName(QStringLiteral("long_title")));
        const QString shown = label->shownText();
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown.left(40)));
        QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width());
        QVERIFY(label->mapTo(window, QPoint(label->width(), 0)).x() <= window->width());
        smallscreen::checkShown(window, QStringLiteral("long title"));
    }

    // The code typed into the code dialog: "Success!" lies on the screen,
    // whatever room the dialog leaves.
    void successAfterTheCode_data() { looks_data(); }
    void successAfterTheCode()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        smallscreen::Env env(dark, arabic);
        env.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.window()));
        env.navigator().replaceAll(new LoginPage(true));
        QTRY_VERIFY(qobject_cast<LoginPage *>(env.current()));
        LoginView *view = qobject_cast<LoginPage *>(env.current())->view();
        QTRY_COMPARE(QApplication::focusWidget(), view->userField());
        smallscreen::typeInto(QStringLiteral("operator@harbourview.example"));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        smallscreen::typeInto(QStringLiteral("harbour-demo"));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(env.openDialog<OtpDialog>() && env.openDialog<OtpDialog>()->isVisible(),
                                 20000);
        OtpDialog *code = env.openDialog<OtpDialog>();
        QTRY_COMPARE(QApplication::focusWidget(), code->otpWidget()->codeField());
        testsupport::shoot(code, smallscreen::shotName(QStringLiteral("code_dialog")));
        // Where the snackbar is the moment it shows, the dialog still open.
        QRect placed;
        QRect dialog;
        QObject::connect(&env.navigator(), &navigation::Navigator::snackbarShown, &env.navigator(), [&] {
            navigation::Snackbar *bar = env.navigator().visibleSnackbar();
            if (!bar || !placed.isNull() ||
                env.navigator().snackbars().constLast().kind != navigation::SnackbarKind::success)
                return;
            placed = QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
            if (QDialog *open = env.openDialog<OtpDialog>())
                dialog = open->frameGeometry();
            // The screen as the user sees it: the window, the dialog, the snackbar over them.
            QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            QPainter painter(&screen);
            painter.drawPixmap(placed.topLeft(), bar->grab());
            painter.end();
            testsupport::shootImage(screen, smallscreen::shotName(QStringLiteral("success")));
        });
        smallscreen::typeInto(QStringLiteral("042517"));
        QTRY_VERIFY_WITH_TIMEOUT(!placed.isNull(), 20000);
        QVERIFY2(smallscreen::availableArea(env.window()).contains(placed),
                 qPrintable(QStringLiteral("\"Success!\" at %1 (the code dialog at %2) is not inside %3")
                                .arg(describe(placed), describe(dialog),
                                     describe(smallscreen::availableArea(env.window())))));
        // The sign-in's sync done before the next test.
        const auto modules = [&env] {
            return env.current() ? env.current()->findChild<ModulesPage *>() : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(modules(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!modules()->view()->tiles().isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(env.navigator().openDialogs().isEmpty(), 20000);
    }
};

SCREEN_TEST_MAIN(SmallScreenParts, QSize(1366, 768), offscreenscreen::scaleOr(2))
#include "test_small_screen_parts.moc"
