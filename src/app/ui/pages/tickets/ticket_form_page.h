#pragma once

// The frame of a ticket form's page: the app bar with the form's title and
// a back arrow over the form's view. A user without the form's right sees
// why instead of the form, and the form's controller loads nothing. The
// texts follow a language switch.
//
// \code
//   TicketClosePage::TicketClosePage(qint64 ticketId)
//       : TicketFormPage(QStringLiteral("TicketClosePage"), TicketRights::current().closeTicket)
//   {
//       setTitle(&AppLocalizations::ticketClose);
//       if (allowed())
//           setForm(new TicketCloseView(*_controller), Body::fixed);
//   }
// \endcode

#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/menu_page_scaffold.h"

class QLabel;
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
    // The title: the text of that getter in the page's language, now and
    // after each language switch.
    void setTitle(TextGetter title);

private:
    void applyTexts();

    bool _allowed;
    TicketFormView *_view = nullptr;
    TextGetter _title = nullptr;
    QLabel *_denied = nullptr;
};
