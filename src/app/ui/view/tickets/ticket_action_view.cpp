/*
 * Builds the status action form from the base view and the ticket_form helpers. Each field is
 * created, given its texts as getters so that a language switch can renew them, tied to the
 * controller and added in screen order. The time is tied by hand instead of through bindText,
 * because its input is filtered on the way to the controller. The lambdas hold the controller by
 * reference, so it has to outlive them.
 */
#include "app/ui/view/tickets/ticket_action_view.h"

#include "app/ui/widget/localized_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <memory>

using Field = TicketFormController::Field;

TicketActionView::TicketActionView(TicketActionController &controller, QWidget *parent)
    : TicketFormView(controller, parent)
{
    setObjectName(QStringLiteral("TicketActionView"));
    const AppLocalizations &texts = localizedTexts(this);
    auto *status = ticket_form::dropdown(QString(), QString(), QStringLiteral("statusField"));
    auto *action = ticket_form::dropdown(QString(), QString(), QStringLiteral("actionField"));
    auto *comment = ticket_form::lineField(QString(), texts.comments(), QStringLiteral("commentField"));
    auto *time = ticket_form::lineField(QString(), texts.time(), QStringLiteral("timeField"));
    auto *timeType = ticket_form::dropdown(QString(), QString(), QStringLiteral("timeTypeField"));
    // The drop-downs show no label: their names say what their values are.
    followTexts(status, nullptr, nullptr, &AppLocalizations::status);
    followTexts(action, nullptr, nullptr, &AppLocalizations::action);
    followTexts(comment, nullptr, &AppLocalizations::comments);
    followTexts(time, nullptr, &AppLocalizations::time);
    followTexts(timeType, nullptr, nullptr, &AppLocalizations::timeUnit);
    QLineEdit *timeEdit = ticket_form::lineEdit(time);
    timeEdit->setInputMethodHints(timeEdit->inputMethodHints() | Qt::ImhDigitsOnly);
    // Any character but a digit, typed or pasted, is dropped.
    connect(timeEdit, &QLineEdit::textEdited, time, [timeEdit, &controller](const QString &text) {
        const QString digits = TicketActionController::digitsOnly(text);
        if (digits != text) {
            // The cursor is read before setText, which moves it to the end, and steps back by the
            // number of characters dropped. With "12a3" and the cursor at 3, the digits are "123"
            // and the cursor goes to 3 - 1 = 2.
            const int cursor = timeEdit->cursorPosition() - int(text.size() - digits.size());
            timeEdit->setText(digits);
            timeEdit->setCursorPosition(qMax(0, cursor));
        }
        controller.setTime(digits);
    });
    // setText emits no textEdited, so a value from the controller does not run the filter again.
    // The comparison keeps the cursor in place when the value is the one just typed.
    controller.time.watch(time, [timeEdit](const QString &value) {
        if (timeEdit->text() != value)
            timeEdit->setText(value);
    });

    ticket_form::bindChoice(controller.status, status);
    ticket_form::bindChoice(controller.action, action);
    ticket_form::bindText(controller.comment, comment);
    ticket_form::bindChoice(controller.timeType, timeType);

    addField(status);
    addField(action);
    addField(comment);
    addField(time, Field::time);
    addField(timeType);
    holdWhileBusy({status, action, timeType},
                  [](TicketFormField *dropdown) { return ticket_form::comboBox(dropdown)->count() > 0; });
    addButtons([&controller] { return controller.submit(); });

    // The status takes the focus once the form first shows it, unless the
    // user has gone on to a field of the form meanwhile; a later load (a
    // Submit that loads the lists again) moves no focus.
    auto first = std::make_shared<QMetaObject::Connection>();
    *first = connect(&controller, &BaseController::busyChanged, status, [this, status, first](bool busy) {
        // The base constructor connected applyShown to this signal earlier, so the status is
        // already shown or hidden for its new list. If it is hidden, the connection stays for a
        // later load.
        if (busy || !status->isVisible())
            return;
        disconnect(*first);
        const QWidget *focus = QApplication::focusWidget();
        if (!focus || !isAncestorOf(focus))
            ticket_form::comboBox(status)->setFocus(Qt::OtherFocusReason);
    });
}
