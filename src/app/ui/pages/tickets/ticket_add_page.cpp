/*
 * Hands the optional arguments, empty or not, to the controller before the form is built over it;
 * without the addNew right neither step happens and the denial text stays.
 */
#include "app/ui/pages/tickets/ticket_add_page.h"

#include "app/controller/tickets/ticket_rights.h"
#include "app/ui/view/tickets/ticket_add_view.h"

TicketAddPage::TicketAddPage(const std::optional<TicketAddArguments> &arguments, QWidget *parent)
    : TicketFormPage(QStringLiteral("TicketAddPage"), TicketRights::current().addNew, parent)
{
    setTitle(&AppLocalizations::newTicket);
    if (!allowed())
        return;
    _controller->open(arguments);
    setForm(new TicketAddNewView(*_controller), Body::scrolling);
}
