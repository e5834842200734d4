#include "app/ui/widget/drawer_overlay.h"

#include "app/navigation/routes.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace {
constexpr int kScrimAlpha = 80;
}

DrawerOverlay *DrawerOverlay::open(QWidget *host, QWidget *drawer, QWidget *opener)
{
    auto *overlay = new DrawerOverlay(host, drawer);
    overlay->_opener = opener;
    overlay->show();
    overlay->raise();
    overlay->setFocus(Qt::PopupFocusReason);
    return overlay;
}

void DrawerOverlay::toggle(QWidget *host, QWidget *opener)
{
    if (DrawerOverlay *open = on(host)) {
        open->dismiss();
        return;
    }
    if (QWidget *drawer = navigation::Routes::drawer())
        DrawerOverlay::open(host, drawer, opener);
}

DrawerOverlay *DrawerOverlay::on(const QWidget *host)
{
    const auto overlays = host->findChildren<DrawerOverlay *>(QString(), Qt::FindDirectChildrenOnly);
    for (DrawerOverlay *overlay : overlays)
        if (!overlay->_dismissed)
            return overlay;
    return nullptr;
}

DrawerOverlay::DrawerOverlay(QWidget *host, QWidget *drawer) : QWidget(host), _drawer(drawer)
{
    setObjectName(QStringLiteral("drawerOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    drawer->setParent(this);
    drawer->setAutoFillBackground(true);
    drawer->installEventFilter(this);
    host->installEventFilter(this);
    place();
    drawer->show();
}

QRect DrawerOverlay::drawerRect() const
{
    const int width = qMin(kDrawerWidth, this->width());
    const int x = layoutDirection() == Qt::RightToLeft ? this->width() - width : 0;
    return QRect(x, 0, width, height());
}

void DrawerOverlay::place()
{
    setGeometry(parentWidget()->rect());
    if (_drawer)
        _drawer->setGeometry(drawerRect());
}

void DrawerOverlay::dismiss()
{
    if (_dismissed)
        return;
    _dismissed = true;
    // Hidden with the focus, the overlay would pass it on to whatever
    // follows it in the window.
    if (QWidget *focus = QApplication::focusWidget();
        (!focus || focus == this || isAncestorOf(focus)) && _opener && _opener->isVisible())
        _opener->setFocus(Qt::OtherFocusReason);
    hide();
    emit closed();
    deleteLater();
}

bool DrawerOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        place();
    // The drawer closes itself by hiding (a tap on the group already shown).
    if (watched == _drawer && event->type() == QEvent::Hide && !_dismissed)
        dismiss();
    return QWidget::eventFilter(watched, event);
}

void DrawerOverlay::mousePressEvent(QMouseEvent *event)
{
    if (!drawerRect().contains(event->position().toPoint()))
        dismiss();
    event->accept();
}

void DrawerOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DrawerOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, kScrimAlpha));
}

bool DrawerOverlay::focusNextPrevChild(bool next)
{
    if (!_drawer || _dismissed)
        return QWidget::focusNextPrevChild(next);
    const auto takesTab = [this](const QWidget *widget) {
        return _drawer->isAncestorOf(widget) && widget->isVisibleTo(_drawer) && widget->isEnabled() &&
               (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy();
    };
    // The window's focus chain, from where the focus is, round to the
    // drawer's next stop (the chain is a ring: the last stop leads to the first).
    QWidget *from = QApplication::focusWidget();
    if (!from || (from != this && !isAncestorOf(from)))
        from = this;
    QWidget *found = nullptr;
    for (QWidget *widget = next ? from->nextInFocusChain() : from->previousInFocusChain();
         widget && widget != from;
         widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain())
        if (takesTab(widget)) {
            found = widget;
            break;
        }
    if (!found)
        return true; // nothing to go to: the focus stays
    found->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Into view in every scrolling area it lies in.
    for (QWidget *parent = found->parentWidget(); parent && parent != _drawer;
         parent = parent->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(parent);
            area && area->widget() && area->widget()->isAncestorOf(found))
            area->ensureWidgetVisible(found, 0, 0);
    return true;
}
