/*
 * Lays out the selection controls and holds no selection itself: clicks leave as signals, and the
 * owner writes the resulting state back through `showSelection`.
 */
#include "app/ui/view/notification/notification_selection_bar.h"

#include "app/ui/view/notification/widget/badge.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

NotificationSelectionBar::NotificationSelectionBar(const QString &selectAllText, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("selectionBar"));
    auto *selection = new QHBoxLayout(this);
    selection->setContentsMargins(0, 0, 0, 0);
    _selectAllText = new QLabel(selectAllText);
    _selectAll = new QCheckBox;
    _selectAll->setObjectName(QStringLiteral("selectAllBox"));
    // Its text is the label beside it, which a check box does not read.
    _selectAll->setAccessibleName(selectAllText);
    // `clicked` fires for the user only, not for `setChecked`, so `showSelection` can set the box
    // without reporting a new choice.
    connect(_selectAll, &QCheckBox::clicked, this, &NotificationSelectionBar::selectAllClicked);
    _deleteBadge = new NotificationDeleteBadge;
    connect(_deleteBadge, &QToolButton::clicked, this, &NotificationSelectionBar::deleteClicked);
    selection->addWidget(_selectAllText);
    selection->addWidget(_selectAll);
    selection->addWidget(_deleteBadge);
}

void NotificationSelectionBar::setSelectAllText(const QString &text)
{
    _selectAllText->setText(text);
    _selectAll->setAccessibleName(text);
}

void NotificationSelectionBar::showSelection(bool isSelectAll, int selected)
{
    // The click has already flipped the box by itself; this sets it to the state the owner passes,
    // whichever way it stood.
    _selectAll->setChecked(isSelectAll);
    _deleteBadge->setCount(selected);
}
