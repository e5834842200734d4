/*
 * Lets callers open ticket pages without knowing the page classes: each opener builds its page and
 * pushes it on the registered navigator. The form, history and gallery pages check the user's
 * right in their own constructors, so the openers push them regardless. Without a navigator a
 * warning is logged and the call does nothing.
 */
#include "app/navigation/ticket_routes.h"

#include "app/core/registry.h"
#include "app/navigation/navigator.h"
#include "app/ui/pages/tickets/ticket_action_page.h"
#include "app/ui/pages/tickets/ticket_add_page.h"
#include "app/ui/pages/tickets/ticket_cancel_page.h"
#include "app/ui/pages/tickets/ticket_close_page.h"
#include "app/ui/pages/tickets/ticket_gallery_list_page.h"
#include "app/ui/pages/tickets/ticket_history_list_page.h"
#include "app/ui/pages/tickets/ticket_list_page.h"
#include "app/ui/pages/tickets/ticket_update_page.h"
#include "app/ui/view/tickets/ticket_gallery_full_image_view.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcRoutes, "brevalo.tickets.routes")

navigation::Navigator *navigator()
{
    if (!core::Registry::isRegistered<navigation::Navigator>()) {
        qCWarning(lcRoutes) << "No navigator: a ticket page cannot be shown";
        return nullptr;
    }
    return &core::Registry::find<navigation::Navigator>();
}

template <class Page, class... Args> void push(Args &&...args)
{
    // The page is built after the navigator is found, so without one no page or controller is
    // created in vain.
    if (navigation::Navigator *shown = navigator())
        shown->push(new Page(std::forward<Args>(args)...));
}

} // namespace

namespace ticket_routes {

void openTicketAdd(const std::optional<TicketAddArguments> &arguments)
{
    push<TicketAddPage>(arguments);
}

void openTicketUpdate(qint64 ticketId)
{
    push<TicketUpdatePage>(ticketId);
}

void openTicketAction(qint64 ticketId)
{
    push<TicketActionPage>(ticketId);
}

void openTicketClose(qint64 ticketId)
{
    push<TicketClosePage>(ticketId);
}

void openTicketCancel(qint64 ticketId)
{
    push<TicketCancelPage>(ticketId);
}

void openTicketHistory(qint64 ticketId)
{
    push<TicketHistoryListPage>(ticketId);
}

void openTicketGallery(qint64 ticketId)
{
    push<TicketGalleryListPage>(ticketId);
}

void openTicketFullImage(const QString &assetGalleryId)
{
    // Pushes the view itself, with no page around it, and takes the picture's id instead of the
    // ticket's.
    push<TicketGalleryFullImageView>(assetGalleryId);
}

void showTicketList()
{
    navigation::Navigator *shown = navigator();
    if (!shown)
        return;
    // The list below shows the same controller's tickets, the submitted one included.
    if (qobject_cast<TicketListPage *>(shown->pageAt(shown->depth() - 2)))
        shown->pop();
    else
        shown->replaceTop(new TicketListPage);
}

void back()
{
    if (navigation::Navigator *shown = navigator())
        shown->pop();
}

} // namespace ticket_routes
