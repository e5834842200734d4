#pragma once

// What the five ticket forms share: the repository and the ticket list they
// report to, the master-data choice lists, the field messages that Submit's
// validation leaves, one post at a time, the "Successed" / "Failed!"
// snackbars and the return to the ticket list.
//
// A list the form needs that failed to load (the server down when the form
// opened) is no dead end: Submit says why ("Failed!" with the reason) and
// loads it again, and the form fills in once the server answers.
//
// Validation runs only on Submit. A post that fails without an answer (no
// connection, an answer that cannot be read) shows "Failed!" with the reason
// and leaves the form as it was; an answer with "status" false shows
// "Failed!" with the server's message; "status" true shows "Successed",
// starts the list's update of the ticket and returns to the ticket list.

#include "app/controller/base_controller.h"
#include "app/controller/step_runner.h"
#include "app/controller/tickets/ticket_list_controller.h"
#include "app/core/observable.h"
#include "app/data/repository/ticket_repository.h"

#include <QList>
#include <QMap>

#include <memory>
#include <optional>
#include <vector>

// A choice list of a form and the entry chosen in it.
template <class Item> struct TicketChoice {
    core::Observable<QList<Item>> list;
    core::Observable<std::optional<Item>> selected;

    // The list becomes items; the first entry is chosen when there is one.
    void fill(const std::vector<Item> &items, bool chooseFirst = true)
    {
        list.set(QList<Item>(items.begin(), items.end()));
        if (chooseFirst && !items.empty())
            selected.set(items.front());
    }
    // Chooses the first entry with the id; false (and no change) when none has it.
    bool choose(qint64 id)
    {
        for (const Item &item : list())
            if (item.id == id)
                return selected.set(item), true;
        return false;
    }
    // Chooses the entry at a position of the list (a pick in the drop-down).
    void chooseAt(int index)
    {
        if (index >= 0 && index < list().size())
            selected.set(list().at(index));
    }
    std::optional<qint64> chosenId() const
    {
        return selected() ? std::optional<qint64>(selected()->id) : std::nullopt;
    }
};

class TicketFormController : public BaseController {
    Q_OBJECT
public:
    // The fields a validation message can stand under.
    enum class Field {
        subject,
        priority,
        purpose,
        datapointType,
        datapoint,
        status,
        action,
        time,
        timeType,
        comment
    };
    using FieldMessages = QMap<Field, QString>;

    static inline const QString kSuccessTitle = QStringLiteral("Successed");
    static inline const QString kFailedTitle = QStringLiteral("Failed!");

    // Finds the ticket list controller by type (creating it when needed).
    explicit TicketFormController(std::shared_ptr<TicketRepository> repository);

    // The messages of the last Submit, by field; empty when it passed.
    core::Observable<FieldMessages> fieldMessages;

    // True while a post of this form waits for its answer.
    bool isPosting() const { return _posting; }
    TicketListController &ticketListController() const { return *_list; }

signals:
    // A post began (true) or got its answer (false).
    void postingChanged(bool posting);
    // A Submit's validation left messages (fieldMessages holds them).
    void validationFailed();

protected:
    // Stores the messages; returns whether there were none.
    bool validated(const FieldMessages &messages);
    static void need(FieldMessages &messages, Field field, bool filled);

    // Runs one post; nothing when the request failed or the owner went away.
    // A failed request is logged and shows "Failed!" with its reason, the
    // user's only sign that the form was not sent. Sets isPosting meanwhile.
    template <class Answer>
    QCoro::Task<FetchResult<Answer>> post(QString name, std::function<QCoro::Task<Answer>()> request)
    {
        setPosting(true);
        QPointer self(this);
        auto resultTask =
            fetchOne<Answer>(this, std::move(name), std::move(request), "brevalo.tickets.forms");
        FetchResult<Answer> result = co_await std::move(resultTask);
        if (self)
            setPosting(false);
        if (!result.stopped && !result.value)
            showFailed(result.message);
        co_return result;
    }

    // Loads the master data; on failure shows "Failed!" with the message,
    // keeps retry for the next Submit (loadFailed) and returns nothing (the
    // busy flag stays on, so the drop-downs take no choice).
    using Retry = std::function<QCoro::Task<>()>;
    QCoro::Task<std::optional<TicketMasterModel>> loadMaster(Retry retry);
    // A list the form needs could not be loaded: the next Submit tells the
    // message again and runs retry instead of sending the form.
    void loadFailed(const QString &message, Retry retry);
    // At Submit: true when a needed list had failed to load; its reason is
    // shown and the load runs again.
    bool retriedFailedLoad();

    static void showSnackbar(const QString &title, const QString &message, bool success);
    // "Failed!" and the answer's message.
    static void showFailed(const QString &message) { showSnackbar(kFailedTitle, message, false); }
    // "Successed", the list's update started, the form left for the list.
    void succeeded(const QString &message, qint64 updatedTicketId);

    std::shared_ptr<TicketRepository> _repository;

private:
    void setPosting(bool posting);

    std::shared_ptr<TicketListController> _list;
    bool _posting = false;
    QString _loadFailure;
    Retry _retryLoad;
};

// The fields that the new-ticket and edit forms share, their validation on
// Submit and the body they send.
class TicketEditFormController : public TicketFormController {
    Q_OBJECT
public:
    using TicketFormController::TicketFormController;

    core::Observable<QString> subject;
    core::Observable<QString> description;
    TicketChoice<TicketPriority> priority;
    TicketChoice<TicketPurpose> purpose;
    TicketChoice<DatapointType> datapointType;
    TicketChoice<TicketDatapointListModel> datapoint;

protected:
    // The priorities, purposes and datapoint types of the master data, the
    // first of each chosen (the type only when chooseFirstType).
    void fillMaster(const TicketMasterModel &master, bool chooseFirstType);
    // The body for the ticket id (0: a new ticket) with the trimmed texts,
    // or nothing when a field is missing (its message is then shown).
    std::optional<TicketNewModel> validTicket(qint64 id);
};
