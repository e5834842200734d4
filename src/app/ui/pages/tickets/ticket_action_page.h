/*
 * Pairs the form page with its own controller: the PageController member looks up a fresh one
 * before the constructor body runs, even when the right is missing.
 */
#pragma once

// The status action form of one ticket.

#include "app/controller/tickets/ticket_action_controller.h"
#include "app/ui/pages/page_controller.h"
#include "app/ui/pages/tickets/ticket_form_page.h"

class TicketActionPage : public TicketFormPage {
    Q_OBJECT
public:
    explicit TicketActionPage(qint64 ticketId, QWidget *parent = nullptr);

    TicketActionController &controller() const { return *_controller; }

private:
    PageController<TicketActionController> _controller;
};
