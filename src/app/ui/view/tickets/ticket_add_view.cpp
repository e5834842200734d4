/*
 * Puts the shared ticket fields, with labels and a four-line description, above an optional
 * picture and the buttons.
 */
#include "app/ui/view/tickets/ticket_add_view.h"

#include "app/ui/widget/image_display.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

TicketAddNewView::TicketAddNewView(TicketAddNewController &controller, QWidget *parent)
    : TicketFormView(controller, parent)
{
    setObjectName(QStringLiteral("TicketAddNewView"));
    addTicketFields(controller, true, 4);
    // Without a picture _image stays null, and so does what imageDisplay() returns.
    if (controller.image()) {
        _image = new ImageDisplay(*controller.image());
        _image->setObjectName(QStringLiteral("alertImage"));
        addWidget(_image);
    }
    addButtons([&controller] { return controller.submit(); });

    if (controller.isManully()) {
        QLineEdit *edit = ticket_form::lineEdit(field(QStringLiteral("subjectField")));
        // The zero timer waits for the event loop, by when the constructor is done.
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
    }
}
