/*
 * Chooses the body from the right given at construction: without it the denial label is set at
 * once, with it the subclass supplies the form later. Title and denial text both pass through
 * applyTexts(), which runs at setTitle() and again at a language switch.
 */
#include "app/ui/pages/tickets/ticket_form_page.h"

#include "app/l10n/language_follower.h"
#include "app/ui/view/tickets/ticket_form_view.h"

#include <QLabel>
#include <QScrollArea>

TicketFormPage::TicketFormPage(const QString &objectName, bool allowed, QWidget *parent)
    : MenuPageScaffold(QString(), parent), _allowed(allowed)
{
    setObjectName(objectName);
    showBackButton();
    l10n::followLanguage(this, [this] { applyTexts(); });
    if (_allowed)
        return;
    _denied = new QLabel(localizedTexts(this).grantPermissionToAccessMaintenanceModuleMsg());
    _denied->setObjectName(QStringLiteral("deniedText"));
    _denied->setTextFormat(Qt::PlainText);
    _denied->setWordWrap(true);
    _denied->setAlignment(Qt::AlignCenter);
    _denied->setContentsMargins(24, 24, 24, 24);
    setBody(_denied);
}

void TicketFormPage::setTitle(TextGetter title)
{
    // The getter is kept instead of its text, so the title can be read again in another language.
    _title = title;
    applyTexts();
}

void TicketFormPage::applyTexts()
{
    const AppLocalizations &texts = localizedTexts(this);
    // Either pointer may be null here: no title is set until setTitle(), and the denial label
    // exists just for a user without the right.
    if (_title)
        titleLabel()->setText((texts.*_title)());
    if (_denied)
        _denied->setText(texts.grantPermissionToAccessMaintenanceModuleMsg());
}

void TicketFormPage::setForm(TicketFormView *view, Body body)
{
    _view = view;
    // The form's fields are the stops: the area that scrolls them is none,
    // so a click between them leaves the focus where it was.
    if (body == Body::scrolling)
        setScrollingBody(view)->setFocusPolicy(Qt::NoFocus);
    else
        setBody(view);
}
