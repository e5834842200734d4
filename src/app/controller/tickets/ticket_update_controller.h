#pragma once

// The edit form of one ticket: loads the master data, then the ticket, then
// the datapoints of the ticket's type, in that order; the ticket's purpose,
// priority, type and datapoint are chosen where the lists hold them (else
// the first entries stay chosen). The type and datapoint cannot be changed.
// Submit sends the whole ticket under its id; the list then reloads the
// ticket the answer names, or the edited one when the answer names none.

#include "app/controller/tickets/ticket_form_controller.h"

class TicketUpdateController : public TicketEditFormController {
    Q_OBJECT
public:
    explicit TicketUpdateController(std::shared_ptr<TicketRepository> repository);

    qint64 ticketId() const { return _ticketId; }
    // The loaded ticket, or null when it could not be loaded.
    const TicketPtr &ticket() const { return _ticket; }

    // Starts the loads for the ticket, once.
    void open(qint64 ticketId);
    // Validates and posts the edit. Never throws.
    QCoro::Task<> submit();

private:
    QCoro::Task<> load();

    qint64 _ticketId = 0;
    bool _opened = false;
    TicketPtr _ticket;
};
