/*
 * Ties a sample view's build cycle to the corner buttons and the navigator. Each built signal runs
 * contentBuilt(), which records the orientation and updates the buttons; resizeEvent() later
 * compares the new shape with that record to decide on a rebuild. Closing and showing dialogs go
 * through the registered navigator.
 */
#include "app/ui/widget/full_screen_page.h"

#include "app/core/registry.h"
#include "app/navigation/navigator.h"
#include "app/ui/widget/full_screen_buttons.h"

#include <QDialog>
#include <QResizeEvent>
#include <QToolButton>

namespace {

// Null when no navigator is registered, so callers check it: close then does nothing, and a dialog
// opens by itself.
navigation::Navigator *navigator()
{
    return core::Registry::isRegistered<navigation::Navigator>()
               ? &core::Registry::find<navigation::Navigator>()
               : nullptr;
}

} // namespace

FullScreenPage::FullScreenPage(const QString &key, QWidget *parent) : SampleView(key, parent)
{
    _buttons = new FullScreenButtons(this);
    connect(closeButton(), &QToolButton::clicked, this, [this] {
        // pop() is called only while this page is the current one, so a click here cannot take
        // another page off.
        if (navigation::Navigator *shown = navigator(); shown && shown->current() == this)
            shown->pop();
    });
    connect(infoButton(), &QToolButton::clicked, this, [this] { showInformation(); });
    connect(this, &SampleView::built, this, [this] { contentBuilt(); });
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

void FullScreenPage::contentBuilt()
{
    // A square page counts as landscape. Built at 400 by 800, the page keeps its content at 500 by
    // 800 and builds it again at 900 by 800.
    _portrait = height() > width();
    // Close leaves the page in every state: loading, empty and failed too.
    const bool record = showsRecord();
    infoButton()->setVisible(record);
    shareButton()->setVisible(record);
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
    SampleView::resizeEvent(event);
    if ((height() > width()) != _portrait && showsRecord())
        rebuild();
}
