#include "app/navigation/screen_fit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace screen_fit {

namespace {

// The frame the window system has drawn around a shown window; none before.
QMargins ownFrame(const QWidget *window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

bool isFramed(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return type != Qt::ToolTip && type != Qt::Popup && type != Qt::SplashScreen &&
           !window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// Fits its window whenever the application has chosen the window's size or
// place and something has changed under it: the window shows, the window
// system frames it, it moves to another screen, a dialog grows with its
// content.
class Keeper : public QObject {
public:
    explicit Keeper(QWidget *window) : QObject(window), _window(window)
    {
        setObjectName(QStringLiteral("screenFitKeeper"));
        window->installEventFilter(this);
        fitNow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != _window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            schedule();
            break;
        case QEvent::ScreenChangeInternal:
            schedule();
            break;
        case QEvent::Resize:
            // A dialog that grows with its content stays on the screen.
            if (qobject_cast<QDialog *>(_window) && _window->isVisible()) {
                schedule();
                break;
            }
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::WindowActivate:
            if (ownFrame(_window) != _frame)
                schedule();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void schedule()
    {
        if (_scheduled)
            return;
        _scheduled = true;
        // After the event: a dialog sizes itself in its own show handler.
        QMetaObject::invokeMethod(
            this,
            [this] {
                _scheduled = false;
                fitNow();
            },
            Qt::QueuedConnection);
    }

    void fitNow()
    {
        if (!_window)
            return;
        _frame = ownFrame(_window);
        // A dialog's size and place are the application's choice each time;
        // the main window's until someone else resizes it.
        if (!qobject_cast<QDialog *>(_window) && _window->size() != _chosen && _chosen.isValid())
            return;
        // The page stack's minimum follows the room it has: measured again
        // first, or a minimum taken before the frame was known (the room
        // without it) would keep the window that wide.
        for (QWidget *child : _window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->updateGeometry();
        if (QLayout *layout = _window->layout())
            layout->activate();
        fit(_window);
        _chosen = _window->size();
    }

    QPointer<QWidget> _window;
    QSize _chosen;
    QMargins _frame;
    bool _scheduled = false;
};

} // namespace

QRect availableArea(const QWidget *window)
{
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins frameMargins(const QWidget *window)
{
    if (!isFramed(window))
        return {};
    const QMargins own = ownFrame(window);
    if (!own.isNull() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return own;
    // Not framed yet: a window manager frames this one as it framed the others.
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !isFramed(other))
            continue;
        const QMargins theirs = ownFrame(other);
        if (!theirs.isNull())
            return theirs;
    }
    return {};
}

QSize room(const QWidget *window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QMargins frame = frameMargins(window);
    return QSize(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom())
        .expandedTo(QSize(1, 1));
}

void fit(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;
    // A window nobody has sized yet still has Qt's default size, which Qt
    // replaces by its content's size as it shows; resizing it here would
    // keep the default (a two-line question at 640x480). It is fitted once shown.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized))
        return;
    const QSize size = window->size().boundedTo(room(window)).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    // A window never placed is placed by the window system, inside the area.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved))
        return;
    const QMargins frame = frameMargins(window);
    const QSize outer = window->size().grownBy(frame);
    const QPoint at = window->pos(); // where the frame begins
    const QPoint inside(qMax(area.left(), qMin(at.x(), area.left() + area.width() - outer.width())),
                        qMax(area.top(), qMin(at.y(), area.top() + area.height() - outer.height())));
    if (inside != at)
        window->move(inside);
}

void keepFitted(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    if (window->findChild<QObject *>(QStringLiteral("screenFitKeeper"), Qt::FindDirectChildrenOnly))
        return;
    new Keeper(window);
}

} // namespace screen_fit

namespace navigation {

QSize PageStack::minimumSizeHint() const
{
    const QSize wanted = QStackedWidget::minimumSizeHint();
    if (!isWindow() && window())
        return wanted.boundedTo(screen_fit::room(window()));
    return wanted;
}

} // namespace navigation
