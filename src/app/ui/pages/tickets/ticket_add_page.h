#pragma once

// The new-ticket form, blank from the list or prefilled from an alert.

#include "app/controller/tickets/ticket_add_controller.h"
#include "app/navigation/ticket_routes.h"
#include "app/ui/pages/page_controller.h"
#include "app/ui/pages/tickets/ticket_form_page.h"

class TicketAddPage : public TicketFormPage {
    Q_OBJECT
public:
    explicit TicketAddPage(const std::optional<TicketAddArguments> &arguments, QWidget *parent = nullptr);

    TicketAddNewController &controller() const { return *_controller; }

private:
    PageController<TicketAddNewController> _controller;
};
