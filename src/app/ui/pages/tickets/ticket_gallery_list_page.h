/*
 * Keeps a gallery controller per page opening and builds the view over the same shared pointer.
 */
#pragma once

// The pictures of one ticket, pushed over the ticket list.

#include "app/controller/tickets/ticket_gallery_list_controller.h"
#include "app/ui/pages/page_controller.h"
#include "app/ui/widget/menu_page_scaffold.h"

class TicketGalleryListView;

class TicketGalleryListPage : public MenuPageScaffold {
    Q_OBJECT
public:
    explicit TicketGalleryListPage(qint64 ticketId, QWidget *parent = nullptr);

    TicketGalleryListView *view() const { return _view; }
    TicketGalleryListController &controller() const { return *_controller; }

private:
    // Ready before the constructor body runs, which opens it; on destruction it leaves the
    // registry unless a newer page replaced it.
    PageController<TicketGalleryListController> _controller;
    TicketGalleryListView *_view;
};
