#include "app/ui/view/tickets/ticket_update_view.h"

#include "app/ui/widget/localized_texts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

using Field = TicketFormController::Field;

TicketUpdateView::TicketUpdateView(TicketUpdateController &controller, QWidget *parent)
    : TicketFormView(controller, parent)
{
    setObjectName(QStringLiteral("TicketUpdateView"));
    const AppLocalizations &texts = localizedTexts(this);
    auto *subject = ticket_form::lineField(QString(), texts.subject(), QStringLiteral("subjectField"));
    auto *description = ticket_form::lineField(QString(), texts.description(), QStringLiteral("descriptionField"));
    auto *priority = ticket_form::dropdown(QString(), texts.priority(), QStringLiteral("priorityField"));
    auto *purpose = ticket_form::dropdown(QString(), texts.purpose(), QStringLiteral("purposeField"));
    auto *type = ticket_form::dropdown(QString(), texts.datapointType(), QStringLiteral("datapointTypeField"));
    auto *datapoint = ticket_form::dropdown(QString(), texts.datapoint(), QStringLiteral("datapointField"));
    ticket_form::comboBox(type)->setEnabled(false);
    ticket_form::comboBox(datapoint)->setEnabled(false);

    ticket_form::bindText(controller.subject, subject);
    ticket_form::bindText(controller.description, description);
    ticket_form::bindChoice(controller.priority, priority);
    ticket_form::bindChoice(controller.purpose, purpose);
    ticket_form::bindChoice(controller.datapointType, type);
    ticket_form::bindChoice(controller.datapoint, datapoint);

    addField(subject, Field::subject);
    addField(description);
    addField(priority, Field::priority);
    addField(purpose, Field::purpose);
    addField(type, Field::datapointType);
    addField(datapoint, Field::datapoint);
    hideWhileBusy({priority, purpose, type, datapoint});
    addButtons([&controller] { return controller.submit(); });

    QLineEdit *edit = ticket_form::lineEdit(subject);
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
}
