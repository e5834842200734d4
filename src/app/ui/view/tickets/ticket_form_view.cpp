#include "app/ui/view/tickets/ticket_form_view.h"

#include "app/navigation/ticket_routes.h"
#include "app/ui/widget/localized_texts.h"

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
    applyBusy();
}

void TicketFormView::applyBusy()
{
    for (TicketFormField *dropdown : std::as_const(_dropdowns))
        dropdown->setVisible(!_controller.isBusy() && (!_shownWhen || _shownWhen(dropdown)));
}
