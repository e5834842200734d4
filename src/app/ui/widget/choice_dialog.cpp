/*
 * Builds a dialog from a title, a content area and a row of buttons, and lets a coroutine wait for
 * the answer. A click ends in done() with the button's number, which finished() carries to ask().
 * Result 0 is also what a dismissal gives, so a choice numbered 0 cannot be told apart from it.
 */
#include "app/ui/widget/choice_dialog.h"

#include "platform/dialog_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <qcorosignal.h>

ChoiceDialog::ChoiceDialog(const QString &title, bool dismissible, QWidget *parent)
    : QDialog(parent), _dismissible(dismissible)
{
    auto *label = new QLabel(title);
    label->setObjectName(QStringLiteral("dialogTitle"));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    label->setFont(font);
    setWindowTitle(title);
    build(label);
}

ChoiceDialog::ChoiceDialog(QWidget *titleRow, bool dismissible, QWidget *parent)
    : QDialog(parent), _dismissible(dismissible)
{
    build(titleRow);
}

void ChoiceDialog::build(QWidget *titleRow)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(14);
    layout->addWidget(titleRow);
    _content = new QVBoxLayout;
    _content->setSpacing(10);
    layout->addLayout(_content);
    _buttons = new QWidget(this);
    auto *row = new QHBoxLayout(_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch comes first, so buttons added later line up at the trailing end in the order of
    // the addChoice() calls.
    row->addStretch();
    layout->addWidget(_buttons);
    setMinimumWidth(320);
}

QPushButton *ChoiceDialog::addChoice(const QString &text, int result, const QString &objectName)
{
    auto *button = new QPushButton(text, _buttons);
    button->setObjectName(objectName);
    button->setFlat(true);
    // Keeps Enter pressed elsewhere in the dialog from triggering a choice.
    button->setAutoDefault(false);
    _buttons->layout()->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
}

QPushButton *ChoiceDialog::choice(const QString &objectName) const
{
    return _buttons->findChild<QPushButton *>(objectName);
}

// Escape and closing the window both arrive here, so ignoring the call keeps a non-dismissible
// dialog open. The buttons use done() and are not affected.
void ChoiceDialog::reject()
{
    if (_dismissible)
        QDialog::reject();
}

QCoro::Task<int> ChoiceDialog::ask(ChoiceDialog *dialog)
{
    platform::showDialog(dialog, dialog->isDismissible() ? platform::DialogDismiss::byOutsideClick
                                                         : platform::DialogDismiss::byButtons);
    // The result arrives queued, so the dialog must outlive its closing;
    // it is deleted once the result is in.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // The dialog's parent may delete it during the wait; the pointer is then null and the second
    // deletion is skipped.
    QPointer<ChoiceDialog> guard(dialog);
    const int result = co_await qCoro(dialog, &QDialog::finished);
    if (guard)
        guard->deleteLater();
    co_return result;
}
