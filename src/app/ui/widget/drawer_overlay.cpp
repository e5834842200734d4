#include "app/ui/widget/drawer_overlay.h"

#include "app/navigation/routes.h"
#include "app/ui/widget/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kScrimAlpha = 80;
}

DrawerOverlay *DrawerOverlay::open(QWidget *host, QWidget *drawer, QWidget *opener)
{
    auto *overlay = new DrawerOverlay(host, drawer);
    overlay->_opener = opener;
    overlay->show();
    overlay->raise();
    if (!focus_ring::focusFirst(drawer))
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
    // The backdrop is no control: a click on the drawer's empty space or on
    // a row that leaves the focus (a branch built anew) never puts it here,
    // where Tab would go on from a place nobody sees. Escape reaches it from
    // the drawer's rows.
    setFocusPolicy(Qt::NoFocus);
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
    focus_ring::step(_drawer, next); // nothing to go to: the focus stays
    return true;
}
