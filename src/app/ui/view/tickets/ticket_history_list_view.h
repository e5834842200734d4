#pragma once

// A ticket's history: one row per entry in the server's order, the status
// as title, the action under it and, at the end, "# " and how long ago it
// happened. "No History" when there is none.

#include "app/controller/tickets/ticket_history_list_controller.h"

#include <QWidget>

class QVBoxLayout;
class StatusBody;

class TicketHistoryListView : public QWidget {
    Q_OBJECT
public:
    // Shows the controller's load; without the history right, says so and
    // loads nothing.
    TicketHistoryListView(std::shared_ptr<TicketHistoryListController> controller, bool allowed,
                          QWidget *parent = nullptr);

    StatusBody *body() const { return _body; }
    // The rows shown: title, subtitle, trailing text.
    QList<QStringList> rows() const;

private:
    void rebuild();

    std::shared_ptr<TicketHistoryListController> _controller;
    StatusBody *_body;
    QWidget *_list;
    QVBoxLayout *_rows;
};
