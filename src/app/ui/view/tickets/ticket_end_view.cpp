/*
 * Builds a form of one comment field, bound both ways to the controller and with room for its
 * validation message, above the buttons.
 */
#include "app/ui/view/tickets/ticket_end_view.h"

#include "app/ui/widget/localized_texts.h"

#include <QLineEdit>
#include <QTimer>

TicketEndView::TicketEndView(TicketEndController &controller, QWidget *parent)
    : TicketFormView(controller, parent)
{
    setObjectName(QStringLiteral("TicketEndView"));
    auto *comment =
        ticket_form::lineField(QString(), localizedTexts(this).comments(), QStringLiteral("commentField"));
    followTexts(comment, nullptr, &AppLocalizations::comments);
    ticket_form::bindText(controller.comment, comment);
    addField(comment, TicketFormController::Field::comment);
    addButtons([&controller] { return controller.submit(); });
    QLineEdit *edit = ticket_form::lineEdit(comment);
    // Runs from the event loop, after construction; with edit as context, nothing runs if it is
    // destroyed first.
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
}
