#pragma once

// The status action form: status, action, comment, time (digits only) and
// time type. A drop-down whose list came empty is not shown; its room stays,
// so nothing under it moves as the lists come in.

#include "app/controller/tickets/ticket_action_controller.h"
#include "app/ui/view/tickets/ticket_form_view.h"

class TicketActionView : public TicketFormView {
    Q_OBJECT
public:
    explicit TicketActionView(TicketActionController &controller, QWidget *parent = nullptr);
};
