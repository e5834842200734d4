// The notification centre by keyboard alone, over the local operations
// server: Tab reaches the section headers, the piles (one stop each) and the
// tiles without moving the list, each showing the focus; Return or Space
// opens a pile or a tile, the context-menu key selects, Space toggles in
// selection mode, Delete asks what DELETE asks, the paging keys carry the
// focus through the list; and a user who comes from the drawer, opens a
// tile, selects two and deletes them sends the server one delete. The
// Alerts and Reports tabs take the focus and switch by keys; Escape in
// selection mode drops the selection before it leaves; a deletion by
// keyboard, or with the mouse, leaves the focus on the deleted entry's
// neighbour.

#include "app/alert/alert_env.h"

#include "app/constants/app_global.h"
#include "app/navigation/menu_page.h"
#include "app/navigation/routes.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/notification/notification_tab_header.h"
#include "app/ui/view/notification/notification_tile.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/notification/widget/badge.h"
#include "app/ui/view/notification/widget/category.h"
#include "app/ui/widget/menu_page_scaffold.h"
#include "app/ui/widget/spinning_icon_button.h"
#include "support/focus_mark.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <functional>

using alerttest::AlertEnv;
using alerttest::entry;
using alerttest::openDialog;
using alerttest::showTestCards;

namespace {

// Two alerts of today (a pile), fourteen older ones (a pile), a report.
void storeEntries(AlertEnv &env)
{
    env.messages().putData(entry("a", 41, 1, "2026-12-14 09:00:00"));
    env.messages().putData(entry("b", 42, 1, "2026-12-14 10:00:00"));
    for (int i = 0; i < 14; ++i)
        env.messages().putData(entry(QStringLiteral("o%1").arg(i, 2, 10, QLatin1Char('0')), 70 + i, 1,
                                     QStringLiteral("2026-11-%1 10:00:00").arg(10 + i), i % 3 == 0));
    env.messages().putData(entry("r", 51, 2, "2026-12-13 10:00:00"));
}

// The server takes every deletion the centre sends.
void acceptDeletions(AlertEnv &env)
{
    env.ops.server.setReply("POST", "/user-alert-notification", ops::Reply::json(R"({"status": true})"));
}

using apptest::press;

// Tab until the focus is on a widget the test looks for; null when 40 presses find none.
QWidget *tabUntil(AlertEnv &env, const std::function<bool(QWidget *)> &wanted,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (int i = 0; i < 40; ++i) {
        press(env, Qt::Key_Tab, modifiers);
        // A list built anew hands the focus on in the turn after.
        QCoreApplication::processEvents();
        if (QWidget *focus = QApplication::focusWidget(); focus && wanted(focus))
            return focus;
    }
    return nullptr;
}

NotificationTile *focusedTile()
{
    return qobject_cast<NotificationTile *>(QApplication::focusWidget());
}

QString focusedEntry()
{
    NotificationTile *tile = focusedTile();
    return tile ? tile->entry()->messageId : QString();
}

bool isTile(QWidget *widget)
{
    return qobject_cast<NotificationTile *>(widget);
}

bool isPiled(const NotificationTile *tile)
{
    return tile && tile->parentWidget() && tile->parentWidget()->parentWidget() &&
           tile->parentWidget()->parentWidget()->objectName() == QLatin1String("notificationPile");
}

// The list's scroll area of a tab, as built now.
QScrollArea *listScroll(const NotificationView *view, int type = 1)
{
    auto *content = view->findChild<QWidget *>(type == 1 ? "alertsContent" : "reportsContent");
    return content ? content->findChild<QScrollArea *>("sectionScroll") : nullptr;
}

bool whollyInView(const NotificationView *view, QWidget *widget)
{
    QWidget *viewport = listScroll(view)->viewport();
    const QRect place(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
    return viewport->rect().contains(place);
}

// The focus mark of a tile: the highlight at its edge and the tile's text
// colour just inside it, whatever the fill.
bool showsFocusMark(NotificationTile *tile)
{
    const QImage drawn = tile->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    const QPoint edge = QPoint(0, tile->height() / 2) * ratio;
    const QPoint inside = QPoint(3, tile->height() / 2) * ratio;
    const QColor fill = drawn.pixelColor(QPoint(tile->width() / 2, 5) * ratio);
    return drawn.pixelColor(edge) == tile->palette().color(QPalette::Highlight) &&
           drawn.pixelColor(inside) != fill;
}

// The POST bodies of the alert updates the server received that delete.
QList<boost::json::object> deletions(const AlertEnv &env)
{
    QList<boost::json::object> found;
    const auto isTrue = [](const boost::json::object &body, const char *key) {
        const auto *value = body.if_contains(key);
        return value && value->is_bool() && value->as_bool();
    };
    for (const auto &body : env.updates())
        if (isTrue(body, "is_deleted") || isTrue(body, "is_multiple_delete"))
            found << body;
    return found;
}

// Counts the windows shown other than the application's own.
class WindowsShown : public QObject {
public:
    explicit WindowsShown(QWidget *own) : _own(own) { qApp->installEventFilter(this); }
    ~WindowsShown() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && watched != _own &&
            static_cast<QWidget *>(watched)->isWindow())
            shown << watched->objectName();
        return false;
    }

private:
    QWidget *_own;
};

struct Screen {
    explicit Screen(AlertEnv &env, int width = 700) : env(env)
    {
        env.app->window()->resize(width, 720);
        QCoreApplication::processEvents();
        view = new NotificationView(1);
        view->setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(12, 0)); });
        env.navigator().push(view);
        QCoreApplication::processEvents();
        if (!alerttest::waitForCentreList())
            QTest::qFail("the centre's list did not come", __FILE__, __LINE__);
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        view->backButton()->setFocus(Qt::TabFocusReason);
    }
    NotificationTile *tile(const QString &messageId) const
    {
        for (NotificationTile *tile : view->tiles(1))
            if (tile->entry()->messageId == messageId)
                return tile;
        return nullptr;
    }
    AlertEnv &env;
    NotificationView *view = nullptr;
};

// Whether a tab shows its focus mark: the highlight at its edge, halfway down.
bool tabShowsMark(NotificationTabHeader *tab)
{
    return testsupport::drawnInHighlight(tab, QPoint(1, tab->height() / 2));
}

// A dialog closed by a click: the window system gives the application's
// window the activation back, which the offscreen platform leaves to the test.
void backToTheWindow(AlertEnv &env)
{
    QTRY_VERIFY(env.navigator().openDialogs().isEmpty());
    env.app->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
}

// The header of the "Today" section, as built now.
NotificationCategoryHeader *todayHeader(NotificationView *view)
{
    for (NotificationCategoryHeader *header : view->headers(1))
        if (header->name() == QLatin1String("Today"))
            return header;
    return nullptr;
}

// A swipe across the tile with the mouse, to its far end.
void swipe(QWidget *tile)
{
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(10, 10));
    for (int x = 30; x <= tile->width() - 5; x += 40)
        QTest::mouseMove(tile, QPoint(x, 12));
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(tile->width() - 5, 12));
    QCoreApplication::processEvents();
}

// Opens "Today" from its pile by keys; true once the focus is on its newest tile, b.
bool openTodayByKeys(AlertEnv &env)
{
    if (!tabUntil(env, [](QWidget *focus) { return isPiled(qobject_cast<NotificationTile *>(focus)); }))
        return false;
    press(env, Qt::Key_Return);
    return QTest::qWaitFor([] { return focusedEntry() == QLatin1String("b"); }, 5000);
}

// Confirms the dialog of that name by keyboard: Tab to DELETE, then Space.
bool deleteByKeys(AlertEnv &env, const char *dialogName)
{
    QDialog *dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = openDialog(env, dialogName)) != nullptr; }, 5000))
        return false;
    auto *confirm = dialog->findChild<QPushButton *>("deleteButton");
    if (!tabUntil(env, [confirm](QWidget *focus) { return focus == confirm; }))
        return false;
    press(env, Qt::Key_Space);
    return true;
}

} // namespace

class TestNotificationKeyboard : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // From the back arrow, Tab passes the selectors and comes to the first
    // section's header, then to its pile (one stop for the pile), then to
    // the next header: the list does not move, and each shows its mark.
    void tabReachesHeadersAndPilesWithoutMovingTheList()
    {
        AlertEnv env;
        storeEntries(env);
        Screen screen(env);
        // A list longer than the view.
        for (NotificationCategoryHeader *header : screen.view->headers(1))
            if (header->name() == QLatin1String("Older"))
                QTest::mouseClick(header, Qt::LeftButton);
        QVERIFY(!screen.view->isCollapsed(QStringLiteral("Older")));
        screen.view->backButton()->setFocus(Qt::TabFocusReason);
        QScrollBar *bar = listScroll(screen.view)->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        // Every press on the way leaves the list where it is.
        QWidget *header = nullptr;
        for (int i = 0; i < 12 && !header; ++i) {
            press(env, Qt::Key_Tab);
            QCOMPARE(bar->value(), 0);
            header = qobject_cast<NotificationCategoryHeader *>(QApplication::focusWidget());
        }
        QVERIFY(header);
        QCOMPARE(qobject_cast<NotificationCategoryHeader *>(header)->name(), QStringLiteral("Today"));
        QCOMPARE(bar->value(), 0);
        press(env, Qt::Key_Tab);
        NotificationTile *top = focusedTile();
        QVERIFY(top);
        QVERIFY(isPiled(top));
        QCOMPARE(bar->value(), 0);
        QVERIFY(showsFocusMark(top));
        press(env, Qt::Key_Tab);
        auto *older = qobject_cast<NotificationCategoryHeader *>(QApplication::focusWidget());
        QVERIFY2(older, "the pile's other tile took a stop of its own");
        QCOMPARE(older->name(), QStringLiteral("Older"));
        QVERIFY(!showsFocusMark(top));
        // Shift+Tab comes back to the pile.
        press(env, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(top));
    }

    // Building piles, and opening one, shows no window of its own (a
    // badge counted before it was placed did), so the application's window
    // keeps the activation and the keyboard.
    void pilesShowNoWindowOfTheirOwn()
    {
        AlertEnv env;
        storeEntries(env);
        WindowsShown windows(env.app->window());
        Screen screen(env);
        QCOMPARE(windows.shown, QStringList());
        QVERIFY(
            tabUntil(env, [](QWidget *focus) { return isPiled(qobject_cast<NotificationTile *>(focus)); }));
        press(env, Qt::Key_Return);
        QCOMPARE(windows.shown, QStringList());
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(env.app->window()));
        QTRY_VERIFY(focusedTile());
    }

    // A grouping chosen by keyboard in the Group By box builds the tab
    // anew; the focus stays on the box, so the next key goes on choosing.
    void theGroupingChosenByKeyboardKeepsTheFocus()
    {
        AlertEnv env;
        storeEntries(env);
        Screen screen(env);
        QVERIFY(
            tabUntil(env, [](QWidget *focus) { return focus->objectName() == QLatin1String("groupByBox"); }));
        press(env, Qt::Key_Down);
        QCOMPARE(screen.view->selectedGroupBy(), NotificationGroupBy::alertType);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(screen.view->groupByBox(1)));
        press(env, Qt::Key_Down);
        QCOMPARE(screen.view->selectedGroupBy(), NotificationGroupBy::interface);
    }

    // Down pressed again and again on the Group By box, faster than the tab
    // is built anew, goes down the choices one by one: none is lost while
    // the list is built (from Time, four presses reach Device Type).
    void groupingKeysInQuickSuccessionAreAllTaken()
    {
        AlertEnv env;
        storeEntries(env);
        Screen screen(env);
        QVERIFY(
            tabUntil(env, [](QWidget *focus) { return focus->objectName() == QLatin1String("groupByBox"); }));
        QCOMPARE(screen.view->selectedGroupBy(), NotificationGroupBy::time);
        // Each press goes to the widget with the focus as the window hands it
        // on, with no turn of the event loop between (QTest's clicks run one).
        for (int i = 0; i < 4; ++i)
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent key(type, Qt::Key_Down, Qt::NoModifier);
                QApplication::sendEvent(QApplication::focusWidget(), &key);
            }
        QCOMPARE(screen.view->selectedGroupBy(), NotificationGroupBy::deviceType);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(screen.view->groupByBox(1)));
        QCOMPARE(screen.view->groupByBox(1)->currentText(), QStringLiteral("Device Type"));
    }

    // Return on a pile opens it, the focus on its first tile; Return on a
    // tile opens its entry (a page of its own on a narrow screen, whose
    // closing gives the focus back to the tile), and the entry is read;
    // Space on a header closes the section again.
    void returnOpensAPileThenATile()
    {
        AlertEnv env;
        storeEntries(env);
        showTestCards();
        env.storeAlert(41);
        env.storeAlert(42);
        Screen screen(env);
        QVERIFY(
            tabUntil(env, [](QWidget *focus) { return isPiled(qobject_cast<NotificationTile *>(focus)); }));
        press(env, Qt::Key_Return);
        QVERIFY(!screen.view->isCollapsed(QStringLiteral("Today")));
        QTRY_VERIFY(focusedTile());
        QVERIFY(!isPiled(focusedTile()));
        QCOMPARE(focusedEntry(), QStringLiteral("b")); // the newest first in a listed section
        QVERIFY(showsFocusMark(focusedTile()));
        QVERIFY(whollyInView(screen.view, focusedTile()));

        press(env, Qt::Key_Return);
        QTRY_VERIFY(env.current() != screen.view);
        QTRY_VERIFY(env.current()->findChild<QLabel *>("testCard"));
        QCOMPARE(env.current()->findChild<QLabel *>("testCard")->text(), QStringLiteral("card 42 0"));
        QTRY_COMPARE(env.updates().size(), 1); // the read mark
        env.navigator().pop();
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(screen.view));
        QTRY_VERIFY(screen.tile("b"));
        QCOMPARE(screen.tile("b")->state(), NotificationTile::State::viewed);
        // Back from the entry's page, the focus is on its tile again, not on the back arrow.
        QTRY_COMPARE(focusedEntry(), QStringLiteral("b"));

        // The header takes the keys too: Space closes the section.
        screen.view->backButton()->setFocus(Qt::TabFocusReason);
        QVERIFY(tabUntil(env, [](QWidget *focus) {
            auto *header = qobject_cast<NotificationCategoryHeader *>(focus);
            return header && header->name() == QLatin1String("Today");
        }));
        press(env, Qt::Key_Space);
        QVERIFY(screen.view->isCollapsed(QStringLiteral("Today")));
        QTRY_VERIFY(qobject_cast<NotificationCategoryHeader *>(QApplication::focusWidget()));
    }

    // A tile opened by a click on a narrow screen: back from its page, by
    // Escape or the back arrow, the focus is on the tile, marked, wherever
    // it was before the click (here the back arrow, where the next Return
    // would leave).
    void aTileOpenedByAClickHasTheFocusBack_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("the back arrow") << false;
    }
    void aTileOpenedByAClickHasTheFocusBack()
    {
        QFETCH(bool, escape);
        AlertEnv env;
        storeEntries(env);
        showTestCards();
        env.storeAlert(42);
        Screen screen(env);
        QTest::mouseClick(todayHeader(screen.view), Qt::LeftButton);
        QTRY_VERIFY(screen.tile("b"));
        screen.view->backButton()->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(screen.tile("b"), Qt::LeftButton);
        QTRY_VERIFY(env.current() != screen.view);
        QTRY_VERIFY(env.current()->findChild<QLabel *>("testCard"));
        if (escape)
            press(env, Qt::Key_Escape);
        else
            env.navigator().pop();
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(screen.view));
        QTRY_COMPARE(focusedEntry(), QStringLiteral("b"));
        QVERIFY(showsFocusMark(focusedTile()));
    }

    // The context-menu key selects the focused tile, Space then toggles
    // tiles, and on a pile the key selects the whole pile; the focus stays
    // on the tile it was on through every change.
    void theMenuKeyAndSpaceSelect()
    {
        AlertEnv env;
        storeEntries(env);
        Screen screen(env);
        QVERIFY(
            tabUntil(env, [](QWidget *focus) { return isPiled(qobject_cast<NotificationTile *>(focus)); }));
        press(env, Qt::Key_Space); // opens "Today"
        QTRY_COMPARE(focusedEntry(), QStringLiteral("b"));
        press(env, Qt::Key_Menu);
        QCOMPARE(screen.view->selectedIds(), QStringList{"b"});
        QTRY_COMPARE(focusedEntry(), QStringLiteral("b"));
        QCOMPARE(focusedTile()->state(), NotificationTile::State::selected);
        QVERIFY(showsFocusMark(focusedTile()));
        press(env, Qt::Key_Tab);
        QCOMPARE(focusedEntry(), QStringLiteral("a"));
        press(env, Qt::Key_Space);
        QCOMPARE(screen.view->selectedIds(), (QStringList{"b", "a"}));
        QTRY_COMPARE(focusedEntry(), QStringLiteral("a"));
        press(env, Qt::Key_Space);
        QCOMPARE(screen.view->selectedIds(), QStringList{"b"});
        QTRY_COMPARE(focusedEntry(), QStringLiteral("a"));
        // On to the "Older" pile: the key selects all fourteen.
        QVERIFY(
            tabUntil(env, [](QWidget *focus) { return isPiled(qobject_cast<NotificationTile *>(focus)); }));
        press(env, Qt::Key_Menu);
        QCOMPARE(screen.view->selectedIds().size(), 15);
        QCOMPARE(screen.view->deleteBadge()->count(), 15);
        QTRY_VERIFY(isPiled(focusedTile()));
        // A second context-menu request for the same key (the window
        // system's) selects nothing new.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5));
        QCoreApplication::sendEvent(QApplication::focusWidget(), &request);
        QCOMPARE(screen.view->selectedIds().size(), 15);
    }

    // Delete with a selection asks what DELETE asks; CANCEL keeps the
    // selection. Without one, Delete on a tile asks what its swipe asks,
    // and DELETE there deletes that entry alone.
    void deleteAsksTheSameConfirmation()
    {
        AlertEnv env;
        storeEntries(env);
        acceptDeletions(env);
        Screen screen(env);
        QVERIFY(
            tabUntil(env, [](QWidget *focus) { return isPiled(qobject_cast<NotificationTile *>(focus)); }));
        press(env, Qt::Key_Return);
        QTRY_COMPARE(focusedEntry(), QStringLiteral("b"));
        press(env, Qt::Key_Delete);
        QDialog *swipeDialog = openDialog(env, "swipeDeleteDialog");
        QVERIFY(swipeDialog);
        QVERIFY(!openDialog(env, "deleteSelectedDialog"));
        QTest::mouseClick(swipeDialog->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
        QTRY_VERIFY(env.navigator().openDialogs().isEmpty());
        QVERIFY(screen.tile("b"));

        // The focus is still on b: select it, then Delete.
        QTRY_COMPARE(focusedEntry(), QStringLiteral("b"));
        press(env, Qt::Key_Menu);
        QTRY_COMPARE(focusedEntry(), QStringLiteral("b"));
        press(env, Qt::Key_Delete);
        QDialog *dialog = openDialog(env, "deleteSelectedDialog");
        QVERIFY(dialog);
        QVERIFY(!openDialog(env, "swipeDeleteDialog"));
        QTest::mouseClick(dialog->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
        QTRY_VERIFY(env.navigator().openDialogs().isEmpty());
        QCOMPARE(screen.view->selectedIds(), QStringList{"b"});

        // Unselected again, Delete on a: its swipe's question; DELETE deletes a alone.
        press(env, Qt::Key_Space);
        QVERIFY(screen.view->selectedIds().isEmpty());
        press(env, Qt::Key_Tab);
        QTRY_COMPARE(focusedEntry(), QStringLiteral("a"));
        press(env, Qt::Key_Delete);
        swipeDialog = openDialog(env, "swipeDeleteDialog");
        QVERIFY(swipeDialog);
        QTest::mouseClick(swipeDialog->findChild<QPushButton *>("deleteButton"), Qt::LeftButton);
        QTRY_VERIFY(!screen.tile("a"));
        QVERIFY(screen.tile("b"));
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        const QList<boost::json::object> deleted = deletions(env);
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(deleted.first().at("notification_alert_id").as_int64(), 41);
    }

    // In a long open section, Page Down, Page Up, End and Home move the list
    // and the focus with it, always to a tile in view.
    void pagingKeysCarryTheFocus()
    {
        AlertEnv env;
        storeEntries(env);
        Screen screen(env);
        QVERIFY(tabUntil(env, [](QWidget *focus) {
            auto *header = qobject_cast<NotificationCategoryHeader *>(focus);
            return header && header->name() == QLatin1String("Older");
        }));
        press(env, Qt::Key_Return); // the header opens "Older"
        QVERIFY(!screen.view->isCollapsed(QStringLiteral("Older")));
        press(env, Qt::Key_Tab);
        QTRY_VERIFY(focusedTile());
        QScrollBar *bar = listScroll(screen.view)->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > bar->pageStep());
        const int before = bar->value();
        press(env, Qt::Key_PageDown);
        QVERIFY(bar->value() > before);
        QVERIFY(focusedTile());
        QVERIFY(whollyInView(screen.view, focusedTile()));
        press(env, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(focusedEntry(), QStringLiteral("o00")); // the oldest, last in the list
        QVERIFY(whollyInView(screen.view, focusedTile()));
        press(env, Qt::Key_PageUp);
        QVERIFY(bar->value() < bar->maximum());
        QVERIFY(focusedTile() && whollyInView(screen.view, focusedTile()));
        press(env, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        auto *first = qobject_cast<NotificationCategoryHeader *>(QApplication::focusWidget());
        QVERIFY(first);
        QCOMPARE(first->name(), QStringLiteral("Today"));
    }

    // By keyboard alone, from a page of the menu on a wide screen: the menu
    // button opens the drawer, Notifications the centre; Tab reaches a pile,
    // Return opens it and then its first tile, whose card shows beside the
    // list; the context-menu key and Space select two tiles; Delete asks,
    // DELETE deletes both: the server receives one delete with both ids.
    void keyboardAloneFromTheDrawerToOneDelete()
    {
        AlertEnv env;
        QCoreApplication::processEvents();
        QCoro::waitFor(core::Registry::find<NotificationController>().syncNotifications());
        QVERIFY(!core::Registry::find<NotificationController>().notificationList().empty());
        env.ops.server.clearRequests();
        env.app->window()->resize(1280, 720);
        openMenuPage(MenuPage::placeholder(QStringLiteral("Start")));
        QTRY_VERIFY(qobject_cast<MenuPageScaffold *>(env.current()));
        auto *page = qobject_cast<MenuPageScaffold *>(env.current());
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));

        QVERIFY(tabUntil(env, [page](QWidget *focus) { return focus == page->leadingButton(); }));
        press(env, Qt::Key_Return);
        QTRY_VERIFY(page->drawer());
        QVERIFY(tabUntil(
            env, [](QWidget *focus) { return focus->objectName() == QLatin1String("notificationsEntry"); }));
        press(env, Qt::Key_Return);
        QTRY_VERIFY(env.current() && env.current()->findChild<NotificationView *>());
        auto *view = env.current()->findChild<NotificationView *>();
        QTRY_VERIFY(view->isWideLayout());

        QVERIFY(
            tabUntil(env, [](QWidget *focus) { return isPiled(qobject_cast<NotificationTile *>(focus)); }));
        press(env, Qt::Key_Return);
        QTRY_VERIFY(focusedTile() && !isPiled(focusedTile()));
        const qint64 first = *NotificationController::serverIdOf(*focusedTile()->entry());
        press(env, Qt::Key_Return);
        QTRY_COMPARE(core::Registry::find<NotificationController>().openedAlertId(), first);
        QTRY_VERIFY(focusedTile() && focusedTile()->showsOpened());
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_keyboard_opened"));

        press(env, Qt::Key_Menu);
        QTRY_VERIFY(focusedTile());
        press(env, Qt::Key_Tab);
        QTRY_VERIFY(focusedTile() && !isPiled(focusedTile()));
        const qint64 second = *NotificationController::serverIdOf(*focusedTile()->entry());
        QVERIFY(second != first);
        press(env, Qt::Key_Space);
        QCOMPARE(view->selectedIds().size(), 2);
        QTRY_VERIFY(focusedTile());
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_keyboard_selected"));
        // The tab's total counts its tiles, shown or not.
        const int total = view->totalLabel(1)->text().section(QLatin1Char(':'), 1).trimmed().toInt();
        QVERIFY2(total > 2, qPrintable(view->totalLabel(1)->text()));

        press(env, Qt::Key_Delete);
        QDialog *dialog = openDialog(env, "deleteSelectedDialog");
        QVERIFY(dialog);
        auto *confirm = dialog->findChild<QPushButton *>("deleteButton");
        QVERIFY(tabUntil(env, [confirm](QWidget *focus) { return focus == confirm; }));
        press(env, Qt::Key_Space);
        QTRY_VERIFY(env.navigator().openDialogs().isEmpty());
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        const QList<boost::json::object> deleted = deletions(env);
        QCOMPARE(deleted.size(), 1);
        QList<qint64> ids;
        for (const auto &id : deleted.first().at("multi_notification_alert_ids").as_array())
            ids << id.as_int64();
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<qint64>{std::min(first, second), std::max(first, second)}));
        QVERIFY(view->selectedIds().isEmpty());
        QTRY_COMPARE(view->totalLabel(1)->text(), QStringLiteral("Total : %1").arg(total - 2));
        QVERIFY(!view->tiles(1).isEmpty());
        for (NotificationTile *tile : view->tiles(1)) {
            const qint64 id = *NotificationController::serverIdOf(*tile->entry());
            QVERIFY(id != first && id != second);
        }
    }

    // The tabs are Tab stops with a mark: the arrows go from one to the
    // other and switch, Return and Space choose the focused one; Ctrl+Tab,
    // Ctrl+Shift+Tab and Ctrl+Page Down / Up switch from the list, taking the
    // focus to the tab shown, or from the back arrow, leaving it there.
    void theTabsSwitchByKeys()
    {
        AlertEnv env;
        storeEntries(env);
        Screen screen(env);
        NotificationTabHeader *alerts = screen.view->tabHeader(1);
        NotificationTabHeader *reports = screen.view->tabHeader(2);
        QVERIFY(!tabShowsMark(alerts));
        QVERIFY(tabUntil(env, [alerts](QWidget *focus) { return focus == alerts; }));
        QCOMPARE(screen.view->currentType(), 1);
        QVERIFY(tabShowsMark(alerts));
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_tab_focus_dark"));

        press(env, Qt::Key_Right);
        QCOMPARE(screen.view->currentType(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(reports));
        QVERIFY(tabShowsMark(reports));
        QVERIFY(!tabShowsMark(alerts));
        press(env, Qt::Key_Right); // no tab after the last
        QCOMPARE(screen.view->currentType(), 2);
        press(env, Qt::Key_Left);
        QCOMPARE(screen.view->currentType(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(alerts));

        // Tab goes on to the Reports tab without choosing it; Return does, Space goes back.
        press(env, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(reports));
        QCOMPARE(screen.view->currentType(), 1);
        press(env, Qt::Key_Return);
        QCOMPARE(screen.view->currentType(), 2);
        press(env, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(alerts));
        press(env, Qt::Key_Space);
        QCOMPARE(screen.view->currentType(), 1);

        // From a tile of the list.
        QVERIFY(tabUntil(env, isTile));
        press(env, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(screen.view->currentType(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(reports));
        press(env, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(screen.view->currentType(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(alerts));
        press(env, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(screen.view->currentType(), 2);
        press(env, Qt::Key_PageDown, Qt::ControlModifier); // past the last comes the first
        QCOMPARE(screen.view->currentType(), 1);
        // Shift+Tab comes from the keyboard as Backtab, or as Tab with Shift.
        press(env, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(screen.view->currentType(), 2);
        press(env, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(screen.view->currentType(), 1);
        press(env, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(screen.view->currentType(), 2);

        // From the back arrow: the tab switches, the focus stays.
        screen.view->backButton()->setFocus(Qt::TabFocusReason);
        press(env, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(screen.view->currentType(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(screen.view->backButton()));

        // Right to left, Left leads on to Reports.
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(screen.view->layoutDirection(), Qt::RightToLeft);
        alerts->setFocus(Qt::TabFocusReason);
        press(env, Qt::Key_Left);
        QCOMPARE(screen.view->currentType(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(reports));
        QVERIFY(tabShowsMark(reports));
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_tab_focus_arabic"));
        core::Locator::get<MyTheme>().switchTheme(false);
        QCoreApplication::processEvents();
        QVERIFY(tabShowsMark(reports));
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_tab_focus_light_arabic"));
    }

    // By keyboard alone from the back arrow: the Reports tab, then a report
    // of its list, whose card opens on a page of its own.
    void keysReachTheReportsTabAndOpenAReport()
    {
        AlertEnv env;
        storeEntries(env);
        showTestCards();
        env.storeAlert(51, 1, 2);
        Screen screen(env);
        QVERIFY(tabUntil(env, [&](QWidget *focus) { return focus == screen.view->tabHeader(1); }));
        press(env, Qt::Key_Right);
        QCOMPARE(screen.view->currentType(), 2);
        QVERIFY(tabUntil(env, isTile));
        QCOMPARE(focusedEntry(), QStringLiteral("r"));
        QVERIFY(showsFocusMark(focusedTile()));
        press(env, Qt::Key_Return);
        QTRY_VERIFY(env.current() != screen.view);
        QTRY_VERIFY(env.current()->findChild<QLabel *>("testCard"));
        QCOMPARE(env.current()->findChild<QLabel *>("testCard")->text(), QStringLiteral("card 51 0"));
    }

    // Escape in selection mode drops the selection (the bar goes, sync and
    // the tiles' own colours come back) and the screen stays; the next
    // Escape leaves it.
    void escapeLeavesSelectionModeFirst()
    {
        AlertEnv env;
        storeEntries(env);
        Screen screen(env);
        QPointer<NotificationView> view(screen.view);
        QVERIFY(openTodayByKeys(env));
        press(env, Qt::Key_Menu);
        press(env, Qt::Key_Tab);
        QTRY_COMPARE(focusedEntry(), QStringLiteral("a"));
        press(env, Qt::Key_Space);
        QCOMPARE(view->selectedIds(), (QStringList{"b", "a"}));
        QVERIFY(view->selectionBar()->isVisible());

        press(env, Qt::Key_Escape);
        QCOMPARE(env.current(), static_cast<QWidget *>(view.data()));
        QVERIFY(view->selectedIds().isEmpty());
        QVERIFY(!view->isSelectAll());
        QVERIFY(!view->selectionBar()->isVisible());
        QVERIFY(view->syncButton()->isVisible());
        QTRY_COMPARE(focusedEntry(), QStringLiteral("a"));
        QCOMPARE(screen.tile("a")->state(), NotificationTile::State::unviewed);
        QCOMPARE(screen.tile("b")->state(), NotificationTile::State::unviewed);
        QCOMPARE(env.updates().size(), 0);

        press(env, Qt::Key_Escape);
        QTRY_VERIFY(!view || env.current() != view.data());
    }

    // A deletion by keyboard (Delete on a tile, or on a selection) gives the
    // focus to the neighbour of what went: the next entry, else the one
    // before; not to the back arrow, where the next Return would leave.
    void aKeyboardDeleteLeavesTheFocusOnTheNeighbour()
    {
        AlertEnv env;
        storeEntries(env);
        acceptDeletions(env);
        Screen screen(env);
        QVERIFY(openTodayByKeys(env));

        // b goes: a, after it, has the focus.
        press(env, Qt::Key_Delete);
        QVERIFY(deleteByKeys(env, "swipeDeleteDialog"));
        QTRY_VERIFY(!screen.tile("b"));
        QTRY_COMPARE(focusedEntry(), QStringLiteral("a"));
        QVERIFY(showsFocusMark(focusedTile()));

        // a, the last of its section, goes: the next entry lies in the "Older" pile.
        press(env, Qt::Key_Delete);
        QVERIFY(deleteByKeys(env, "swipeDeleteDialog"));
        QTRY_VERIFY(!screen.tile("a"));
        QTRY_VERIFY(isPiled(focusedTile()));

        // Two selected in the open "Older" list, the focus on the second: the
        // entry after both has it.
        press(env, Qt::Key_Return);
        QTRY_VERIFY(focusedTile() && !isPiled(focusedTile()));
        const QString first = focusedEntry();
        press(env, Qt::Key_Menu);
        press(env, Qt::Key_Tab);
        QTRY_VERIFY(focusedTile() && focusedEntry() != first);
        const QString second = focusedEntry();
        press(env, Qt::Key_Space);
        press(env, Qt::Key_Tab);
        QTRY_VERIFY(focusedTile() && focusedEntry() != second);
        const QString third = focusedEntry();
        press(env, Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_COMPARE(focusedEntry(), second);
        press(env, Qt::Key_Delete);
        QVERIFY(deleteByKeys(env, "deleteSelectedDialog"));
        QTRY_VERIFY(!screen.tile(first) && !screen.tile(second));
        QTRY_COMPARE(focusedEntry(), third);

        // The last entries of the list: the one before takes the focus.
        QVERIFY(tabUntil(
            env, [](QWidget *focus) { return isTile(focus) && focusedEntry() == QLatin1String("o00"); }));
        press(env, Qt::Key_Delete);
        QVERIFY(deleteByKeys(env, "swipeDeleteDialog"));
        QTRY_VERIFY(!screen.tile("o00"));
        QTRY_COMPARE(focusedEntry(), QStringLiteral("o01"));
        QVERIFY(QApplication::focusWidget() != static_cast<QWidget *>(screen.view->backButton()));
    }

    // Two selected, then the selection bar's delete button pressed and
    // DELETE, by keys or with the mouse: the bar goes, and the focus goes to
    // the entry after those deleted, marked, not to the back arrow or the
    // tab's page.
    void theBarsDeleteLeavesTheFocusOnTheNeighbour_data()
    {
        QTest::addColumn<bool>("mouse");
        QTest::newRow("by keys") << false;
        QTest::newRow("with the mouse") << true;
    }
    void theBarsDeleteLeavesTheFocusOnTheNeighbour()
    {
        QFETCH(bool, mouse);
        AlertEnv env;
        storeEntries(env);
        acceptDeletions(env);
        Screen screen(env);
        if (mouse) {
            QTest::mouseClick(todayHeader(screen.view), Qt::LeftButton);
            QTRY_VERIFY(screen.tile("b") && screen.tile("a"));
            alerttest::rightClick(screen.tile("b"));
            QTRY_VERIFY(screen.tile("a"));
            QTest::mouseClick(screen.tile("a"), Qt::LeftButton);
            QCOMPARE(screen.view->selectedIds().size(), 2);
            QTest::mouseClick(screen.view->deleteBadge(), Qt::LeftButton);
            QDialog *dialog = nullptr;
            QTRY_VERIFY((dialog = openDialog(env, "deleteSelectedDialog")));
            QTest::mouseClick(dialog->findChild<QPushButton *>("deleteButton"), Qt::LeftButton);
            backToTheWindow(env);
        } else {
            QVERIFY(openTodayByKeys(env));
            press(env, Qt::Key_Menu);
            press(env, Qt::Key_Tab);
            QTRY_COMPARE(focusedEntry(), QStringLiteral("a"));
            press(env, Qt::Key_Space);
            QCOMPARE(screen.view->selectedIds().size(), 2);
            QVERIFY(tabUntil(
                env, [](QWidget *focus) { return focus->objectName() == QLatin1String("deleteBadge"); },
                Qt::ShiftModifier));
            press(env, Qt::Key_Return);
            QVERIFY(deleteByKeys(env, "deleteSelectedDialog"));
        }
        QTRY_VERIFY(!screen.tile("a") && !screen.tile("b"));
        QVERIFY(!screen.view->selectionBar()->isVisible());
        // "Today" is gone: the next entry is the top of the "Older" pile.
        QTRY_VERIFY(isPiled(focusedTile()));
        QVERIFY(showsFocusMark(focusedTile()));
    }

    // A tile swiped away with the mouse, and the swipe confirmed: the focus
    // goes to the entry after it, as after Delete on a focused tile.
    void aSwipeLeavesTheFocusOnTheNeighbour()
    {
        AlertEnv env;
        storeEntries(env);
        acceptDeletions(env);
        Screen screen(env);
        QTest::mouseClick(todayHeader(screen.view), Qt::LeftButton);
        QTRY_VERIFY(screen.tile("b"));
        swipe(screen.tile("b"));
        QDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog(env, "swipeDeleteDialog")));
        QTest::mouseClick(dialog->findChild<QPushButton *>("deleteButton"), Qt::LeftButton);
        backToTheWindow(env);
        QTRY_VERIFY(!screen.tile("b"));
        QTRY_COMPARE(focusedEntry(), QStringLiteral("a"));
        QVERIFY(showsFocusMark(focusedTile()));
    }

    // The focus mark on a tile of each state, in light, dark and Arabic.
    void theMarkInEveryLook()
    {
        AlertEnv env;
        storeEntries(env);
        Screen screen(env);
        QVERIFY(
            tabUntil(env, [](QWidget *focus) { return isPiled(qobject_cast<NotificationTile *>(focus)); }));
        press(env, Qt::Key_Return);
        QTRY_COMPARE(focusedEntry(), QStringLiteral("b"));
        const auto check = [&](const QString &look) {
            QTRY_VERIFY(focusedTile());
            QVERIFY2(showsFocusMark(focusedTile()), qPrintable(look));
            testsupport::shoot(env.app->window(), QStringLiteral("notifications_focus_") + look);
        };
        check(QStringLiteral("dark_unviewed"));
        press(env, Qt::Key_Menu);
        check(QStringLiteral("dark_selected"));
        core::Locator::get<MyTheme>().switchTheme(false);
        QCoreApplication::processEvents();
        check(QStringLiteral("light_selected"));
        press(env, Qt::Key_Space);
        check(QStringLiteral("light_unviewed"));
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(screen.view->layoutDirection(), Qt::RightToLeft);
        QCoreApplication::processEvents();
        check(QStringLiteral("arabic"));
    }
};

QTEST_MAIN(TestNotificationKeyboard)
#include "test_notification_keyboard.moc"
