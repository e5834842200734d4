#pragma once

// The Maintenance module's page: the status filter in the title bar, the
// side drawer, and the ticket list.

#include "app/ui/widget/menu_page_scaffold.h"

class TicketFilterDropdown;
class TicketListView;

class TicketListPage : public MenuPageScaffold {
    Q_OBJECT
public:
    explicit TicketListPage(QWidget *parent = nullptr);

    TicketListView *view() const { return _view; }
    TicketFilterDropdown *filter() const { return _filter; }

private:
    // The list first: creating its controller creates the status controller.
    TicketListView *_view;
    TicketFilterDropdown *_filter;
};
