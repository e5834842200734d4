// The five ticket forms on the running application: what they start with,
// what Submit validates and sends, how the answers end, and the picture an
// alert hands to the new-ticket form.

#include "app/tickets/ticket_env.h"
#include "support/png_bytes.h"
#include "support/waits.h"
#include "support/window_place.h"

#include "app/data/network/my_api_client.h"
#include "app/helpers/session_values.h"
#include "app/navigation/snackbar.h"
#include "app/navigation/ticket_routes.h"
#include "app/ui/pages/tickets/ticket_action_page.h"
#include "app/ui/pages/tickets/ticket_add_page.h"
#include "app/ui/pages/tickets/ticket_cancel_page.h"
#include "app/ui/pages/tickets/ticket_close_page.h"
#include "app/ui/pages/tickets/ticket_update_page.h"
#include "app/ui/view/tickets/ticket_add_view.h"
#include "app/ui/widget/floating_button.h"
#include "app/ui/widget/focus_ring.h"
#include "app/ui/widget/image_display.h"
#include "support/focus_mark.h"
#include "support/in_view.h"
#include "support/test_case.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>

using testsupport::placeInWindow;
using tickettest::anOpenTicket;
using tickettest::formOf;
using tickettest::openForm;
using tickettest::Rights;
using tickettest::TicketEnv;

namespace {

// Gives the message shown under a field, or an empty string when its label is hidden, whatever
// text the label still holds. isVisibleTo asks about the label within its field, so the answer
// does not depend on whether the page itself is on screen.
QString message(const TicketFormView *view, const char *field)
{
    const TicketFormField *shown = view->field(QString::fromLatin1(field));
    return shown->messageLabel()->isVisibleTo(shown) ? shown->messageLabel()->text() : QString();
}

// Finds the drop-down inside a named field. Tests emit its activated signal to choose an entry, or
// send it keys where the focus matters.
QComboBox *combo(const TicketFormView *view, const char *field)
{
    return ticket_form::comboBox(view->field(QString::fromLatin1(field)));
}

QLineEdit *line(const TicketFormView *view, const char *field)
{
    return ticket_form::lineEdit(view->field(QString::fromLatin1(field)));
}

// The page has to be the current one already: another page gives null at once, without waiting. An
// idle controller does not yet mean that a datapoint is chosen, so callers that need one wait for
// it separately.
template <class Page> Page *waitForForm(TicketEnv &env)
{
    auto *page = qobject_cast<Page *>(env.current());
    if (!page)
        return nullptr;
    testsupport::waitOrFail([page] { return !page->controller().isBusy(); }, 10000);
    return page;
}

// One text serves every required field the tests check, text inputs and drop-downs alike.
const char *kFilled = "Please this field must be filled";

// The window active, so that the keys go where the focus is.
bool activated(TicketEnv &env)
{
    env.app->window()->activateWindow();
    // The result is handed back so that a test can stop here. Without an active window, later
    // checks of the focus would fail for a reason that has nothing to do with the form.
    return QTest::qWaitForWindowActive(env.app->window());
}

// Ready once its lists are in: only then does Submit send.
bool formReady(QWidget *page)
{
    // A chosen datapoint alone is not enough: while another type loads, the earlier choice can
    // still be there, so the controller must be idle too.
    if (auto *add = qobject_cast<TicketAddPage *>(page))
        return add->controller().datapoint.selected().has_value() && !add->controller().isBusy();
    if (auto *update = qobject_cast<TicketUpdatePage *>(page))
        return update->controller().datapoint.selected().has_value() && !update->controller().isBusy();
    // The action form sends three choices, so each of its lists must have come with an entry to
    // select. With an empty status list this stays false, which is why the test of that case does
    // not open its form through here.
    if (auto *action = qobject_cast<TicketActionPage *>(page))
        return action->controller().status.selected() && action->controller().action.selected() &&
               action->controller().timeType.selected() && !action->controller().isBusy();
    // The close and cancel forms have no lists to check, so being idle is enough. The null check
    // covers a page that formOf does not know.
    return formOf(page) && !formOf(page)->isBusy();
}

// The field of the form that Submit needs filled.
const char *typedField(const QString &form)
{
    // The names returned are those of the fields in the view. Each of the three is a line edit, so
    // openTypedForm can type into it through line().
    return form == QLatin1String("add") || form == QLatin1String("update") ? "subjectField"
           : form == QLatin1String("action")                               ? "timeField"
                                                                           : "commentField";
}

// Where the form posts.
QString endpointOf(const QString &form)
{
    // New and changed tickets share one endpoint and differ by the id in the body: 0 for a new
    // ticket, the ticket's own id for an edit.
    if (form == QLatin1String("add") || form == QLatin1String("update"))
        return QStringLiteral("/add-edit-ticket");
    if (form == QLatin1String("action"))
        return QStringLiteral("/update-ticket-status");
    return form == QLatin1String("close") ? QStringLiteral("/close-ticket")
                                          : QStringLiteral("/cancel-ticket");
}

// The running row's name, fit for a picture's file name.
QString shotTag()
{
    // A row such as "action without statuses" gives "action_without_statuses". It needs a running
    // data row, since there is no tag to read otherwise.
    return QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
}

// The rows of a test that runs on each of the five forms.
void addFormRows()
{
    // The row's name and its value are the same word, which formReady's callers, typedField and
    // endpointOf all use to tell the forms apart.
    QTest::addColumn<QString>("form");
    for (const char *form : {"add", "update", "action", "close", "cancel"})
        QTest::newRow(form) << QString::fromLatin1(form);
}

// The new-ticket form opened from the list by its + button, once it has
// chosen a datapoint; null when it did not come.
TicketAddPage *openNewTicketForm(TicketEnv &env)
{
    TicketListPage *list = env.openList();
    if (!list)
        return nullptr;
    // Goes through the button and not the route, so the list page is beneath the form and a
    // finished form can return to it.
    list->view()->addButton()->click();
    auto *page = waitForForm<TicketAddPage>(env);
    // Two waits in turn: the first for the controller to be idle, this one for the datapoint,
    // without which Submit would only show a message.
    return page && testsupport::waitFor(
                       [page] { return page->controller().datapoint.selected().has_value(); })
               ? page
               : nullptr;
}

// The form opened for an open ticket of the list, once its lists are in;
// null when it did not come.
TicketFormPage *openReadyForm(TicketEnv &env, const QString &form)
{
    // The ticket is taken from the list, so its id is one the local server knows and its state
    // allows every form.
    const TicketPtr ticket = anOpenTicket(env);
    if (!ticket)
        return nullptr;
    openForm(form, ticket->recordId);
    auto *page = qobject_cast<TicketFormPage *>(env.current());
    // The ten seconds cover the lists of the form and, for an edit, the ticket's own values. A
    // timeout gives null, which the tests check first.
    return page && testsupport::waitFor([page] { return formReady(page); }, 10000) ? page : nullptr;
}

// The ready form with the field it needs holding what was typed into it
// (nothing: emptied); null when the form did not come.
TicketFormPage *openTypedForm(TicketEnv &env, const QString &form, const QString &typed)
{
    TicketFormPage *page = openReadyForm(env, form);
    if (!page)
        return nullptr;
    // The update form starts with the ticket's subject in this field, so it is cleared before
    // typing. With an empty text keyClicks sends nothing, which leaves the field empty on every
    // form.
    QLineEdit *field = line(page->view(), typedField(form));
    field->clear();
    QTest::keyClicks(field, typed);
    return page;
}

// Points the requests at a local port where nothing listens: the server is down.
void takeTheServerDown()
{
    // Listening without a port number makes the system pick a free one. The number must be read
    // before close, since a closed server no longer has it; after that a connection to the port is
    // refused.
    QTcpServer closed;
    // QVERIFY in a helper leaves only the helper. The test goes on, but it is already marked as
    // failed.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    // Only the address for later requests changes; the local test server keeps running. A test
    // that wants it back saves baseUrl first and restores it afterwards.
    SessionValues::current().baseUrl = QStringLiteral("https://localhost:%1/api/mobile-app").arg(port);
}

} // namespace

// Every test builds a TicketEnv of its own, so replies set, requests counted and snackbars shown
// in one test do not reach the next. The class has no members to share.
class TestTicketForms : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void newTicketFromTheList()
    {
        TicketEnv env;
        TicketListPage *list = env.openList();
        list->view()->addButton()->click();
        auto *page = waitForForm<TicketAddPage>(env);
        QVERIFY(page);
        QCOMPARE(page->titleLabel()->text(), QStringLiteral("New Ticket"));
        auto &form = page->controller();
        QTRY_VERIFY(form.datapoint.selected().has_value());
        // A form opened without an alert's arguments counts as filled in by hand;
        // newTicketFromAnAlert checks the opposite.
        QVERIFY(form.isManully());
        QCOMPARE(form.priority.selected()->name, QStringLiteral("Low"));
        QCOMPARE(form.purpose.selected()->name, QStringLiteral("Corrective Maintenance"));
        QCOMPARE(form.datapointType.selected()->id, 1);
        // The list is asked for by the type chosen at the start, so id 1 above and the query here
        // have to agree.
        QCOMPARE(env.ops.server.requestsTo(QStringLiteral("/datapoint-list")).last().rawQuery,
                 QByteArray("t_datapoint_type=1"));
        // The first entry is chosen by itself, so a user who only types a subject can already
        // submit.
        QCOMPARE(form.datapoint.selected(), form.datapoint.list().value(0));
        // The subject gets the focus in a queued call, so it may arrive after the lists do and has
        // to be waited for.
        QTRY_VERIFY(env.app->window()->focusWidget() == line(page->view(), "subjectField"));
        env.shootThemes(QStringLiteral("tickets_new_form"));

        // Another type loads its datapoints and chooses the first; the same type loads nothing.
        QComboBox *types = combo(page->view(), "datapointTypeField");
        const int hvac = types->findText(QStringLiteral("HVAC Control"));
        // The activated signal stands for the user's choice. Setting the index from code would not
        // emit it, and the form would not load anything.
        emit types->activated(hvac);
        QTRY_COMPARE(
            testsupport::lastOf(env.ops.server.requestsTo(QStringLiteral("/datapoint-list"))).rawQuery,
            QByteArray("t_datapoint_type=3"));
        QTRY_VERIFY(!form.isBusy());
        // The same entry again must send no request. The form has to be idle first, or a request
        // of the first choice could be counted against the second.
        QVERIFY(testsupport::asksNothing(env.ops.server, env.app->binding().client().get(),
                                         [&] { emit types->activated(hvac); }));
        QVERIFY(form.datapoint.selected()->name.contains(QStringLiteral("HVAC Control")));

        // The blanks around the subject and the line break in the description are there to show
        // that both texts are trimmed before they are sent, as the body below confirms.
        line(page->view(), "subjectField")->setText(QStringLiteral("  Chiller noisy  "));
        ticket_form::textEdit(page->view()->field(QStringLiteral("descriptionField")))
            ->setPlainText(QStringLiteral(" Loud at night \n"));
        QComboBox *purposes = combo(page->view(), "purposeField");
        emit purposes->activated(purposes->findText(QStringLiteral("Tenant Request")));
        page->view()->submitButton()->click();
        // The page changes only after the server's answer, so once the list is current the request
        // is recorded and its body can be read.
        QTRY_VERIFY(qobject_cast<TicketListPage *>(env.current()));
        const boost::json::object body = env.lastBody(QStringLiteral("/add-edit-ticket"));
        // An id of 0 asks for a new ticket. The types matter too: purpose and priority go out as
        // text, "12" and "1", while the datapoint and its type are numbers.
        QCOMPARE(body.at("id").as_int64(), 0);
        QCOMPARE(body.at("subject").as_string(), "Chiller noisy");
        QCOMPARE(body.at("description").as_string(), "Loud at night");
        QCOMPARE(body.at("ticket_purpose_id").as_string(), "12");
        QCOMPARE(body.at("ticket_priority_id").as_string(), "1");
        QCOMPARE(body.at("t_datapoint_type").as_int64(), 3);
        QVERIFY(body.at("datapoint_id").is_int64());
        QCOMPARE(body.at("sensor_number").as_int64(), 0);
        QCOMPARE(env.navigator().snackbars().last().title, QStringLiteral("Successed"));
        QCOMPARE(env.navigator().snackbars().last().message, QStringLiteral("Ticket created successfully"));
        // Back on the list the form was opened from: no second list to go back through.
        QCOMPARE(env.current(), static_cast<QWidget *>(list));
        QCOMPARE(env.navigator().depth(), 1);
        // The new ticket comes first.
        QTRY_COMPARE(testsupport::firstOf(env.list().ticketList())
                         ? testsupport::firstOf(env.list().ticketList())->subject
                         : QString(),
                     QStringLiteral("Chiller noisy"));
        // The cards are checked apart from the list's data, because they are rebuilt from it and
        // can lag behind.
        QTRY_COMPARE(env.cards().value(0) ? env.cards().first()->ticket()->subject : QString(),
                     QStringLiteral("Chiller noisy"));
        env.shootThemes(QStringLiteral("tickets_list_after_submit"));
        env.switchToArabic();
        testsupport::shoot(env.app->window(), QStringLiteral("tickets_list_after_submit_arabic"));
        // Nothing was attached, so no picture may be uploaded.
        QCOMPARE(env.count(QStringLiteral("/add-edit-asset-gallery")), 0);
    }

    // By keyboard alone: typed texts, Tab to the datapoint type, Down. The
    // type keeps the focus while its datapoints load (it took no key
    // meanwhile), Return on it neither discards nor sends the form, and
    // the ticket goes out by Tab to Submit and Return, with the type chosen.
    void theKeyboardStaysOnTheDatapointTypeWhileItsDatapointsLoad()
    {
        TicketEnv env;
        TicketAddPage *page = openNewTicketForm(env);
        QVERIFY(page);
        auto &form = page->controller();
        TicketFormView *view = page->view();
        QLineEdit *subject = line(view, "subjectField");
        QVERIFY(activated(env));
        QTRY_VERIFY(QApplication::focusWidget() == subject);
        // Each key goes to whatever has the focus at that moment, not to a fixed widget. If the
        // form dropped the focus, the key would go astray as it would for a user, and the next
        // check would fail.
        const auto press = [](int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); };

        QTest::keyClicks(subject, QStringLiteral("Chiller noisy"));
        press(Qt::Key_Tab);
        auto *description = ticket_form::textEdit(view->field(QStringLiteral("descriptionField")));
        QCOMPARE(QApplication::focusWidget(), description);
        QTest::keyClicks(description, QStringLiteral("Loud at night"));
        // Tab visits the fields in the order they stand in. Each step is checked, so a changed tab
        // order fails at the field where it went wrong.
        for (const char *next : {"priorityField", "purposeField", "datapointTypeField"}) {
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), combo(view, next));
        }
        QComboBox *types = combo(view, "datapointTypeField");
        // Down moves one entry on, so the expected type is the one after the current. If the
        // current one were the last, Down would change nothing, hence the check that follows.
        const int chosen = types->currentIndex() + 1;
        QVERIFY(chosen < types->count());
        // Noted before the key is pressed, so the later comparison does not lean on the selection
        // it is meant to prove.
        const qint64 chosenId = form.datapointType.list().at(chosen).id;

        // The datapoints come only when the test lets them: the keys below
        // all reach the form while they load.
        const QString datapoints = QStringLiteral("/datapoint-list");
        env.ops.server.holdAnswers(datapoints);
        // Counted just before Down. Exactly one more at the end shows that neither Return nor the
        // second Down, both pressed while loading, started another load.
        const int loads = env.count(datapoints);
        press(Qt::Key_Down);
        // Checked without waiting: the form has to be busy by the time the key is handled, or the
        // next key could slip in ahead of the load.
        QVERIFY(form.isBusy());
        QCOMPARE(QApplication::focusWidget(), types);
        QVERIFY(types->isVisible());
        QVERIFY(combo(view, "datapointField")->isVisible());
        env.shootThemes(QStringLiteral("tickets_new_form_type_loading"));
        // Return must not send or close the form, and Down must not choose yet another type,
        // although the drop-down still has the focus.
        press(Qt::Key_Return);
        press(Qt::Key_Down);
        QCOMPARE(env.current(), static_cast<QWidget *>(page));
        // The request travels through the event loop, so it reaches the server after the keys were
        // handled. Only now is it certain that the answer was pending all the while.
        QTRY_COMPARE(env.ops.server.heldAnswers(datapoints), 1);
        QVERIFY(form.isBusy());
        env.ops.server.releaseAnswers(datapoints);
        QTRY_VERIFY(!form.isBusy());
        QCOMPARE(QApplication::focusWidget(), types);
        // Still the type of the first Down; had the second one counted, this would be the entry
        // after it.
        QCOMPARE(form.datapointType.selected()->id, chosenId);
        QCOMPARE(env.count(datapoints), loads + 1);
        QVERIFY(combo(view, "datapointField")->isVisible());
        // The same key again with the form idle: on a drop-down Return does not submit even when
        // the form could be sent.
        press(Qt::Key_Return);
        // Whatever Return started has been answered by now.
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QCOMPARE(env.current(), static_cast<QWidget *>(page));
        QCOMPARE(env.count(QStringLiteral("/add-edit-ticket")), 0);

        // From the type the way leads over the datapoint and Cancel to Submit. Cancel comes first,
        // so one Tab too few before Return would discard the form.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), combo(view, "datapointField"));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view->cancelButton());
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view->submitButton());
        press(Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<TicketListPage *>(env.current()));
        const boost::json::object body = env.lastBody(QStringLiteral("/add-edit-ticket"));
        QCOMPARE(body.at("subject").as_string(), "Chiller noisy");
        QCOMPARE(body.at("description").as_string(), "Loud at night");
        // The chosen type has to reach the request as well as the screen.
        QCOMPARE(body.at("t_datapoint_type").as_int64(), chosenId);
    }

    // While the datapoints of another type load, every drop-down stays where
    // it was, and so does Submit; the datapoint list takes no choice until
    // it is the type's.
    void theFormHoldsStillWhileTheDatapointsLoad()
    {
        TicketEnv env;
        TicketAddPage *page = openNewTicketForm(env);
        QVERIFY(page);
        auto &form = page->controller();
        TicketFormView *view = page->view();
        const QStringList dropdowns{QStringLiteral("priorityField"), QStringLiteral("purposeField"),
                                    QStringLiteral("datapointTypeField"), QStringLiteral("datapointField")};
        // Takes the place of each drop-down and of Submit in window coordinates. A hidden field is
        // recorded as an empty rectangle, so one that vanishes shows up as a difference just like
        // one that moves.
        const auto places = [view, &dropdowns] {
            QList<QRect> shown;
            for (const QString &name : dropdowns)
                shown << (view->field(name)->isVisible() ? placeInWindow(view->field(name)) : QRect());
            return shown << placeInWindow(view->submitButton());
        };
        const QList<QRect> before = places();
        // All four must be visible at the start; otherwise a field hidden before and after would
        // compare as equal.
        QVERIFY(!before.contains(QRect()));

        const QString datapoints = QStringLiteral("/datapoint-list");
        env.ops.server.holdAnswers(datapoints);
        QComboBox *types = combo(view, "datapointTypeField");
        const int other = types->findText(QStringLiteral("HVAC Control"));
        // It must be a different type, since choosing the current one loads nothing and there
        // would be no answer to hold.
        QVERIFY(other >= 0 && other != types->currentIndex());
        emit types->activated(other);
        QTRY_COMPARE(env.ops.server.heldAnswers(datapoints), 1);
        QVERIFY(form.isBusy());
        // Compared while the answer is held, so the loading state cannot pass by unseen.
        QCOMPARE(places(), before);
        QComboBox *points = combo(view, "datapointField");
        // Whatever is selected at this point has to stay so; the test does not demand a particular
        // datapoint while the list is loading.
        const auto chosen = form.datapoint.selected();
        // Both ways to choose are tried, a key and a click. The click must not open the popup
        // either, as its entries would belong to the previous type.
        points->setFocus(Qt::TabFocusReason);
        QTest::keyClick(points, Qt::Key_Down);
        QTest::mouseClick(points, Qt::LeftButton);
        QCOMPARE(form.datapoint.selected(), chosen);
        QVERIFY(!points->view()->isVisible());
        env.shootThemes(QStringLiteral("tickets_new_form_datapoints_loading"));

        env.ops.server.releaseAnswers(datapoints);
        QTRY_VERIFY(!form.isBusy());
        QCOMPARE(places(), before);
        // The selection now comes from the new type's list, which shows that the load did finish
        // and did not just leave the old values in place.
        QVERIFY(form.datapoint.selected()->name.contains(QStringLiteral("HVAC Control")));
    }

    // Submit with the field it needs empty: the message under the field
    // moves no button, so a second click at the same place lands on Submit.
    void aMessageLeavesSubmitWhereItWas_data() { addFormRows(); }
    // Relies on the empty text passed to openTypedForm, which also clears the subject that the
    // update form brings along.
    void aMessageLeavesSubmitWhereItWas()
    {
        QFETCH(QString, form);
        TicketEnv env;
        TicketFormPage *page = openTypedForm(env, form, QString());
        QVERIFY(page);
        TicketFormView *view = page->view();
        const QRect before = placeInWindow(view->submitButton());
        // A real click at the button's centre, not click(), so that the place of the button
        // counts.
        QTest::mouseClick(view->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(message(view, typedField(form)), QString::fromLatin1(kFilled));
        QCOMPARE(placeInWindow(view->submitButton()), before);
        // childAt gives the topmost widget at that point. A message laid over the button would
        // leave its rectangle unchanged but would be found here.
        QCOMPARE(view->window()->childAt(before.center()), view->submitButton());
        // The refused Submit must not have reached the server.
        QCOMPARE(env.count(endpointOf(form)), 0);
        env.shootThemes(QStringLiteral("tickets_%1_form_message").arg(form));
    }

    // Submit with the field it needs empty, by a click or by Return on it,
    // in a window where the form scrolls (1366x768 at scale 2: 683x384) and
    // in one where it fits: the form scrolls to the field, whose label,
    // input and message show whole, the focus goes to its input with its
    // mark, and the message is what a screen reader reads as the input's
    // description. Nothing is sent.
    void aFailedSubmitTakesTheFocusToTheField_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("byClick");
        // Three rows for each of the five forms, fifteen in all. Return is tried in the small
        // window only, where the form also has to scroll.
        for (const char *form : {"add", "update", "action", "close", "cancel"}) {
            QTest::addRow("%s, 683x384, click", form) << QString::fromLatin1(form) << QSize(683, 384) << true;
            QTest::addRow("%s, 683x384, Return", form)
                << QString::fromLatin1(form) << QSize(683, 384) << false;
            QTest::addRow("%s, 1024x720, click", form)
                << QString::fromLatin1(form) << QSize(1024, 720) << true;
        }
    }
    void aFailedSubmitTakesTheFocusToTheField()
    {
        QFETCH(QString, form);
        QFETCH(QSize, window);
        QFETCH(bool, byClick);
        TicketEnv env(Rights{}, window);
        TicketFormPage *page = openTypedForm(env, form, QString());
        QVERIFY(page);
        TicketFormView *view = page->view();
        QVERIFY(activated(env));
        // Where the user reaches Submit: the end of the form.
        QPushButton *submit = view->submitButton();
        // In the small window the end of the form starts out of view, and a click on a widget that
        // is not shown would prove nothing.
        focus_ring::bringIntoView(submit);
        QVERIFY(testsupport::inView(submit));
        TicketFormField *field = view->field(QString::fromLatin1(typedField(form)));
        // The subject, at the top of a long form, scrolled away.
        if (window.height() < 400 && (form == QLatin1String("add") || form == QLatin1String("update")))
            QVERIFY(!testsupport::inView(field->input()));
        if (byClick) {
            QTest::mouseClick(submit, Qt::LeftButton);
        } else {
            // Focus by Tab, as a keyboard user gets it, then Return on the button itself.
            submit->setFocus(Qt::TabFocusReason);
            QTest::keyClick(submit, Qt::Key_Return);
        }
        QTRY_COMPARE(message(view, typedField(form)), QString::fromLatin1(kFilled));
        // Not waited for: once the message is up the focus must already be in the input, ready for
        // typing.
        QCOMPARE(QApplication::focusWidget(), field->input());
        QVERIFY(testsupport::inView(field));
        // The message is checked apart from the field as a whole, since it is the lowest part and
        // the first to be cut at the edge of the view.
        QVERIFY(testsupport::inView(field->messageLabel()));
        QVERIFY(testsupport::showsTheFocus(field->input()));
        // The interface belongs to Qt and lives as long as the input does. It is kept for the
        // second check below, which runs before the page closes.
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(field->input());
        QVERIFY(read);
        QCOMPARE(read->text(QAccessible::Description), QString::fromLatin1(kFilled));
        QCOMPARE(env.count(endpointOf(form)), 0);
        if (window.height() < 400 && byClick) {
            env.shootThemes(QStringLiteral("tickets_%1_form_fault_small").arg(form));
            env.switchToArabic();
            testsupport::shoot(env.app->window(),
                               QStringLiteral("tickets_%1_form_fault_small_arabic").arg(form));
        }

        // Filled in, the message goes, and so does the description.
        QTest::keyClicks(field->input(), QStringLiteral("7"));
        // With the answer held the form stays open after a good Submit; otherwise the page could
        // be gone before its message and description are read.
        env.ops.server.holdAnswers(endpointOf(form));
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE(env.ops.server.heldAnswers(endpointOf(form)), 1);
        QCOMPARE(message(view, typedField(form)), QString());
        // Only the fault text is ruled out. The input may have another description of its own, so
        // an empty one is not required.
        QCOMPARE(read->text(QAccessible::Description) == QString::fromLatin1(kFilled), false);
        env.ops.server.releaseAnswers(endpointOf(form));
        QTRY_VERIFY(qobject_cast<TicketListPage *>(env.current()));
    }

    // A Submit the server has not answered yet shows a sign of it beside the
    // buttons, which move nothing as it comes and goes.
    void aPendingSubmitShowsItIsBusy_data() { addFormRows(); }
    void aPendingSubmitShowsItIsBusy()
    {
        QFETCH(QString, form);
        TicketEnv env;
        // The form is valid, so this Submit goes out and the waiting state is reached.
        TicketFormPage *page = openTypedForm(env, form, QStringLiteral("7"));
        QVERIFY(page);
        TicketFormView *view = page->view();
        QWidget *busy = view->busySign();
        QVERIFY(busy);
        // Hidden before anything is sent, which gives the later check its meaning.
        QVERIFY(!busy->isVisible());
        const QRect before = placeInWindow(view->submitButton());
        const QString endpoint = endpointOf(form);
        env.ops.server.holdAnswers(endpoint);
        view->submitButton()->click();
        // Once the server holds the request, the form is certainly between sending and answer, and
        // the state can be looked at without racing the reply.
        QTRY_COMPARE(env.ops.server.heldAnswers(endpoint), 1);
        QVERIFY(formOf(page)->isPosting());
        QVERIFY(busy->isVisible());
        // The sign must not take room from the buttons: a shifted Submit would put a second click
        // somewhere else.
        QCOMPARE(placeInWindow(view->submitButton()), before);
        env.shootThemes(QStringLiteral("tickets_%1_form_sending").arg(form));
        env.ops.server.releaseAnswers(endpoint);
        QTRY_VERIFY(qobject_cast<TicketListPage *>(env.current()));
    }

    void submitValidatesFirst()
    {
        TicketEnv env;
        env.openList();
        // Opened by its route and not by the button, on top of the list that openList left as the
        // current page.
        ticket_routes::openTicketAdd();
        auto *page = waitForForm<TicketAddPage>(env);
        QTRY_VERIFY(page->controller().datapoint.selected().has_value());
        QCOMPARE(message(page->view(), "subjectField"), QString()); // nothing while typing
        page->view()->submitButton()->click();
        // The priority below shows no message, because a value was chosen for it when the lists
        // came: only the empty field is marked.
        QTRY_COMPARE(message(page->view(), "subjectField"), QString::fromLatin1(kFilled));
        QCOMPARE(message(page->view(), "priorityField"), QString());
        QCOMPARE(env.count(QStringLiteral("/add-edit-ticket")), 0);
        // Blanks are a subject; they go out as the empty text.
        line(page->view(), "subjectField")->setText(QStringLiteral("   "));
        // The check for a filled field looks at the text as typed, the request carries it trimmed.
        // Three blanks therefore pass the first and arrive as "".
        page->view()->submitButton()->click();
        QTRY_COMPARE(env.count(QStringLiteral("/add-edit-ticket")), 1);
        QCOMPARE(env.lastBody(QStringLiteral("/add-edit-ticket")).at("subject").as_string(), "");
        // The local server refuses an empty subject: the form stays with its values.
        QTRY_COMPARE(testsupport::lastOf(env.navigator().snackbars()).title, QStringLiteral("Failed!"));
        QCOMPARE(env.navigator().snackbars().last().message, QStringLiteral("The subject is required"));
        QCOMPARE(env.current(), static_cast<QWidget *>(page));
        // The refused form keeps the three blanks as typed; trimming applies to the request, not
        // to the input.
        QCOMPARE(line(page->view(), "subjectField")->text(), QStringLiteral("   "));
    }

    void failedAnswersSayWhy()
    {
        TicketEnv env;
        env.openList();
        // An answer that arrives properly but says false and gives no message. The form then falls
        // back on its own text, "Internal Error!", unlike the failed request further down.
        env.ops.server.setReply("POST", "/add-edit-ticket", ops::Reply::json(R"({"status":false})"));
        ticket_routes::openTicketAdd();
        auto *page = waitForForm<TicketAddPage>(env);
        QTRY_VERIFY(page->controller().datapoint.selected().has_value());
        line(page->view(), "subjectField")->setText(QStringLiteral("Door"));
        page->view()->submitButton()->click();
        QTRY_COMPARE(env.navigator().snackbars().size(), 1);
        QCOMPARE(env.navigator().snackbars().last().message, QStringLiteral("Internal Error!"));
        // A request that fails without a usable answer says why and keeps the form.
        env.ops.server.setReply("POST", "/add-edit-ticket", ops::Reply::json("{}", 500));
        page->view()->submitButton()->click();
        // Waiting for the second snackbar keeps the checks below from reading the first one.
        QTRY_COMPARE(env.navigator().snackbars().size(), 2);
        QCOMPARE(env.count(QStringLiteral("/add-edit-ticket")), 2);
        QCOMPARE(env.navigator().snackbars().last().title, QStringLiteral("Failed!"));
        QCOMPARE(env.navigator().snackbars().last().message, QStringLiteral("Internal server error"));
        QCOMPARE(env.current(), static_cast<QWidget *>(page));
        QCOMPARE(line(page->view(), "subjectField")->text(), QStringLiteral("Door"));
    }

    // Each form, sent while the server cannot be reached: "Failed!" with the
    // reason, and the form stays with what was typed.
    void aFormSentWithoutAConnectionSaysWhy_data() { addFormRows(); }
    void aFormSentWithoutAConnectionSaysWhy()
    {
        QFETCH(QString, form);
        TicketEnv env;
        TicketFormPage *page = openTypedForm(env, form, QStringLiteral("7"));
        QVERIFY(page);
        const TicketFormController *controller = formOf(page);
        TicketFormView *view = page->view();
        const char *typed = typedField(form);

        // Only now, with the lists loaded and the field filled, so that the failure is that of
        // sending and not of opening the form.
        takeTheServerDown();
        // Opening the form may have shown messages already, so the new one is counted from here.
        const qsizetype before = env.navigator().snackbars().size();
        view->submitButton()->click();
        QTRY_COMPARE(env.navigator().snackbars().size(), before + 1);
        QCOMPARE(env.navigator().snackbars().last().title, QStringLiteral("Failed!"));
        QCOMPARE(env.navigator().snackbars().last().message,
                 QStringLiteral("Something went wrong : Connection Error"));
        QCOMPARE(env.current(), static_cast<QWidget *>(page));
        QCOMPARE(line(view, typed)->text(), QStringLiteral("7"));
        QVERIFY(!controller->isPosting()); // a second Submit is taken
        if (form == QLatin1String("add")) {
            env.shootThemes(QStringLiteral("tickets_new_form_offline"));
            env.switchToArabic();
            // A second failing Submit in Arabic. It has to add a message of its own, which shows
            // that the form really sent again.
            view->submitButton()->click();
            QTRY_COMPARE(env.navigator().snackbars().size(), before + 2);
            testsupport::shoot(env.app->window(), QStringLiteral("tickets_new_form_offline_arabic"));
        }
    }

    void doubleSubmitSendsOneTicket()
    {
        TicketEnv env;
        env.openList();
        // The delay keeps the first request unanswered while the second click comes. An instant
        // answer could close the form early and hide a second request.
        ops::Reply slow = ops::Reply::json(R"({"status":true,"message":"Ticket created","record_id":1400})");
        slow.delayMs = 300;
        env.ops.server.setReply("POST", "/add-edit-ticket", slow);
        ticket_routes::openTicketAdd();
        auto *page = waitForForm<TicketAddPage>(env);
        QTRY_VERIFY(page->controller().datapoint.selected().has_value());
        line(page->view(), "subjectField")->setText(QStringLiteral("Door"));
        page->view()->submitButton()->click();
        page->view()->submitButton()->click();
        QTRY_VERIFY(qobject_cast<TicketListPage *>(env.current()));
        // A second ticket would have left with the second tap: every answer in, there is one.
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        // Counted after all answers are in and not right after the page changed, when a second
        // request might still be on its way.
        QCOMPARE(env.count(QStringLiteral("/add-edit-ticket")), 1);
    }

    void newTicketFromAnAlert()
    {
        TicketEnv env;
        // Kept in a variable, because the uploaded text is compared with these same bytes at the
        // end.
        const QByteArray png = testsupport::pngBytes();
        TicketAddArguments alert;
        alert.datapointTypeId = 13;
        alert.subject = QStringLiteral("Lighting fault");
        alert.description = QStringLiteral("Lux level below 50 for 2 hours");
        alert.image = png;
        // The datapoint of the alert: the second of its type's list.
        const auto datapoints =
            boost::json::parse(env.ops.server.fixture(QStringLiteral("/tickets/datapoints")).toStdString())
                .as_object()
                .at("13")
                .as_array();
        // The second entry is taken on purpose. A form that ignored the alert and chose the first,
        // as it does for a new ticket typed by hand, would fail the comparison below.
        alert.datapointId = datapoints.at(1).as_object().at("id").as_int64();
        ticket_routes::openTicketAdd(alert);
        auto *page = waitForForm<TicketAddPage>(env);
        QVERIFY(page);
        auto &form = page->controller();
        QTRY_VERIFY(form.datapoint.selected().has_value());
        // The alert's arguments are what makes the form count as not filled in by hand, and with
        // that the subject does not take the focus.
        QVERIFY(!form.isManully());
        QCOMPARE(form.datapointType.selected()->id, 13);
        QCOMPARE(form.datapoint.selected()->id, alert.datapointId);
        QCOMPARE(line(page->view(), "subjectField")->text(), alert.subject);
        // A form typed by hand gives its subject the focus in a call it queues when built.
        QVERIFY(testsupport::waitForQueuedCalls());
        QVERIFY(env.app->window()->focusWidget() != line(page->view(), "subjectField"));
        auto *view = qobject_cast<TicketAddNewView *>(page->view());
        // The view has a picture area to show here, and the pointer is checked before it is asked
        // for the image.
        QVERIFY(view->imageDisplay() && view->imageDisplay()->hasImage());
        env.shootThemes(QStringLiteral("tickets_new_from_alert"));

        page->view()->submitButton()->click();
        QTRY_VERIFY(qobject_cast<TicketListPage *>(env.current()));
        // The picture goes out in a request of its own, after the ticket is created, because it
        // has to name the new ticket's id.
        const boost::json::object upload = env.lastBody(QStringLiteral("/add-edit-asset-gallery"));
        const qint64 created = upload.at("ticket_id").as_int64();
        // The id in the upload must be that of the ticket now first in the list, so the picture
        // hangs on the new ticket. The -1 stands for a list that is still empty and keeps the wait
        // going.
        QTRY_COMPARE(testsupport::firstOf(env.list().allTicketList())
                         ? testsupport::firstOf(env.list().allTicketList())->recordId
                         : qint64(-1),
                     created);
        // The picture's bytes are sent unchanged, as base64 text after the data prefix.
        QCOMPARE(QString::fromStdString(std::string(upload.at("image").as_string())),
                 QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(png.toBase64()));
        const auto &snacks = env.navigator().snackbars();
        // Two messages in a fixed order: the ticket's own first, then the one for the picture.
        // Hence the last but one is looked at as well.
        QCOMPARE(snacks.at(snacks.size() - 2).title, QStringLiteral("Successed"));
        QCOMPARE(snacks.last().title, QStringLiteral("Successed - Picture attached"));
        QCOMPARE(snacks.last().message, QStringLiteral("Ticket created successfully"));
    }

    void alertPictureNeedsItsRight()
    {
        Rights rights;
        // Only the right to add pictures is taken away; creating the ticket stays allowed, so the
        // form opens and can be sent.
        rights.addTicketImage = false;
        TicketEnv env(rights);
        TicketAddArguments alert;
        alert.datapointTypeId = 13;
        alert.datapointId = -1; // not in the list: nothing chosen
        alert.subject = QStringLiteral("Lighting fault");
        alert.image = testsupport::pngBytes();
        ticket_routes::openTicketAdd(alert);
        auto *page = waitForForm<TicketAddPage>(env);
        // First the list has to arrive, then the form to be idle. Checking the missing selection
        // earlier would pass merely because nothing had loaded yet.
        QTRY_COMPARE(page->controller().datapoint.list().isEmpty(), false);
        QTRY_VERIFY(!page->controller().isBusy());
        QVERIFY(!page->controller().datapoint.selected());
        page->view()->submitButton()->click();
        // An alert's datapoint that is not in the list is not replaced by the first entry. The
        // user has to choose, and until then Submit is stopped with a message.
        QTRY_COMPARE(message(page->view(), "datapointField"), QString::fromLatin1(kFilled));
        // Index 0 is the first datapoint; choosing it clears the way for the second Submit.
        emit combo(page->view(), "datapointField")->activated(0);
        page->view()->submitButton()->click();
        QTRY_VERIFY(qobject_cast<TicketListPage *>(env.current()));
        // The picture is left out without a word: no upload is tried, and the one snackbar is the
        // ticket's. With the right, newTicketFromAnAlert sees two.
        QCOMPARE(env.count(QStringLiteral("/add-edit-asset-gallery")), 0);
        QCOMPARE(env.navigator().snackbars().size(), 1);
    }

    void alertTypeMissingFromMasterData()
    {
        TicketEnv env;
        TicketAddArguments alert;
        alert.datapointTypeId = 999;
        alert.datapointId = 5;
        alert.subject = QStringLiteral("Unknown sensor");
        ticket_routes::openTicketAdd(alert);
        auto *page = waitForForm<TicketAddPage>(env);
        // A chosen priority shows that the lists have come, so the missing type is a result and
        // not just a list still on its way.
        QTRY_VERIFY(page->controller().priority.selected().has_value());
        QVERIFY(!page->controller().datapointType.selected());
        // Without a known type there is nothing to ask datapoints for, so the form sends no such
        // request with 999.
        QCOMPARE(env.count(QStringLiteral("/datapoint-list")), 0);
        page->view()->submitButton()->click();
        // Both messages appear from the same Submit: the check goes through all fields and does
        // not stop at the first empty one.
        QTRY_COMPARE(message(page->view(), "datapointTypeField"), QString::fromLatin1(kFilled));
        QCOMPARE(message(page->view(), "datapointField"), QString::fromLatin1(kFilled));
        QCOMPARE(env.count(QStringLiteral("/add-edit-ticket")), 0);
    }

    // The ticket exists once created: a failed upload says so and still returns to the list.
    void failedUploadReturnsToTheList()
    {
        TicketEnv env;
        // Only the upload fails; creating the ticket keeps its usual answer.
        env.ops.server.setReply("POST", "/add-edit-asset-gallery", ops::Reply::json("{}", 500));
        TicketAddArguments alert;
        alert.datapointTypeId = 13;
        alert.subject = QStringLiteral("Lighting fault");
        alert.image = testsupport::pngBytes();
        ticket_routes::openTicketAdd(alert);
        auto *page = waitForForm<TicketAddPage>(env);
        QTRY_VERIFY(!page->controller().datapoint.list().isEmpty());
        // The alert names no datapoint, so one is chosen here to let the form pass its check.
        emit combo(page->view(), "datapointField")->activated(0);
        page->view()->submitButton()->click();
        QTRY_VERIFY(qobject_cast<TicketListPage *>(env.current()));
        QCOMPARE(env.navigator().snackbars().last().title, QStringLiteral("Failed!"));
        QCOMPARE(env.navigator().snackbars().last().message, QStringLiteral("Internal server error"));
        // One creation only: the failed upload must not lead to the ticket being sent again.
        QCOMPARE(env.count(QStringLiteral("/add-edit-ticket")), 1);
    }

    void masterDataFailureShowsItsMessage()
    {
        TicketEnv env;
        env.ops.server.setReply("GET", "/get-ticket-actions", ops::Reply::json("{}", 500));
        ticket_routes::openTicketAdd();
        // waitForForm is no use here, as it waits for an idle controller and this form stays busy
        // after its lists failed.
        auto *page = qobject_cast<TicketAddPage *>(env.current());
        QTRY_COMPARE(env.navigator().snackbars().size(), 1);
        QCOMPARE(env.navigator().snackbars().last().title, QStringLiteral("Failed!"));
        QCOMPARE(env.navigator().snackbars().last().message, QStringLiteral("Internal server error"));
        // Busy remains set after the failure and marks a form that has no lists yet. Submit relies
        // on that state to load them again instead of sending.
        QVERIFY(page->controller().isBusy());
        // The drop-downs stay where they are, empty, until their lists come.
        QVERIFY(page->view()->field(QStringLiteral("priorityField"))->isVisible());
        // With the subject filled, an empty field cannot be the reason why nothing is sent.
        line(page->view(), "subjectField")->setText(QStringLiteral("Door"));
        // Submit loads the lists again instead of sending the form.
        const qsizetype masterRequests = env.count(QStringLiteral("/get-ticket-actions"));
        page->view()->submitButton()->click();
        QTRY_VERIFY(env.count(QStringLiteral("/get-ticket-actions")) > masterRequests);
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QCOMPARE(env.count(QStringLiteral("/add-edit-ticket")), 0);
    }

    // A form opened while the server is down is no dead end: Submit says
    // why and loads the form's lists again, which fill in once the server
    // answers. Nothing moves meanwhile: the drop-downs stand empty where
    // their lists will be, and Submit stays where it was clicked before,
    // while and after the lists load, also where a list comes empty.
    void aFormOpenedWhileTheServerIsDownLoadsItsListsAtSubmit_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("master"); // the lists once the server is back; empty: the fixture's
        QTest::addColumn<QString>("emptyList"); // the drop-down whose list comes empty
        QTest::newRow("add") << "add" << QByteArray() << QString();
        QTest::newRow("update") << "update" << QByteArray() << QString();
        QTest::newRow("action") << "action" << QByteArray() << QString();
        // The answer has one action and one time type but no status, so the action form gets a
        // list that stays empty while the others fill.
        QTest::newRow("action without statuses")
            << "action"
            << QByteArray(
                   R"({"ticket_action":[{"id":1,"name":"Repair"}],"ticket_status":[],"ticket_time_type":[{"id":1,"name":"Hours"}],"ticket_priority":[],"ticket_purpose":[],"datapoint_type":[],"workflows":[]})")
            << "statusField";
    }
    void aFormOpenedWhileTheServerIsDownLoadsItsListsAtSubmit()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, master);
        QFETCH(QString, emptyList);
        TicketEnv env;
        // Fetched while the server still answers, since the update and action forms need the id of
        // an existing ticket.
        const TicketPtr ticket = anOpenTicket(env);
        QVERIFY(ticket);
        // Saved before takeTheServerDown overwrites it; putting it back is what brings the server
        // up again.
        const QString served = SessionValues::current().baseUrl;
        takeTheServerDown();
        const qsizetype before = env.navigator().snackbars().size();
        if (form == QLatin1String("add"))
            ticket_routes::openTicketAdd();
        else if (form == QLatin1String("update"))
            ticket_routes::openTicketUpdate(ticket->recordId);
        else
            ticket_routes::openTicketAction(ticket->recordId);
        auto *page = qobject_cast<TicketFormPage *>(env.current());
        QVERIFY(page);
        const TicketFormController *controller = formOf(page);
        TicketFormView *view = page->view();
        // A drop-down that gets entries in every row of its form, so it must be visible at the
        // end, unlike the one named in emptyList.
        const QString listField =
            form == QLatin1String("action") ? QStringLiteral("actionField") : QStringLiteral("priorityField");
        // The wait is longer than usual because the failed connection is reported in its own time.
        // The snackbar also marks the point at which the form has given up loading.
        QTRY_COMPARE_WITH_TIMEOUT(env.navigator().snackbars().size(), before + 1, 20000);
        QCOMPARE(env.navigator().snackbars().last().message,
                 QStringLiteral("Something went wrong : Connection Error"));
        QVERIFY(controller->isBusy());
        QVERIFY(view->field(listField)->isVisible());
        // Before the lists come the form cannot know that this one will be empty, so its drop-down
        // is shown like the others.
        if (!emptyList.isEmpty())
            QVERIFY(view->field(emptyList)->isVisible());
        env.shootThemes(QStringLiteral("tickets_form_opened_offline_") + shotTag());

        // The server answers again: Submit says why nothing was sent and loads the lists.
        SessionValues::current().baseUrl = served;
        const QString masterEndpoint = QStringLiteral("/get-ticket-actions");
        if (!master.isEmpty())
            env.ops.server.setReply("GET", masterEndpoint, ops::Reply::json(master));
        const qsizetype masterRequests = env.count(masterEndpoint);
        // The user is in a field meanwhile: the lists that come take no focus.
        QLineEdit *typing = line(view, form == QLatin1String("action") ? "commentField" : "subjectField");
        QVERIFY(activated(env));
        typing->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(typing->hasFocus());
        // Taken before the click and compared twice, while the lists load and after they are in.
        const QRect submitPlace = placeInWindow(view->submitButton());
        env.ops.server.holdAnswers(masterEndpoint);
        view->submitButton()->click();
        // Checked at once: Submit repeats the reason of the earlier failure before its new request
        // is answered, which is why it still speaks of the connection although the server is back.
        QCOMPARE(env.navigator().snackbars().size(), before + 2);
        QCOMPARE(env.navigator().snackbars().last().title, QStringLiteral("Failed!"));
        QCOMPARE(env.navigator().snackbars().last().message,
                 QStringLiteral("Something went wrong : Connection Error"));
        // The held answer keeps the form in its loading state long enough to check the places and
        // take the picture.
        QTRY_COMPARE(env.ops.server.heldAnswers(masterEndpoint), 1);
        QVERIFY(controller->isBusy());
        QCOMPARE(placeInWindow(view->submitButton()), submitPlace);
        testsupport::shoot(env.app->window(), QStringLiteral("tickets_form_lists_loading_") + shotTag());
        env.ops.server.releaseAnswers(masterEndpoint);
        QTRY_VERIFY_WITH_TIMEOUT(!controller->isBusy(), 20000);
        QVERIFY(env.count(masterEndpoint) > masterRequests);
        QTRY_VERIFY(view->field(listField)->isVisible());
        // Only the answer shows that the list is empty, and then its drop-down goes. Submit has to
        // keep its place even so, as the next check demands.
        if (!emptyList.isEmpty())
            QVERIFY(!view->field(emptyList)->isVisible());
        QCOMPARE(placeInWindow(view->submitButton()), submitPlace);
        // The Submit that loaded the lists sends nothing afterwards by itself; the user has to
        // press it again.
        QCOMPARE(env.count(QStringLiteral("/add-edit-ticket")), 0);
        QCOMPARE(QApplication::focusWidget(), typing);
        env.shootThemes(QStringLiteral("tickets_form_lists_in_") + shotTag());
    }

    void editForm()
    {
        TicketEnv env;
        env.openList();
        TicketPtr ticket;
        // Looks for an open ticket whose purpose and priority both have an id other than 1, so
        // that a form filled with the entry of id 1 instead of the ticket's values would be
        // noticed. The last match is the one used.
        for (const TicketPtr &t : env.list().ticketList())
            if (t->isOpen() && t->ticketPurposeId != 1 && t->ticketPriorityId != 1)
                ticket = t;
        QVERIFY(ticket);
        ticket_routes::openTicketUpdate(ticket->recordId);
        auto *page = qobject_cast<TicketUpdatePage *>(env.current());
        auto &form = page->controller();
        // Both conditions are needed: the datapoint is the last of the values to be filled in, and
        // the form must have stopped loading.
        QTRY_VERIFY(form.datapoint.selected().has_value() && !form.isBusy());
        QCOMPARE(page->titleLabel()->text(), QStringLiteral("Update Ticket"));
        QCOMPARE(form.subject(), ticket->subject);
        QCOMPARE(form.purpose.selected()->id, ticket->ticketPurposeId);
        QCOMPARE(form.priority.selected()->id, ticket->ticketPriorityId);
        QCOMPARE(form.datapointType.selected()->id, ticket->deviceTypeId);
        QCOMPARE(form.datapoint.selected()->id, ticket->datapointId);
        // An edit cannot move a ticket to another device: both drop-downs show their value but
        // take no input.
        QVERIFY(!combo(page->view(), "datapointTypeField")->isEnabled());
        QVERIFY(!combo(page->view(), "datapointField")->isEnabled());
        QTRY_VERIFY(env.app->window()->focusWidget() == line(page->view(), "subjectField"));
        env.shootThemes(QStringLiteral("tickets_edit_form"));

        // Unchanged, it sends the ticket's own values under its id; the answer names no ticket.
        env.ops.server.setReply("POST", "/add-edit-ticket",
                                ops::Reply::json(R"({"status":true,"message":"Saved"})"));
        page->view()->submitButton()->click();
        QTRY_VERIFY(qobject_cast<TicketListPage *>(env.current()));
        const boost::json::object body = env.lastBody(QStringLiteral("/add-edit-ticket"));
        QCOMPARE(body.at("id").as_int64(), ticket->recordId);
        // The purpose goes out as text and the datapoint as a number, in the same form as for a
        // new ticket.
        QCOMPARE(body.at("ticket_purpose_id").as_string(), std::to_string(ticket->ticketPurposeId));
        QCOMPARE(body.at("datapoint_id").as_int64(), ticket->datapointId);
        // The edited ticket is reloaded although the answer named none.
        QTRY_COMPARE(testsupport::lastOf(env.ops.server.requestsTo(QStringLiteral("/ticket/list"))).rawQuery,
                     QByteArray("record_id=") + QByteArray::number(ticket->recordId));
    }

    void editFallbacks()
    {
        TicketEnv env;
        // A purpose of 0 and a priority of 99 stand for values that the lists do not have, while
        // type 3 is a known one. Here data is a single object, where the list of the card test has
        // an array.
        const QByteArray ticket =
            R"({"data":{"record_id":5,"ticket_status_id":1,"ticket_status":"Open","action_count":"0","last_action_name":"","subject":"Old","ticket_purpose_id":0,"ticket_purpose":"","ticket_priority_id":99,"ticket_priority":"","description":"","device_type_id":3,"device_type":"HVAC Control","device_name":"","datapoint_id":123456,"workflow_name":"","assigned_user":"","contract_name":"","creation_from":"","creation_date":"","time_since_creation":""}})";
        env.ops.server.setReply("GET", "/ticket/list", ops::Reply::json(ticket));
        // No list page was opened before, so the form has to fetch the ticket itself, from the
        // reply set above.
        ticket_routes::openTicketUpdate(5);
        auto *page = qobject_cast<TicketUpdatePage *>(env.current());
        auto &form = page->controller();
        QTRY_VERIFY(form.datapoint.selected().has_value() && !form.isBusy());
        // What is not found falls back to the first entry of its list, so the form can be sent.
        // The type is found and stays 3, and the datapoint comes from that type's list.
        QCOMPARE(form.purpose.selected(), form.purpose.list().value(0));
        QCOMPARE(form.priority.selected(), form.priority.list().value(0));
        QCOMPARE(form.datapointType.selected()->id, 3);
        // 123456 is expected not to be in the list either, so the first datapoint takes its place.
        QCOMPARE(form.datapoint.selected(), form.datapoint.list().value(0));
    }

    void actionForm()
    {
        TicketEnv env;
        env.openList();
        MyCard *card = nullptr;
        // Takes the last open card. It must be open, as a closed or cancelled ticket offers no
        // operations.
        for (MyCard *each : env.cards())
            if (each->ticket()->isOpen())
                card = each;
        // The id and the count are copied now, because the list is reloaded after Submit and its
        // cards may be replaced.
        const qint64 id = card->ticket()->recordId;
        const QString before = card->ticket()->actionCount;
        // Runs the menu entry's operation directly, without opening the menu, and lands on the
        // same form.
        card->runOperation(MyCard::Operation::updateStatus);
        auto *page = waitForForm<TicketActionPage>(env);
        QVERIFY(page);
        QCOMPARE(page->titleLabel()->text(), QStringLiteral("Ticket Action"));
        auto &form = page->controller();
        // The three drop-downs start with a choice each, so the time is the only field left to
        // fill.
        QCOMPARE(form.status.selected()->name, QStringLiteral("Open"));
        QCOMPARE(form.action.selected()->name, QStringLiteral("Inspection"));
        QCOMPARE(form.timeType.selected()->name, QStringLiteral("Minutes"));
        QTRY_VERIFY(env.app->window()->focusWidget() == combo(page->view(), "statusField"));

        page->view()->submitButton()->click();
        QTRY_COMPARE(message(page->view(), "timeField"), QString::fromLatin1(kFilled));
        QCOMPARE(env.count(QStringLiteral("/update-ticket-status")), 0);
        QLineEdit *time = line(page->view(), "timeField");
        time->setFocus();
        // Typed key by key, since setText would go past a filter on the input. Of "1a2" the letter
        // is dropped and "12" is left.
        QTest::keyClicks(time, QStringLiteral("1a2"));
        QCOMPARE(time->text(), QStringLiteral("12"));
        // The second status of the list. It carries id 2, which is what the body must hold.
        emit combo(page->view(), "statusField")->activated(1);
        env.shootThemes(QStringLiteral("tickets_action_form"));
        page->view()->submitButton()->click();
        QTRY_VERIFY(qobject_cast<TicketListPage *>(env.current()));
        const boost::json::object body = env.lastBody(QStringLiteral("/update-ticket-status"));
        QCOMPARE(body.at("id").as_int64(), id);
        QCOMPARE(body.at("ticket_status").as_int64(), 2);
        QCOMPARE(body.at("ticket_time").as_string(), "12");
        // The comment is optional here: left empty, it is sent as an empty text and no message
        // stops the form.
        QCOMPARE(body.at("comment").as_string(), "");
        // The whole search is repeated until the reload is in. A list without the ticket gives
        // false and so only keeps the wait going; both the new status and a changed action count
        // are needed to end it.
        QTRY_VERIFY(env.list().allTicketList().size() > 0 && [&] {
            for (const TicketPtr &t : env.list().allTicketList())
                if (t->recordId == id)
                    return t->ticketStatus == QStringLiteral("In Progress") && t->actionCount != before;
            return false;
        }());
    }

    void actionFormWithoutStatuses()
    {
        TicketEnv env;
        // Set before the form opens, because the lists are requested on opening.
        env.ops.server.setReply(
            "GET", "/get-ticket-actions",
            ops::Reply::json(
                R"({"ticket_action":[{"id":1,"name":"Repair"}],"ticket_status":[],"ticket_time_type":[{"id":1,"name":"Hours"}],"ticket_priority":[],"ticket_purpose":[],"datapoint_type":[],"workflows":[]})"));
        ticket_routes::openTicketAction(5);
        auto *page = waitForForm<TicketActionPage>(env);
        QTRY_VERIFY(page->controller().action.selected().has_value());
        // A list that came empty hides its drop-down, while the action's, with one entry, stays.
        QVERIFY(!page->view()->field(QStringLiteral("statusField"))->isVisible());
        QVERIFY(page->view()->field(QStringLiteral("actionField"))->isVisible());
        // Typed as a user types it: the form is filled in but for the status it cannot have.
        QTest::keyClicks(line(page->view(), "timeField"), QStringLiteral("5"));
        // Confirms that the typed text reached the controller, so the time is not what holds the
        // form back.
        QCOMPARE(page->controller().time(), QStringLiteral("5"));
        // Submit stays silent here: no request, no message at a field and no snackbar, since there
        // is no visible field the user could correct.
        QVERIFY(testsupport::asksNothing(env.ops.server, env.app->binding().client().get(),
                                         [page] { page->view()->submitButton()->click(); }));
        QVERIFY(page->controller().fieldMessages().isEmpty());
        QVERIFY(env.navigator().snackbars().isEmpty());
    }

    void cancelAndCloseForms_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("cancel") << false;
        QTest::newRow("close") << true;
    }
    void cancelAndCloseForms()
    {
        QFETCH(bool, close);
        TicketEnv env;
        env.openList();
        MyCard *card = nullptr;
        // The last open card again, whose menu allows both closing and cancelling.
        for (MyCard *each : env.cards())
            if (each->ticket()->isOpen())
                card = each;
        const qint64 id = card->ticket()->recordId;
        card->runOperation(close ? MyCard::Operation::closeTicket : MyCard::Operation::cancelTicket);
        // The two casts give pointers to different classes, so one is brought to the common base
        // to let the conditional have a single type. A wrong page ends up as null and fails the
        // check below.
        TicketFormPage *page =
            close ? static_cast<TicketFormPage *>(qobject_cast<TicketClosePage *>(env.current()))
                  : qobject_cast<TicketCancelPage *>(env.current());
        QVERIFY(page);
        QCOMPARE(page->titleLabel()->text(),
                 close ? QStringLiteral("Ticket Close") : QStringLiteral("Ticket Cancel"));
        const QString endpoint = close ? QStringLiteral("/close-ticket") : QStringLiteral("/cancel-ticket");
        QTRY_VERIFY(env.app->window()->focusWidget() == line(page->view(), "commentField"));
        page->view()->submitButton()->click();
        QTRY_COMPARE(message(page->view(), "commentField"), QString::fromLatin1(kFilled));
        QCOMPARE(env.count(endpoint), 0);
        // The blanks at both ends have to be gone in the request that is compared below.
        line(page->view(), "commentField")->setText(QStringLiteral("  Duplicate of another ticket "));
        env.shootThemes(close ? QStringLiteral("tickets_close_form") : QStringLiteral("tickets_cancel_form"));
        page->view()->submitButton()->click();
        QTRY_VERIFY(qobject_cast<TicketListPage *>(env.current()));
        // The body is compared as raw text, so the order of the keys and the number format count,
        // not only the values.
        QCOMPARE(QString::fromUtf8(env.ops.server.requestsTo(endpoint).last().body),
                 QStringLiteral(R"({"ticket_id":%1,"workflow_id":0,"comment":"Duplicate of another ticket"})")
                     .arg(id));
        // The reloaded ticket has ended: its card has no menu any more.
        QTRY_VERIFY([&] {
            for (MyCard *each : env.cards())
                if (each->ticket()->recordId == id)
                    return !each->menuButton() &&
                           (close ? each->ticket()->isClosed : each->ticket()->isCancelled);
            return false;
        }());
        QCOMPARE(env.navigator().snackbars().last().title, QStringLiteral("Successed"));
    }

    void cancelButtonSendsNothing()
    {
        TicketEnv env;
        env.openList();
        ticket_routes::openTicketClose(5);
        auto *page = qobject_cast<TicketClosePage *>(env.current());
        // The form is filled in and could be sent, so it is the Cancel button alone that keeps the
        // comment from going out.
        line(page->view(), "commentField")->setText(QStringLiteral("x"));
        page->view()->cancelButton()->click();
        QTRY_VERIFY(qobject_cast<TicketListPage *>(env.current()));
        QCOMPARE(env.count(QStringLiteral("/close-ticket")), 0);
        // The form has been taken off the stack and the list is the only page left, not a new list
        // on top of it.
        QCOMPARE(env.navigator().depth(), 1);
    }

    void formsCheckTheirRights()
    {
        TicketEnv env(tickettest::noRights());
        ticket_routes::openTicketClose(5);
        auto *page = qobject_cast<TicketClosePage *>(env.current());
        QVERIFY(page);
        // The page itself opens but builds no form, only the label that says access is denied.
        // Code that reads view() must expect null in this case.
        QVERIFY(!page->view());
        QVERIFY(page->findChild<QLabel *>(QStringLiteral("deniedText")));
        // Opening the new-ticket page without the right must not even load the lists.
        QVERIFY(testsupport::asksNothing(env.ops.server, env.app->binding().client().get(),
                                         [] { ticket_routes::openTicketAdd(); }));
        QVERIFY(qobject_cast<TicketAddPage *>(env.current()));
        // A controller reached otherwise still refuses to send.
        auto &close = core::Registry::find<TicketCloseController>();
        close.open(5);
        close.comment.set(QStringLiteral("x"));
        // submit is a coroutine; waitFor runs the event loop until it has finished, so a request
        // it made would be counted below.
        QCoro::waitFor(close.submit());
        QCOMPARE(env.count(QStringLiteral("/close-ticket")), 0);
    }
};

// Supplies main and the application object for the widgets. The .moc include has to follow the
// class, whose meta-object code it brings in.
QTEST_MAIN(TestTicketForms)
#include "test_ticket_forms.moc"
