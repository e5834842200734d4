/*
 * Holds the cancel controller for the page's lifetime; a second cancel page drops the first one's
 * controller from the registry and gets a new one.
 */
#pragma once

// The cancel form of one ticket.

#include "app/controller/tickets/ticket_end_controller.h"
#include "app/ui/pages/page_controller.h"
#include "app/ui/pages/tickets/ticket_form_page.h"

class TicketCancelPage : public TicketFormPage {
    Q_OBJECT
public:
    explicit TicketCancelPage(qint64 ticketId, QWidget *parent = nullptr);

    TicketCancelController &controller() const { return *_controller; }

private:
    PageController<TicketCancelController> _controller;
};
