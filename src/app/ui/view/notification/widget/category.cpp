/*
 * Draws a section's title row and turns a left click or a key press into the toggled signal. The
 * header never changes its own state: the collapsed flag is fixed at construction and picks the
 * arrow and what a screen reader is told, so whoever handles the signal has to build a new header
 * to show the other state.
 */
#include "app/ui/view/notification/widget/category.h"

#include "app/ui/widget/elided_label.h"
#include "app/ui/widget/focus_mark.h"
#include "app/ui/widget/material_icon.h"
#include "platform/accessible_role.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr char16_t kArrowCircleDown = 0xf181;
constexpr char16_t kArrowCircleUp = 0xf182;
} // namespace

NotificationCategoryHeader::NotificationCategoryHeader(const QString &name, bool collapsed, QWidget *parent)
    : QWidget(parent), _name(name), _collapsed(collapsed)
{
    setObjectName(QStringLiteral("categoryHeader"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // A device's name may be one long word: cut with an ellipsis, never wider than the list.
    auto *title = new ElidedLabel(name);
    title->setObjectName(QStringLiteral("categoryName"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    _arrow = new QLabel;
    _arrow->setObjectName(QStringLiteral("categoryArrow"));
    // Needs the label made just above, as it sets the pixmap on it.
    drawArrow();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 8, 4, 4);
    row->addWidget(title, 1);
    row->addWidget(_arrow);
    // A button that opens and closes its section, named by it.
    setAccessibleName(name.simplified());
    accessible_role::set(this, QAccessible::Button);
    accessible_role::setExpanded(this, !collapsed);
}

void NotificationCategoryHeader::drawArrow()
{
    _arrow->setPixmap(materialPixmap(_collapsed ? kArrowCircleDown : kArrowCircleUp,
                                     palette().color(QPalette::WindowText), 22));
}

void NotificationCategoryHeader::changeEvent(QEvent *event)
{
    // A palette change can come before the constructor has made the arrow, hence the null check
    // below.
    QWidget::changeEvent(event);
    // Placed in the window, or a theme switched while it shows.
    if (event->type() == QEvent::PaletteChange && _arrow)
        drawArrow();
}

void NotificationCategoryHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the header and let go outside it toggles nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit toggled();
}

void NotificationCategoryHeader::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        emit toggled();
        return;
    }
    // Other keys go to the base class, which leaves them ignored so that the parent gets them.
    QWidget::keyPressEvent(event);
}

void NotificationCategoryHeader::paintEvent(QPaintEvent *)
{
    // QWidget repaints on a change of focus when it has a focus policy, so the mark comes and goes
    // without a handler here.
    if (!hasFocus())
        return;
    QPainter painter(this);
    drawFocusMark(painter, rect(), palette(), 4);
}
