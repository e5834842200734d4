/*
 * Decodes bytes or base64 into an image and paints it scaled into the widget. The view is kept as
 * a zoom relative to the fitted scale plus an offset of the picture's centre, and imageRect works
 * out the drawn place from these and the widget's current size. Wheel and drag events go through
 * zoomBy and panBy, which limit the offset before they ask for a repaint.
 */
#include "app/ui/widget/picture_viewer.h"

#include "app/helpers/untrusted_bytes.h"
#include "app/ui/widget/localized_texts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

PictureViewer::PictureViewer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pictureViewer"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(50, 50);
}

bool PictureViewer::setImageBytes(const QByteArray &bytes)
{
    untrusted_bytes::Refusal why = untrusted_bytes::Refusal::unreadable;
    // setImage clears _refusal, so the reason is stored only after it; the other order would lose
    // it.
    setImage(untrusted_bytes::decodeImage(bytes, &why).value_or(QImage()));
    if (!hasImage())
        _refusal = why;
    return hasImage();
}

bool PictureViewer::setBase64(QStringView base64)
{
    untrusted_bytes::Refusal why = untrusted_bytes::Refusal::unreadable;
    setImage(untrusted_bytes::decodeBase64Image(base64, &why).value_or(QImage()));
    if (!hasImage())
        _refusal = why;
    return hasImage();
}

void PictureViewer::setImage(const QImage &image)
{
    _image = image;
    _refusal.reset();
    fit();
}

QString PictureViewer::describe(untrusted_bytes::Refusal refusal, const QWidget *widget)
{
    const AppLocalizations &texts = localizedTexts(widget);
    return refusal == untrusted_bytes::Refusal::tooLarge ? texts.pictureTooLarge()
                                                         : texts.pictureUnreadable();
}

QString PictureViewer::failureReason() const
{
    return _refusal && _image.isNull() ? describe(*_refusal, this) : QString();
}

void PictureViewer::setFailureText(const QString &text)
{
    _failure = text;
    update();
}

qreal PictureViewer::fittedScale() const
{
    if (_image.isNull() || _image.width() <= 0 || _image.height() <= 0)
        return 1.0;
    // The smaller ratio keeps the whole picture in view: 800 x 400 in a 400 x 400 widget gives
    // min(0.5, 1.0) = 0.5.
    return std::min(width() / qreal(_image.width()), height() / qreal(_image.height()));
}

QRectF PictureViewer::imageRect() const
{
    if (_image.isNull())
        return {};
    const QSizeF size = QSizeF(_image.size()) * fittedScale() * _zoom;
    QRectF rect(QPointF(), size);
    rect.moveCenter(QPointF(width() / 2.0, height() / 2.0) + _offset);
    return rect;
}

void PictureViewer::fit()
{
    _zoom = 1.0;
    _offset = {};
    update();
}

void PictureViewer::zoomBy(qreal factor, QPointF anchor)
{
    if (_image.isNull())
        return;
    const qreal zoom = std::clamp(_zoom * factor, 1.0, kMaxZoom);
    // Taken after the clamp, so at a zoom limit the ratio is 1 and the offset stays put.
    const qreal applied = zoom / _zoom;
    // The point under the anchor stays under it.
    const QPointF centre = QPointF(width() / 2.0, height() / 2.0) + _offset;
    // With no offset, an anchor 100 right of the centre and a zoom from 1 to 1.25 give 100 * (1 -
    // 1.25) = -25, which cancels the point's drift to 125.
    _offset += (anchor - centre) * (1.0 - applied);
    _zoom = zoom;
    clampOffset();
    update();
}

void PictureViewer::panBy(QPointF delta)
{
    _offset += delta;
    clampOffset();
    update();
}

void PictureViewer::clampOffset()
{
    // The picture may not leave more of the view empty than the fitted picture did.
    const QSizeF size = QSizeF(_image.size()) * fittedScale() * _zoom;
    // Half the overhang: 1000 drawn in 400 allows 300 either way, while a side that fits allows 0
    // and stays centred.
    const qreal maxX = std::max(0.0, (size.width() - width()) / 2.0);
    const qreal maxY = std::max(0.0, (size.height() - height()) / 2.0);
    _offset.setX(std::clamp(_offset.x(), -maxX, maxX));
    _offset.setY(std::clamp(_offset.y(), -maxY, maxY));
}

void PictureViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (_image.isNull()) {
        painter.setPen(palette().color(QPalette::WindowText));
        const QString reason = failureReason();
        painter.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap,
                         reason.isEmpty() ? _failure : _failure + QLatin1Char('\n') + reason);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), _image);
}

void PictureViewer::wheelEvent(QWheelEvent *event)
{
    // Two notches (240) give a factor of 1.25 squared, 1.5625; one notch back gives 0.8.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        zoomBy(std::pow(kWheelStep, steps), event->position());
    event->accept();
}

void PictureViewer::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        _dragFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void PictureViewer::mouseMoveEvent(QMouseEvent *event)
{
    if (!_dragFrom)
        return;
    panBy(event->position() - *_dragFrom);
    // Moving the start along makes each delta incremental, so travel beyond the pan limit is not
    // saved up and the picture follows at once when the drag turns back.
    _dragFrom = event->position();
}

void PictureViewer::mouseReleaseEvent(QMouseEvent *)
{
    _dragFrom.reset();
    unsetCursor();
}

void PictureViewer::mouseDoubleClickEvent(QMouseEvent *)
{
    fit();
}

void PictureViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The new size changes the fitted scale and with it the pan limits; the zoom is kept.
    clampOffset();
}
