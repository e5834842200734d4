/*
 * Stacks three icon buttons in a child widget that lies over a view. The widget filters the view's
 * events and runs place() again when the view changes size or layout direction. Each button paints
 * a translucent disc first and then lets QToolButton draw the icon over it, so the icon stays
 * readable on any content. Anyone who changes which buttons show, or puts new widgets in the view,
 * must call place() to fit and raise the column again.
 */
#include "app/ui/widget/full_screen_buttons.h"

#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"

#include <QEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A corner button that reads over any content: its icon stands on a round
// backing of the page's colour, and both follow a theme switch.
class CornerButton : public QToolButton {
public:
    // The icon is tinted here as well as in changeEvent(), which only hears of palette changes
    // that come later.
    CornerButton(char16_t glyph, QWidget *parent) : QToolButton(parent), _glyph(glyph) { tint(); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The inner block ends this painter before the base paintEvent() opens its own: a
            // widget can have only one active painter at a time.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            QColor backing = palette().color(QPalette::Window);
            backing.setAlphaF(0.85f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(backing);
            // Two pixels stay free on each side: a 35-pixel button gets a 31-pixel disc starting
            // at (2, 2).
            const double diameter = qMin(width(), height()) - 4;
            painter.drawEllipse(
                QRectF((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter));
        }
        QToolButton::paintEvent(event);
    }

    void changeEvent(QEvent *event) override
    {
        QToolButton::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            tint();
    }

private:
    void tint() { setIcon(materialIcon(_glyph, palette().color(QPalette::WindowText))); }

    char16_t _glyph;
};

QToolButton *cornerButton(char16_t glyph, const QString &toolTip, const char *name, QWidget *parent)
{
    auto *button = new CornerButton(glyph, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(FullScreenButtons::kSize, FullScreenButtons::kSize);
    button->setToolTip(toolTip);
    return button;
}

} // namespace

FullScreenButtons::FullScreenButtons(QWidget *view) : QWidget(view)
{
    setObjectName(QStringLiteral("fullScreenButtons"));
    const AppLocalizations &texts = localizedTexts(view);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _close = cornerButton(MaterialGlyph::cancel, texts.closeThisView(), "closeButton", this);
    _info = cornerButton(MaterialGlyph::info, texts.moreInformationOnThis(), "infoButton", this);
    _share = cornerButton(MaterialGlyph::share, texts.shareThisView(), "shareButton", this);
    column->addWidget(_close);
    column->addWidget(_info);
    column->addWidget(_share);
    view->installEventFilter(this);
    place();
}

void FullScreenButtons::place()
{
    QWidget *view = parentWidget();
    // The size must be settled before x is worked out from width(). Hidden buttons take no room in
    // the layout, so the column shrinks to those that show. In a view 400 wide, a 35-wide column
    // goes to x = 365, or to 0 right to left.
    adjustSize();
    const int x = view->layoutDirection() == Qt::RightToLeft ? 0 : view->width() - width();
    move(x, 0);
    raise();
}

bool FullScreenButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        place();
    return QWidget::eventFilter(watched, event);
}
