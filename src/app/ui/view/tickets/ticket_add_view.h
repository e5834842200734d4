#pragma once

// The new-ticket form: subject, description, priority, purpose, datapoint
// type and datapoint, the alert's chart picture when there is one, and the
// Cancel / Submit row. The subject takes the focus when the form was opened
// from the list.

#include "app/controller/tickets/ticket_add_controller.h"
#include "app/ui/view/tickets/ticket_form_view.h"

class ImageDisplay;

class TicketAddNewView : public TicketFormView {
    Q_OBJECT
public:
    explicit TicketAddNewView(TicketAddNewController &controller, QWidget *parent = nullptr);

    ImageDisplay *imageDisplay() const { return _image; }

private:
    ImageDisplay *_image = nullptr;
};
