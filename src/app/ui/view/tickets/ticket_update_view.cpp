/*
 * Builds the ticket edit form from the fields and buttons of its base class, locks two drop-downs
 * and focuses the subject.
 */
#include "app/ui/view/tickets/ticket_update_view.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

TicketUpdateView::TicketUpdateView(TicketUpdateController &controller, QWidget *parent)
    : TicketFormView(controller, parent)
{
    setObjectName(QStringLiteral("TicketUpdateView"));
    const QList<TicketFormField *> dropdowns = addTicketFields(controller, false, 1);
    // The ticket's datapoint type and datapoint are shown, not changed.
    ticket_form::comboBox(dropdowns.at(2))->setEnabled(false);
    // Indexes 2 and 3 depend on the order in which addTicketFields() returns the drop-downs.
    ticket_form::comboBox(dropdowns.at(3))->setEnabled(false);
    addButtons([&controller] { return controller.submit(); });

    QLineEdit *edit = ticket_form::lineEdit(field(QStringLiteral("subjectField")));
    // Waits for the event loop, so the focus is set after construction has ended; if the field is
    // destroyed first, the call is dropped.
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
}
