/*
 * Draws an app bar button's glyph into an icon and keeps icon and tooltip up to date. paintGlyph()
 * is the one place that makes the icon; the constructor, setGlyph() and changeEvent() all go
 * through it. The tooltip is kept as a pointer to a text method, so a language switch can call it
 * again.
 */
#include "app/ui/widget/app_bar_button.h"

#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QTransform>

namespace {

// Glyphs that point a way read the other way round right to left.
bool pointsAWay(char16_t glyph)
{
    return glyph == MaterialGlyph::arrowBack;
}

} // namespace

AppBarButton::AppBarButton(char16_t glyph, QWidget *parent) : QToolButton(parent), _glyph(glyph)
{
    setAutoRaise(true);
    setIconSize(QSize(24, 24));
    paintGlyph();
}

void AppBarButton::setGlyph(char16_t glyph)
{
    _glyph = glyph;
    paintGlyph();
}

QColor AppBarButton::glyphColour() const
{
    return palette().color(QPalette::WindowText);
}

// A null text clears the tooltip and leaves later language switches nothing to do.
void AppBarButton::setToolTipText(Text text)
{
    _toolTip = text;
    setToolTip(text ? (localizedTexts(this).*text)() : QString());
}

void AppBarButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::LocaleChange && _toolTip)
        setToolTip((localizedTexts(this).*_toolTip)());
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        paintGlyph();
}

void AppBarButton::keyPressEvent(QKeyEvent *event)
{
    // A tool button knows only Space; Enter of the keypad counts as Return.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // With Shift, Ctrl or Alt held the key is not plain and goes on to QToolButton.
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void AppBarButton::paintGlyph()
{
    constexpr int size = 24;
    QPixmap pixmap = materialPixmap(_glyph, glyphColour(), size, 3.0);
    if (pointsAWay(_glyph) && layoutDirection() == Qt::RightToLeft) {
        pixmap = pixmap.transformed(QTransform::fromScale(-1, 1));
        // The mirrored pixmap is a new one; the ratio makes it count as the same size as the
        // unmirrored.
        pixmap.setDevicePixelRatio(3.0);
    }
    setIcon(QIcon(pixmap));
}

AppBarButton *appBarButton(const QString &objectName, char16_t glyph, AppBarButton::Text toolTip)
{
    auto *button = new AppBarButton(glyph);
    button->setObjectName(objectName);
    button->setToolTipText(toolTip);
    return button;
}
