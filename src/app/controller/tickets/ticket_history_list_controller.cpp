/*
 * Fetches the history of one ticket, with open() checking the right and storing the id before
 * getTicket() copies it into the request.
 */
#include "app/controller/tickets/ticket_history_list_controller.h"

#include "app/controller/step_runner.h"
#include "app/controller/tickets/ticket_rights.h"

TicketHistoryListController::TicketHistoryListController(std::shared_ptr<TicketRepository> repository)
    : _repository(std::move(repository))
{
}

bool TicketHistoryListController::open(qint64 ticketId)
{
    if (_opened || !TicketRights::current().historyView)
        return false;
    _opened = true;
    _ticketId = ticketId;
    QCoro::connect(getTicket(), this, [] {});
    return true;
}

QCoro::Task<> TicketHistoryListController::getTicket()
{
    auto loading = loadPage<std::vector<TicketHistoryModel>>(
        this, status, QStringLiteral("the ticket history"),
        [repository = _repository, id = _ticketId] { return repository->getTicketHistoryList(id); },
        [this](std::vector<TicketHistoryModel> value) {
            // Emptiness is read before the move, since value no longer holds the entries
            // afterwards. The list is set even when the answer is empty, so historyList always
            // matches the last good answer.
            const bool empty = value.empty();
            historyList.set(std::move(value));
            return empty ? LoadStatus<>::empty() : LoadStatus<>::success();
        },
        "brevalo.tickets");
    co_await std::move(loading);
}
