/*
 * Creates the list before the filter, in member order, then puts the filter where the title would
 * be.
 */
#include "app/ui/pages/tickets/ticket_list_page.h"

#include "app/ui/view/tickets/ticket_list_view.h"

TicketListPage::TicketListPage(QWidget *parent)
    : MenuPageScaffold(QString(), parent), _view(new TicketListView), _filter(new TicketFilterDropdown)
{
    setObjectName(QStringLiteral("TicketListPage"));
    setTitleWidget(_filter);
    setBody(_view);
}
