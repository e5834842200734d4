/*
 * Opens the controller on the ticket first, since the close form is built over it; without the
 * closeTicket right no ticket is opened and the denial text remains.
 */
#include "app/ui/pages/tickets/ticket_close_page.h"

#include "app/controller/tickets/ticket_rights.h"
#include "app/ui/view/tickets/ticket_end_view.h"

TicketClosePage::TicketClosePage(qint64 ticketId, QWidget *parent)
    : TicketFormPage(QStringLiteral("TicketClosePage"), TicketRights::current().closeTicket, parent)
{
    setTitle(&AppLocalizations::ticketClose);
    if (!allowed())
        return;
    _controller->open(ticketId);
    setForm(new TicketCloseView(*_controller), Body::fixed);
}
