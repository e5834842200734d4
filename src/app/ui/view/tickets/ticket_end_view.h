#pragma once

// The cancel and close forms: a required comment that takes the focus, and
// the Cancel / Submit row.

#include "app/controller/tickets/ticket_end_controller.h"
#include "app/ui/view/tickets/ticket_form_view.h"

class TicketEndView : public TicketFormView {
    Q_OBJECT
public:
    explicit TicketEndView(TicketEndController &controller, QWidget *parent = nullptr);
};

// The cancel form's view.
class TicketCancelView : public TicketEndView {
    Q_OBJECT
public:
    using TicketEndView::TicketEndView;
};

// The close form's view.
class TicketCloseView : public TicketEndView {
    Q_OBJECT
public:
    using TicketEndView::TicketEndView;
};
