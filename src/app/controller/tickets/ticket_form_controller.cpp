/*
 * Carries the steps a ticket form goes through around its own request. loadMaster() fetches the
 * choice lists and, on failure, leaves a retry behind with loadFailed(); the next submit picks it
 * up through retriedFailedLoad(). Validation gathers messages in a map and passes them through
 * validated(), and a good answer ends in succeeded(). The retry and its message are stored and
 * cleared as a pair.
 */
#include "app/controller/tickets/ticket_form_controller.h"

#include "app/navigation/navigator.h"
#include "app/navigation/snackbar.h"
#include "app/navigation/ticket_routes.h"

TicketFormController::TicketFormController(std::shared_ptr<TicketRepository> repository)
    : _repository(std::move(repository)), _list(core::Registry::findShared<TicketListController>())
{
}

void TicketFormController::setPosting(bool posting)
{
    // An unchanged value emits nothing, so each postingChanged marks a real change of state.
    if (posting == _posting)
        return;
    _posting = posting;
    emit postingChanged(posting);
}

bool TicketFormController::validated(const FieldMessages &messages)
{
    // The map is stored before validationFailed goes out, so a slot of that signal already reads
    // the new messages.
    fieldMessages.set(messages);
    if (!messages.isEmpty())
        emit validationFailed();
    return messages.isEmpty();
}

void TicketFormController::need(FieldMessages &messages, Field field, bool filled)
{
    if (!filled)
        messages.insert(field, BaseController::emptyValidateObject(QVariant()).value_or(QString()));
}

QCoro::Task<std::optional<TicketMasterModel>> TicketFormController::loadMaster(Retry retry)
{
    setBusy(true);
    auto fetchedTask = fetchOne<TicketMasterModel>(
        this, QStringLiteral("the ticket master data"),
        [repository = _repository] { return repository->getTicketMaster(); }, "brevalo.tickets.forms");
    const auto fetched = co_await std::move(fetchedTask);
    // A stopped fetch ends without a snackbar and without a stored retry, unlike a failed one.
    if (fetched.stopped)
        co_return std::nullopt;
    if (!fetched.value) {
        showFailed(fetched.message);
        loadFailed(fetched.message, std::move(retry));
        co_return std::nullopt;
    }
    co_return fetched.value;
}

void TicketFormController::loadFailed(const QString &message, Retry retry)
{
    _loadFailure = message;
    _retryLoad = std::move(retry);
}

bool TicketFormController::retriedFailedLoad()
{
    if (!_retryLoad)
        return false;
    showFailed(_loadFailure);
    // The retry is taken out of the member before it runs. If the new load fails at once, it
    // stores a fresh retry and message through loadFailed(), and clearing them after the call
    // would lose both. The local function object ends with this method, so a retry must return a
    // task that does not lean on the lambda's captures.
    const Retry retry = std::exchange(_retryLoad, {});
    _loadFailure.clear();
    QCoro::connect(retry(), this, [] {});
    return true;
}

void TicketFormController::showSnackbar(const QString &title, const QString &message, bool success)
{
    if (!core::Registry::isRegistered<navigation::Navigator>())
        return;
    core::Registry::find<navigation::Navigator>().showSnackbar(
        title, message, success ? navigation::SnackbarKind::success : navigation::SnackbarKind::failure);
}

void TicketFormController::succeeded(const QString &message, qint64 updatedTicketId)
{
    showSnackbar(kSuccessTitle, message, true);
    // The fetch runs on the list controller and not on this form, so leaving the form in the next
    // line does not tie up the update.
    _list->startUpdateTicket(updatedTicketId);
    ticket_routes::showTicketList();
}

void TicketEditFormController::fillMaster(const TicketMasterModel &master, bool chooseFirstType)
{
    priority.fill(master.ticketPriority);
    purpose.fill(master.ticketPurpose);
    datapointType.fill(master.datapointType, chooseFirstType);
}

std::optional<TicketNewModel> TicketEditFormController::validTicket(qint64 id)
{
    // The checks are all collected before validated() is called, so one submit shows every missing
    // field at once.
    FieldMessages messages;
    if (const auto message = emptyValidate(subject()))
        messages.insert(Field::subject, *message);
    need(messages, Field::priority, priority.selected().has_value());
    need(messages, Field::purpose, purpose.selected().has_value());
    need(messages, Field::datapointType, datapointType.selected().has_value());
    need(messages, Field::datapoint, datapoint.selected().has_value());
    if (!validated(messages))
        return std::nullopt;
    // The selections are dereferenced without a test below; that relies on the need() call made
    // for each of them above.
    TicketNewModel body;
    body.id = id;
    body.subject = subject().trimmed();
    body.description = description().trimmed();
    body.ticketPurposeId = purpose.selected()->id;
    body.ticketPriorityId = priority.selected()->id;
    body.datapointType = datapointType.selected()->id;
    body.datapointId = datapoint.selected()->id;
    return body;
}
