/*
 * Provides the ticket list and the status filter, two widgets that each follow a controller of
 * their own from the registry. Neither changes its display directly on user input: a change goes
 * to a controller or a route, and the watched values bring the widget back to rebuild(). The list
 * hands its grid a source that makes cards on demand, while the filter switches between the pages
 * of a stack. A language change also runs rebuild(), since texts are fetched there.
 */
#include "app/ui/view/tickets/ticket_list_view.h"

#include "app/controller/tickets/ticket_rights.h"
#include "app/l10n/language_follower.h"
#include "app/navigation/ticket_routes.h"
#include "app/ui/view/tickets/card_view.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/floating_button.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/status_body.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
constexpr char16_t kAddGlyph = 0xe145;
constexpr int kCardSpacing = 2;
} // namespace

TicketListView::TicketListView(QWidget *parent)
    : QWidget(parent), _controller(core::Registry::findShared<TicketListController>()),
      _grid(new CardGrid(wideCardColumns))
{
    setObjectName(QStringLiteral("ticketListView"));
    _grid->setSpacing(kCardSpacing);
    _grid->setContentsMargins(4, 4, 4, 4);
    _body = new StatusBody(_grid, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_body);

    // The right is read once, at construction. Without it _add stays null, which is why later uses
    // check it.
    if (TicketRights::current().addNew) {
        _add = new FloatingButton(kAddGlyph, FloatingButton::Place::bottomEnd, this);
        _add->setObjectName(QStringLiteral("addTicketButton"));
        // Clicked, it has the focus when the form it opens is left.
        _add->setFocusPolicy(Qt::StrongFocus);
        _add->setToolTip(localizedTexts(this).addNewTicket());
        connect(_add, &QToolButton::clicked, this, [] { ticket_routes::openTicketAdd(); });
    }

    // rebuild() reads both the list and the status, so a change of either one must trigger it.
    _controller->ticketList.watch(this, [this](const auto &) { rebuild(); });
    _controller->status.watch(this, [this](const auto &) { rebuild(); });
    l10n::followLanguage(this, [this] {
        if (_add)
            _add->setToolTip(localizedTexts(this).addNewTicket());
        rebuild();
    });
    rebuild();
}

// Only a successful load with at least one ticket reaches the grid. An empty success shows the "no
// tickets" text, and in all other cases the body presents the status itself.
void TicketListView::rebuild()
{
    const LoadStatus<> &status = _controller->status();
    const QString noTickets = localizedTexts(this).noTickets();
    const int count = int(_controller->ticketList().size());
    if (status.kind != LoadState::success || count == 0) {
        // Drops the cards of the earlier list, so none is left for tickets that are gone.
        _grid->clear();
        if (count == 0 && status.kind == LoadState::success)
            _body->showText(noTickets);
        else
            _body->show(status, noTickets);
        return;
    }
    // Cards are built as they come into view; a list given again keeps its
    // place by ticket.
    _grid->setSource({count,
                      [](int index) -> QWidget * { return new MyCard(index); },
                      {},
                      [controller = _controller](int index) {
                          // The record id identifies a ticket even when its index shifts: a ticket
                          // moving from index 0 to 1 keeps its key. The lambda holds its own
                          // shared pointer, so the controller lives as long as the source does.
                          return QString::number(controller->ticketList().at(index)->recordId);
                      }});
    _body->show(status, noTickets);
    // The button is a sibling laid over the body, so it is brought back to the front after the
    // body has changed.
    if (_add)
        _add->raise();
}

// The order in which pages enter the stack matters: 0 is progress, 1 the error, 2 the drop-down
// and 3 the blank page. rebuild() selects pages 0 and 2 by number, so a reordering here must be
// matched there.
TicketFilterDropdown::TicketFilterDropdown(QWidget *parent)
    : QWidget(parent), _controller(core::Registry::findShared<TicketStatusController>()),
      _stack(new QStackedLayout(this)), _progress(new QProgressBar), _error(new QLabel),
      _combo(new QComboBox), _nothing(new QWidget)
{
    setObjectName(QStringLiteral("ticketFilter"));
    // An equal minimum and maximum of zero makes Qt show a busy indicator without a percentage.
    _progress->setRange(0, 0);
    _progress->setTextVisible(false);
    _progress->setFixedHeight(4);
    auto *progressBox = new QWidget;
    auto *progressLayout = new QVBoxLayout(progressBox);
    progressLayout->addWidget(_progress, 0, Qt::AlignVCenter);
    _error->setObjectName(QStringLiteral("filterError"));
    _error->setTextFormat(Qt::PlainText);
    _error->setAlignment(Qt::AlignCenter);
    _combo->setObjectName(QStringLiteral("statusFilter"));
    _combo->setMinimumWidth(180);
    _combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The box takes the whole page while the stretch after the drop-down keeps that at its own
    // width.
    auto *comboBox = new QWidget;
    auto *comboLayout = new QHBoxLayout(comboBox);
    comboLayout->setContentsMargins(0, 0, 0, 0);
    comboLayout->addWidget(_combo);
    comboLayout->addStretch(1);
    _stack->addWidget(progressBox);
    _stack->addWidget(_error);
    _stack->addWidget(comboBox);
    _stack->addWidget(_nothing);

    // The activated signal comes from a user's choice only, not from setCurrentIndex(), so
    // rebuild() cannot trigger this handler and start a loop. The index maps straight to
    // statusList, because rebuild() adds the entries in that order.
    connect(_combo, &QComboBox::activated, this, [this](int index) {
        const auto &statuses = _controller->statusList();
        if (index >= 0 && index < statuses.size())
            _controller->selectedStatus.set(statuses.at(index));
    });
    _controller->status.watch(this, [this](const auto &) { rebuild(); });
    _controller->statusList.watch(this, [this](const auto &) { rebuild(); });
    _controller->selectedStatus.watch(this, [this](const auto &) { rebuild(); });
    l10n::followLanguage(this, [this] { rebuild(); });
    rebuild();
}

// Loading, error and empty only switch the page and return, leaving the drop-down's old entries in
// place unseen. Success falls out of the switch and fills it anew.
void TicketFilterDropdown::rebuild()
{
    const AppLocalizations &texts = localizedTexts(this);
    // Read by what it does (and so is the list it opens); the status chosen is its value.
    _combo->setAccessibleName(texts.filterTicketsByStatus());
    const LoadStatus<> &status = _controller->status();
    switch (status.kind) {
    case LoadState::loading:
        _stack->setCurrentIndex(0);
        return;
    case LoadState::error:
        _error->setText(errorText(texts, status.message));
        _stack->setCurrentWidget(_error);
        return;
    case LoadState::empty:
        _stack->setCurrentWidget(_nothing);
        return;
    case LoadState::success:
        break;
    }
    // Clearing and refilling would announce index changes that nobody made; signals stay blocked
    // until the method returns.
    const QSignalBlocker quiet(_combo);
    _combo->clear();
    const auto &statuses = _controller->statusList();
    // The first entry is the client's own; the others are the server's statuses.
    for (const TicketStatus &entry : statuses)
        _combo->addItem(entry.id == 0 && entry.name == TicketStatusController::kAllTickets
                            ? texts.allTickets()
                            : entry.name,
                        QVariant::fromValue(entry.id));
    const auto &chosen = _controller->selectedStatus();
    // With no status chosen, or one that is no longer in the list, the index is -1 and the
    // drop-down shows no selection.
    _combo->setCurrentIndex(chosen ? int(statuses.indexOf(*chosen)) : -1);
    _stack->setCurrentIndex(2);
}

// Returns the page, not always the control: while loading and after success it is the box around
// the bar or the drop-down, in the error case the label itself.
QWidget *TicketFilterDropdown::shown() const
{
    return _stack->currentWidget();
}
