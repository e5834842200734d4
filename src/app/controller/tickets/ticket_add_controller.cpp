/*
 * Prepares the new-ticket form, keeps its datapoint list in step with the chosen type, and sends
 * the ticket. open() takes over the alert's arguments and starts getMaster(); a chosen type then
 * leads through the watcher to getDatapointName(). submit() posts the ticket and, once the server
 * accepts it, lets attachImage() run before the list is shown. From that point a failed picture
 * upload does not hold the form back, since submitting again would create a second ticket.
 */
#include "app/controller/tickets/ticket_add_controller.h"

#include "app/controller/tickets/ticket_rights.h"

TicketAddNewController::TicketAddNewController(std::shared_ptr<TicketRepository> repository)
    : TicketEditFormController(std::move(repository))
{
}

void TicketAddNewController::open(std::optional<TicketAddArguments> arguments)
{
    if (_opened)
        return;
    _opened = true;
    if (arguments) {
        _isManully = false;
        subject.set(arguments->subject);
        description.set(arguments->description);
        _image = arguments->image;
        // Moved last, as the lines above still read the parameter. It must be in place before
        // getMaster() starts, which uses it to decide what to choose.
        _arguments = std::move(arguments);
    }
    QCoro::connect(getMaster(), this, [] {});
    // Covers choices made by the user and by getMaster() alike; a cleared choice starts no load.
    datapointType.selected.watch(this, [this](const std::optional<DatapointType> &chosen) {
        if (chosen)
            QCoro::connect(getDatapointName(), this, [] {});
    });
}

QCoro::Task<> TicketAddNewController::getMaster()
{
    QPointer self(this);
    const std::optional<TicketMasterModel> master = co_await loadMaster([this] { return getMaster(); });
    if (!self || !master)
        co_return;
    fillMaster(*master, !_arguments);
    if (_arguments && !master->datapointType.empty())
        datapointType.choose(_arguments->datapointTypeId);
    setBusy(false);
}

QCoro::Task<> TicketAddNewController::getDatapointName()
{
    const std::optional<qint64> typeId = datapointType.chosenId();
    if (!typeId)
        co_return;
    // Marks this load as the newest. If type 2 is chosen while type 1 still loads, the answer for
    // type 1 is no longer current and returns below without touching the list or the busy flag,
    // which the newer load looks after.
    const auto ticket = _datapointLoads.next();
    setBusy(true);
    QPointer self(this);
    auto fetchedTask = fetchOne<std::vector<TicketDatapointListModel>>(
        this, QStringLiteral("the datapoints of type %1").arg(*typeId),
        [repository = _repository, id = *typeId] { return repository->getTicketDatapoint(id); },
        "brevalo.tickets.forms");
    const auto fetched = co_await std::move(fetchedTask);
    if (!self || fetched.stopped || !_datapointLoads.isCurrent(ticket))
        co_return;
    if (!fetched.value) {
        // The busy flag stays on (the drop-downs take no choice) until a Submit loads them again.
        loadFailed(fetched.message, [this] { return getDatapointName(); });
        co_return;
    }
    datapoint.list.set(QList<TicketDatapointListModel>(fetched.value->begin(), fetched.value->end()));
    // Without arguments the first datapoint is taken, and the comma expression makes the result
    // true. With arguments the result is that of choose(): an alert's datapoint that is not in
    // this type's list leaves it false, and the selection is cleared.
    bool chosen = false;
    if (!fetched.value->empty())
        chosen = _arguments ? datapoint.choose(_arguments->datapointId) : (datapoint.chooseAt(0), true);
    if (!chosen)
        datapoint.selected.set(std::nullopt); // never a datapoint of another type
    setBusy(false);
}

QCoro::Task<> TicketAddNewController::submit()
{
    if (isPosting() || !TicketRights::current().addNew || retriedFailedLoad())
        co_return;
    const std::optional<TicketNewModel> checked = validTicket(0);
    if (!checked)
        co_return;
    const TicketNewModel body = *checked;
    QPointer self(this);
    // The task gets a statement of its own for the reason given at fetchOne(): the lambda has
    // captures and must not be a temporary of the co_await expression.
    auto answerTask =
        post<TicketNewResponseModel>(QStringLiteral("the new ticket"), [repository = _repository, body] {
            return repository->postTicketAdd(body);
        });
    const auto answer = co_await std::move(answerTask);
    if (!self || !answer.value)
        co_return;
    const TicketNewResponseModel &created = *answer.value;
    if (!created.status) {
        showFailed(created.message);
        co_return;
    }
    showSnackbar(kSuccessTitle, created.message, true);
    // Called before the upload, so the list controller learns the new id even if the picture
    // fails.
    ticketListController().startAddTicket(created.recordId);
    // The reference passed here points into the answer held by this coroutine, which stays alive
    // while it waits for attachImage().
    const bool goOn = co_await attachImage(created);
    if (self && goOn)
        ticket_routes::showTicketList();
}

QCoro::Task<bool> TicketAddNewController::attachImage(const TicketNewResponseModel &created)
{
    // Having nothing to attach is not a failure: true sends the form on to the list.
    if (!_arguments || !_image || !TicketRights::current().addTicketImage)
        co_return true;
    TicketAddImagesModel body;
    body.ticketId = created.recordId;
    body.image = TicketAddImagesModel::dataUrl(*_image);
    auto answerTask = post<TicketAddImagesResponseModel>(
        QStringLiteral("the ticket's picture"),
        [repository = _repository, body] { return repository->postTicketImageAdd(body); });
    const auto answer = co_await std::move(answerTask);
    // Tested first, because the lines after it use the controller, which may be gone when the post
    // was stopped.
    if (answer.stopped)
        co_return false;
    if (!answer.value)
        co_return true; // the ticket exists: post() said the picture did not reach it; on to the list
    if (answer.value->status)
        showSnackbar(kSuccessTitle + QStringLiteral(" - ") + answer.value->message, created.message, true);
    else
        showFailed(created.message);
    co_return true;
}
