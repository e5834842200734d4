#pragma once

// The edit form: subject and description with hints only, priority and
// purpose, and the ticket's datapoint type and datapoint shown disabled.
// The subject takes the focus.

#include "app/controller/tickets/ticket_update_controller.h"
#include "app/ui/view/tickets/ticket_form_view.h"

class TicketUpdateView : public TicketFormView {
    Q_OBJECT
public:
    explicit TicketUpdateView(TicketUpdateController &controller, QWidget *parent = nullptr);
};
