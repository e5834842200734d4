// What a screen reader reads on the Maintenance screens, with the local
// server's tickets in them: the list with its filter and cards, the details
// sheet, the five forms, a ticket's history, its pictures and one picture at
// full size. Every control that takes the focus, by keys or by the mouse,
// has a name that says what it is (no drop-down named by its value, no line
// break, no container), no two controls the keyboard reaches share a name,
// and the focus never rests on a container or a control without a name:
// when the screen opens, at each Tab, after clicks on its controls and on
// empty space, in English and after a switch to Arabic.

#include "app/tickets/ticket_env.h"
#include "support/spoken_names.h"
#include "support/test_case.h"
#include "support/waits.h"

#include "app/l10n/app_localizations.h"
#include "app/ui/pages/tickets/ticket_gallery_list_page.h"
#include "app/ui/pages/tickets/ticket_history_list_page.h"
#include "app/ui/view/tickets/ticket_form_view.h"
#include "app/ui/view/tickets/ticket_gallery_full_image_view.h"
#include "app/ui/view/tickets/ticket_gallery_list_view.h"
#include "app/ui/view/tickets/ticket_history_list_view.h"
#include "app/ui/widget/bottom_sheet.h"
#include "app/ui/widget/floating_button.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/picture_viewer.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QToolButton>

using tickettest::TicketEnv;

namespace {

// What is wrong with what a screen reader reads in the window now, each
// fault told with when it was seen.
QStringList faultsNow(QWidget *window, const QString &when)
{
    QStringList found = testsupport::spokenFaults(window) + testsupport::duplicateNames(window);
    if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == window)
        if (const QString fault = testsupport::spokenFault(focus); !fault.isEmpty())
            found << QStringLiteral("the focus on ") + testsupport::placeOf(focus) + QStringLiteral(": ") +
                         fault;
    for (QString &fault : found)
        fault = when + QStringLiteral(": ") + fault;
    return found;
}

// Keys as a keyboard sends them: to the active window, which hands them to the focus.
void press(TicketEnv &env, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *window = QApplication::activeWindow() ? QApplication::activeWindow() : env.app->window();
    QTest::keyClick(window->windowHandle(), Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

// Tab through the window's stops (at most stops of them), looking at each.
QStringList tabWalk(TicketEnv &env, int stops)
{
    QStringList found;
    for (int i = 1; i <= stops; ++i) {
        press(env, Qt::Key_Tab);
        found += faultsNow(env.app->window(), QStringLiteral("Tab %1").arg(i));
    }
    return found;
}

// A click on a control as a pointer makes it; a list it drops down is
// looked at too, and closes again.
QStringList clickOn(TicketEnv &env, QWidget *control, QPoint at = QPoint())
{
    QTest::mouseClick(control, Qt::LeftButton, {}, at.isNull() ? control->rect().center() : at);
    QCoreApplication::processEvents();
    const QString when = QStringLiteral("a click on ") + testsupport::placeOf(control);
    QStringList found = faultsNow(env.app->window(), when);
    if (QWidget *popup = QApplication::activePopupWidget()) {
        found += faultsNow(popup, when + QStringLiteral(", its list"));
        QTest::keyClick(popup, Qt::Key_Escape);
        QCoreApplication::processEvents();
        found += faultsNow(env.app->window(), when + QStringLiteral(", its list closed"));
    }
    return found;
}

// A click on what shows no control: the focus stays where it was.
QStringList clickOnEmpty(TicketEnv &env, QWidget *where, QPoint at)
{
    QWidget *before = QApplication::focusWidget();
    QStringList found = clickOn(env, where, at);
    if (QApplication::focusWidget() != before)
        found << QStringLiteral("a click on %1 at %2,%3 moved the focus from %4 to %5")
                     .arg(testsupport::placeOf(where))
                     .arg(at.x())
                     .arg(at.y())
                     .arg(before ? testsupport::placeOf(before) : QStringLiteral("nothing"),
                          QApplication::focusWidget() ? testsupport::placeOf(QApplication::focusWidget())
                                                      : QStringLiteral("nothing"));
    return found;
}

// The open ticket's card with the most actions: its menu, its history and its pictures.
MyCard *richCard(TicketEnv &env)
{
    MyCard *found = nullptr;
    for (MyCard *card : env.cards())
        if (card->ticket() && card->ticket()->isOpen() &&
            (!found || card->ticket()->actionCount.toInt() > found->ticket()->actionCount.toInt()))
            found = card;
    return found;
}

void addScreenRows()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("arabic");
    for (const char *screen :
         {"list", "details", "add", "update", "action", "close", "cancel", "history", "images", "picture"})
        for (const bool arabic : {false, true})
            QTest::addRow("%s%s", screen, arabic ? ", Arabic" : "") << QString::fromLatin1(screen) << arabic;
}

} // namespace

class TestTicketNames : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void everyTicketScreenNamesItsControls_data() { addScreenRows(); }
    void everyTicketScreenNamesItsControls()
    {
        QFETCH(QString, screen);
        QFETCH(bool, arabic);
        TicketEnv env;
        const auto restore = apptest::englishAtEnd();
        QWidget *window = env.app->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        TicketListPage *list = env.openList();
        QVERIFY(list);
        MyCard *card = richCard(env);
        QVERIFY(card && card->menuButton() && card->historyButton() && card->imagesButton());
        const qint64 id = card->ticket()->recordId;
        QStringList found;

        // In Arabic from the start: the language is chosen on the settings
        // page, which no sheet or form stays open under (a live switch is
        // theNamesFollowTheLanguage's).
        if (arabic) {
            env.switchToArabic();
            QTRY_COMPARE(window->layoutDirection(), Qt::RightToLeft);
            QTRY_VERIFY(richCard(env));
            card = richCard(env);
        }

        // Opened by clicks, as a user with a pointer opens it.
        if (screen == QLatin1String("details")) {
            // A value over two lines and an empty one: each read on one line, by its label.
            auto edited = std::make_shared<TicketListModel>(*card->ticket());
            edited->recordId = 990001;
            edited->description = QStringLiteral("Loud at night\nand in the morning");
            edited->lastActionName.clear();
            TicketListController::Tickets tickets = env.list().ticketList();
            tickets.prepend(edited);
            env.list().ticketList.set(tickets);
            QTRY_VERIFY(!env.cards().isEmpty() && env.cards().first()->ticket() == edited.get());
            card = env.cards().first();
            QTest::mouseClick(card->viewButton(), Qt::LeftButton);
            QVERIFY(window->findChild<BottomSheet *>());
        } else if (screen == QLatin1String("history")) {
            QTest::mouseClick(card->historyButton(), Qt::LeftButton);
            auto *page = qobject_cast<TicketHistoryListPage *>(env.current());
            QVERIFY(page);
            QTRY_VERIFY(page->controller().status().is(LoadState::success));
        } else if (screen == QLatin1String("images") || screen == QLatin1String("picture")) {
            // The newest ticket carries the sample pictures, "No Image" and "Failed!" among them.
            QVERIFY(!env.cards().isEmpty());
            QTest::mouseClick(env.cards().first()->imagesButton(), Qt::LeftButton);
            auto *page = qobject_cast<TicketGalleryListPage *>(env.current());
            QVERIFY(page);
            QTRY_VERIFY(page->controller().status().is(LoadState::success));
            const auto shown = [page] {
                const QList<TicketGalleryCell *> cells = page->view()->cells();
                return std::any_of(cells.cbegin(), cells.cend(),
                                   [](auto *cell) { return cell->hasPicture(); });
            };
            QTRY_VERIFY(shown());
            if (screen == QLatin1String("picture")) {
                for (TicketGalleryCell *cell : page->view()->cells())
                    if (cell->hasPicture()) {
                        QTest::mouseClick(cell, Qt::LeftButton);
                        break;
                    }
                auto *full = qobject_cast<TicketGalleryFullImageView *>(env.current());
                QVERIFY(full);
                QTRY_VERIFY(full->viewer()->hasImage());
            }
        } else if (screen != QLatin1String("list")) {
            tickettest::openForm(screen, id);
            const TicketFormController *form = tickettest::formOf(env.current());
            QVERIFY(form);
            QTRY_VERIFY(!form->isBusy());
        }
        QCoreApplication::processEvents();
        found += faultsNow(window, QStringLiteral("opened"));
        const QString shot = QStringLiteral("tickets_names_%1%2").arg(screen, arabic ? "_arabic" : "");
        testsupport::shoot(window, shot);

        // Every control the keyboard reaches, and a click on each of the
        // screen's fields and on what lies between them.
        found += tabWalk(env, 24);
        if (screen == QLatin1String("list")) {
            found += clickOn(env, list->filter()->comboBox());
            MyCard *first = env.cards().value(0);
            QVERIFY(first);
            found += clickOnEmpty(env, first, QPoint(first->width() / 2, first->height() / 2));
            found += clickOnEmpty(env, list->view()->grid(), QPoint(1, 1));
        } else if (screen == QLatin1String("details")) {
            auto *sheet = window->findChild<BottomSheet *>();
            QVERIFY(sheet);
            found += clickOnEmpty(env, sheet->panel(), QPoint(sheet->panel()->width() / 2, 4));
            for (QLabel *label : sheet->content()->findChildren<QLabel *>())
                if (label->focusPolicy() != Qt::NoFocus)
                    found += clickOn(env, label);
                else
                    found += clickOnEmpty(env, label, label->rect().center());
        } else if (auto *page = qobject_cast<TicketFormPage *>(env.current())) {
            TicketFormView *view = page->view();
            found += clickOnEmpty(env, view, QPoint(4, 4));
            for (TicketFormField *field : view->findChildren<TicketFormField *>())
                if (field->isVisible() && field->input()->isEnabled()) {
                    found += clickOn(env, field->input());
                    if (auto *label = field->findChild<QLabel *>(QStringLiteral("fieldLabel")))
                        found += clickOnEmpty(env, label, label->rect().center());
                }
        } else if (auto *history = qobject_cast<TicketHistoryListPage *>(env.current())) {
            auto *row = history->view()->findChild<QWidget *>(QStringLiteral("historyRow"));
            QVERIFY(row);
            found += clickOnEmpty(env, row, row->rect().center());
        } else if (auto *images = qobject_cast<TicketGalleryListPage *>(env.current())) {
            found += clickOnEmpty(env, images->view(), QPoint(1, 1));
            // Each picture read as a button by its place in the ticket's
            // gallery, a cell that shows no picture with what it shows instead.
            QAccessibleInterface *read = nullptr;
            QStringList descriptions;
            const QList<TicketGalleryCell *> cells = images->view()->cells();
            QVERIFY(cells.size() >= 5);
            for (TicketGalleryCell *cell : cells) {
                read = QAccessible::queryAccessibleInterface(cell);
                QVERIFY(read);
                QCOMPARE(read->role(), QAccessible::Button);
                QCOMPARE(read->text(QAccessible::Description), cell->text());
                descriptions << cell->text();
            }
            const qint64 shown = images->controller().ticketId();
            QCOMPARE(testsupport::spokenName(cells.at(1)),
                     arabic ? QStringLiteral("الصورة 2 من التذكرة %1").arg(shown)
                            : QStringLiteral("Image 2 of ticket %1").arg(shown));
            const AppLocalizations &texts = localizedTexts(images);
            QVERIFY(descriptions.contains(texts.noImage()));
            QVERIFY(descriptions.contains(texts.failed()));
        } else if (auto *full = qobject_cast<TicketGalleryFullImageView *>(env.current())) {
            found += clickOn(env, full->viewer());
        }
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The names that are texts of the table follow a live switch of the
    // language, as the visible texts do.
    void theNamesFollowTheLanguage()
    {
        TicketEnv env;
        const auto restore = apptest::englishAtEnd();
        QVERIFY(env.openList());
        MyCard *card = richCard(env);
        QVERIFY(card);
        const QString id = QString::number(card->ticket()->recordId);
        const auto namesOf = [&env](const QString &ticket) {
            MyCard *shown = nullptr;
            for (MyCard *each : env.cards())
                if (each->ticket() && QString::number(each->ticket()->recordId) == ticket)
                    shown = each;
            auto *page = qobject_cast<TicketListPage *>(env.current());
            return shown && page ? QStringList{testsupport::spokenName(shown->viewButton()),
                                               testsupport::spokenName(shown->historyButton()),
                                               testsupport::spokenName(shown->imagesButton()),
                                               testsupport::spokenName(shown->menuButton()),
                                               testsupport::spokenName(page->filter()->comboBox())}
                                 : QStringList();
        };
        const auto expected = [&id](const AppLocalizations &texts) {
            return QStringList{texts.viewTicketNumber().arg(id), texts.viewHistoryOfTicket().arg(id),
                               texts.viewAttachedImagesOfTicket().arg(id),
                               texts.viewMoreActionsForTicket().arg(id), texts.filterTicketsByStatus()};
        };
        const std::unique_ptr<AppLocalizations> englishTexts =
            lookupAppLocalizations(QLocale(QLocale::English));
        const std::unique_ptr<AppLocalizations> arabicTexts =
            lookupAppLocalizations(QLocale(QLocale::Arabic));
        const AppLocalizations &english = *englishTexts;
        const AppLocalizations &arabic = *arabicTexts;
        QCOMPARE(namesOf(id), expected(english));
        QCOMPARE(namesOf(id).first(), QStringLiteral("View ticket ") + id);
        QCOMPARE(namesOf(id).at(1), QStringLiteral("View history of ticket ") + id);
        env.switchToArabic();
        QTRY_COMPARE(namesOf(id), expected(arabic));

        // The action form's drop-downs and fields, the sheet's close button.
        ticket_routes::openTicketAction(id.toLongLong());
        auto *form = qobject_cast<TicketFormPage *>(env.current());
        QVERIFY(form);
        const auto formNames = [form] {
            QStringList names;
            for (const char *field :
                 {"statusField", "actionField", "commentField", "timeField", "timeTypeField"})
                names << testsupport::spokenName(form->view()->field(QString::fromLatin1(field))->input());
            return names;
        };
        const QStringList arabicForm{arabic.status(), arabic.action(), arabic.comments(), arabic.time(),
                                     arabic.timeUnit()};
        QCOMPARE(formNames(), arabicForm);
        env.navigator().switchLanguage(QStringLiteral("English"));
        QTRY_COMPARE(formNames(), (QStringList{"Status", "Action", "Comments", "Time", "Time unit"}));
        env.navigator().pop();
        QTRY_VERIFY(!env.cards().isEmpty());
        BottomSheet *sheet = env.cards().first()->openDetails();
        QVERIFY(sheet);
        QCOMPARE(testsupport::spokenName(sheet->closeButton()), QStringLiteral("Close this sheet"));
    }
};

QTEST_MAIN(TestTicketNames)
#include "test_ticket_names.moc"
