/*
 * Shows a ticket's history under a title that follows the language. The historyView right is read
 * once, at construction, and decides both whether the ticket is opened and what the view is told.
 */
#include "app/ui/pages/tickets/ticket_history_list_page.h"

#include "app/controller/tickets/ticket_rights.h"
#include "app/l10n/language_follower.h"
#include "app/ui/view/tickets/ticket_history_list_view.h"
#include "app/ui/widget/localized_texts.h"

#include <QLabel>

TicketHistoryListPage::TicketHistoryListPage(qint64 ticketId, QWidget *parent)
    : MenuPageScaffold(QString(), parent)
{
    setObjectName(QStringLiteral("TicketHistoryListPage"));
    titleLabel()->setText(localizedTexts(this).history());
    l10n::followLanguage(this, [this] { titleLabel()->setText(localizedTexts(this).history()); });
    showBackButton();
    const bool allowed = TicketRights::current().historyView;
    if (allowed)
        _controller->open(ticketId);
    // Built after open(), and in either case, so view() is set even for a user without the right.
    _view = new TicketHistoryListView(_controller.shared(), allowed);
    setBody(_view);
}
