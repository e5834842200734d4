/*
 * Opens the controller on the ticket before building the scrolling form over it; without the
 * action right it stops at the title and leaves the base class's denial text.
 */
#include "app/ui/pages/tickets/ticket_action_page.h"

#include "app/controller/tickets/ticket_rights.h"
#include "app/ui/view/tickets/ticket_action_view.h"

TicketActionPage::TicketActionPage(qint64 ticketId, QWidget *parent)
    : TicketFormPage(QStringLiteral("TicketActionPage"), TicketRights::current().action, parent)
{
    setTitle(&AppLocalizations::ticketAction);
    if (!allowed())
        return;
    _controller->open(ticketId);
    setForm(new TicketActionView(*_controller), Body::scrolling);
}
