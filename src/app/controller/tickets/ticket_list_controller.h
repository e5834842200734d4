#pragma once

// The ticket list and its status filter.
//
// TicketListController holds every loaded ticket (allTicketList, the
// server's order with added tickets in front) and the tickets the chosen
// status lets through (ticketList). The ticket forms find it by type and ask
// it to fetch one ticket after a successful submit (updateTicket,
// addTicket). TicketStatusController holds the status choices: a
// client-made "All Tickets" (id 0) and the master data's statuses.
//
// Creating the list controller creates the status controller, so the list
// and the master data are requested together, once per controller life; the
// two answers may arrive in either order. Watchers run synchronously, so
// ticketList is filtered before a status change is seen.
//
// \code
//   auto list = core::Registry::findShared<TicketListController>();
//   list->ticketList.watch(view, [view](const auto &) { view->rebuild(); });
//   list->startAddTicket(answer.recordId); // after a create
// \endcode

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/repository/ticket_repository.h"

#include <QList>

#include <memory>
#include <optional>

class TicketStatusController;

class TicketListController : public BaseController {
    Q_OBJECT
public:
    using Tickets = QList<TicketPtr>;

    // Finds (and so creates) the TicketStatusController by type.
    explicit TicketListController(std::shared_ptr<TicketRepository> repository);

    // Watches allTicketList and starts getTickets().
    void onInit() override;

    core::Observable<Tickets> ticketList;
    core::Observable<Tickets> allTicketList;
    core::Observable<LoadStatus<>> status;

    // Loads every ticket. Never throws.
    QCoro::Task<> getTickets();
    // ticketList becomes the tickets of allTicketList that pass: every one
    // for a status with id 0, those of its id for another, none without a
    // status. The status holder is not touched.
    void filterTickets(const std::optional<TicketStatus> &status);
    // Fetches the ticket and replaces every loaded entry with its id in
    // place. A failure changes nothing. Never throws.
    QCoro::Task<> updateTicket(qint64 ticketId);
    // Fetches the ticket and puts it in front. A failure changes nothing.
    // Never throws.
    QCoro::Task<> addTicket(qint64 recordId);
    // The same, started without waiting.
    void startUpdateTicket(qint64 ticketId);
    void startAddTicket(qint64 recordId);

    TicketStatusController &ticketStatusController() const { return *_statusController; }

private:
    QCoro::Task<std::optional<TicketPtr>> fetchTicket(qint64 recordId);
    // A list that was empty or failed shows the tickets a form brought in.
    void showChangedList();

    std::shared_ptr<TicketRepository> _repository;
    std::shared_ptr<TicketStatusController> _statusController;
};

class TicketStatusController : public BaseController {
    Q_OBJECT
public:
    static inline const QString kAllTickets = QStringLiteral("All Tickets");

    explicit TicketStatusController(std::shared_ptr<TicketRepository> repository);

    // Watches selectedStatus (a change filters the list) and starts the load.
    void onInit() override;

    core::Observable<QList<TicketStatus>> statusList;
    core::Observable<std::optional<TicketStatus>> selectedStatus;
    core::Observable<LoadStatus<>> status;

    // Loads the master data's statuses, puts "All Tickets" first and selects
    // it. Never throws.
    QCoro::Task<> getStatus();

private:
    std::shared_ptr<TicketRepository> _repository;
};
