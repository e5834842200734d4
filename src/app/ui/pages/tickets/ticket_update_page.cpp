/*
 * Opens the controller on the ticket, then builds the scrolling edit form over it; without the
 * edit right it ends after the title, with the denial text as body.
 */
#include "app/ui/pages/tickets/ticket_update_page.h"

#include "app/controller/tickets/ticket_rights.h"
#include "app/ui/view/tickets/ticket_update_view.h"

TicketUpdatePage::TicketUpdatePage(qint64 ticketId, QWidget *parent)
    : TicketFormPage(QStringLiteral("TicketUpdatePage"), TicketRights::current().edit, parent)
{
    setTitle(&AppLocalizations::updateTicket);
    if (!allowed())
        return;
    _controller->open(ticketId);
    setForm(new TicketUpdateView(*_controller), Body::scrolling);
}
