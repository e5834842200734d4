#pragma once

#include "charts/core/chart_behavior.h"
#include "charts/core/chart_hit.h"
#include "charts/core/chart_text.h"
#include "charts/core/number_format.h"

#include <QObject>
#include <QPointer>
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class QTimer;
class QVariantAnimation;

namespace charts {

// The gesture that shows a tooltip, trackball or crosshair; a long press is the
// desktop's press-and-hold.
enum class ActivationMode { SingleTap, DoubleTap, LongPress, None };
// Where a tooltip stands: by its data point, or at the pointer that showed it.
enum class TooltipPosition { Auto, Pointer };

// What a tooltip is about to show; the render callback may rewrite header and text.
struct TooltipRenderArgs {
    QString header;
    QString text;
    int seriesIndex = -1;
    int pointIndex = -1;
    QPointF location;
};

// A price bar's values one per line, "Open : 98.97" ("98.97 : Open" right to left),
// in the order open, high, low, close; values a bar lacks are left out.
QStringList priceLines(const PriceValues &prices, const NumberFormatter &format, int decimalPlaces,
                       bool rightToLeft);

// Shows the point under a tap (or under the mouse) in a bubble. The text follows
// format, in which "point.x", "point.y" and "series.name" stand for the point's
// x, its y and its series' name. Without a format, a financial bar shows its x and
// then its prices (priceLines).
class TooltipBehavior : public QObject, public ChartBehavior {
    Q_OBJECT
public:
    explicit TooltipBehavior(QObject *parent = nullptr);
    ~TooltipBehavior() override;

    bool enable = true;
    ActivationMode activationMode = ActivationMode::SingleTap;
    bool showOnHover = true;       // desktop pointers also show it while hovering
    TooltipPosition tooltipPosition = TooltipPosition::Auto;
    QString format;                // empty: "point.x : point.y" ("point.y : point.x" right to left)
    std::optional<QString> header; // unset: the series name; empty: no header line
    int decimalPlaces = 3;
    int animationDuration = 350;
    int duration = 3000;
    bool canShowMarker = true;
    TextStyle textStyle{10};
    std::function<void(TooltipRenderArgs &)> onTooltipRender;
    // Draws the tooltip's content itself into a box of builderSize (a template:
    // pictures and texts) in place of header, marker and text.
    std::function<void(QPainter &, const QRectF &, const TooltipRenderArgs &)> builder;
    QSizeF builderSize{70, 40};
    QColor color; // the bubble's fill; invalid: the theme's

    // Shows the tooltip for the point at position; false when there is none.
    // With the pointer position it stands at position, otherwise by the point.
    bool showAt(ChartView &view, QPointF position);
    void hide(ChartView &view);

    bool isShown() const { return _shown.has_value(); }
    QString shownText() const { return _text; }
    QString shownHeader() const { return _header; }
    std::optional<ChartHit> shownHit() const { return _shown; }
    QRectF bubbleRect() const { return _bubble; }
    // Where the bubble's arrow points.
    QPointF anchor() const { return _anchor; }

    bool handlePointer(ChartView &view, const PointerEvent &event) override;
    bool answersDoubleTap() const override { return enable && activationMode == ActivationMode::DoubleTap; }
    void paintOverlay(QPainter &painter, const ChartView &view) const override;

private:
    void layoutBubble(const ChartView &view);

    std::optional<ChartHit> _shown;
    QPointF _anchor;
    QString _header;
    QString _text;
    QRectF _bubble;
    double _opacity = 1;
    QPointer<QTimer> _hideTimer;
    QPointer<QVariantAnimation> _fade;
};

} // namespace charts
