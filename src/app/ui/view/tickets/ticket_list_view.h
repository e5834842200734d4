#pragma once

// The ticket list screen's parts: TicketListView, the body (a progress
// indicator, "No Tickets", the load's error, or the grid of ticket cards in
// 1 to 5 columns by window width, with an add button for users who may
// create tickets), and TicketFilterDropdown, the status filter of the title
// bar. Both follow their controllers and rebuild on every change.

#include "app/controller/tickets/ticket_list_controller.h"

#include <QWidget>

#include <memory>

class CardGrid;
class FloatingButton;
class QComboBox;
class QLabel;
class QProgressBar;
class QStackedLayout;
class StatusBody;

class TicketListView : public QWidget {
    Q_OBJECT
public:
    explicit TicketListView(QWidget *parent = nullptr);

    TicketListController &controller() const { return *_controller; }
    StatusBody *body() const { return _body; }
    CardGrid *grid() const { return _grid; }
    // Null when the user may not create tickets.
    FloatingButton *addButton() const { return _add; }

private:
    void rebuild();

    std::shared_ptr<TicketListController> _controller;
    StatusBody *_body;
    CardGrid *_grid;
    FloatingButton *_add = nullptr;
};

class TicketFilterDropdown : public QWidget {
    Q_OBJECT
public:
    explicit TicketFilterDropdown(QWidget *parent = nullptr);

    QComboBox *comboBox() const { return _combo; }
    QLabel *errorLabel() const { return _error; }
    QProgressBar *progress() const { return _progress; }
    // What is shown now: the progress bar, the error, the drop-down or an empty space.
    QWidget *shown() const;

private:
    void rebuild();

    std::shared_ptr<TicketStatusController> _controller;
    QStackedLayout *_stack;
    QProgressBar *_progress;
    QLabel *_error;
    QComboBox *_combo;
    QWidget *_nothing;
};
