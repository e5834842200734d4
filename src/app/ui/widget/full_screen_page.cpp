#include "app/ui/widget/full_screen_page.h"

#include "app/core/registry.h"
#include "app/navigation/navigator.h"
#include "app/ui/widget/full_screen_buttons.h"

#include <QDialog>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

navigation::Navigator *navigator()
{
    return core::Registry::isRegistered<navigation::Navigator>()
               ? &core::Registry::find<navigation::Navigator>()
               : nullptr;
}

} // namespace

FullScreenPage::FullScreenPage(QWidget *parent) : QWidget(parent)
{
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _buttons = new FullScreenButtons(this);
    connect(closeButton(), &QToolButton::clicked, this, [this] {
        if (navigation::Navigator *shown = navigator(); shown && shown->current() == this)
            shown->pop();
    });
    connect(infoButton(), &QToolButton::clicked, this, [this] { showInformation(); });
}

QToolButton *FullScreenPage::closeButton() const
{
    return _buttons->closeButton();
}

QToolButton *FullScreenPage::infoButton() const
{
    return _buttons->infoButton();
}

QToolButton *FullScreenPage::shareButton() const
{
    return _buttons->shareButton();
}

void FullScreenPage::setContent(QWidget *content, bool showButtons)
{
    if (_content) {
        _layout->removeWidget(_content);
        _content->deleteLater();
    }
    _content = content;
    _portrait = height() > width();
    // Close leaves the page in every state: loading, empty and failed too.
    infoButton()->setVisible(showButtons);
    shareButton()->setVisible(showButtons);
    _layout->addWidget(_content);
    _buttons->place();
}

void FullScreenPage::showInformationDialog(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("informationDialog"));
    if (navigation::Navigator *shown = navigator())
        shown->showDialog(dialog, navigation::Navigator::Dismiss::byOutsideClick);
    else
        dialog->open();
}

void FullScreenPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if ((height() > width()) != _portrait && showsRecord())
        rebuild();
}
