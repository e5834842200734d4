/*
 * Fills the three choices from the master data and turns the form into one status update. open()
 * fixes the ticket id and starts getMaster(); submit() passes its guards, validates, posts, and
 * ends in showFailed() or succeeded(). After an await, both coroutines check that the controller
 * still exists before they touch it.
 */
#include "app/controller/tickets/ticket_action_controller.h"

#include "app/controller/tickets/ticket_rights.h"

TicketActionController::TicketActionController(std::shared_ptr<TicketRepository> repository)
    : TicketFormController(std::move(repository))
{
}

void TicketActionController::open(qint64 ticketId)
{
    if (_opened)
        return;
    _opened = true;
    _ticketId = ticketId;
    QCoro::connect(getMaster(), this, [] {});
}

QString TicketActionController::digitsOnly(const QString &text)
{
    QString digits;
    // Compared by range because QChar::isDigit() also accepts the digits of other scripts. "1h 30"
    // becomes "130".
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    return digits;
}

QCoro::Task<> TicketActionController::getMaster()
{
    QPointer self(this);
    const std::optional<TicketMasterModel> master = co_await loadMaster([this] { return getMaster(); });
    if (!self || !master)
        co_return;
    status.fill(master->ticketStatus);
    action.fill(master->ticketAction);
    timeType.fill(master->ticketTimeType);
    setBusy(false);
}

QCoro::Task<> TicketActionController::submit()
{
    // The retry check stands last, so a press ignored for a running post or a missing right does
    // not reach it.
    if (isPosting() || !TicketRights::current().action || retriedFailedLoad())
        co_return;
    FieldMessages messages;
    if (const auto message = emptyValidate(time()))
        messages.insert(Field::time, *message);
    if (!validated(messages))
        co_return;
    // Guards the dereferences below, which need a value in all three choices.
    if (!status.selected() || !action.selected() || !timeType.selected())
        co_return;

    TicketStatusModel body;
    body.id = _ticketId;
    body.ticketStatus = status.selected()->id;
    body.ticketAction = action.selected()->id;
    body.comment = comment().trimmed();
    body.ticketTime = time().trimmed();
    body.ticketTimeType = timeType.selected()->id;
    QPointer self(this);
    // The lambda holds its own copies of the repository and the body, so the request does not
    // depend on the controller staying alive.
    auto answerTask = post<TicketStatusResponseModel>(
        QStringLiteral("the ticket action"),
        [repository = _repository, body] { return repository->postTicketStatusUpdate(body); });
    const auto answer = co_await std::move(answerTask);
    if (!self || !answer.value)
        co_return;
    if (!answer.value->status) {
        showFailed(answer.value->message);
        co_return;
    }
    succeeded(answer.value->message, _ticketId);
}
