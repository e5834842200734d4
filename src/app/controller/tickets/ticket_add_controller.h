#pragma once

// The new-ticket form. Opened blank from the ticket list, or prefilled from
// an alert (TicketAddArguments): then the alert's datapoint type and
// datapoint are chosen when the master data and datapoint lists hold them,
// the texts start with the alert's, and the alert's chart picture is shown
// and, for users with the add-image right, attached to the ticket once it
// exists.
//
// A new datapoint type loads its datapoints (an answer for a type that is
// no longer chosen is dropped); a list that chooses nothing clears the
// earlier datapoint, so a ticket never goes out with a datapoint of another
// type. One Submit sends one ticket: presses while the post or the picture
// upload wait are ignored, and after the ticket exists the form always
// returns to the list.

#include "app/controller/tickets/ticket_form_controller.h"
#include "app/navigation/ticket_routes.h"

class TicketAddNewController : public TicketEditFormController {
    Q_OBJECT
public:
    explicit TicketAddNewController(std::shared_ptr<TicketRepository> repository);

    // False when the form was opened with arguments.
    bool isManully() const { return _isManully; }
    const std::optional<QByteArray> &image() const { return _image; }
    const std::optional<TicketAddArguments> &arguments() const { return _arguments; }

    // Takes the arguments, starts the master data and follows the chosen
    // datapoint type. Once; a second call does nothing.
    void open(std::optional<TicketAddArguments> arguments);

    // Validates, then posts the ticket (see the class comment). Never throws.
    QCoro::Task<> submit();

private:
    QCoro::Task<> getMaster();
    QCoro::Task<> getDatapointName();
    // Whether the form goes on to the list (not after a sign-out).
    QCoro::Task<bool> attachImage(const TicketNewResponseModel &created);

    bool _opened = false;
    bool _isManully = true;
    std::optional<QByteArray> _image;
    std::optional<TicketAddArguments> _arguments;
    core::GenerationGuard _datapointLoads;
};
