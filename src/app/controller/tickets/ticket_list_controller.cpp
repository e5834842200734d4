/*
 * Loads the tickets and the statuses and keeps the filtered list in step with both. Each
 * controller watches its own data: a new allTicketList or a new selectedStatus ends in
 * filterTickets(), which rebuilds ticketList from scratch. The forms change allTicketList through
 * updateTicket() and addTicket(), and the same watch carries the change on. Code that alters
 * tickets should therefore set allTicketList and leave ticketList to the filter.
 */
#include "app/controller/tickets/ticket_list_controller.h"

#include "app/controller/step_runner.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcTickets, "brevalo.tickets")

} // namespace

TicketListController::TicketListController(std::shared_ptr<TicketRepository> repository)
    : _repository(std::move(repository)),
      _statusController(core::Registry::findShared<TicketStatusController>())
{
}

void TicketListController::onInit()
{
    BaseController::onInit();
    // The watch is set before the load starts, so the first answer is filtered too. If the tickets
    // come before the statuses, ticketList stays empty until getStatus() selects an entry, which
    // filters again.
    allTicketList.watch(this,
                        [this](const Tickets &) { filterTickets(_statusController->selectedStatus()); });
    QCoro::connect(getTickets(), this, [] {});
}

QCoro::Task<> TicketListController::getTickets()
{
    auto loading = loadPage<std::vector<TicketPtr>>(
        this, status, QStringLiteral("the ticket list"),
        [repository = _repository] { return repository->getTicketList(); },
        [this](std::vector<TicketPtr> tickets) {
            if (tickets.empty())
                return LoadStatus<>::empty();
            allTicketList.set(Tickets(tickets.begin(), tickets.end()));
            return LoadStatus<>::success();
        },
        "brevalo.tickets");
    co_await std::move(loading);
}

void TicketListController::filterTickets(const std::optional<TicketStatus> &chosen)
{
    Tickets shown;
    // With tickets of status 3, 5 and 3, a chosen id of 3 keeps the first and the last, an id of 0
    // keeps all three, and no choice gives an empty list.
    if (chosen) {
        for (const TicketPtr &ticket : allTicketList())
            if (chosen->id == 0 || ticket->ticketStatusId == chosen->id)
                shown.append(ticket);
    }
    ticketList.set(std::move(shown));
}

QCoro::Task<std::optional<TicketPtr>> TicketListController::fetchTicket(qint64 recordId)
{
    auto fetchedTask = fetchOne<TicketPtr>(
        this, QStringLiteral("ticket %1").arg(recordId),
        [repository = _repository, recordId] { return repository->getTicket(recordId); }, "brevalo.tickets");
    const auto fetched = co_await std::move(fetchedTask);
    // The failure message is dropped here; both callers see a failed and a stopped fetch alike, as
    // no ticket.
    co_return fetched.value;
}

QCoro::Task<> TicketListController::updateTicket(qint64 ticketId)
{
    QPointer self(this);
    const std::optional<TicketPtr> fetched = co_await fetchTicket(ticketId);
    if (!self || !fetched)
        co_return;
    // The list is copied after the wait, not before, so changes made to it during the fetch are
    // kept.
    Tickets tickets = allTicketList();
    bool found = false;
    for (TicketPtr &ticket : tickets) {
        if (ticket->recordId == ticketId) {
            ticket = *fetched;
            found = true;
        }
    }
    // A ticket that is not in the list is not added, and allTicketList is not set, so its watchers
    // do not run for nothing.
    if (!found)
        co_return;
    allTicketList.set(std::move(tickets));
    showChangedList();
}

QCoro::Task<> TicketListController::addTicket(qint64 recordId)
{
    QPointer self(this);
    const std::optional<TicketPtr> fetched = co_await fetchTicket(recordId);
    if (!self || !fetched)
        co_return;
    allTicketList.modify([&](Tickets &tickets) { tickets.prepend(*fetched); });
    showChangedList();
}

void TicketListController::startUpdateTicket(qint64 ticketId)
{
    QCoro::connect(updateTicket(ticketId), this, [] {});
}

void TicketListController::startAddTicket(qint64 recordId)
{
    QCoro::connect(addTicket(recordId), this, [] {});
}

// Call this after allTicketList has changed, because it reads the new list. After an empty answer
// and one added ticket it finds one entry and the kind empty, and sets success; called before the
// change it would find no entry and leave the status alone.
void TicketListController::showChangedList()
{
    // An earlier empty answer or failure would otherwise hide the tickets
    // that a form has just brought in; a load in flight sets its own status.
    const LoadStatus<>::Kind kind = status().kind;
    if (!allTicketList().isEmpty() && (kind == LoadState::empty || kind == LoadState::error)) {
        qCInfo(lcTickets) << "The list shows the tickets a form brought in";
        status.set(LoadStatus<>::success());
    }
}

TicketStatusController::TicketStatusController(std::shared_ptr<TicketRepository> repository)
    : _repository(std::move(repository))
{
}

void TicketStatusController::onInit()
{
    BaseController::onInit();
    // Set before getStatus() starts, so that its selection of the first entry already filters the
    // list.
    selectedStatus.watch(this, [](const std::optional<TicketStatus> &chosen) {
        // Only a list that exists is filtered; none is created from here.
        if (core::Registry::isPrepared<TicketListController>())
            core::Registry::find<TicketListController>().filterTickets(chosen);
    });
    QCoro::connect(getStatus(), this, [] {});
}

QCoro::Task<> TicketStatusController::getStatus()
{
    auto loading = loadPage<TicketMasterModel>(
        this, status, QStringLiteral("the ticket master data"),
        [repository = _repository] { return repository->getTicketMaster(); },
        [this](TicketMasterModel master) {
            const std::vector<TicketStatus> &fromServer = master.ticketStatus;
            if (fromServer.empty())
                return LoadStatus<>::empty();
            QList<TicketStatus> statuses;
            // The id 0 is the value that filterTickets() lets everything through for, so the two
            // must stay in step.
            statuses.append(TicketStatus{0, kAllTickets});
            statuses.append(QList<TicketStatus>(fromServer.begin(), fromServer.end()));
            // The choices are published before the selection, so a watcher of selectedStatus finds
            // the chosen entry in statusList.
            statusList.set(statuses);
            selectedStatus.set(statuses.first());
            return LoadStatus<>::success();
        },
        "brevalo.tickets");
    co_await std::move(loading);
}
