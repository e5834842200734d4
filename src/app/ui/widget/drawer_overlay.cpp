#include "app/ui/widget/drawer_overlay.h"

#include "app/navigation/routes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kScrimAlpha = 80;
}

DrawerOverlay *DrawerOverlay::open(QWidget *host, QWidget *drawer)
{
    auto *overlay = new DrawerOverlay(host, drawer);
    overlay->show();
    overlay->raise();
    overlay->setFocus(Qt::PopupFocusReason);
    return overlay;
}

void DrawerOverlay::toggle(QWidget *host)
{
    if (DrawerOverlay *open = on(host)) {
        open->dismiss();
        return;
    }
    if (QWidget *drawer = navigation::Routes::drawer())
        DrawerOverlay::open(host, drawer);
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
