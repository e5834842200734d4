/*
 * Shows a ticket's pictures under a title that follows the language. Unlike the ticket forms, the
 * view is built with or without the right and is told which case it is in.
 */
#include "app/ui/pages/tickets/ticket_gallery_list_page.h"

#include "app/controller/tickets/ticket_rights.h"
#include "app/l10n/language_follower.h"
#include "app/ui/view/tickets/ticket_gallery_list_view.h"
#include "app/ui/widget/localized_texts.h"

#include <QLabel>

TicketGalleryListPage::TicketGalleryListPage(qint64 ticketId, QWidget *parent)
    : MenuPageScaffold(QString(), parent)
{
    setObjectName(QStringLiteral("TicketGalleryListPage"));
    titleLabel()->setText(localizedTexts(this).images());
    l10n::followLanguage(this, [this] { titleLabel()->setText(localizedTexts(this).images()); });
    showBackButton();
    const bool allowed = TicketRights::current().ticketGallery;
    // Without the right the controller exists but is never opened on the ticket from here.
    if (allowed)
        _controller->open(ticketId);
    _view = new TicketGalleryListView(_controller.shared(), allowed);
    setBody(_view);
}
