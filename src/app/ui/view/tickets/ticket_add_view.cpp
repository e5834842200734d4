#include "app/ui/view/tickets/ticket_add_view.h"

#include "app/ui/widget/image_display.h"
#include "app/ui/widget/localized_texts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

using Field = TicketFormController::Field;

TicketAddNewView::TicketAddNewView(TicketAddNewController &controller, QWidget *parent)
    : TicketFormView(controller, parent)
{
    setObjectName(QStringLiteral("TicketAddNewView"));
    const AppLocalizations &texts = localizedTexts(this);
    auto *subject = ticket_form::lineField(texts.subject(), texts.subject(), QStringLiteral("subjectField"));
    auto *description =
        ticket_form::textField(texts.description(), texts.description(), QStringLiteral("descriptionField"), 4);
    auto *priority = ticket_form::dropdown(texts.priority(), texts.priority(), QStringLiteral("priorityField"));
    auto *purpose = ticket_form::dropdown(texts.purpose(), texts.purpose(), QStringLiteral("purposeField"));
    auto *type =
        ticket_form::dropdown(texts.datapointType(), texts.datapointType(), QStringLiteral("datapointTypeField"));
    auto *datapoint = ticket_form::dropdown(texts.datapoint(), texts.datapoint(), QStringLiteral("datapointField"));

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
    if (controller.image()) {
        _image = new ImageDisplay(*controller.image());
        _image->setObjectName(QStringLiteral("alertImage"));
        addWidget(_image);
    }
    addButtons([&controller] { return controller.submit(); });

    if (controller.isManully()) {
        QLineEdit *edit = ticket_form::lineEdit(subject);
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
    }
}
