#pragma once

// The frame of a ticket form's page: the app bar with the form's title and
// a back arrow over the form's view. A user without the form's right sees
// why instead of the form, and the form's controller loads nothing.
//
// \code
//   TicketClosePage::TicketClosePage(qint64 ticketId)
//       : TicketFormPage(texts.ticketClose(), TicketRights::current().closeTicket)
//   {
//       if (showForm())
//           setForm(new TicketCloseView(*_controller), Body::fixed);
//   }
// \endcode

#include "app/ui/widget/menu_page_scaffold.h"

class TicketFormView;

class TicketFormPage : public MenuPageScaffold {
    Q_OBJECT
public:
    // The form's view, or null when the user may not use the form.
    TicketFormView *view() const { return _view; }

protected:
    enum class Body { scrolling, fixed };

    TicketFormPage(const QString &objectName, bool allowed, QWidget *parent);

    bool allowed() const { return _allowed; }
    // Shows the view; without the right shows the denial text instead.
    void setForm(TicketFormView *view, Body body);
    // The title from the localization table of this page.
    void setTitle(const QString &title);

private:
    bool _allowed;
    TicketFormView *_view = nullptr;
};
