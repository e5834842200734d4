/*
 * Draws chart columns as plain filled rectangles and supplies the pictures that go with them, both
 * chosen by point index. paint takes its brush from fixedColor, falling back to the fill it was
 * handed, and its rectangle from grownRect. On the picture side an index becomes an asset name,
 * and the name a cached image.
 */
#include "gallery/samples/chart/cartesian_charts/feature_column_painter.h"

#include "gallery/samples/sample_pictures.h"

#include <QHash>
#include <QPainter>

std::optional<QColor> FeatureColumnPainter::fixedColor(int pointIndex)
{
    // Index 2 has no case and falls to nullopt like 5 and above, so paint uses args.fill for it.
    switch (pointIndex) {
    case 0:
        return QColor::fromRgba(0xFFC02127);
    case 1:
        return QColor::fromRgba(0xFF1A9DEB);
    case 3:
        return QColor::fromRgba(0xFFFEFA37);
    case 4:
        return QColor::fromRgba(0xFF3C5C9C);
    default:
        return std::nullopt;
    }
}

QRectF FeatureColumnPainter::grownRect(const QRectF &rect, double animationFactor)
{
    QRectF grown = rect;
    // The clamp keeps the column inside its rectangle: left 10 and width 200 give a right edge of
    // 60 at factor 0.25, and of 210 at 1 or more.
    grown.setRight(rect.left() + rect.width() * std::clamp(animationFactor, 0.0, 1.0));
    return grown;
}

QLinearGradient FeatureColumnPainter::seriesGradient()
{
    QLinearGradient gradient(0.5, 0, 0.5, 1);
    gradient.setColorAt(0, QColor::fromRgba(0xFF5D50CA));
    gradient.setColorAt(0.5, QColor::fromRgba(0xFFB72D91));
    gradient.setColorAt(1, QColor::fromRgba(0xFFFACB76));
    return gradient;
}

void FeatureColumnPainter::paint(QPainter &painter, const charts::SegmentPaintArgs &args) const
{
    if (args.rect.isNull())
        return;
    const std::optional<QColor> fixed = fixedColor(args.index);
    painter.fillRect(grownRect(args.rect, args.animationFactor), fixed ? QBrush(*fixed) : args.fill);
}

namespace social_pictures {

QString assetFor(int pointIndex)
{
    switch (pointIndex) {
    case 0:
        return QStringLiteral("images/youtube.png");
    case 1:
        return QStringLiteral("images/maps_twitter.png");
    case 2:
        return QStringLiteral("images/maps_instagram.png");
    case 3:
        return QStringLiteral("images/maps_snapchat.png");
    default:
        return QStringLiteral("images/maps_facebook.png");
    }
}

QImage pictureFor(int pointIndex)
{
    // Keyed by asset name, so index 4 and all later ones share an entry. A placeholder is stored
    // too, so a failed load is not tried again. The hash has no lock: keep calls on one thread.
    static QHash<QString, QImage> cache;
    const QString asset = assetFor(pointIndex);
    auto it = cache.find(asset);
    if (it == cache.end()) {
        QImage picture = sample_pictures::load(asset);
        it = cache.insert(asset, picture.isNull() ? sample_pictures::placeholderTile() : picture);
    }
    return *it;
}

} // namespace social_pictures
