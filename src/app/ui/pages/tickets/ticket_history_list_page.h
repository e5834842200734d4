/*
 * Keeps a history controller per page opening and hands the view the same shared pointer.
 */
#pragma once

// The history of one ticket, pushed over the ticket list.

#include "app/controller/tickets/ticket_history_list_controller.h"
#include "app/ui/pages/page_controller.h"
#include "app/ui/widget/menu_page_scaffold.h"

class TicketHistoryListView;

class TicketHistoryListPage : public MenuPageScaffold {
    Q_OBJECT
public:
    explicit TicketHistoryListPage(qint64 ticketId, QWidget *parent = nullptr);

    TicketHistoryListView *view() const { return _view; }
    TicketHistoryListController &controller() const { return *_controller; }

private:
    // A new page gets a new controller, so an earlier opening's ticket does not carry over, even
    // for the same ticket id.
    PageController<TicketHistoryListController> _controller;
    TicketHistoryListView *_view;
};
