#include "charts/core/chart_export.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace charts {

QByteArray imageToPdf(const QImage &image)
{
    if (image.isNull())
        return {};
    const QSize pixels = image.size(); // device pixels, whatever the image's pixel ratio
    const bool landscape = pixels.width() > pixels.height();
    // Page sizes are given upright; the orientation turns them.
    const QSizeF upright = landscape ? QSizeF(pixels.height(), pixels.width()) : QSizeF(pixels);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72); // one point per pixel
        writer.setPageLayout(QPageLayout(QPageSize(upright, QPageSize::Point),
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF()));
        QPainter painter(&writer);
        // Deflated as the PNG is: Qt would otherwise store a chart's picture as a
        // JPEG, which blurs and rings around its texts and lines.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        QImage flat = image;
        flat.setDevicePixelRatio(1.0);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels)), flat);
    }
    return bytes;
}

QByteArray imageToPng(const QImage &image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace charts
