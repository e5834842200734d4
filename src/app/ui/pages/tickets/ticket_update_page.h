/*
 * Holds the edit controller for one opening of the page, so reopening the same ticket starts from
 * a fresh controller and not from earlier input.
 */
#pragma once

// The edit form of one ticket.

#include "app/controller/tickets/ticket_update_controller.h"
#include "app/ui/pages/page_controller.h"
#include "app/ui/pages/tickets/ticket_form_page.h"

class TicketUpdatePage : public TicketFormPage {
    Q_OBJECT
public:
    explicit TicketUpdatePage(qint64 ticketId, QWidget *parent = nullptr);

    TicketUpdateController &controller() const { return *_controller; }

private:
    PageController<TicketUpdateController> _controller;
};
