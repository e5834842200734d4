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
    status.set(LoadStatus<>::loading());
    auto fetchedTask = fetchOne<std::vector<TicketHistoryModel>>(
        this, QStringLiteral("the ticket history"),
        [repository = _repository, id = _ticketId] { return repository->getTicketHistoryList(id); },
        "brevalo.tickets");
    const auto fetched = co_await std::move(fetchedTask);
    if (fetched.stopped)
        co_return;
    if (!fetched.value) {
        status.set(LoadStatus<>::error(fetched.message));
        co_return;
    }
    const bool empty = fetched.value->empty();
    historyList.set(std::move(*fetched.value));
    status.set(empty ? LoadStatus<>::empty() : LoadStatus<>::success());
}
