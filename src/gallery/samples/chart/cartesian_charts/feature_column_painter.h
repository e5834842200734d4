#pragma once

#include "charts/cartesian/cartesian_series.h"

#include <QImage>
#include <QLinearGradient>
#include <QString>

// The column painter of the feature samples with pictures (data label template,
// tooltip template): each column a plain rectangle in a fixed colour by its
// position, the third keeping the fill the series prepared (its gradient), any
// sixth or later column too. No rounded corners, border or track. While the
// series animates, a column grows from its own left edge.
class FeatureColumnPainter : public charts::PointSegmentPainter {
public:
    // The fixed fill of point index; nullopt: the series' own fill.
    static std::optional<QColor> fixedColor(int pointIndex);
    // The column drawn for rect at animation factor.
    static QRectF grownRect(const QRectF &rect, double animationFactor);
    // The gradient these samples give their column series: 0xFF5D50CA, 0xFFB72D91
    // and 0xFFFACB76 from the top centre to the bottom centre.
    static QLinearGradient seriesGradient();

    void paint(QPainter &painter, const charts::SegmentPaintArgs &args) const override;
};

// The pictures of the five social categories ("YouTube", "Twitter", "Instagram",
// "Snapchat", "Facebook") that the label and tooltip templates show, by point
// index; any index from 4 on takes the last.
namespace social_pictures {

QString assetFor(int pointIndex);
// The picture (the neutral tile when it cannot be read), read once.
QImage pictureFor(int pointIndex);

} // namespace social_pictures
