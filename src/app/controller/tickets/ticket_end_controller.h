#pragma once

// The cancel and close forms of one ticket: a required comment, then the
// request that ends the ticket's life. They differ only in the request.

#include "app/controller/tickets/ticket_form_controller.h"

class TicketEndController : public TicketFormController {
    Q_OBJECT
public:
    using TicketFormController::TicketFormController;

    core::Observable<QString> comment;

    qint64 ticketId() const { return _ticketId; }
    // Takes the ticket; nothing is loaded.
    void open(qint64 ticketId) { _ticketId = ticketId; }

    // Validates the comment and posts the request. Never throws.
    QCoro::Task<> submit();

protected:
    // The request with the ticket and the trimmed comment.
    virtual QCoro::Task<LogoutResponseModel> request(qint64 ticketId, QString comment) = 0;
    virtual bool allowed() const = 0;

private:
    qint64 _ticketId = 0;
};

// POST "/cancel-ticket".
class TicketCancelController : public TicketEndController {
    Q_OBJECT
public:
    explicit TicketCancelController(std::shared_ptr<TicketRepository> repository);

protected:
    QCoro::Task<LogoutResponseModel> request(qint64 ticketId, QString comment) override;
    bool allowed() const override;
};

// POST "/close-ticket".
class TicketCloseController : public TicketEndController {
    Q_OBJECT
public:
    explicit TicketCloseController(std::shared_ptr<TicketRepository> repository);

protected:
    QCoro::Task<LogoutResponseModel> request(qint64 ticketId, QString comment) override;
    bool allowed() const override;
};
