/*
 * Opens the controller on the ticket, then shows the cancel form in a body that does not scroll;
 * without the cancelTicket right it returns before both.
 */
#include "app/ui/pages/tickets/ticket_cancel_page.h"

#include "app/controller/tickets/ticket_rights.h"
#include "app/ui/view/tickets/ticket_end_view.h"

TicketCancelPage::TicketCancelPage(qint64 ticketId, QWidget *parent)
    : TicketFormPage(QStringLiteral("TicketCancelPage"), TicketRights::current().cancelTicket, parent)
{
    setTitle(&AppLocalizations::ticketCancel);
    if (!allowed())
        return;
    _controller->open(ticketId);
    setForm(new TicketCancelView(*_controller), Body::fixed);
}
