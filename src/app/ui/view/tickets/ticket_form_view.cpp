#include "app/ui/view/tickets/ticket_form_view.h"

#include "app/navigation/ticket_routes.h"
#include "app/ui/widget/localized_texts.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TicketFormView::TicketFormView(TicketFormController &controller, QWidget *parent)
    : QWidget(parent), _controller(controller), _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(16, 16, 16, 16);
    _column->setSpacing(12);
    connect(&_controller, &BaseController::busyChanged, this, [this] { applyBusy(); });
}

TicketFormField *TicketFormView::field(const QString &name) const
{
    return findChild<TicketFormField *>(name);
}

void TicketFormView::addField(TicketFormField *field, std::optional<TicketFormController::Field> messageOf)
{
    _column->addWidget(field);
    if (messageOf) {
        _messageFields.insert(*messageOf, field);
        ticket_form::bindMessages(_controller, {{*messageOf, field}}, field);
    }
}

void TicketFormView::addWidget(QWidget *widget)
{
    _column->addWidget(widget);
}

QList<TicketFormField *> TicketFormView::addTicketFields(TicketEditFormController &controller, bool labels,
                                                         int descriptionLines)
{
    using Field = TicketFormController::Field;
    const AppLocalizations &texts = localizedTexts(this);
    const auto label = [labels](const QString &text) { return labels ? text : QString(); };
    auto *subject =
        ticket_form::lineField(label(texts.subject()), texts.subject(), QStringLiteral("subjectField"));
    auto *description = descriptionLines > 1
                            ? ticket_form::textField(label(texts.description()), texts.description(),
                                                     QStringLiteral("descriptionField"), descriptionLines)
                            : ticket_form::lineField(label(texts.description()), texts.description(),
                                                     QStringLiteral("descriptionField"));
    auto *priority =
        ticket_form::dropdown(label(texts.priority()), texts.priority(), QStringLiteral("priorityField"));
    auto *purpose =
        ticket_form::dropdown(label(texts.purpose()), texts.purpose(), QStringLiteral("purposeField"));
    auto *type = ticket_form::dropdown(label(texts.datapointType()), texts.datapointType(),
                                       QStringLiteral("datapointTypeField"));
    auto *datapoint =
        ticket_form::dropdown(label(texts.datapoint()), texts.datapoint(), QStringLiteral("datapointField"));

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
    const QList<TicketFormField *> dropdowns{priority, purpose, type, datapoint};
    hideWhileBusy(dropdowns);
    return dropdowns;
}

void TicketFormView::addButtons(std::function<QCoro::Task<>()> submit)
{
    const AppLocalizations &texts = localizedTexts(this);
    _column->addWidget(ticket_form::buttonRow(texts.cancel(), texts.submit(), &_cancel, &_submit));
    _column->addStretch(1);
    connect(_cancel, &QPushButton::clicked, this, [] { ticket_routes::back(); });
    connect(_submit, &QPushButton::clicked, this, [this, submit] { QCoro::connect(submit(), this, [] {}); });
}

void TicketFormView::hideWhileBusy(const QList<TicketFormField *> &dropdowns,
                                   std::function<bool(TicketFormField *)> shownWhen)
{
    _dropdowns = dropdowns;
    _shownWhen = std::move(shownWhen);
    for (TicketFormField *dropdown : std::as_const(_dropdowns))
        dropdown->input()->installEventFilter(this);
    applyBusy();
}

void TicketFormView::applyBusy()
{
    const bool busy = _controller.isBusy();
    // A drop-down hidden with the focus would hand it on to Cancel or
    // Submit, where the user's next Return discards or sends the form.
    _held = nullptr;
    for (TicketFormField *dropdown : std::as_const(_dropdowns)) {
        const bool held = busy && dropdown->isVisible() && dropdown->input()->hasFocus();
        if (held)
            _held = dropdown->input();
        dropdown->setVisible(held || (!busy && (!_shownWhen || _shownWhen(dropdown))));
    }
}

bool TicketFormView::eventFilter(QObject *watched, QEvent *event)
{
    if (!_held || watched != _held)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Tab and Shift+Tab go on; no other key chooses while the lists load.
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    case QEvent::FocusOut: {
        // Left by the user: it goes the way of the others until the load is over.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(
                this, [this] { applyBusy(); }, Qt::QueuedConnection);
        return false;
    }
    default:
        return false;
    }
}
