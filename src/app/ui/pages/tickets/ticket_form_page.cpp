#include "app/ui/pages/tickets/ticket_form_page.h"

#include "app/ui/view/tickets/ticket_form_view.h"
#include "app/ui/widget/localized_texts.h"

#include <QLabel>

TicketFormPage::TicketFormPage(const QString &objectName, bool allowed, QWidget *parent)
    : MenuPageScaffold(QString(), parent), _allowed(allowed)
{
    setObjectName(objectName);
    showBackButton();
    if (_allowed)
        return;
    auto *denied = new QLabel(localizedTexts(this).grantPermissionToAccessMaintenanceModuleMsg());
    denied->setObjectName(QStringLiteral("deniedText"));
    denied->setTextFormat(Qt::PlainText);
    denied->setWordWrap(true);
    denied->setAlignment(Qt::AlignCenter);
    denied->setContentsMargins(24, 24, 24, 24);
    setBody(denied);
}

void TicketFormPage::setTitle(const QString &title)
{
    titleLabel()->setText(title);
}

void TicketFormPage::setForm(TicketFormView *view, Body body)
{
    _view = view;
    if (body == Body::scrolling)
        setScrollingBody(view);
    else
        setBody(view);
}
