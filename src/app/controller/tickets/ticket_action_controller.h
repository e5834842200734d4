#pragma once

// The status action form of one ticket: the status it moves to, the action
// taken, the time spent (digits only) with its type, and a comment. The
// master data's first status, action and time type start chosen; Submit
// sends nothing while one of them is missing or the time is empty.

#include "app/controller/tickets/ticket_form_controller.h"

class TicketActionController : public TicketFormController {
    Q_OBJECT
public:
    explicit TicketActionController(std::shared_ptr<TicketRepository> repository);

    core::Observable<QString> comment;
    core::Observable<QString> time; // digits only
    TicketChoice<TicketStatus> status;
    TicketChoice<TicketAction> action;
    TicketChoice<TicketTimeType> timeType;

    qint64 ticketId() const { return _ticketId; }

    // Starts the master data for the ticket, once.
    void open(qint64 ticketId);
    // Keeps only the digits 0 to 9 of the text.
    static QString digitsOnly(const QString &text);
    void setTime(const QString &text) { time.set(digitsOnly(text)); }

    // Validates and posts the action. Never throws.
    QCoro::Task<> submit();

private:
    QCoro::Task<> getMaster();

    qint64 _ticketId = 0;
    bool _opened = false;
};
