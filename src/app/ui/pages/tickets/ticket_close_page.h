/*
 * Holds the close controller through PageController, which takes it out of the registry with the
 * page unless a newer close page has registered its own.
 */
#pragma once

// The close form of one ticket.

#include "app/controller/tickets/ticket_end_controller.h"
#include "app/ui/pages/page_controller.h"
#include "app/ui/pages/tickets/ticket_form_page.h"

class TicketClosePage : public TicketFormPage {
    Q_OBJECT
public:
    explicit TicketClosePage(qint64 ticketId, QWidget *parent = nullptr);

    TicketCloseController &controller() const { return *_controller; }

private:
    PageController<TicketCloseController> _controller;
};
