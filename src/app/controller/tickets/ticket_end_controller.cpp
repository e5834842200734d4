/*
 * Sends the comment that ends a ticket, as one of two requests. TicketEndController::submit()
 * holds the whole path: it asks allowed(), checks the comment, posts through the base class and
 * hands the outcome to showFailed() or succeeded(). The two subclasses supply the right to check
 * and the body to post, so a change to submit() affects both forms.
 */
#include "app/controller/tickets/ticket_end_controller.h"

#include "app/controller/tickets/ticket_rights.h"

QCoro::Task<> TicketEndController::submit()
{
    if (isPosting() || !allowed())
        co_return;
    FieldMessages messages;
    if (const auto message = emptyValidate(comment()))
        messages.insert(Field::comment, *message);
    // An empty map is stored too, which clears the message that an earlier submit left under the
    // comment.
    if (!validated(messages))
        co_return;
    QPointer self(this);
    auto answerTask = post<LogoutResponseModel>(
        QStringLiteral("ticket %1's end").arg(_ticketId),
        [this, id = _ticketId, text = comment().trimmed()] { return request(id, text); });
    const auto answer = co_await std::move(answerTask);
    // The form may be gone once the answer arrives, so self is tested before any member is used. A
    // missing value needs no message here: post() has shown the reason unless the request was
    // stopped.
    if (!self || !answer.value)
        co_return;
    if (!answer.value->status) {
        showFailed(answer.value->message);
        co_return;
    }
    succeeded(answer.value->message, _ticketId);
}

TicketCancelController::TicketCancelController(std::shared_ptr<TicketRepository> repository)
    : TicketEndController(std::move(repository))
{
}

QCoro::Task<LogoutResponseModel> TicketCancelController::request(qint64 ticketId, QString comment)
{
    TicketCancelModel body;
    body.ticketId = ticketId;
    body.comment = std::move(comment);
    return _repository->postTicketCancel(body);
}

bool TicketCancelController::allowed() const
{
    return TicketRights::current().cancelTicket;
}

TicketCloseController::TicketCloseController(std::shared_ptr<TicketRepository> repository)
    : TicketEndController(std::move(repository))
{
}

QCoro::Task<LogoutResponseModel> TicketCloseController::request(qint64 ticketId, QString comment)
{
    TicketCloseModel body;
    body.ticketId = ticketId;
    body.comment = std::move(comment);
    return _repository->postTicketClose(body);
}

bool TicketCloseController::allowed() const
{
    return TicketRights::current().closeTicket;
}
