// The Maintenance module on the running application: the list with its
// filter, cards and add button, the details sheet, the history, the gallery
// and the full picture, against the local server's tickets.

#include "app/tickets/ticket_env.h"

#include "app/data/network/my_api_client.h"

#include "app/ui/pages/tickets/ticket_action_page.h"
#include "app/ui/pages/tickets/ticket_close_page.h"
#include "app/ui/pages/tickets/ticket_gallery_list_page.h"
#include "app/ui/pages/tickets/ticket_history_list_page.h"
#include "app/ui/view/tickets/ticket_form_view.h"
#include "app/ui/view/tickets/ticket_form_widgets.h"
#include "app/ui/view/tickets/ticket_gallery_full_image_view.h"
#include "app/ui/view/tickets/ticket_gallery_list_view.h"
#include "app/ui/view/tickets/ticket_history_list_view.h"
#include "app/ui/widget/bottom_sheet.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/floating_button.h"
#include "app/ui/widget/menu_page_scaffold.h"
#include "app/ui/widget/picture_viewer.h"
#include "app/ui/widget/status_body.h"
#include "support/focus_mark.h"
#include "support/grid_place.h"
#include "support/ops_fixture.h"
#include "support/spoken_names.h"
#include "support/test_case.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using tickettest::Rights;
using tickettest::TicketEnv;

namespace {

// The index of the first (last) card built; -1 while the list is built
// again without cards.
int firstIndex(TicketEnv &env)
{
    // Relies on env.cards() being in list order, which listShowsTheServersTickets() checks for the
    // cards built at the start.
    const QList<MyCard *> cards = env.cards();
    return cards.isEmpty() ? -1 : cards.first()->index();
}

int lastIndex(TicketEnv &env)
{
    const QList<MyCard *> cards = env.cards();
    return cards.isEmpty() ? -1 : cards.last()->index();
}

using apptest::press;

// The window active again (the offscreen platform may take that from it
// after a page left), its focus where it was kept meanwhile.
bool focusOnceActive(TicketEnv &env)
{
    env.app->window()->activateWindow();
    // False when the window is not active within Qt Test's time limit, so callers wrap the call in
    // QVERIFY before they look at the focus.
    return QTest::qWaitForWindowActive(env.app->window());
}

// Whether a picture cell shows its focus mark: the highlight at its edge.
bool cellShowsMark(TicketGalleryCell *cell)
{
    // Samples one point, a pixel in from the left edge and half way down: for a cell 120 high that
    // is (1, 60).
    return testsupport::drawnInHighlight(cell, QPoint(1, cell->height() / 2));
}

MyCard *firstCard(TicketEnv &env, bool open)
{
    // Looks only at the cards built now, not at the whole list. Cards without a ticket are passed
    // over.
    for (MyCard *card : env.cards())
        if (card->ticket() && card->ticket()->isOpen() == open)
            return card;
    // Reached when none of the built cards fits; a caller that does not check the result needs a
    // list whose first screens hold such a ticket.
    return nullptr;
}

} // namespace

// Each test that needs the application makes its own TicketEnv on the stack, so a failed check,
// which returns from the function, still takes it down. What the application does later, such as
// an answer from the server or cards built anew, is awaited with the QTRY macros; a plain QCOMPARE
// marks what has to hold at once. Cards may be replaced whenever the list is given again, so tests
// keep record ids or a QPointer across such a step.
class TestTicketScreens : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void listShowsTheServersTickets()
    {
        TicketEnv env;
        TicketListPage *page = env.openList();
        QVERIFY(page);
        // Every ticket has its card: the first ones built at once, the last at the list's end.
        const int tickets = int(env.list().allTicketList().size());
        QVERIFY(tickets >= 24);
        const auto cards = env.cards();
        QVERIFY(!cards.isEmpty());
        // The built cards are an unbroken run from the top: the card at position i shows ticket i.
        for (int i = 0; i < cards.size(); ++i)
            QCOMPARE(cards.at(i)->index(), i);
        QCOMPARE(cards.first()->ticket()->recordId, env.list().allTicketList().first()->recordId);
        QScrollBar *bar = page->view()->grid()->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // The grid builds the last card only after the scroll, hence the wait. With 24 tickets the
        // index awaited is 23.
        QTRY_COMPARE(lastIndex(env), tickets - 1);
        QCOMPARE(env.cards().last()->ticket()->recordId, env.list().allTicketList().last()->recordId);
        bar->setValue(0);
        // Back at the top before the pictures are taken.
        QTRY_COMPARE(firstIndex(env), 0);
        QComboBox *filter = page->filter()->comboBox();
        // The filter shows the widget around the combo box, not the box itself, so the parent is
        // compared.
        QCOMPARE(page->filter()->shown(), filter->parentWidget());
        QCOMPARE(filter->itemText(0), QStringLiteral("All Tickets"));
        // All Tickets and one entry for each of the seven statuses in the server's master data.
        QCOMPARE(filter->count(), 8);
        QVERIFY(page->view()->addButton());
        QCOMPARE(page->view()->addButton()->toolTip(), QStringLiteral("Add new ticket"));
        env.shootThemes(QStringLiteral("tickets_list"));

        // Picking a status filters at once.
        const int closed = filter->findText(QStringLiteral("Closed"));
        filter->setCurrentIndex(closed);
        // A combo box sends activated only when a user picks an entry; setCurrentIndex() alone
        // would not do so, and the test sends it by hand.
        emit filter->activated(closed);
        // The list may be without cards for a moment while it is filtered; the loop below would
        // then pass without looking at anything.
        QTRY_VERIFY(!env.cards().isEmpty());
        for (MyCard *card : env.cards())
            QVERIFY(card->ticket()->isClosed);
        const int waiting = filter->findText(QStringLiteral("Waiting for Parts"));
        emit filter->activated(waiting);
        env.switchToArabic();
        testsupport::shoot(env.app->window(), QStringLiteral("tickets_list_arabic"));
    }

    // Scrolled half way, the list is entered by Tab from the filter before
    // it, and by Shift+Tab from the add button after it: the focus lands on
    // a card in view, and the list stays where it stood.
    void theKeysComeIntoTheListWhereItStands_data() { tabAndShiftTabRows(); }
    void theKeysComeIntoTheListWhereItStands()
    {
        QFETCH(bool, backwards);
        TicketEnv env;
        // The window has to be active here: without that, QApplication has no focus widget and key
        // presses prove nothing.
        TicketListPage *page = env.openActiveList();
        QVERIFY(page);
        CardGrid *grid = page->view()->grid();
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // Half way, so that the first and the last card of the list are both far from the view. A
        // focus that jumped to either would scroll the list.
        bar->setValue(bar->maximum() / 2);
        QTRY_VERIFY(testsupport::topCard(grid).card);
        // Cards built around the view, above and below it.
        QTRY_VERIFY(env.cards().first()->geometry().bottom() < 0 &&
                    env.cards().last()->y() >= grid->scrollArea()->viewport()->height());
        const int stood = bar->value();
        // The casts bring the two buttons to one pointer type, which ?: needs.
        QWidget *from = backwards ? static_cast<QWidget *>(page->view()->addButton())
                                  : static_cast<QWidget *>(page->filter()->comboBox());
        from->setFocus(Qt::OtherFocusReason);
        press(env, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget *focus = QApplication::focusWidget();
        // The focus has to be on something inside a card; the scroll area itself would be a stop
        // that shows no place.
        QVERIFY(focus && grid->isAncestorOf(focus) && focus != grid->scrollArea());
        QWidget *viewport = grid->scrollArea()->viewport();
        // The focused widget's rectangle in the viewport's coordinates. It has to lie wholly
        // inside, so a button cut off at the edge fails.
        const QRect shown(focus->mapTo(viewport, QPoint(0, 0)), focus->size());
        QVERIFY2(viewport->rect().contains(shown), qPrintable(testsupport::placeOf(focus)));
        QCOMPARE(bar->value(), stood);
    }

    // A card that has the focus, scrolled out of view by the mouse, keeps
    // it when the list is given again (a ticket changed), and the list
    // stays where the user scrolled it.
    void aListGivenAgainLeavesTheViewWhereItWas()
    {
        TicketEnv env;
        TicketListPage *page = env.openActiveList();
        QVERIFY(page);
        CardGrid *grid = page->view()->grid();
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        MyCard *first = env.cards().value(0);
        QVERIFY(first);
        // The id is kept rather than the card, since the card is replaced further down.
        const qint64 id = first->ticket()->recordId;
        // Opening and closing the sheet is how the eye button comes to have the focus as after a
        // user's click.
        QTest::mouseClick(first->viewButton(), Qt::LeftButton);
        press(env, Qt::Key_Escape); // the details sheet the click opened
        QTRY_VERIFY(!env.app->window()->findChild<BottomSheet *>());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(first->viewButton()));
        bar->setValue(bar->maximum() / 2);
        QTRY_VERIFY(testsupport::topCard(grid).card);
        const testsupport::TopCard before = testsupport::topCard(grid);
        // Names a card by its ticket, so that a place can be compared across a rebuild in which no
        // card pointer survives. A widget without a ticket gives an empty string.
        const auto idOf = [](QWidget *card) {
            auto *ticket = qobject_cast<MyCard *>(card);
            return ticket && ticket->ticket() ? QString::number(ticket->ticket()->recordId) : QString();
        };
        // A ticket far below changed: every card is built anew.
        QPointer<QWidget> shownBefore = before.card.data();
        // The tickets are shared pointers, so writing into one would change it for whoever else
        // holds it. A copy is changed and put in its place, and the list is then set as a whole.
        TicketListController::Tickets tickets = env.list().ticketList();
        auto changed = std::make_shared<TicketListModel>(*tickets.back());
        changed->description = QStringLiteral("Changed");
        tickets.back() = changed;
        env.list().ticketList.set(tickets);
        // Waits until the old top card is deleted or no longer in the grid. Measuring earlier
        // would find the old cards still standing and pass for the wrong reason.
        QTRY_VERIFY(!shownBefore || !grid->cards().contains(shownBefore.data()));
        // Lets pending layout and scroll events run before the place is measured.
        QCoreApplication::processEvents();
        const QString moved = testsupport::standsWhere(grid, idOf(before.card), before, idOf);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
        // The eye is a direct child of its card, so the focus widget's parent leads to the ticket.
        auto *focused = qobject_cast<MyCard *>(QApplication::focusWidget()->parentWidget());
        QVERIFY(focused && focused->ticket() && focused->ticket()->recordId == id);
    }

    void columnsFollowTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // The limits belong to the narrower layout: 800 still has one column and 801 has two, and
        // likewise 1600 has three and 1601 four.
        QTest::newRow("800") << 800 << 1;
        QTest::newRow("801") << 801 << 2;
        QTest::newRow("1201") << 1201 << 3;
        QTest::newRow("1600") << 1600 << 3;
        QTest::newRow("1601") << 1601 << 4;
        QTest::newRow("2001") << 2001 << 5;
    }
    void columnsFollowTheWindow()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        // Asks the function directly, without a window; cardsReflowOnResize() checks that the grid
        // follows it.
        QCOMPARE(wideCardColumns(width), columns);
    }

    // Ten thousand tickets: the grid holds the cards of a few screens, wherever it is scrolled.
    void tenThousandTicketsBuildOnlyTheCardsInView()
    {
        TicketEnv env;
        TicketListPage *page = env.openList();
        QVERIFY(page);
        // A ticket from the server serves as the pattern, so the copies have all the fields a card
        // shows and differ only in their ids, 500000 to 509999.
        const auto first = env.list().ticketList().first();
        TicketListController::Tickets many;
        for (int i = 0; i < 10000; ++i) {
            auto ticket = std::make_shared<TicketListModel>(*first);
            ticket->recordId = 500000 + i;
            many << ticket;
        }
        env.list().ticketList.set(many);
        CardGrid *grid = page->view()->grid();
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // Cards at least 100 pixels tall: three screens of rows of them at most.
        const int bound = 3 * grid->columnCount() * (grid->scrollArea()->viewport()->height() / 100 + 1);
        // With two columns and a viewport 600 high the bound is 3 * 2 * (600 / 100 + 1) = 42 cards
        // out of 10000; the added 1 covers a row that is partly in view. Zero cards also fail, or
        // a grid still empty would pass.
        const auto bounded = [&] {
            const int built = int(env.cards().size());
            return built > 0 && built <= bound;
        };
        QTRY_VERIFY2(bounded(), qPrintable(QString::number(env.cards().size())));
        QCOMPARE(env.cards().first()->index(), 0);
        bar->setValue(bar->maximum());
        // The jump goes over thousands of cards that were not built on the way; only those at the
        // end have to appear.
        QTRY_COMPARE(lastIndex(env), 9999);
        QVERIFY2(bounded(), qPrintable(QString::number(env.cards().size())));
        QCOMPARE(env.cards().last()->ticket()->recordId, 509999);
        // More than one colour where the card lies: a card that was built but not yet drawn would
        // be a plain area.
        QVERIFY(testsupport::coloursShown(grid->scrollArea()->viewport(), env.cards().last()) > 1);
        // Counts the widgets under the grid, hidden ones too, so cards that are taken out of the
        // list but kept as children show up. With a bound of 42 the limit is 2520.
        QVERIFY2(grid->findChildren<QWidget *>().size() < 60 * bound,
                 qPrintable(QString::number(grid->findChildren<QWidget *>().size())));
        env.shootThemes(QStringLiteral("tickets_ten_thousand"));
        // Right to left, the list built again in the new language stays at its end, drawn.
        const auto cleanup = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        env.switchToArabic();
        QTRY_COMPARE(grid->layoutDirection(), Qt::RightToLeft);
        // The order inside the condition matters: lastIndex() is -1 while there are no cards, so
        // cards().last() is not reached on an empty list.
        QTRY_VERIFY(lastIndex(env) == 9999 &&
                    testsupport::coloursShown(grid->scrollArea()->viewport(), env.cards().last()) > 1);
        testsupport::shoot(env.app->window(), QStringLiteral("tickets_ten_thousand_arabic"));
    }

    // A thousand tickets on the server, scrolled half-way: Update Status on
    // the ticket at the top of the view brings the list back with that ticket
    // where it stood.
    void updatingATicketInTheMiddleKeepsTheListsPlace()
    {
        // The first ticket of the server's own fixture is the pattern, so the thousand copies have
        // the form the server expects.
        QFile seed(QStringLiteral(":/ops/fixtures/tickets/tickets.json"));
        QVERIFY(seed.open(QIODevice::ReadOnly));
        const QJsonObject first = QJsonDocument::fromJson(seed.readAll()).array().first().toObject();
        QJsonArray many;
        for (int i = 0; i < 1000; ++i) {
            QJsonObject ticket = first;
            ticket.insert(QStringLiteral("record_id"), 700000 + i);
            // Open in both the id and the text, whatever the pattern's status was, so that the
            // ticket in the middle can be acted on.
            ticket.insert(QStringLiteral("ticket_status_id"), 1);
            ticket.insert(QStringLiteral("ticket_status"), QStringLiteral("Open"));
            ticket.insert(QStringLiteral("device_name"), QStringLiteral("Device %1").arg(i));
            many.append(ticket);
        }
        QTemporaryDir fixtures;
        QVERIFY(QDir(fixtures.path()).mkpath(QStringLiteral("tickets")));
        QFile list(fixtures.filePath(QStringLiteral("tickets/tickets.json")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(QJsonDocument(many).toJson(QJsonDocument::Compact));
        // Closing writes out what is still buffered; the server reads this file by its path later.
        list.close();

        TicketEnv env;
        // The directory is set first, then the tickets are loaded from it again, and only then
        // does the list ask for them. Otherwise the page would show the usual tickets, which the
        // count of 1000 below would tell.
        env.ops.server.setFixtureDir(fixtures.path());
        env.ops.server.resetTickets();
        TicketListPage *page = env.openList();
        QVERIFY(page);
        QCOMPARE(int(env.list().ticketList().size()), 1000);
        CardGrid *grid = page->view()->grid();
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() / 2);
        QTRY_VERIFY(testsupport::topCard(grid).card);
        const testsupport::TopCard before = testsupport::topCard(grid);
        const auto idOf = [](QWidget *card) {
            auto *ticket = qobject_cast<MyCard *>(card);
            return ticket && ticket->ticket() ? QString::number(ticket->ticket()->recordId) : QString();
        };
        const QString id = idOf(before.card);
        auto *acted = qobject_cast<MyCard *>(before.card.data());
        // Makes sure the list really stands far down. Near the top, a list that fell back to its
        // start could look as if it had kept its place.
        QVERIFY(acted->index() > 100);
        // A copy of the count before the action; a different one later is the sign that the ticket
        // was fetched again.
        const QString actions = acted->ticket()->actionCount;
        testsupport::shoot(env.app->window(), QStringLiteral("tickets_thousand_before_update"));

        // Starts the operation directly, without the card's menu, which other tests cover. Its
        // form has to be the current page as soon as this returns.
        acted->runOperation(MyCard::Operation::updateStatus);
        auto *form = qobject_cast<TicketActionPage *>(env.current());
        QVERIFY(form);
        // The fields are filled only after the form has finished loading.
        QTRY_VERIFY(!form->controller().isBusy());
        QLineEdit *time = ticket_form::lineEdit(form->view()->field(QStringLiteral("timeField")));
        time->setFocus();
        QTest::keyClicks(time, QStringLiteral("12"));
        // Sent by hand, as with the filter: the box reports a pick by the user only.
        emit ticket_form::comboBox(form->view()->field(QStringLiteral("statusField")))->activated(1);
        form->view()->submitButton()->click();
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(page));
        // The ticket fetched again after its action.
        QTRY_VERIFY(
            std::any_of(env.list().ticketList().begin(), env.list().ticketList().end(), [&](const auto &t) {
                return QString::number(t->recordId) == id && t->actionCount != actions;
            }));
        QCoreApplication::processEvents();
        // The answer is empty when the ticket stands where it stood, and otherwise says what
        // differs, which becomes the failure message. The ticket is looked up by id, as its card
        // may be a new one.
        const QString moved = testsupport::standsWhere(grid, id, before, idOf);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
        testsupport::shoot(env.app->window(), QStringLiteral("tickets_thousand_after_update"));
    }

    // Two hundred tickets of different heights in three columns, scrolled to
    // the middle or to the end. In the middle, the card at the top stays
    // where it stood when new tickets come in front of it, and within a row
    // of it when the window narrows to two columns. At the end, the list
    // stays at its end, the foot of its cards where it stood: when tickets
    // come in front, when tickets come after the last (the last of them
    // shows at the foot), and when two columns make the list longer.
    void theListKeepsItsPlace_data()
    {
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<QString>("change");
        // Two places times three changes, less one: tickets added after the last are tried only at
        // the end. That leaves five rows.
        for (const bool atEnd : {false, true})
            for (const char *change : {"in front", "after", "narrower"})
                if (atEnd || QLatin1String(change) != QLatin1String("after"))
                    QTest::addRow("%s, %s", atEnd ? "at the end" : "in the middle", change)
                        << atEnd << QString::fromLatin1(change);
    }
    void theListKeepsItsPlace()
    {
        QFETCH(bool, atEnd);
        QFETCH(QString, change);
        TicketEnv env;
        // 1300 falls in the three-column range, from 1201 to 1600.
        env.app->window()->resize(1300, 900);
        TicketListPage *page = env.openList();
        QVERIFY(page);
        // Purposes of different lengths, wrapped: cards of different heights.
        const auto ticketsFrom = [&env](int first, int count) {
            TicketListController::Tickets tickets;
            for (int i = 0; i < count; ++i) {
                auto ticket = std::make_shared<TicketListModel>(*env.list().allTicketList().first());
                ticket->recordId = first + i;
                // The sentence is repeated 1 to 7 times, depending on the id alone. For 600000:
                // 600000 * 7 % 11 is 2, % 7 is still 2, plus 1 makes three sentences. For 600002
                // it is 5, so six. The same ticket thus has the same text each time it is made.
                ticket->ticketPurpose =
                    QStringList(1 + (first + i) * 7 % 11 % 7,
                                QStringLiteral("Corrective maintenance of the plant room"))
                        .join(QLatin1Char(' '));
                tickets << ticket;
            }
            return tickets;
        };
        TicketListController::Tickets tickets = ticketsFrom(600000, 200);
        env.list().ticketList.set(tickets);
        CardGrid *grid = page->view()->grid();
        // The place is taken only after the columns are right; a later change of layout would move
        // the cards and spoil the comparison.
        QTRY_COMPARE(grid->columnCount(), 3);
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(atEnd ? bar->maximum() : bar->maximum() / 2);
        const auto idOf = [](QWidget *card) {
            auto *ticket = qobject_cast<MyCard *>(card);
            return ticket && ticket->ticket() ? QString::number(ticket->ticket()->recordId) : QString();
        };
        QTRY_VERIFY(testsupport::topCard(grid).card);
        const testsupport::TopCard before = testsupport::topCard(grid);
        const QString top = idOf(before.card);
        int gap = 0;
        if (atEnd) {
            // 600000 + 199: the last of the two hundred has to be built before the gap below it
            // means anything.
            QTRY_COMPARE(idOf(testsupport::lastCard(grid).card), QStringLiteral("600199"));
            gap = testsupport::footGap(grid);
            QVERIFY2(gap >= 0 && gap < 20, qPrintable(QString::number(gap)));
        } else {
            // At least some thirty tickets down. An empty id counts as 0 here and fails too.
            QVERIFY(top.toInt() > 600030);
        }
        // The ticket expected at the foot. New ones in front leave it as it is; only those added
        // after the last replace it, by 700000 + 6.
        QString last = QStringLiteral("600199");
        if (change == QLatin1String("in front")) {
            // Seven new tickets in three columns: seven is no multiple of three, so each old card
            // also changes its column, and the rows are put together anew with other heights.
            env.list().ticketList.set(ticketsFrom(700000, 7) + tickets);
        } else if (change == QLatin1String("after")) {
            env.list().ticketList.set(tickets + ticketsFrom(700000, 7));
            last = QStringLiteral("700006");
        } else {
            // 1000 lies between 801 and 1200, so two columns. The wait makes sure the new layout
            // is there before anything is measured.
            env.app->window()->resize(1000, 900);
            QTRY_COMPARE(grid->columnCount(), 2);
        }
        QCoreApplication::processEvents();
        if (atEnd) {
            // Both together: the right last card, and the same distance to the foot as before. The
            // end of the list moves when it gets longer, so the scroll bar's value would say
            // nothing.
            const auto atTheEnd = [&] {
                return idOf(testsupport::lastCard(grid).card) == last && testsupport::footGap(grid) == gap;
            };
            QTRY_VERIFY2(atTheEnd(),
                         qPrintable(QStringLiteral("%1 last, the cards %2 above the foot, %3 at the top")
                                        .arg(idOf(testsupport::lastCard(grid).card))
                                        .arg(testsupport::footGap(grid))
                                        .arg(idOf(testsupport::topCard(grid).card))));
        } else {
            // Columns that change move a card into another row: within one row of where it stood.
            testsupport::TopCard within = before;
            within.height = before.height * (change == QLatin1String("narrower") ? 2 : 1);
            // A function rather than a value, so that each try measures the grid again while it
            // settles.
            const auto moved = [&] { return testsupport::standsWhere(grid, top, within, idOf); };
            QTRY_VERIFY2(moved().isEmpty(), qPrintable(moved()));
        }
    }

    void cardsReflowOnResize()
    {
        TicketEnv env;
        TicketListPage *page = env.openList();
        // The application's window starts 1024 wide, which gives two columns.
        QCOMPARE(page->view()->grid()->columnCount(), 2);
        env.app->window()->resize(1700, 900);
        QTRY_COMPARE(page->view()->grid()->columnCount(), 4);
        testsupport::shoot(env.app->window(), QStringLiteral("tickets_list_wide"));
        env.app->window()->resize(700, 900);
        QTRY_COMPARE(page->view()->grid()->columnCount(), 1);
    }

    void addButtonNeedsTheRight()
    {
        Rights rights;
        rights.addNew = false;
        TicketEnv env(rights);
        // Without the right the button is not there at all, not merely disabled.
        QVERIFY(!env.openList()->view()->addButton());
    }

    void emptyAndFailedLists()
    {
        TicketEnv env;
        // The reply has to be set before openList(), which makes the request.
        env.ops.server.setReply("GET", "/ticket/list", ops::Reply::json("[]"));
        TicketListPage *page = env.openList();
        QCOMPARE(page->view()->body()->shown(), page->view()->body()->textLabel());
        QCOMPARE(page->view()->body()->textLabel()->text(), QStringLiteral("No Tickets"));

        env.ops.server.setReply("GET", "/ticket/list", ops::Reply::json("{}", 502));
        // The list and the filter ask separately and fail separately: the 502 shows as text in
        // place of the cards, the 500 in the filter with its own prefix.
        env.ops.server.setReply("GET", "/get-ticket-actions", ops::Reply::json("{}", 500));
        page = env.openList();
        QCOMPARE(page->view()->body()->textLabel()->text(), QStringLiteral("Bad gateway"));
        QCOMPARE(page->filter()->shown(), page->filter()->errorLabel());
        QCOMPARE(page->filter()->errorLabel()->text(),
                 QStringLiteral("A error occurred: Internal server error"));
    }

    void cardShowsTheTicket()
    {
        TicketEnv env;
        env.openList();
        MyCard *card = env.cards().first();
        const TicketListModel &t = *card->ticket();
        QCOMPARE(card->lines().at(0), t.deviceName + QStringLiteral(" , ") + t.deviceType);
        // The expected line comes from the card's own helper with the English texts. This checks
        // which values go into it and where it stands, not the helper's wording.
        QCOMPARE(card->lines().at(1), MyCard::actionLine(*lookupAppLocalizations(QLocale(QLocale::English)),
                                                         t.actionCount, t.lastActionName));
        QCOMPARE(card->lines().at(2),
                 QStringLiteral("Priority ") + t.ticketPriority + QStringLiteral(" | ") + t.ticketStatus);
        QCOMPARE(int(card->iconGlyph()), int(MyCard::deviceTypeIcon(t.deviceTypeId)));
        QCOMPARE(card->viewButton()->toolTip(), QStringLiteral("View Ticket"));
        QCOMPARE(card->historyButton()->toolTip(), QStringLiteral("View History for this ticket:"));
        QCOMPARE(card->imagesButton()->toolTip(), QStringLiteral("View attached images:"));

        // The details sheet shows the creation date as the server sent it.
        BottomSheet *sheet = card->openDetails();
        QVERIFY(sheet);
        QStringList shown;
        // Reads the labels at any depth of the sheet, so the check does not depend on how its rows
        // are laid out.
        for (QLabel *label : sheet->content()->findChildren<QLabel *>())
            shown << label->text();
        QVERIFY(shown.contains(QStringLiteral("Creation Date:")));
        QVERIFY(shown.contains(t.creationDate));
        QVERIFY(!card->lines().contains(t.creationDate));
        testsupport::shoot(env.app->window(), QStringLiteral("tickets_details_sheet"));
        sheet->dismiss();
    }

    void closedTicketsHaveNoMenu()
    {
        TicketEnv env;
        env.openList();
        MyCard *closed = nullptr;
        // No break, so the last such card among the built ones is taken. QVERIFY below fails if
        // the first screens hold none.
        for (MyCard *card : env.cards())
            if (card->ticket()->isClosed || card->ticket()->isCancelled)
                closed = card;
        QVERIFY(closed);
        QVERIFY(!closed->menuButton());
        QVERIFY(closed->viewButton() && closed->historyButton() && closed->imagesButton());
        MyCard *open = firstCard(env, true);
        QVERIFY(open->menuButton());
        QCOMPARE(open->menuButton()->toolTip(), QStringLiteral("View more actions"));
        QStringList entries;
        for (QAction *action : open->actionsMenu()->actions())
            entries << action->text().trimmed();
        // The order counts as well as the texts. They were trimmed because the entries may carry
        // space around them.
        QCOMPARE(entries, (QStringList{"Update Status", "Update Ticket", "Close Ticket", "Cancel Ticket"}));
    }

    void rightsShapeTheCard()
    {
        // Starts from nothing and grants two rights, so each part of the card that shows can be
        // traced to one of them.
        Rights rights = tickettest::noRights();
        rights.ticketGallery = true;
        rights.edit = true;
        TicketEnv env(rights);
        env.openList();
        MyCard *card = firstCard(env, true);
        QVERIFY(card->viewButton());
        QVERIFY(!card->historyButton());
        QVERIFY(card->imagesButton());
        // Only the edit right is there, so of the four entries just Update Ticket is left.
        QCOMPARE(card->actionsMenu()->actions().size(), 1);
        QCOMPARE(card->actionsMenu()->actions().first()->text().trimmed(), QStringLiteral("Update Ticket"));
    }

    void menuEntryOpensItsForm()
    {
        TicketEnv env;
        env.openList();
        MyCard *card = firstCard(env, true);
        const qint64 id = card->ticket()->recordId;
        // Triggers the entry without showing the menu, which would run a loop of its own when
        // opened by its button.
        for (QAction *action : card->actionsMenu()->actions())
            if (action->text().trimmed() == QStringLiteral("Close Ticket"))
                action->trigger();
        auto *page = qobject_cast<TicketClosePage *>(env.current());
        QVERIFY(page);
        QCOMPARE(page->controller().ticketId(), id);
        // The list and the form on top of it.
        QCOMPARE(env.navigator().depth(), 2);
    }

    // The card's menu by keys (Return on ⋮, then Down): the entry the keys
    // are on is drawn chosen, so a picture of the menu with it stands out
    // from one with none, inside that entry, in every look.
    void theCardMenuDrawsTheEntryTheKeysAreOn_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("dark") << true << false;
        QTest::newRow("light") << false << false;
        QTest::newRow("dark, Arabic") << true << true;
    }
    void theCardMenuDrawsTheEntryTheKeysAreOn()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        TicketEnv env;
        // Theme, language and direction outlast this row, so they are put back also when a check
        // fails. The guard is declared after env and so runs while env still exists.
        const auto restore = qScopeGuard([&env] {
            env.navigator().switchLanguage(QStringLiteral("English"));
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
            core::Locator::get<MyTheme>().switchTheme(true);
        });
        // The look is set before the list opens, so its cards are built in it.
        core::Locator::get<MyTheme>().switchTheme(dark);
        if (arabic)
            env.switchToArabic();
        env.openList();
        MyCard *card = firstCard(env, true);
        QVERIFY(card && card->menuButton());
        QMenu *menu = card->actionsMenu();
        // popup() returns at once, so the test can go on to send keys; exec() would wait until the
        // menu closes.
        menu->popup(card->menuButton()->mapToGlobal(QPoint(0, card->menuButton()->height())));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // The first picture is the one to compare with and has to show no entry chosen.
        QVERIFY(!menu->activeAction());
        const QImage none = menu->grab().toImage();
        QTest::keyClick(menu, Qt::Key_Down);
        QAction *chosen = menu->activeAction();
        QVERIFY(chosen);
        const QImage drawn = menu->grab().toImage();
        const QRect entry = menu->actionGeometry(chosen);
        const qreal ratio = drawn.devicePixelRatio();
        // The grabbed picture counts in device pixels, the entry's place in logical ones. At a
        // ratio of 2 an entry at (0, 40), 200 by 30, is cut out at (0, 80), 400 by 60.
        const QRect cut(entry.topLeft() * ratio, entry.size() * ratio);
        // Only the entry's own piece of both pictures is compared, so a change elsewhere in the
        // menu cannot pass for its mark.
        QVERIFY(testsupport::showsFocusMark(drawn.copy(cut), none.copy(cut)));
        testsupport::shoot(
            menu,
            QStringLiteral("tickets_card_menu_%1%2").arg(dark ? "dark" : "light", arabic ? "_arabic" : ""));
        menu->close();
    }

    void historyOfATicket()
    {
        TicketEnv env;
        env.openList();
        MyCard *card = nullptr;
        // A ticket with at least three actions is sure to have something to show. A count that is
        // no number reads as 0 and is passed over.
        for (MyCard *each : env.cards())
            if (each->ticket()->actionCount.toInt() >= 3)
                card = each;
        QVERIFY(card);
        const qint64 id = card->ticket()->recordId;
        card->historyButton()->click();
        auto *page = qobject_cast<TicketHistoryListPage *>(env.current());
        QVERIFY(page);
        QCOMPARE(page->titleLabel()->text(), QStringLiteral("History"));
        QTRY_VERIFY(page->controller().status().is(LoadState::success));
        QCOMPARE(env.ops.server.requestsTo(QStringLiteral("/ticket-history")).last().rawQuery,
                 QByteArray("ticket_id=") + QByteArray::number(id));
        const auto rows = page->view()->rows();
        QCOMPARE(rows.size(), int(page->controller().historyList().size()));
        QCOMPARE(rows.first().at(0), page->controller().historyList().front().status);
        // Column 2 holds the date line, which starts with "# "; column 0, checked above, holds the
        // status.
        QVERIFY(rows.first().at(2).startsWith(QStringLiteral("# ")));
        env.shootThemes(QStringLiteral("tickets_history"));
    }

    void historyTexts_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QByteArray("[]") << "No History";
        // A null array stands for "answer with 404"; it is told from a real answer by isNull(), so
        // an empty but not null text would not do.
        QTest::newRow("failure") << QByteArray() << "Not found";
        QTest::newRow("unparsable date")
            << QByteArray(
                   R"([{"id":1,"record_id":2,"status":"Open","action":"Repair","comment":"","time":"1","time_type":"Hours","action_by":"A","created_date":"last week"}])")
            << "# last week";
    }
    void historyTexts()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        TicketEnv env;
        env.ops.server.setReply("GET", "/ticket-history",
                                answer.isNull() ? ops::Reply::json("{}", 404) : ops::Reply::json(answer));
        // Opened directly by its ticket id, without a list or a card; the answer was set before,
        // since the page asks as soon as it is pushed.
        auto *page = new TicketHistoryListPage(2);
        env.navigator().push(page);
        QTRY_VERIFY(!page->controller().status().is(LoadState::loading));
        // The unparsable date is a success whose text is shown as it came. An empty history must
        // not end as success: it has no first row, and its text is read from the body instead.
        if (page->controller().status().is(LoadState::success))
            QCOMPARE(page->view()->rows().first().at(2), shown);
        else
            QCOMPARE(page->view()->body()->textLabel()->text(), shown);
    }

    void historyChecksItsOwnRight()
    {
        Rights rights;
        rights.historyView = false;
        TicketEnv env(rights);
        TicketHistoryListPage *page = nullptr;
        // The page is made and pushed inside the call, so a request sent from its constructor
        // would be noticed too. It is kept in a variable outside for the check after it.
        QVERIFY(testsupport::asksNothing(env.ops.server, env.app->binding().client().get(), [&] {
            page = new TicketHistoryListPage(2);
            env.navigator().push(page);
        }));
        QVERIFY(page->view()->body()->textLabel()->text().contains(QStringLiteral("permission")));
    }

    void galleryAndFullPicture()
    {
        TicketEnv env;
        env.openList();
        MyCard *card = env.cards().first(); // the newest ticket carries the sample pictures
        card->imagesButton()->click();
        auto *page = qobject_cast<TicketGalleryListPage *>(env.current());
        QVERIFY(page);
        QCOMPARE(page->titleLabel()->text(), QStringLiteral("Images"));
        QTRY_VERIFY(page->controller().status().is(LoadState::success));
        // The gallery is asked for by the id of the ticket whose button was clicked.
        QCOMPARE(env.ops.server.requestsTo(QStringLiteral("/ticket-gallery")).last().rawQuery,
                 QByteArray("id=") + QByteArray::number(card->ticket()->recordId));
        const auto cells = page->view()->cells();
        QCOMPARE(cells.size(), int(page->controller().galleryList().size()));
        QCOMPARE(page->view()->grid()->columnCount(), 4); // 1024 wide
        // The cells exist once the list has loaded, but their pictures come later, so they are
        // counted until three are there.
        QTRY_VERIFY(std::count_if(cells.begin(), cells.end(), [](auto *c) { return c->hasPicture(); }) >= 3);
        QStringList texts;
        for (TicketGalleryCell *cell : cells)
            texts << cell->text();
        QVERIFY(texts.contains(QStringLiteral("No Image")));
        QVERIFY(texts.contains(QStringLiteral("Failed!")));
        // Lets the pictures finish fading in, with a tenth of a second to spare, so that the
        // stored images do not depend on timing.
        QTest::qWait(TicketGalleryCell::kFadeMs + 100);
        env.shootThemes(QStringLiteral("tickets_gallery"));

        // Any cell opens its picture at full size, also one without a picture.
        TicketGalleryCell *withPicture = nullptr;
        // Takes the last cell with a picture; the count above has shown that there are some.
        for (TicketGalleryCell *cell : cells)
            if (cell->hasPicture())
                withPicture = cell;
        QTest::mouseClick(withPicture, Qt::LeftButton);
        auto *full = qobject_cast<TicketGalleryFullImageView *>(env.current());
        QVERIFY(full);
        QTRY_COMPARE(env.count(QStringLiteral("/load-full-ticket-image")), 1);
        // The full picture is asked for by the gallery entry's id, not by the ticket's.
        QCOMPARE(env.ops.server.requestsTo(QStringLiteral("/load-full-ticket-image")).last().rawQuery,
                 QByteArray("asset_gallery_id=") + QByteArray::number(withPicture->assetGalleryId()));
        QTRY_VERIFY(full->viewer()->hasImage());
        QCOMPARE(full->body()->shown(), full->viewer());
        full->viewer()->zoomBy(2.0, full->viewer()->rect().center());
        // Exactly 2.0 after one step by 2, so the viewer started at a zoom of 1.
        QCOMPARE(full->viewer()->zoom(), 2.0);
        env.shootThemes(QStringLiteral("tickets_full_picture"));
        full->backButton()->click();
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(page));
    }

    // By keyboard: the Images button opens the pictures; Tab comes to the
    // first with its mark, the arrows move as the grid is drawn (3 columns
    // at 700), Return opens one; back from it, the focus is on its cell
    // again, and back from the pictures on the Images button. The details
    // sheet, closed, gives the focus back to the button that opened it.
    void galleryAndSheetByKeyboard()
    {
        TicketEnv env;
        // At 700 the gallery has three columns; the arrow steps below count on it.
        env.app->window()->resize(700, 720);
        QVERIFY(env.openActiveList());
        MyCard *card = env.cards().first(); // the newest ticket carries the sample pictures
        // A QPointer becomes null when the button is deleted, so the check after the sheet closes
        // also shows that the card was not built anew.
        QPointer<QToolButton> view(card->viewButton());
        view->setFocus(Qt::TabFocusReason);
        press(env, Qt::Key_Return);
        BottomSheet *sheet = env.app->window()->findChild<BottomSheet *>();
        QVERIFY(sheet && sheet->isVisible());
        press(env, Qt::Key_Escape);
        QTRY_VERIFY(!env.app->window()->findChild<BottomSheet *>());
        QVERIFY(view);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view.data()));

        QPointer<QToolButton> images(card->imagesButton());
        images->setFocus(Qt::TabFocusReason);
        press(env, Qt::Key_Return);
        auto *page = qobject_cast<TicketGalleryListPage *>(env.current());
        QVERIFY(page);
        QTRY_VERIFY(page->controller().status().is(LoadState::success));
        const QList<TicketGalleryCell *> cells = page->view()->cells();
        // Down from the first cell goes to index 3, the first of the second row, so four cells are
        // needed.
        QVERIFY(cells.size() >= 4);
        QCOMPARE(page->view()->grid()->columnCount(), 3);
        QTest::qWait(TicketGalleryCell::kFadeMs + 100);
        QWidget *focus = nullptr;
        // At most ten stops: if Tab never came to a cell the loop would end all the same, and the
        // comparison after it would fail.
        for (int i = 0; i < 10 && !qobject_cast<TicketGalleryCell *>(focus); ++i) {
            press(env, Qt::Key_Tab);
            focus = QApplication::focusWidget();
            // Every stop on the way shows where it is: none on the grid's area.
            QVERIFY(focus != page->view()->grid()->scrollArea());
        }
        QCOMPARE(focus, static_cast<QWidget *>(cells.at(0)));
        QVERIFY(cellShowsMark(cells.at(0)));
        env.shootThemes(QStringLiteral("tickets_gallery_focus"));
        press(env, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(cells.at(1)));
        QVERIFY(cellShowsMark(cells.at(1)));
        // The mark has to leave the old cell as well as appear on the new one.
        QVERIFY(!cellShowsMark(cells.at(0)));
        press(env, Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(cells.at(0)));
        // One row down in three columns: from index 0 to 0 + 3.
        press(env, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(cells.at(3)));
        QVERIFY(cellShowsMark(cells.at(3)));
        testsupport::shoot(env.app->window(), QStringLiteral("tickets_gallery_focus_picture"));
        press(env, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(cells.at(0)));
        press(env, Qt::Key_Left); // nothing before the first
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(cells.at(0)));
        press(env, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(cells.at(1)));

        press(env, Qt::Key_Return);
        auto *full = qobject_cast<TicketGalleryFullImageView *>(env.current());
        QVERIFY(full);
        // One picture, one request. The count goes on to 2 when Space opens the same cell again,
        // so the picture is fetched each time.
        QTRY_COMPARE(env.count(QStringLiteral("/load-full-ticket-image")), 1);
        QCOMPARE(env.ops.server.requestsTo(QStringLiteral("/load-full-ticket-image")).last().rawQuery,
                 QByteArray("asset_gallery_id=") + QByteArray::number(cells.at(1)->assetGalleryId()));
        press(env, Qt::Key_Escape);
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(page));
        // Back on the cell it was opened from, not on the first one.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(cells.at(1)));
        // Space opens it as Return does.
        press(env, Qt::Key_Space);
        QTRY_VERIFY(qobject_cast<TicketGalleryFullImageView *>(env.current()));
        QTRY_COMPARE(env.count(QStringLiteral("/load-full-ticket-image")), 2);
        press(env, Qt::Key_Escape);
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(page));

        press(env, Qt::Key_Escape);
        // The old card is only compared as a pointer. That it is still among the cards means the
        // list was not built again while the gallery was open.
        QTRY_VERIFY(env.cards().contains(card));
        QVERIFY(images);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(images.data()));

        // Right to left, Right goes back in the list.
        env.switchToArabic();
        // The switch builds the list anew, so the card and its buttons are taken from env again
        // and the earlier pointers are not used any more.
        QTRY_VERIFY(!env.cards().isEmpty());
        env.cards().first()->imagesButton()->setFocus(Qt::OtherFocusReason);
        press(env, Qt::Key_Return);
        page = qobject_cast<TicketGalleryListPage *>(env.current());
        QVERIFY(page);
        QTRY_VERIFY(page->view()->cells().size() >= 2);
        // Starts on the second cell: from the first one, Right would have nowhere to go and the
        // test could not tell the directions apart.
        page->view()->cells().at(1)->setFocus(Qt::TabFocusReason);
        press(env, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(page->view()->cells().at(0)));
        QTest::qWait(TicketGalleryCell::kFadeMs + 100);
        testsupport::shoot(env.app->window(), QStringLiteral("tickets_gallery_focus_arabic"));
    }

    // The details sheet opened by keyboard starts on its first stop, shown;
    // Tab and Shift+Tab go round its own stops, so a key meant for it never
    // reaches the status filter behind it; Escape gives the eye the focus back.
    void detailsSheetHoldsTheFocus_data() { tabAndShiftTabRows(); }
    void detailsSheetHoldsTheFocus()
    {
        QFETCH(bool, backwards);
        TicketEnv env;
        TicketListPage *page = env.openActiveList();
        QVERIFY(page);
        QComboBox *filter = page->filter()->comboBox();
        // The filter's entry is kept to see that no key reached the box behind the sheet.
        const int filtered = filter->currentIndex();
        QPointer<QToolButton> view(env.cards().first()->viewButton());
        view->setFocus(Qt::TabFocusReason);
        press(env, Qt::Key_Return);
        auto *sheet = env.app->window()->findChild<BottomSheet *>();
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sheet->closeButton()));
        // The close button is seen with the focus, then without it, and the two pictures have to
        // differ by a mark. The focus is put back afterwards, because the Tab steps start from
        // there.
        const QImage marked = testsupport::seenAs(sheet->closeButton());
        sheet->closeButton()->clearFocus();
        QVERIFY(testsupport::showsFocusMark(marked, testsupport::seenAs(sheet->closeButton())));
        sheet->closeButton()->setFocus(Qt::TabFocusReason);

        // Each step is followed by Down, the key that would change the filter's entry if the combo
        // box had the focus.
        for (int i = 0; i < 6; ++i) {
            press(env, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus && sheet->isAncestorOf(focus),
                     qPrintable(focus ? focus->objectName() : QStringLiteral("nothing")));
            press(env, Qt::Key_Down);
        }
        QCOMPARE(filter->currentIndex(), filtered);
        env.shootThemes(QStringLiteral("tickets_details_focus"));

        press(env, Qt::Key_Escape);
        QTRY_VERIFY(!env.app->window()->findChild<BottomSheet *>());
        QVERIFY(view);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view.data()));
        QCOMPARE(filter->currentIndex(), filtered);

        env.switchToArabic();
        QTRY_VERIFY(!env.cards().isEmpty());
        env.cards().first()->viewButton()->setFocus(Qt::TabFocusReason);
        press(env, Qt::Key_Return);
        QVERIFY(env.app->window()->findChild<BottomSheet *>());
        testsupport::shoot(env.app->window(), QStringLiteral("tickets_details_focus_arabic"));
    }

    // The details sheet, opened by a click on a card's eye or by Return on
    // it, closed by a click on its close button, a click on the dimmed page
    // or Escape: the eye has the focus again, with its mark, whatever had
    // the focus before (the menu button, when the list opened).
    void theDetailsSheetGivesTheFocusBackToTheEye_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QString>("closing");
        // Two ways to open times three ways to close: six rows.
        for (const bool byClick : {true, false})
            for (const char *closing : {"close button", "dimmed page", "Escape"})
                QTest::addRow("%s, %s", byClick ? "click" : "Return", closing)
                    << byClick << QString::fromLatin1(closing);
    }
    void theDetailsSheetGivesTheFocusBackToTheEye()
    {
        QFETCH(bool, byClick);
        QFETCH(QString, closing);
        TicketEnv env;
        TicketListPage *page = env.openActiveList();
        QVERIFY(page);
        QVERIFY(QApplication::focusWidget() != nullptr);
        // The second card, so that a focus merely put on the first one would be noticed. value()
        // gives null if there is no such card.
        MyCard *card = env.cards().value(1);
        QVERIFY(card);
        QPointer<QToolButton> view(card->viewButton());
        // The eye must not have the focus beforehand, or the check at the end would pass without
        // the sheet giving anything back.
        QVERIFY(QApplication::focusWidget() != view.data());
        if (byClick) {
            QTest::mouseClick(view, Qt::LeftButton);
        } else {
            // Not as by Tab, which the list would hand to the first card in view.
            view->setFocus(Qt::OtherFocusReason);
            press(env, Qt::Key_Return);
        }
        auto *sheet = env.app->window()->findChild<BottomSheet *>();
        QVERIFY(sheet && sheet->isVisible());
        // Whichever way it was opened, the sheet starts on its close button.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sheet->closeButton()));
        if (closing == QLatin1String("close button"))
            QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        else if (closing == QLatin1String("dimmed page"))
            QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(sheet->width() / 2, 4));
        else
            press(env, Qt::Key_Escape);
        QTRY_VERIFY(!env.app->window()->findChild<BottomSheet *>());
        QVERIFY(view);
        // A focus is only reported for an active window, so the window is made active before the
        // focus is read.
        QVERIFY(focusOnceActive(env));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view.data()));
        QVERIFY(testsupport::showsTheFocus(view));
        // One of the six rows is enough for the pictures.
        if (byClick && closing == QLatin1String("dimmed page"))
            env.shootThemes(QStringLiteral("tickets_details_closed_focus"));
    }

    // A page opened from the list by a click (a card's history or images
    // button, an entry of its menu, the add button) and left by a click (its
    // back arrow, the form's Cancel) gives the focus back to that button,
    // marked: the next Tab goes on from where the user was.
    void aPageOpenedByAClickGivesTheFocusBack_data()
    {
        QTest::addColumn<QString>("opener");
        for (const char *opener : {"history", "images", "menu", "add"})
            QTest::newRow(opener) << QString::fromLatin1(opener);
    }
    void aPageOpenedByAClickGivesTheFocusBack()
    {
        QFETCH(QString, opener);
        TicketEnv env;
        TicketListPage *list = env.openActiveList();
        QVERIFY(list);
        MyCard *card = firstCard(env, true);
        QVERIFY(card);
        // Held as a QPointer, so a button deleted while the other page was open gives null and
        // fails the check instead of being read.
        QPointer<QWidget> clicked;
        if (opener == QLatin1String("history"))
            clicked = card->historyButton();
        else if (opener == QLatin1String("images"))
            clicked = card->imagesButton();
        else if (opener == QLatin1String("menu"))
            clicked = card->menuButton();
        else
            clicked = list->view()->addButton();
        // As with the sheet, the button must not have the focus already; only the click may bring
        // it there.
        QVERIFY(clicked && QApplication::focusWidget() != clicked.data());
        // The menu runs in a loop of its own until an entry is chosen: its
        // first entry (Update Status) is clicked once it shows.
        QTimer chooser;
        if (opener == QLatin1String("menu")) {
            // Everything for choosing the entry is set up before the click, since the click on the
            // menu button does not return until the menu has closed.
            QMenu *menu = card->actionsMenu();
            chooser.setInterval(10);
            // The menu is the connection's context, so the function is not called once the menu is
            // gone. The timer is captured by reference and lives until the end of this test.
            connect(&chooser, &QTimer::timeout, menu, [menu, &chooser] {
                // Once it has the keyboard, as a user sees it: an entry
                // chosen before, the menu's window takes the keyboard after
                // the form has opened, and no widget has the focus.
                if (!menu->isVisible() || menu->actions().isEmpty() || !menu->windowHandle() ||
                    QGuiApplication::focusWindow() != menu->windowHandle())
                    return;
                // Stopped before the click, so that it cannot fire a second time while the menu
                // closes and the form opens.
                chooser.stop();
                QTest::mouseClick(menu, Qt::LeftButton, {},
                                  menu->actionGeometry(menu->actions().first()).center());
            });
            chooser.start();
        }
        QTest::mouseClick(clicked, Qt::LeftButton);
        // For the menu this shows that its entry was clicked; for the other openers the timer
        // never ran.
        QVERIFY(!chooser.isActive());
        QTRY_VERIFY(env.current() != list);
        // The add button and the menu entry lead to a form, which is left by Cancel once it has
        // loaded. The history and the images are left by the arrow in the page's header.
        if (auto *form = qobject_cast<TicketFormPage *>(env.current())) {
            QTRY_VERIFY(!tickettest::formOf(form)->isBusy());
            QTest::mouseClick(form->view()->cancelButton(), Qt::LeftButton);
        } else {
            auto *page = qobject_cast<MenuPageScaffold *>(env.current());
            QVERIFY(page);
            QTest::mouseClick(page->leadingButton(), Qt::LeftButton);
        }
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(list));
        QVERIFY(clicked);
        QVERIFY(focusOnceActive(env));
        QCOMPARE(QApplication::focusWidget(), clicked.data());
        QVERIFY(testsupport::showsTheFocus(clicked));
    }

    // A ticket's history or pictures opened by a click: the window keeps
    // the keyboard (no widget of the new page shows as a window of its own
    // while it is built), the focus is on the page's first stop with its
    // mark, and the page's title follows a live switch to Arabic.
    void aPageOpenedByAClickHasTheKeyboard_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("history") << QStringLiteral("history");
        QTest::newRow("images") << QStringLiteral("images");
    }
    void aPageOpenedByAClickHasTheKeyboard()
    {
        QFETCH(QString, opener);
        TicketEnv env;
        const auto restore = apptest::englishAtEnd();
        TicketListPage *list = env.openList();
        QVERIFY(list);
        QWidget *window = env.app->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The newest ticket carries the sample pictures; one with actions, a history.
        const bool images = opener == QLatin1String("images");
        // For the images the first card is taken straight away, and the loop below then changes
        // nothing; for the history the loop finds the card.
        MyCard *card = images ? env.cards().value(0) : nullptr;
        for (MyCard *each : env.cards())
            if (!images && each->ticket() && each->ticket()->actionCount.toInt() >= 3)
                card = each;
        QVERIFY(card && card->historyButton() && card->imagesButton());
        QTest::mouseClick(images ? card->imagesButton() : card->historyButton(), Qt::LeftButton);
        auto *page = qobject_cast<MenuPageScaffold *>(env.current());
        QVERIFY(page && page != list);
        // Lets a change of the active window arrive, if building the page caused one, before it is
        // checked.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), window);
        QTRY_VERIFY(QApplication::focusWidget() && page->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(testsupport::showsTheFocus(QApplication::focusWidget()));
        // The rows open just two kinds of page, so one that is not the gallery is the history, and
        // the cast relies on that.
        if (auto *gallery = qobject_cast<TicketGalleryListPage *>(page))
            QTRY_VERIFY(gallery->controller().status().is(LoadState::success));
        else
            QTRY_VERIFY(
                static_cast<TicketHistoryListPage *>(page)->controller().status().is(LoadState::success));
        QCOMPARE(page->titleLabel()->text(), images ? QStringLiteral("Images") : QStringLiteral("History"));

        // Looked up apart from the running application, so the expected title does not depend on
        // the switch being tested.
        const std::unique_ptr<AppLocalizations> arabic = lookupAppLocalizations(QLocale(QLocale::Arabic));
        env.switchToArabic();
        QTRY_COMPARE(page->layoutDirection(), Qt::RightToLeft);
        // The same page object is still in front: the title changes on it, without the page being
        // opened again.
        QCOMPARE(env.current(), static_cast<QWidget *>(page));
        QTRY_COMPARE(page->titleLabel()->text(), images ? arabic->images() : arabic->history());
        testsupport::shoot(window, QStringLiteral("tickets_%1_arabic").arg(opener));
    }

    // The list is the only page: Alt+Left leads nowhere, and moves nothing
    // (a button took it for Left and gave the focus to the stop before it).
    void altLeftOnTheListMovesNothing_data()
    {
        QTest::addColumn<QString>("focus");
        for (const char *focus : {"eye", "menu", "add button", "filter"})
            QTest::newRow(focus) << QString::fromLatin1(focus);
    }
    void altLeftOnTheListMovesNothing()
    {
        QFETCH(QString, focus);
        TicketEnv env;
        TicketListPage *list = env.openActiveList();
        QVERIFY(list);
        MyCard *card = firstCard(env, true);
        QVERIFY(card);
        // One of four stops by the row's name; the last arm, the filter, takes whatever is not
        // named before it.
        QWidget *focused = focus == QLatin1String("eye")    ? static_cast<QWidget *>(card->viewButton())
                           : focus == QLatin1String("menu") ? card->menuButton()
                           : focus == QLatin1String("add button")
                               ? static_cast<QWidget *>(list->view()->addButton())
                               : static_cast<QWidget *>(list->filter()->comboBox());
        focused->setFocus(Qt::OtherFocusReason);
        // Without the focus on the chosen widget the key press below would test another one.
        QCOMPARE(QApplication::focusWidget(), focused);
        const int filtered = list->filter()->comboBox()->currentIndex();
        press(env, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(env.current(), static_cast<QWidget *>(list));
        QCOMPARE(env.navigator().depth(), 1);
        QCOMPARE(list->filter()->comboBox()->currentIndex(), filtered);
        // Neither the card's menu nor the filter's list may have opened at the key.
        QVERIFY(!QApplication::activePopupWidget());
    }

    void galleryColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // Both sides of the first limit are tried, 800 with three columns and 801 with four; the
        // other rows stand just above theirs.
        QTest::newRow("800") << 800 << 3;
        QTest::newRow("801") << 801 << 4;
        QTest::newRow("1201") << 1201 << 6;
        QTest::newRow("1601") << 1601 << 8;
        QTest::newRow("2001") << 2001 << 10;
    }
    void galleryColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        // The leading :: is needed: inside the class the plain name means this test slot, which
        // hides the function.
        QCOMPARE(::galleryColumns(width), columns);
    }

    void fullPictureOutcomes_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        // A false status wins over the picture sent with it.
        QTest::newRow("status false")
            << QByteArray(R"({"status":false,"subject":"s","image":"abc"})") << "Status Failed";
        QTest::newRow("no picture") << QByteArray(R"({"status":true,"subject":"s","image":""})")
                                    << "No Image";
        // A missing status is not taken as false: the answer counts as unreadable, even with the
        // picture empty as in the row above.
        QTest::newRow("no status") << QByteArray(R"({"subject":"s","image":""})")
                                   << "The server's answer could not be read.";
    }
    void fullPictureOutcomes()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        TicketEnv env;
        env.ops.server.setReply("GET", "/load-full-ticket-image", ops::Reply::json(answer));
        auto *view = new TicketGalleryFullImageView(QStringLiteral("9001"));
        env.navigator().push(view);
        QTRY_VERIFY(!view->controller().status().is(LoadState::loading));
        // All three outcomes end as text in the body, so the rows differ only in the wording
        // expected.
        QCOMPARE(view->body()->textLabel()->text(), shown);
    }

    void galleryChecksItsOwnRight()
    {
        Rights rights;
        rights.ticketGallery = false;
        TicketEnv env(rights);
        // Both the gallery and the full picture are opened here, each directly by an id, so
        // neither can rely on the list to hide its button.
        QVERIFY(testsupport::asksNothing(env.ops.server, env.app->binding().client().get(), [&] {
            env.navigator().push(new TicketGalleryListPage(2));
            env.navigator().push(new TicketGalleryFullImageView(QStringLiteral("9001")));
        }));
    }
};

// These tests draw widgets, so this main makes a full QApplication, unlike that of the repository
// test.
QTEST_MAIN(TestTicketScreens)
#include "test_ticket_screens.moc"
