// The notification centre screen over the local operations server: tabs and
// their badges, selection and deletion, piles, swipes, the layouts, the back
// arrow, and screenshots in light, dark and Arabic.

#include "app/alert/alert_env.h"
#include "app/alert/large_answer.h"
#include "app/alert/stored_rows.h"

#include "app/constants/app_global.h"
#include "app/navigation/menu_page.h"
#include "app/navigation/routes.h"
#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/notification/notification_tile.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/notification/widget/badge.h"
#include "app/ui/view/notification/widget/category.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/count_badge.h"
#include "app/ui/widget/spinning_icon_button.h"
#include "app/ui/widget/swipe_to_delete.h"
#include "support/disk_full.h"
#include "support/grid_place.h"
#include "support/screenshot.h"
#include "support/test_case.h"
#include "support/waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <cmath>

using alerttest::AlertEnv;
using alerttest::entry;
using alerttest::openDialog;
using alerttest::rightClick;
using alerttest::showTestCards;

namespace {

// Four alerts (three unviewed), a report and an admin alert; "a" and "b" share a device.
void storeEntries(AlertEnv &env)
{
    env.messages().putData(entry("a", 41, 1, "2026-12-14 09:00:00"));
    env.messages().putData(entry("b", 42, 1, "2026-12-14 10:00:00"));
    auto other = entry("c", 43, 1, "2026-12-10 10:00:00");
    other->data[5].value = boxstore::Value("Boiler B1");
    env.messages().putData(other);
    env.messages().putData(entry("d", 44, 1, "2026-12-01 10:00:00", true));
    env.messages().putData(entry("r", 51, 2, "2026-12-13 10:00:00"));
    env.messages().putData(entry("x", 61, 1, "2026-12-12 10:00:00", false, 1, "8"));
}

struct Screen {
    explicit Screen(AlertEnv &env, int initialType = 1, QVariantMap arguments = {}, int width = 700)
    {
        env.app->window()->resize(width, 720);
        QCoreApplication::processEvents();
        view = new NotificationView(initialType, std::move(arguments));
        view->setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(12, 0)); });
        env.navigator().push(view);
        QCoreApplication::processEvents();
        if (!alerttest::waitForCentreList())
            QTest::qFail("the centre's list did not come", __FILE__, __LINE__);
    }
    NotificationTile *tile(int type, const QString &messageId) const
    {
        for (NotificationTile *tile : view->tiles(type))
            if (tile->entry()->messageId == messageId)
                return tile;
        return nullptr;
    }
    NotificationCategoryHeader *header(int type, const QString &name) const
    {
        for (NotificationCategoryHeader *header : view->headers(type))
            if (header->name() == name)
                return header;
        return nullptr;
    }
    void expand(int type, const QString &name) const
    {
        if (view->isCollapsed(name))
            QTest::mouseClick(header(type, name), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    NotificationView *view;
};

// The contrast of a card's drawn title and body against the card: the fill
// is read above the title (inside the card's margin), the text is the pixel
// of the label's area that differs from it most.
double textContrast(NotificationTile *tile)
{
    const QImage shot = tile->grab().toImage();
    const QColor fill = shot.pixelColor(tile->width() / 2, 4);
    double lowest = 21;
    for (const char *name : {"tileTitle", "tileBody"}) {
        auto *label = tile->findChild<QLabel *>(name);
        const QRect area = QRect(label->mapTo(tile, QPoint(0, 0)), label->size()) & shot.rect();
        double best = 1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                best = qMax(best, apptheme::contrastRatio(fill, shot.pixelColor(x, y)));
        lowest = qMin(lowest, best);
    }
    return lowest;
}

// The contrast of an icon, as drawn, against the window behind it.
double iconContrast(const QImage &drawn, const QWidget *on)
{
    QColor ink = Qt::transparent;
    for (int y = 0; y < drawn.height() && !ink.alpha(); ++y)
        for (int x = 0; x < drawn.width() && !ink.alpha(); ++x)
            if (drawn.pixelColor(x, y).alpha() == 255)
                ink = drawn.pixelColor(x, y);
    return apptheme::contrastRatio(on->palette().color(QPalette::Window), ink);
}

// The contrast of a section header's arrow, as drawn, against the window.
double arrowContrast(NotificationCategoryHeader *header)
{
    return iconContrast(header->findChild<QLabel *>("categoryArrow")->pixmap().toImage(), header);
}

// The press is held until the tile takes it for a long press: its timer,
// which a loaded machine may run later than the hold's length. The hold
// rebuilds the screen, which deletes the tile: the release goes only to a
// tile still there.
void longPress(NotificationTile *widget, testsupport::CallSite where = testsupport::CallSite::current())
{
    QPointer<NotificationTile> tile(widget);
    QSignalSpy held(widget, &NotificationTile::longPressed);
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(20, 10));
    testsupport::waitOrFail([&held] { return held.count() > 0; }, 10000, where);
    if (tile)
        QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(20, 10));
    QCoreApplication::processEvents();
}

void swipe(QWidget *tile)
{
    const QPoint from(10, 10);
    QTest::mousePress(tile, Qt::LeftButton, {}, from);
    for (int x = 30; x <= tile->width() - 5; x += 40)
        QTest::mouseMove(tile, QPoint(x, 12));
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(tile->width() - 5, 12));
    QCoreApplication::processEvents();
}

// The scrolling list of a tab.
QScrollArea *listScroll(const NotificationView *view, int type)
{
    auto *content = view->findChild<QWidget *>(type == 1 ? "alertsContent" : "reportsContent");
    return content ? content->findChild<QScrollArea *>("sectionScroll") : nullptr;
}

// The grid of a tab's list, as built now (a rebuild builds a new one).
CardGrid *listGrid(const NotificationView *view, int type)
{
    QScrollArea *scroll = listScroll(view, type);
    return scroll ? qobject_cast<CardGrid *>(scroll->parentWidget()) : nullptr;
}

// What a row of a tab's list shows: a section's header, a pile or a tile.
QString rowOf(QWidget *row)
{
    if (!row)
        return QString();
    if (auto *header = qobject_cast<NotificationCategoryHeader *>(row))
        return QStringLiteral("header ") + header->name();
    if (row->objectName() == QLatin1String("notificationPile"))
        return QStringLiteral("pile");
    if (auto *tile = row->findChild<NotificationTile *>())
        return QStringLiteral("tile ") + tile->entry()->messageId;
    return QString();
}

QString panelCard(const NotificationView *view, int type)
{
    QWidget *panel = view->sidePanel(type);
    auto *card = panel ? panel->findChild<QLabel *>("testCard") : nullptr;
    return card ? card->text() : QString();
}

// The server ids of the tiles a tab shows now, in order.
QList<qint64> shownServerIds(const NotificationView *view, int type)
{
    QList<qint64> ids;
    for (NotificationTile *tile : view->tiles(type))
        ids << *NotificationController::serverIdOf(*tile->entry());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The server ids of the stored entries of a tab of the user's source.
QList<qint64> storedServerIds(AlertEnv &env, int type)
{
    QList<qint64> ids;
    for (const auto &stored : env.messages().getList())
        if (NotificationController::typeOf(*stored) == type &&
            stored->dataText(QStringLiteral("alert_source_id")) == QLatin1String("2"))
            ids << *NotificationController::serverIdOf(*stored);
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<qint64> multiDeleted(const AlertEnv &env)
{
    QList<qint64> ids;
    for (const auto &body : env.updates())
        if (body.at("is_multiple_delete").as_bool())
            for (const auto &id : body.at("multi_notification_alert_ids").as_array())
                ids << id.as_int64();
    return ids;
}

// A long alerts tab: forty of today with titles of one to four lines, six
// of yesterday and sixty older ones, whose titles wrap in a narrow list.
void storeLongList(AlertEnv &env)
{
    for (int i = 0; i < 40; ++i) {
        auto today = entry(QStringLiteral("t%1").arg(i), 1000 + i, 1, "2026-12-14 08:00:00", i % 2 == 0);
        today->title = QStringLiteral("Supply air temperature above set point ").repeated(1 + i % 4);
        env.messages().putData(today);
    }
    for (int i = 0; i < 6; ++i)
        env.messages().putData(entry(QStringLiteral("y%1").arg(i), 2000 + i, 1, "2026-12-13 10:00:00"));
    for (int i = 0; i < 60; ++i) {
        auto older = entry(QStringLiteral("o%1").arg(i), 3000 + i, 1, "2026-11-20 10:00:00");
        older->title = QStringLiteral("Chilled water pressure drop at pump %1 ").arg(i).repeated(2);
        env.messages().putData(older);
    }
}

// Alerts stored after the centre listed its entries, listed as a sync lists them.
void alertsArrive(AlertEnv &env, const QList<std::shared_ptr<AppRemoteMessageModel>> &alerts)
{
    for (const auto &alert : alerts)
        env.messages().putData(alert);
    QCoro::waitFor(core::Registry::find<NotificationController>().getNotifications());
}

} // namespace

class TestNotificationView : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void tabsCountTheirUnviewedEntries()
    {
        AlertEnv env;
        storeEntries(env);
        Screen screen(env);
        QCOMPARE(screen.view->currentType(), 1);
        QCOMPARE(screen.view->tabBadge(1)->count(), 4); // a, b, c and the admin's x
        QCOMPARE(screen.view->tabBadge(2)->count(), 1);
        QVERIFY(screen.view->tabBadge(1)->isVisible());
        QCOMPARE(screen.view->totalLabel(1)->text(), QStringLiteral("Total : 4"));
        auto &controller = core::Registry::find<NotificationController>();
        for (const auto &item : controller.notificationList())
            if (item->messageId == QStringLiteral("r"))
                env.messages().updateView(item);
        controller.notificationList.notify();
        QVERIFY(screen.view->tabBadge(2)->isHidden());
    }

    void theReportsTabOpensForType2AndThePageOnAlerts()
    {
        AlertEnv env;
        storeEntries(env);
        Screen reports(env, 2);
        QCOMPARE(reports.view->currentType(), 2);
        NotificationPage page;
        QCOMPARE(page.view()->currentType(), 1);
    }

    void timeSectionsStartAsPilesInIdOrder()
    {
        AlertEnv env;
        storeEntries(env);
        Screen screen(env);
        QStringList names;
        for (auto *header : screen.view->headers(1))
            names << header->name();
        QCOMPARE(names, (QStringList{"Today", "Older"}));
        QVERIFY(screen.view->isCollapsed("Today"));
        auto *pile = screen.tile(1, "a")->parentWidget()->parentWidget();
        QCOMPARE(pile->objectName(), QStringLiteral("notificationPile"));
        QCOMPARE(pile->findChild<CountBadge *>("pileBadge")->count(), 2);
        // "41" before "42": the first lies at inset 15, the second at 3.
        QCOMPARE(screen.tile(1, "a")->parentWidget()->pos(), QPoint(15, 15));
        QCOMPARE(screen.tile(1, "b")->parentWidget()->pos(), QPoint(3, 3));
        QTest::mouseClick(screen.tile(1, "b"), Qt::LeftButton); // a tap opens the pile
        QVERIFY(!screen.view->isCollapsed("Today"));
        QCOMPARE(screen.tile(1, "b")->parentWidget()->parentWidget()->objectName(),
                 QStringLiteral("notificationList"));
    }

    void groupingByDeviceAndTheAdminFilter()
    {
        AlertEnv env;
        storeEntries(env);
        Screen screen(env);
        screen.view->chooseGroupBy(NotificationGroupBy::deviceName);
        QStringList names;
        for (auto *header : screen.view->headers(1))
            names << header->name();
        QCOMPARE(names, (QStringList{"Chiller 2", "Boiler B1"}));
        // The reports tab shows Time in its selector yet groups by device.
        QCOMPARE(screen.view->groupByBox(2)->currentText(), QStringLiteral("Time"));
        QCOMPARE(screen.view->groupByBox(2)->count(), 2);
        QCOMPARE(screen.view->headers(2).at(0)->name(), QStringLiteral("Chiller 2"));

        screen.view->chooseUserType(NotificationUserType::admin);
        QCOMPARE(screen.view->totalLabel(1)->text(), QStringLiteral("Total : 1"));
        QVERIFY(!screen.view->groupByBox(1));
        QCOMPARE(screen.view->tiles(1).size(), 1);
        QCOMPARE(screen.view->selectedGroupBy(), NotificationGroupBy::deviceName);
    }

    void selectingShowsTheSelectionBar()
    {
        AlertEnv env;
        storeEntries(env);
        Screen screen(env);
        QVERIFY(screen.view->syncButton()->isVisible());
        screen.expand(1, "Today");
        longPress(screen.tile(1, "b"));
        QCOMPARE(screen.view->selectedIds(), QStringList{"b"});
        QVERIFY(screen.view->selectionBar()->isVisible());
        QVERIFY(!screen.view->syncButton()->isVisible());
        QCOMPARE(screen.view->deleteBadge()->count(), 1);
        QCOMPARE(screen.tile(1, "b")->state(), NotificationTile::State::selected);
        // A long press on a pile selects its entries; a tap toggles one.
        longPress(screen.tile(1, "d"));
        QCOMPARE(screen.view->selectedIds(), (QStringList{"b", "c", "d"}));
        QTest::mouseClick(screen.tile(1, "b"), Qt::LeftButton);
        QCOMPARE(screen.view->selectedIds(), (QStringList{"c", "d"}));
    }

    // Both tabs hold a section of the same name; a right-click on one tab's
    // pile selects that pile's entries, and DELETE asks the server to delete
    // those alone.
    void aPileSelectsAndDeletesOnlyItsOwnTabsEntries_data()
    {
        QTest::addColumn<NotificationGroupBy>("groupBy");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QList<qint64>>("deleted");
        QTest::newRow("time, alerts") << NotificationGroupBy::time << 1 << "Older"
                                      << "c" << QList<qint64>{43, 44};
        QTest::newRow("time, reports") << NotificationGroupBy::time << 2 << "Older"
                                       << "s" << QList<qint64>{53, 54};
        QTest::newRow("device, alerts") << NotificationGroupBy::deviceName << 1 << "Chiller 2"
                                        << "a" << QList<qint64>{41, 42, 44};
        QTest::newRow("device, reports") << NotificationGroupBy::deviceName << 2 << "Chiller 2"
                                         << "r" << QList<qint64>{51, 53, 54};
    }
    void aPileSelectsAndDeletesOnlyItsOwnTabsEntries()
    {
        QFETCH(NotificationGroupBy, groupBy);
        QFETCH(int, type);
        QFETCH(QString, section);
        QFETCH(QString, clicked);
        QFETCH(QList<qint64>, deleted);
        AlertEnv env;
        storeEntries(env);
        env.messages().putData(entry("s", 53, 2, "2026-12-05 10:00:00"));
        env.messages().putData(entry("t", 54, 2, "2026-12-02 10:00:00", true));
        env.ops.server.setReply("POST", "/user-alert-notification", ops::Reply::json(R"({"status": true})"));
        Screen screen(env, type);
        screen.view->chooseGroupBy(groupBy);
        QVERIFY(screen.view->isCollapsed(section));
        const int other = type == 1 ? 2 : 1;
        QVERIFY(screen.header(other, section)); // the other tab has a section of that name

        NotificationTile *tile = screen.tile(type, clicked);
        QVERIFY(tile);
        QCOMPARE(tile->parentWidget()->parentWidget()->objectName(), QStringLiteral("notificationPile"));
        rightClick(tile);

        QList<qint64> selected;
        for (NotificationTile *shown : screen.view->tiles(type))
            if (shown->state() == NotificationTile::State::selected)
                selected << *NotificationController::serverIdOf(*shown->entry());
        std::sort(selected.begin(), selected.end());
        QCOMPARE(selected, deleted); // the pile under the pointer turns red
        for (NotificationTile *shown : screen.view->tiles(other))
            QVERIFY(shown->state() != NotificationTile::State::selected);
        QCOMPARE(screen.view->deleteBadge()->count(), int(deleted.size()));

        screen.view->confirmDeletion();
        QTest::mouseClick(openDialog(env, "deleteSelectedDialog")->findChild<QPushButton *>("deleteButton"),
                          Qt::LeftButton);
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QCOMPARE(env.updates().size(), 1);
        QList<qint64> ids = multiDeleted(env);
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, deleted);
        for (const auto &kept : env.messages().getList())
            QVERIFY(!deleted.contains(*NotificationController::serverIdOf(*kept)));
        // The deleted tiles have left the screen; the others of the tab are still on it.
        const QList<qint64> shown = shownServerIds(screen.view, type);
        for (qint64 id : deleted)
            QVERIFY2(!shown.contains(id), qPrintable(QString::number(id)));
        QCOMPARE(shown, storedServerIds(env, type));
    }

    void selectAllTakesWhatBothTabsShowAndDeleteSendsOneRequest()
    {
        AlertEnv env;
        storeEntries(env);
        env.ops.server.setReply("POST", "/user-alert-notification", ops::Reply::json(R"({"status": true})"));
        Screen screen(env);
        screen.view->showType(2);
        screen.expand(1, "Today");
        longPress(screen.tile(1, "a"));
        screen.view->setSelectAll(true);
        QCOMPARE(screen.view->deleteBadge()->count(), 5); // both tabs; the admin's x is not shown
        QVERIFY(screen.view->selectAllBox()->isChecked());

        screen.view->confirmDeletion();
        QDialog *dialog = openDialog(env, "deleteSelectedDialog");
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
        QCOMPARE(screen.view->selectedIds().size(), 5);

        screen.view->confirmDeletion();
        QTest::mouseClick(openDialog(env, "deleteSelectedDialog")->findChild<QPushButton *>("deleteButton"),
                          Qt::LeftButton);
        QVERIFY(screen.view->selectedIds().isEmpty());
        QVERIFY(!screen.view->isSelectAll());
        QCOMPARE(AlertEnv::messageIdsOf(env.messages().getList()), QStringList{"x"});
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QCOMPARE(env.updates().size(), 1);
        QList<qint64> ids = multiDeleted(env);
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<qint64>{41, 42, 43, 44, 51}));
        // No deleted tile is left on either tab.
        QVERIFY2(screen.view->tiles(1).isEmpty(), qPrintable(QString::number(screen.view->tiles(1).size())));
        QVERIFY2(screen.view->tiles(2).isEmpty(), qPrintable(QString::number(screen.view->tiles(2).size())));
        screen.view->setSelectAll(false);
        screen.view->chooseUserType(NotificationUserType::admin);
        // The reports tab is shown: the admin's x is not listed yet.
        screen.view->setSelectAll(true);
        QVERIFY(screen.view->selectedIds().isEmpty());
        screen.view->setSelectAll(false);
        screen.view->showType(1);
        screen.view->setSelectAll(true);
        QCOMPARE(screen.view->selectedIds(), QStringList{"x"});
    }

    // Every tile of a pile is as tall as the top one: a taller one under it
    // would show its last lines below the pile. With two tiles the lower one
    // lies deeper than the top one; with seven the top one is the deepest.
    void aPileIsAsTallAsItsTopTile_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("two") << 2;
        QTest::newRow("seven") << 7;
    }
    void aPileIsAsTallAsItsTopTile()
    {
        QFETCH(int, count);
        AlertEnv env;
        // In id order the last is on top; those under it have long bodies.
        for (int i = 0; i < count; ++i) {
            auto item = entry(QStringLiteral("p%1").arg(i), 700 + i, 1, "2026-12-10 10:00:00");
            if (i < count - 1)
                item->body =
                    QStringLiteral("Marina Plaza | Car Park Level 7<br>") +
                    QStringLiteral("Current usage 228.22 kWh against a mean of 170.57 kWh. ").repeated(5);
            env.messages().putData(item);
        }
        Screen screen(env);
        QVERIFY(screen.view->isCollapsed("Older"));
        NotificationTile *top = screen.tile(1, QStringLiteral("p%1").arg(count - 1));
        QVERIFY(top);
        QWidget *pile = top->parentWidget()->parentWidget();
        QCOMPARE(pile->objectName(), QStringLiteral("notificationPile"));
        const QRect topRect = top->parentWidget()->geometry();
        int deepest = topRect.top();
        for (int i = 0; i < count - 1; ++i) {
            NotificationTile *tile = screen.tile(1, QStringLiteral("p%1").arg(i));
            QVERIFY(tile);
            const QRect rect = tile->parentWidget()->geometry();
            // Laid out alone, it would be taller than the top one.
            NotificationTile alone(tile->entry(), tile->state(), false);
            QVERIFY(alone.heightForWidth(rect.width()) > topRect.height());
            QCOMPARE(rect.height(), topRect.height());
            // Only its edges show: no cut strip of its texts.
            for (const char *part : {"tileTitle", "tileTime", "tileBody"})
                QVERIFY2(!tile->findChild<QLabel *>(part)->isVisible(), part);
            deepest = std::max(deepest, rect.top());
        }
        QCOMPARE(pile->height(), deepest + topRect.height());
        for (const char *part : {"tileTitle", "tileTime", "tileBody"})
            QVERIFY2(top->findChild<QLabel *>(part)->isVisible(), part);
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_pile_%1_dark").arg(count));
    }

    // A name of 200 letters without a space ends in an ellipsis within the
    // tile's title and body and within its section's header; the body's
    // other words stay whole. Narrower, the cut comes earlier.
    void aLongNameEndsInAnEllipsis()
    {
        AlertEnv env;
        const QString name = QStringLiteral("Marina").repeated(34).left(200);
        auto item = entry("long", 81, 1, "2026-12-14 09:00:00");
        item->title = name + QStringLiteral(" high consumption");
        item->body =
            name + QStringLiteral(" | Level 7<br>Current usage 228.22 kWh against a mean of 170.57 kWh");
        item->data[5].value = boxstore::Value(name);
        env.messages().putData(item);
        Screen screen(env);
        screen.view->chooseGroupBy(NotificationGroupBy::deviceName);
        const auto fitsWithEllipsis = [&](const QLabel *label) {
            const QFontMetrics metrics(label->font());
            const QRect drawn = metrics.boundingRect(QRect(QPoint(0, 0), label->contentsRect().size()),
                                                     Qt::TextWordWrap, label->text());
            return label->text().contains(QChar(0x2026)) && !label->text().contains(name) &&
                   drawn.width() <= label->contentsRect().width() && drawn.height() <= label->height();
        };
        for (int width : {700, 420}) {
            env.app->window()->resize(width, 720);
            QCoreApplication::processEvents();
            NotificationTile *tile = screen.tile(1, "long");
            QVERIFY(tile);
            for (const char *part : {"tileTitle", "tileBody"}) {
                auto *label = tile->findChild<QLabel *>(part);
                QVERIFY2(fitsWithEllipsis(label), qPrintable(label->text()));
                QVERIFY(QRect(label->mapTo(tile, QPoint(0, 0)), label->size()).right() < tile->width());
            }
            QVERIFY(tile->titleText().endsWith(QStringLiteral("\u2026 high consumption")));
            QVERIFY2(tile->bodyText().endsWith(
                         QStringLiteral("Current usage 228.22 kWh against a mean of 170.57 kWh")),
                     qPrintable(tile->bodyText()));
            auto *header = screen.header(1, name)->findChild<QLabel *>("categoryName");
            QVERIFY(header->text().endsWith(QChar(0x2026)));
            QVERIFY(QFontMetrics(header->font()).horizontalAdvance(header->text()) <= header->width());
            testsupport::shoot(env.app->window(),
                               QStringLiteral("notifications_long_name_%1_dark").arg(width));
        }
    }

    // A pile whose lower tiles are taller than its top one, beside a tile and
    // a section named by a 200-letter device, with Select All ticked: dark,
    // light and right to left, where the long word still ends in an ellipsis
    // within its label.
    void pilesAndLongNamesInEveryLook()
    {
        AlertEnv env;
        const auto cleanup = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        const QString name = QStringLiteral("Marina").repeated(34).left(200);
        for (int i = 0; i < 3; ++i) {
            auto item = entry(QStringLiteral("p%1").arg(i), 700 + i, 1, "2026-12-10 10:00:00", i == 0);
            if (i < 2)
                item->body =
                    QStringLiteral("Marina Plaza | Car Park Level 7<br>") +
                    QStringLiteral("Current usage 228.22 kWh against a mean of 170.57 kWh. ").repeated(4);
            env.messages().putData(item);
        }
        auto item = entry("long", 81, 1, "2026-12-14 09:00:00");
        item->title = name + QStringLiteral(" high consumption");
        item->body =
            name + QStringLiteral(" | Level 7<br>Current usage 228.22 kWh against a mean of 170.57 kWh");
        env.messages().putData(item);
        Screen screen(env, 1, {}, 1200);
        screen.expand(1, "Today");
        longPress(screen.tile(1, "long"));
        QTest::mouseClick(screen.view->selectAllBox(), Qt::LeftButton);
        QCOMPARE(screen.view->deleteBadge()->count(), 4);
        const auto elided = [&] {
            auto *label = screen.tile(1, "long")->findChild<QLabel *>("tileBody");
            const QRect drawn = QFontMetrics(label->font())
                                    .boundingRect(QRect(QPoint(0, 0), label->contentsRect().size()),
                                                  Qt::TextWordWrap, label->text());
            return label->text().contains(QChar(0x2026)) && drawn.width() <= label->contentsRect().width();
        };
        QVERIFY(elided());
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_long_pile_dark"));
        core::Locator::get<MyTheme>().switchTheme(false);
        QCoreApplication::processEvents();
        QVERIFY(elided());
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_long_pile_light"));
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(screen.view->layoutDirection(), Qt::RightToLeft);
        QTRY_VERIFY(screen.tile(1, "long") && elided());
        QCOMPARE(screen.view->deleteBadge()->count(), 4);
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_long_pile_arabic"));
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().first().name);
        QTRY_COMPARE(screen.view->layoutDirection(), Qt::LeftToRight);
        core::Locator::get<MyTheme>().switchTheme(true);
    }

    void aSwipeDeletesOnlyAfterConfirming()
    {
        AlertEnv env;
        storeEntries(env);
        env.ops.server.setReply("POST", "/user-alert-notification", ops::Reply::json(R"({"status": true})"));
        Screen screen(env);
        auto &controller = core::Registry::find<NotificationController>();
        QCOMPARE(controller.openedAlertId(), 42);
        screen.expand(1, "Older");

        swipe(screen.tile(1, "c"));
        QDialog *dialog = openDialog(env, "swipeDeleteDialog");
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
        QTRY_VERIFY(screen.tile(1, "c"));
        QTRY_COMPARE(qobject_cast<SwipeToDelete *>(screen.tile(1, "c")->parentWidget())->offset(), 0);

        swipe(screen.tile(1, "c"));
        QTest::mouseClick(openDialog(env, "swipeDeleteDialog")->findChild<QPushButton *>("deleteButton"),
                          Qt::LeftButton);
        QTRY_VERIFY(!screen.tile(1, "c"));
        QCOMPARE(controller.openedAlertId(), 0);
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QCOMPARE(env.updates().size(), 1);
        QCOMPARE(env.updates().at(0).at("notification_alert_id").as_int64(), 43);
        QVERIFY(env.updates().at(0).at("is_deleted").as_bool());
    }

    void theSyncIconTurnsWhileTheSyncRuns()
    {
        AlertEnv env;
        storeEntries(env);
        ops::Reply slow = ops::Reply::json(alerttest::listAnswer({alerttest::alertJson(41)}));
        slow.delayMs = 300;
        env.ops.server.setReply("GET", "/user-alert-notification", slow);
        Screen screen(env);
        QVERIFY(!screen.view->syncButton()->isSpinning());
        QTest::mouseClick(screen.view->syncButton(), Qt::LeftButton);
        QVERIFY(screen.view->syncButton()->isSpinning());
        QTRY_VERIFY(!screen.view->syncButton()->isSpinning());
        // The push entries are gone; the server's alert came back.
        QCOMPARE(screen.view->tabBadge(1)->count(), 1);
        QCOMPARE(screen.view->tabBadge(2)->count(), 0);
    }

    // The card beside the list is one the list shows: the newest entry is an
    // admin's, which the list (filtered to User) does not show.
    void theWidePanelShowsAnEntryTheListShows()
    {
        AlertEnv env;
        storeEntries(env);
        env.messages().putData(entry("y", 62, 1, "2026-12-14 11:00:00", false, 1, "8"));
        env.storeAlert(42);
        env.storeAlert(62);
        showTestCards();
        Screen screen(env, 1, {}, 1200);
        QTRY_COMPARE(panelCard(screen.view, 1), QStringLiteral("card 42 1"));
        QVERIFY(screen.tile(1, "b")->showsOpened());
        for (NotificationTile *tile : screen.view->tiles(1))
            QCOMPARE(tile->showsOpened(), tile == screen.tile(1, "b"));
        // The admin's list opens its own newest entry.
        screen.view->chooseUserType(NotificationUserType::admin);
        QTRY_COMPARE(panelCard(screen.view, 1), QStringLiteral("card 62 1"));
        QVERIFY(screen.tile(1, "y")->showsOpened());
        // A tab whose list is empty shows no card, and its card again once listed.
        screen.view->showType(2);
        QTRY_VERIFY(screen.view->sidePanel(2)->findChild<QWidget *>("emptyAlertCard"));
        env.storeAlert(51, 1, 2);
        screen.view->chooseUserType(NotificationUserType::user);
        QTRY_COMPARE(panelCard(screen.view, 2), QStringLiteral("card 51 1"));
        QTRY_COMPARE(panelCard(screen.view, 1), QStringLiteral("card 42 1"));
        // An opened entry the list shows, not its newest, stays opened when
        // the list is built again.
        auto &controller = core::Registry::find<NotificationController>();
        controller.openedAlertId.set(43);
        screen.view->chooseUserType(NotificationUserType::user);
        QCOMPARE(controller.openedAlertId(), 43);
    }

    // Opening an entry, read or not, keeps the list where it was scrolled to.
    void openingAnEntryKeepsTheListsPlace_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("opened");
        QTest::newRow("narrow, unread") << false << "o3";
        QTest::newRow("narrow, read") << false << "o4";
        QTest::newRow("wide, unread") << true << "o3";
        QTest::newRow("wide, read") << true << "o4";
    }
    void openingAnEntryKeepsTheListsPlace()
    {
        QFETCH(bool, wide);
        QFETCH(QString, opened);
        AlertEnv env;
        storeEntries(env);
        for (int i = 0; i < 12; ++i)
            env.messages().putData(entry(QStringLiteral("o%1").arg(i), 70 + i, 1,
                                         QStringLiteral("2026-11-%1 10:00:00").arg(10 + i), i % 2 == 0));
        env.storeAlert(73);
        env.storeAlert(74);
        showTestCards();
        Screen screen(env, 1, {}, wide ? 1200 : 700);
        screen.expand(1, "Older");
        QScrollBar *bar = listScroll(screen.view, 1)->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 300);
        bar->setValue(300);
        // The tiles around the view come in the turns after.
        QTRY_VERIFY(screen.tile(1, opened));
        QCOMPARE(screen.tile(1, opened)->state(),
                 opened == "o3" ? NotificationTile::State::unviewed : NotificationTile::State::viewed);
        QTest::mouseClick(screen.tile(1, opened), Qt::LeftButton);
        if (!wide) {
            QTRY_VERIFY(env.current() != screen.view);
            QTRY_VERIFY(env.current()->findChild<QLabel *>("testCard"));
            env.navigator().pop();
            QTRY_COMPARE(env.current(), static_cast<QWidget *>(screen.view));
        } else {
            QTRY_COMPARE(panelCard(screen.view, 1),
                         QStringLiteral("card %1 1").arg(opened.mid(1).toInt() + 70));
        }
        QTRY_COMPARE(listScroll(screen.view, 1)->verticalScrollBar()->value(), 300);
        // The list built again is laid out once shown: the tile comes into view then.
        QTRY_VERIFY(screen.tile(1, opened));
        QCOMPARE(screen.tile(1, opened)->state(), NotificationTile::State::viewed);
        QCOMPARE(listScroll(screen.view, 1)->verticalScrollBar()->value(), 300);
    }

    // Scrolled into a long tab, the tile at the top of the view stays where
    // it stood when a tile is swiped away (the next one takes its place), a
    // tile is selected, all are selected, a pile below is opened (its header
    // stays too), the theme or the language changes, newer alerts come in
    // above it while the user reads, or the window widens into the wide
    // layout. Rows above it that did not change keep their heights: the
    // scroll bar stays where it stood.
    void theListKeepsTheTileAtTheTop_data()
    {
        QTest::addColumn<QString>("action");
        for (const char *action :
             {"swipe", "select", "select all", "open pile", "theme", "language", "alerts above", "wider"})
            QTest::newRow(action) << QString::fromLatin1(action);
    }
    void theListKeepsTheTileAtTheTop()
    {
        QFETCH(QString, action);
        const auto cleanup = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        AlertEnv env;
        env.ops.server.setReply("POST", "/user-alert-notification", ops::Reply::json(R"({"status": true})"));
        storeLongList(env);
        Screen screen(env);
        screen.expand(1, "Older");
        screen.expand(1, "Today");
        QVERIFY(screen.view->isCollapsed("Yesterday"));
        // Scrolled as a person would until Yesterday's header stands a little
        // below the middle of the view.
        QScrollBar *bar = listScroll(screen.view, 1)->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 1000);
        const auto headerY = [&] {
            NotificationCategoryHeader *header = screen.header(1, "Yesterday");
            return header ? header->mapTo(listScroll(screen.view, 1)->viewport(), QPoint(0, 0)).y() : -1;
        };
        for (int value = 0; value < bar->maximum() && !(headerY() > 300 && headerY() < 400); value += 20)
            bar->setValue(value);
        QVERIFY2(headerY() > 300 && headerY() < 400, qPrintable(QString::number(headerY())));
        CardGrid *grid = listGrid(screen.view, 1);
        const testsupport::TopCard before = testsupport::topCard(grid);
        QVERIFY(rowOf(before.card).startsWith(QLatin1String("tile t")));
        QString expected = rowOf(before.card);
        NotificationCategoryHeader *header = screen.header(1, "Yesterday");
        const int headerStood = headerY();
        const int barStood = bar->value();
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_keep_place_before"));
        NotificationTile *tile = before.card->findChild<NotificationTile *>();
        if (action == QLatin1String("swipe")) {
            for (QWidget *card : grid->cards())
                if (grid->sourceIndexOf(card) == grid->sourceIndexOf(before.card) + 1)
                    expected = rowOf(card);
            const QString swiped = tile->entry()->messageId;
            swipe(tile);
            QDialog *ask = openDialog(env, "swipeDeleteDialog");
            QVERIFY(ask);
            QTest::mouseClick(ask->findChild<QPushButton *>("deleteButton"), Qt::LeftButton);
            QTRY_VERIFY(!screen.tile(1, swiped));
        } else if (action == QLatin1String("select")) {
            rightClick(tile);
        } else if (action == QLatin1String("select all")) {
            rightClick(tile);
            screen.view->setSelectAll(true);
        } else if (action == QLatin1String("open pile")) {
            QTest::mouseClick(header, Qt::LeftButton);
            QVERIFY(!screen.view->isCollapsed("Yesterday"));
        } else if (action == QLatin1String("theme")) {
            core::Locator::get<MyTheme>().switchTheme(false);
        } else if (action == QLatin1String("alerts above")) {
            alertsArrive(env, {entry("n0", 4000, 1, "2026-12-14 11:00:00"),
                               entry("n1", 4001, 1, "2026-12-14 10:00:00"),
                               entry("n2", 4002, 1, "2026-12-14 09:00:00")});
            QTRY_COMPARE(screen.view->totalLabel(1)->text(), QStringLiteral("Total : 109"));
        } else if (action == QLatin1String("wider")) {
            env.app->window()->resize(1280, 720);
            QTRY_VERIFY(screen.view->isWideLayout());
        } else {
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
            QTRY_COMPARE(screen.view->layoutDirection(), Qt::RightToLeft);
        }
        QCoreApplication::processEvents();
        QTRY_VERIFY(listGrid(screen.view, 1));
        const auto moved = [&] {
            return testsupport::standsWhere(listGrid(screen.view, 1), expected, before, rowOf);
        };
        QTRY_VERIFY2(moved().isEmpty(), qPrintable(moved()));
        if (action == QLatin1String("theme") || action == QLatin1String("swipe"))
            QCOMPARE(listScroll(screen.view, 1)->verticalScrollBar()->value(), barStood);
        if (action == QLatin1String("open pile")) {
            testsupport::TopCard headerBefore{nullptr, headerStood, before.height};
            const QString headerMoved = testsupport::standsWhere(
                listGrid(screen.view, 1), QStringLiteral("header Yesterday"), headerBefore, rowOf);
            QVERIFY2(headerMoved.isEmpty(), qPrintable(headerMoved));
        }
        testsupport::shoot(env.app->window(),
                           QStringLiteral("notifications_keep_place_after_") +
                               QString(action).replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    // Scrolled to its end, the list stays at its end, its last row's foot
    // where it stood: older alerts that come in below show there, the last
    // of them at the foot, and so does the last tile when the window widens
    // into the wide layout, where the list is narrower and its tiles taller.
    void theListAtItsEndStaysAtItsEnd_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("last");
        QTest::newRow("older alerts") << "older alerts"
                                      << "tile z1";
        QTest::newRow("newer and older alerts") << "newer and older alerts"
                                                << "tile z1";
        QTest::newRow("wider") << "wider"
                               << "";
    }
    void theListAtItsEndStaysAtItsEnd()
    {
        QFETCH(QString, action);
        QFETCH(QString, last);
        AlertEnv env;
        storeLongList(env);
        Screen screen(env);
        screen.expand(1, "Older");
        screen.expand(1, "Today");
        QScrollBar *bar = listScroll(screen.view, 1)->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 1000);
        bar->setValue(bar->maximum());
        // The last row of the list as built now (a rebuild builds a new one).
        const auto lastRow = [&] {
            CardGrid *grid = listGrid(screen.view, 1);
            return grid ? testsupport::lastCard(grid) : testsupport::LastCard{};
        };
        QTRY_VERIFY(lastRow().card);
        const int gap = lastRow().gap;
        QVERIFY2(gap >= 0 && gap < 20, qPrintable(QString::number(gap)));
        const int lastHeight = lastRow().card->height();
        if (last.isEmpty())
            last = rowOf(lastRow().card);
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_end_before"));
        if (action == QLatin1String("wider")) {
            env.app->window()->resize(1280, 720);
            QTRY_VERIFY(screen.view->isWideLayout());
        } else {
            QList<std::shared_ptr<AppRemoteMessageModel>> alerts{entry("z0", 5000, 1, "2026-11-02 10:00:00"),
                                                                 entry("z1", 5001, 1, "2026-11-01 10:00:00")};
            if (action.startsWith(QLatin1String("newer")))
                alerts << entry("n0", 4000, 1, "2026-12-14 11:00:00");
            alertsArrive(env, alerts);
        }
        QCoreApplication::processEvents();
        const auto atTheEnd = [&] { return rowOf(lastRow().card) == last && lastRow().gap == gap; };
        QTRY_VERIFY2(
            atTheEnd(),
            qPrintable(QStringLiteral("%1 %2 above the foot").arg(rowOf(lastRow().card)).arg(lastRow().gap)));
        if (action == QLatin1String("wider"))
            QVERIFY2(lastRow().card->height() > lastHeight, qPrintable(QString::number(lastHeight)));
        testsupport::shoot(env.app->window(),
                           QStringLiteral("notifications_end_after_") +
                               QString(action).replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    // Grouped by device type and scrolled to the end, a tap on a pile near
    // the bottom opens it where it stands: its header stays in place and
    // its tiles follow below it, the first of them in view.
    void aPileOpenedAtTheEndOpensBelowItsHeader()
    {
        AlertEnv env;
        for (int type = 0; type < 12; ++type)
            for (int i = 0; i < 3; ++i) {
                auto alert = entry(QStringLiteral("d%1-%2").arg(type).arg(i), 100 * (type + 1) + i, 1,
                                   "2026-12-10 10:00:00");
                alert->data[6].value =
                    boxstore::Value(QStringLiteral("Device type %1").arg(type, 2, 10, QChar('0')));
                env.messages().putData(alert);
            }
        Screen screen(env);
        screen.view->chooseGroupBy(NotificationGroupBy::deviceType);
        QScrollBar *bar = listScroll(screen.view, 1)->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // The list's view as built now: opening the pile builds the list anew.
        const auto viewport = [&] { return listScroll(screen.view, 1)->viewport(); };
        const auto headerY = [&](const QString &name) {
            NotificationCategoryHeader *header = screen.header(1, name);
            return header ? header->mapTo(viewport(), QPoint(0, 0)).y() : -1;
        };
        // The last section's header: the lowest in view, once the cards at
        // the end are built and shown.
        QString last;
        const auto tilesOf = [&] {
            QList<NotificationTile *> found;
            for (NotificationTile *tile : screen.view->tiles(1))
                if (tile->entry()->dataText(QStringLiteral("device_type_name")) == last && tile->isVisible())
                    found << tile;
            return found;
        };
        const auto lastShown = [&] {
            last.clear();
            for (NotificationCategoryHeader *header : screen.view->headers(1))
                if (header->isVisible() && (last.isEmpty() || headerY(header->name()) > headerY(last)))
                    last = header->name();
            return !last.isEmpty() && tilesOf().size() == 3;
        };
        QTRY_VERIFY(lastShown());
        QCOMPARE(bar->value(), bar->maximum());
        const int stood = headerY(last);
        QVERIFY2(stood > viewport()->height() / 2, qPrintable(QString::number(stood)));
        NotificationTile *top = tilesOf().constLast(); // the last built lies on top of the pile
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_device_pile_before"));
        QTest::mouseClick(top, Qt::LeftButton, {}, QPoint(top->width() / 2, top->height() / 2));
        QVERIFY(!screen.view->isCollapsed(last));
        QTRY_VERIFY(screen.header(1, last));
        QCoreApplication::processEvents();
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_device_pile_after"));
        QCOMPARE(headerY(last), stood);
        // The first tile of the section right below its header, its top in view.
        NotificationCategoryHeader *header = screen.header(1, last);
        int firstY = -1;
        for (NotificationTile *tile : tilesOf())
            if (const int y = tile->mapTo(viewport(), QPoint(0, 0)).y(); firstY < 0 || y < firstY)
                firstY = y;
        QVERIFY2(firstY >= headerY(last) + header->height() && firstY < viewport()->height(),
                 qPrintable(QStringLiteral("the first tile at %1, its header at %2 in a view of %3")
                                .arg(firstY)
                                .arg(headerY(last))
                                .arg(viewport()->height())));
    }

    // At 1024 pixels the list takes a third of the width: a card as tall as
    // its wrapped lines need, while the list scrolls as before.
    void cardsKeepTheHeightTheirLinesNeed_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1024") << 1024;
        QTest::newRow("700") << 700;
    }
    void cardsKeepTheHeightTheirLinesNeed()
    {
        QFETCH(int, width);
        AlertEnv env;
        for (int i = 0; i < 8; ++i) {
            auto long_ = entry(QStringLiteral("l%1").arg(i), 80 + i, 1,
                               QStringLiteral("2026-12-0%1 10:00:00").arg(1 + i), i % 2 == 0);
            long_->title = QStringLiteral("Supply air temperature above set point on AHU-03 Supply Fan");
            long_->body = QStringLiteral("Temperature 31.5 °C for 20 minutes | Set point 22 °C | "
                                         "Building Harbour View, Tower A, Floor 3, Plant room");
            env.messages().putData(long_);
        }
        Screen screen(env, 1, {}, width);
        screen.expand(1, "Older");
        QScrollBar *bar = listScroll(screen.view, 1)->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() / 2);
        QCoreApplication::processEvents();
        QTRY_VERIFY(!screen.view->tiles(1).isEmpty());
        for (NotificationTile *tile : screen.view->tiles(1)) {
            QVERIFY2(tile->height() >= tile->heightForWidth(tile->width()),
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(tile->entry()->messageId)
                                    .arg(tile->height())
                                    .arg(tile->heightForWidth(tile->width()))));
            for (const char *name : {"tileTitle", "tileBody"}) {
                auto *label = tile->findChild<QLabel *>(name);
                QVERIFY(label->height() >= label->heightForWidth(label->width()));
            }
        }
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_long_cards_%1_dark").arg(width));
        if (width != 1024)
            return;
        // A card selected by a right-click, in light (a screen opened afresh) and in Arabic.
        core::Locator::get<MyTheme>().switchTheme(false);
        Screen light(env, 1, {}, width);
        light.expand(1, "Older");
        rightClick(light.tile(1, "l3"));
        QCOMPARE(light.tile(1, "l3")->state(), NotificationTile::State::selected);
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_long_cards_1024_light"));
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(light.view->layoutDirection(), Qt::RightToLeft);
        // The list built again shows its cards, each as tall as its lines need.
        QTRY_VERIFY(light.tile(1, QStringLiteral("l3")));
        for (NotificationTile *tile : light.view->tiles(1))
            QVERIFY(tile->height() >= tile->heightForWidth(tile->width()));
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_long_cards_1024_arabic"));
    }

    // Cards and section headers already on show take the new theme's text
    // colours at a live switch (both ways, each state), read from the drawn
    // pixels: 3:1 at least.
    void cardTextsFollowALiveThemeSwitch()
    {
        AlertEnv env;
        storeEntries(env);
        Screen screen(env);
        screen.expand(1, "Older");
        rightClick(screen.tile(1, "b"));
        QTRY_VERIFY(!screen.view->tiles(1).isEmpty());
        const QList<NotificationTile *> tiles = screen.view->tiles(1);
        QSet<int> states;
        for (NotificationTile *tile : tiles)
            states.insert(int(tile->state()));
        QCOMPARE(states.size(), 3);
        auto &theme = core::Locator::get<MyTheme>();
        for (const bool dark : {!theme.isDark(), theme.isDark(), !theme.isDark()}) {
            theme.switchTheme(dark);
            QCoreApplication::processEvents();
            QCOMPARE(screen.view->tiles(1), tiles); // the same cards, not built afresh
            for (NotificationTile *tile : tiles) {
                const double ratio = textContrast(tile);
                QVERIFY2(ratio >= 3, qPrintable(QStringLiteral("%1 (%2) in %3: %4:1")
                                                    .arg(tile->entry()->messageId)
                                                    .arg(int(tile->state()))
                                                    .arg(dark ? "dark" : "light")
                                                    .arg(ratio, 0, 'f', 2)));
            }
            QVERIFY(!screen.view->headers(1).isEmpty());
            for (NotificationCategoryHeader *header : screen.view->headers(1)) {
                const double ratio = arrowContrast(header);
                QVERIFY2(ratio >= 3, qPrintable(QStringLiteral("%1's arrow in %2: %3:1")
                                                    .arg(header->name(), dark ? "dark" : "light")
                                                    .arg(ratio, 0, 'f', 2)));
            }
            // The icons of the tabs and of the delete button.
            for (const char *tab : {"alertsTab", "reportsTab"}) {
                auto *header = screen.view->findChild<QWidget *>(tab);
                const double ratio =
                    iconContrast(header->findChild<QLabel *>("tabIcon")->pixmap().toImage(), header);
                QVERIFY2(ratio >= 3, qPrintable(QStringLiteral("%1's icon in %2: %3:1")
                                                    .arg(tab, dark ? "dark" : "light")
                                                    .arg(ratio, 0, 'f', 2)));
            }
            QVERIFY(screen.view->deleteBadge()->isVisible());
            const double ratio = iconContrast(screen.view->deleteBadge()->icon().pixmap(24).toImage(),
                                              screen.view->deleteBadge());
            QVERIFY2(ratio >= 3, qPrintable(QStringLiteral("the delete icon in %1: %2:1")
                                                .arg(dark ? "dark" : "light")
                                                .arg(ratio, 0, 'f', 2)));
            testsupport::shoot(env.app->window(),
                               QStringLiteral("notifications_switched_%1").arg(dark ? "dark" : "light"));
        }
    }

    void theWideLayoutStaysOnceChosen()
    {
        AlertEnv env;
        storeEntries(env);
        env.storeAlert(42);
        navigation::Routes::setAlertCard([](auto alert, bool wide) {
            auto *card = new QLabel(QStringLiteral("card %1 %2").arg(alert->notificationAlertId).arg(wide));
            card->setObjectName(QStringLiteral("testCard"));
            return card;
        });
        Screen screen(env, 1, {}, 1200);
        QVERIFY(screen.view->isWideLayout());
        QTRY_VERIFY(screen.view->sidePanel(1)->findChild<QLabel *>("testCard"));
        QCOMPARE(screen.view->sidePanel(1)->findChild<QLabel *>("testCard")->text(),
                 QStringLiteral("card 42 1"));
        env.app->window()->resize(800, 720);
        QCoreApplication::processEvents();
        QVERIFY(screen.view->isWideLayout());
        QVERIFY(screen.view->sidePanel(1));
    }

    void aNarrowClickOpensTheClickedEntrysCard()
    {
        AlertEnv env;
        storeEntries(env);
        env.storeAlert(43);
        navigation::Routes::setAlertCard([](auto alert, bool) {
            auto *card = new QLabel(QStringLiteral("card %1").arg(alert->notificationAlertId));
            card->setObjectName(QStringLiteral("testCard"));
            return card;
        });
        Screen screen(env);
        QVERIFY(!screen.view->isWideLayout());
        screen.expand(1, "Older");
        QTest::mouseClick(screen.tile(1, "c"), Qt::LeftButton);
        // The card opens as a page of its own over the centre.
        QWidget *page = env.current();
        QVERIFY(page != screen.view);
        QTRY_VERIFY(page->findChild<QLabel *>("testCard"));
        QCOMPARE(page->findChild<QLabel *>("testCard")->text(), QStringLiteral("card 43"));
        QVERIFY(env.messages().getFocused().empty());
    }

    // An entry opened while the disk is full: its card opens, the user reads
    // that the disk is full (as for a deletion), the tile and the tab's
    // count still say unread, nothing goes to the server; after a restart
    // the centre shows it as its store holds it, unread.
    void aReadMarkOnAFullDiskLeavesTheEntryUnread()
    {
        AlertEnv env;
        storeEntries(env);
        showTestCards();
        env.storeAlert(42);
        {
            Screen screen(env);
            screen.expand(1, "Today");
            QCOMPARE(screen.tile(1, "b")->state(), NotificationTile::State::unviewed);
            QCOMPARE(screen.view->tabBadge(1)->count(), 4);
            {
                const testsupport::ScopedDiskFull full(alerttest::boxOf(env.messages())->path());
                QVERIFY2(full.redirected() > 0, "no descriptor of the box file to redirect");
                QTest::mouseClick(screen.tile(1, "b"), Qt::LeftButton);
                QTRY_VERIFY(env.current() != screen.view);
                QTRY_VERIFY(env.current()->findChild<QLabel *>("testCard"));
            }
            auto *message = qobject_cast<QMessageBox *>(openDialog(env, "diskFull"));
            QVERIFY(message);
            QCOMPARE(message->text(),
                     QStringLiteral("The disk is full: the new data could not be stored. What "
                                    "was stored before is still shown."));
            message->accept();
            env.navigator().pop();
            QTRY_COMPARE(env.current(), static_cast<QWidget *>(screen.view));
            QTRY_VERIFY(screen.tile(1, "b"));
            QCOMPARE(screen.tile(1, "b")->state(), NotificationTile::State::unviewed);
            QCOMPARE(screen.view->tabBadge(1)->count(), 4);
            QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
            QVERIFY(env.updates().isEmpty());
        }
        alerttest::restartApp(env);
        NotificationView *view = alerttest::openCentre(env);
        QVERIFY(view);
        QTRY_VERIFY(!view->tiles(1).isEmpty());
        NotificationTile *again = nullptr;
        for (NotificationTile *tile : view->tiles(1))
            if (tile->entry()->messageId == QLatin1String("b"))
                again = tile;
        QVERIFY(again);
        QCOMPARE(again->state(), NotificationTile::State::unviewed);
        QCOMPARE(view->tabBadge(1)->count(), 4);
        // What the opening started (the card's look-up) has ended.
        QVERIFY(env.settled());
        QVERIFY(env.updates().isEmpty());
    }

    void backLeavesByTheArguments_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<bool>("toModules");
        QTest::newRow("no arguments") << QVariantMap{} << false;
        QTest::newRow("key missing") << QVariantMap{{"other", 1}} << false;
        QTest::newRow("from the foreground") << QVariantMap{{"from_forground_notification", true}} << false;
        QTest::newRow("from a launch") << QVariantMap{{"from_forground_notification", false}} << true;
    }
    void backLeavesByTheArguments()
    {
        QFETCH(QVariantMap, arguments);
        QFETCH(bool, toModules);
        AlertEnv env;
        QVariant result;
        auto *view = new NotificationView(1, arguments);
        env.navigator().push(view, [&result](const QVariant &r) { result = r; });
        QTest::mouseClick(view->backButton(), Qt::LeftButton);
        if (toModules) {
            QVERIFY(qobject_cast<ModulesPage *>(env.current()));
            QVERIFY(!result.isValid());
        } else {
            QCOMPARE(result, QVariant(true));
            QVERIFY(env.current() != view);
        }
    }

    // Ten thousand alerts: a tab builds the tiles in view, piled or listed,
    // never one per alert, and scrolled to its end shows the last one.
    void tenThousandAlertsBuildOnlyTheTilesInView()
    {
        constexpr int kEntries = 10000;
        AlertEnv env;
        storeEntries(env);
        Screen screen(env);
        std::vector<NotificationController::Entry> many;
        for (int i = 0; i < kEntries; ++i)
            many.push_back(
                entry(QStringLiteral("m%1").arg(i), 100000 + i, 1, "2026-11-01 10:00:00", i % 3 == 0));
        core::Registry::find<NotificationController>().notificationList.set(many);
        QCOMPARE(screen.view->totalLabel(1)->text(), QStringLiteral("Total : %1").arg(kEntries));
        // Piled: the pile's first few and its newest.
        QVERIFY2(screen.view->tiles(1).size() <= 7,
                 qPrintable(QString::number(screen.view->tiles(1).size())));
        auto *pile = screen.view->findChild<QWidget *>("notificationPile");
        QVERIFY(pile);
        QCOMPARE(pile->findChild<CountBadge *>("pileBadge")->count(), kEntries);

        screen.expand(1, "Older");
        QVERIFY(!screen.view->isCollapsed("Older"));
        QScrollArea *scroll = listScroll(screen.view, 1);
        QScrollBar *bar = scroll->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > kEntries * 40);
        const int perScreen = scroll->viewport()->height() / 40 + 1;
        const auto bounded = [&] {
            const int built = int(screen.view->tiles(1).size());
            return built > 0 && built <= 3 * perScreen;
        };
        QTRY_VERIFY2(bounded(), qPrintable(QString::number(screen.view->tiles(1).size())));
        QVERIFY(screen.tile(1, "m0"));
        QVERIFY(!screen.tile(1, "m9999"));
        bar->setValue(bar->maximum());
        QTRY_VERIFY(screen.tile(1, "m9999"));
        QVERIFY2(bounded(), qPrintable(QString::number(screen.view->tiles(1).size())));
        QVERIFY(testsupport::coloursShown(scroll->viewport(), screen.tile(1, "m9999")) > 1);
        QVERIFY(!screen.tile(1, "m0"));
        // Widgets of the whole screen, not only tiles: bounded by the view as well.
        QVERIFY2(screen.view->findChildren<QWidget *>().size() < 40 * perScreen,
                 qPrintable(QString::number(screen.view->findChildren<QWidget *>().size())));
        // A tile far down still opens and selects as any other.
        rightClick(screen.tile(1, "m9998"));
        QCOMPARE(screen.view->selectedIds(), QStringList{"m9998"});
        QTRY_VERIFY(screen.tile(1, "m9998"));
        QCOMPARE(screen.tile(1, "m9998")->state(), NotificationTile::State::selected);
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_ten_thousand_dark"));
        // Light, then right to left: the end of the list is still on screen and drawn.
        const auto cleanup = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        const auto endDrawn = [&] {
            // The tab's list as built now: a new theme or language builds it again.
            QScrollArea *shown = listScroll(screen.view, 1);
            return shown && screen.tile(1, "m9999") &&
                   testsupport::coloursShown(shown->viewport(), screen.tile(1, "m9999")) > 1;
        };
        core::Locator::get<MyTheme>().switchTheme(false);
        QTRY_VERIFY(endDrawn());
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_ten_thousand_light"));
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(screen.view->layoutDirection(), Qt::RightToLeft);
        // The list built again in the new language, scrolled to its end.
        QTRY_VERIFY(listScroll(screen.view, 1) &&
                    (listScroll(screen.view, 1)
                         ->verticalScrollBar()
                         ->setValue(listScroll(screen.view, 1)->verticalScrollBar()->maximum()),
                     endDrawn()));
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_ten_thousand_arabic"));
    }

    void screenshots()
    {
        AlertEnv env;
        storeEntries(env);
        env.storeAlert(42);
        Screen screen(env, 1, {}, 1200);
        screen.expand(1, "Today");
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_wide_dark"));
        core::Locator::get<MyTheme>().switchTheme(false);
        QCoreApplication::processEvents();
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_wide_light"));
        env.app->window()->resize(700, 720);
        Screen narrow(env);
        narrow.expand(1, "Today");
        longPress(narrow.tile(1, "b"));
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_narrow_selecting_light"));
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(narrow.view->layoutDirection(), Qt::RightToLeft);
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_narrow_arabic"));
    }
};

QTEST_MAIN(TestNotificationView)
#include "test_notification_view.moc"
