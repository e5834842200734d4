/*
 * Fills the edit form from three requests in a row and sends the changed ticket. load() fetches
 * the master data, then the ticket, then the datapoints of the ticket's type, since each step
 * needs the choices made by the one before. submit() first deals with a load that failed, then
 * validates, posts and reports.
 */
#include "app/controller/tickets/ticket_update_controller.h"

#include "app/controller/tickets/ticket_rights.h"

TicketUpdateController::TicketUpdateController(std::shared_ptr<TicketRepository> repository)
    : TicketEditFormController(std::move(repository))
{
}

void TicketUpdateController::open(qint64 ticketId)
{
    if (_opened)
        return;
    _opened = true;
    _ticketId = ticketId;
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> TicketUpdateController::load()
{
    QPointer self(this);
    // The retry starts load() from the beginning, so a failure at the datapoints also fetches the
    // master data and the ticket again.
    const std::optional<TicketMasterModel> master = co_await loadMaster([this] { return load(); });
    if (!self || !master)
        co_return;
    fillMaster(*master, true);
    setBusy(false);

    auto loadedTask = fetchOne<TicketPtr>(
        this, QStringLiteral("ticket %1").arg(_ticketId),
        [repository = _repository, id = _ticketId] { return repository->getTicket(id); }, "brevalo.tickets.forms");
    const auto loaded = co_await std::move(loadedTask);
    if (!self || loaded.stopped)
        co_return;
    if (loaded.value) {
        _ticket = *loaded.value;
        subject.set(_ticket->subject);
        description.set(_ticket->description);
        // fillMaster() has chosen the first entry of each list; choose() replaces it when the list
        // holds the ticket's id and otherwise leaves it. The type has to be settled before
        // chosenId() is read, as it decides which datapoints are fetched.
        purpose.choose(_ticket->ticketPurposeId);
        priority.choose(_ticket->ticketPriorityId);
        datapointType.choose(_ticket->deviceTypeId);
    }

    const std::optional<qint64> typeId = datapointType.chosenId();
    // Without a type there are no datapoints to ask for, and the busy flag is already off.
    if (!typeId)
        co_return;
    setBusy(true);
    auto datapointsTask = fetchOne<std::vector<TicketDatapointListModel>>(
        this, QStringLiteral("the datapoints of type %1").arg(*typeId),
        [repository = _repository, id = *typeId] { return repository->getTicketDatapoint(id); },
        "brevalo.tickets.forms");
    const auto datapoints = co_await std::move(datapointsTask);
    if (!self || datapoints.stopped)
        co_return;
    if (!datapoints.value) {
        // The busy flag stays on (the drop-downs take no choice) until a Submit loads them again.
        loadFailed(datapoints.message, [this] { return load(); });
        co_return;
    }
    // fill() chooses the first datapoint, then the ticket's own takes its place. With datapoints
    // 4, 7 and 9 and a ticket on 7, the selection goes from 4 to 7.
    datapoint.fill(*datapoints.value);
    if (_ticket)
        datapoint.choose(_ticket->datapointId);
    setBusy(false);
}

QCoro::Task<> TicketUpdateController::submit()
{
    // retriedFailedLoad() stands last because it acts as well as tests: a submit during a post or
    // without the edit right must not start a new load.
    if (isPosting() || !TicketRights::current().edit || retriedFailedLoad())
        co_return;
    const std::optional<TicketNewModel> checked = validTicket(_ticketId);
    if (!checked)
        co_return;
    const TicketNewModel body = *checked;
    QPointer self(this);
    auto answerTask = post<TicketNewResponseModel>(
        QStringLiteral("the ticket edit"), [repository = _repository, body] { return repository->postTicketAdd(body); });
    const auto answer = co_await std::move(answerTask);
    if (!self || !answer.value)
        co_return;
    if (!answer.value->status) {
        showFailed(answer.value->message);
        co_return;
    }
    // An answer that names no ticket still concerns the edited one.
    succeeded(answer.value->message, answer.value->recordId != 0 ? answer.value->recordId : _ticketId);
}
