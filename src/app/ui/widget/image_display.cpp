/*
 * Shows one image centred in the widget, shrunk to fit but never enlarged. Bytes that do not
 * decode become a null image, which every method treats as the empty state.
 */
#include "app/ui/widget/image_display.h"

#include "app/helpers/untrusted_bytes.h"

#include <QPainter>

ImageDisplay::ImageDisplay(const QByteArray &imageBytes, QWidget *parent)
    : QWidget(parent), _image(untrusted_bytes::decodeImage(imageBytes).value_or(QImage()))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

ImageDisplay::ImageDisplay(const QImage &image, QWidget *parent) : QWidget(parent), _image(image)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QRectF ImageDisplay::imageRect() const
{
    if (_image.isNull() || width() <= 0 || height() <= 0)
        return {};
    // A 400 by 200 image in a 100 by 100 widget becomes 100 by 50 at (0, 25); a 40 by 40 one keeps
    // its size at (30, 30).
    QSizeF size = _image.size();
    if (size.width() > width() || size.height() > height())
        size = size.scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
    QRectF rect(QPointF(), size);
    rect.moveCenter(QPointF(width() / 2.0, height() / 2.0));
    return rect;
}

QSize ImageDisplay::sizeHint() const
{
    return _image.isNull() ? QSize(100, 100) : _image.size();
}

void ImageDisplay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (_image.isNull()) {
        // Not a picture we can decode: a quiet empty frame instead of nothing at all.
        painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are
        // cut by one to keep the right and bottom lines visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), _image);
}
