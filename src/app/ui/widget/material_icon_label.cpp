/*
 * Bakes one glyph, tinted with the palette's text colour, into a pixmap; the constructor and each
 * palette change go through draw(), so the baked colour follows the palette.
 */
#include "app/ui/widget/material_icon_label.h"

#include "app/ui/widget/material_icon.h"

#include <QEvent>

MaterialIconLabel::MaterialIconLabel(char16_t glyph, int size, QWidget *parent)
    : QLabel(parent), _glyph(glyph), _size(size)
{
    setFixedSize(size, size);
    draw();
}

void MaterialIconLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        draw();
}

void MaterialIconLabel::draw()
{
    setPixmap(materialPixmap(_glyph, palette().color(QPalette::WindowText), _size, devicePixelRatioF()));
}
