#pragma once

#include "charts/core/chart_behavior.h"
#include "charts/core/tooltip_behavior.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QStringList>

#include <optional>

class QTimer;

namespace charts {

class CartesianChart;
struct ChartTheme;

// Shared by the trackball and the crosshair: what shows them (the activation gesture,
// dragging, and hovering with a mouse), and hiding hideDelay after the pointer is
// released or leaves the chart, unless shouldAlwaysShow.
class PointerTracking : public QObject, public ChartBehavior {
    Q_OBJECT
public:
    ~PointerTracking() override;

    bool enable = true;
    ActivationMode activationMode = ActivationMode::SingleTap;
    bool showOnHover = true; // desktop pointers track while hovering
    bool shouldAlwaysShow = false;
    int hideDelay = 0; // ms after the pointer is released or leaves
    QColor lineColor;  // invalid: the theme's text colour, faded
    double lineWidth = 1;
    QList<qreal> lineDashArray;

    // Shows at the pixel position; false (and hidden) when there is nothing to show.
    bool showAt(CartesianChart &chart, QPointF position);
    void hide(ChartView &view);
    bool isShown() const { return _position.has_value(); }
    std::optional<QPointF> position() const { return _position; }

    bool handlePointer(ChartView &view, const PointerEvent &event) override;
    bool answersDoubleTap() const override { return enable && activationMode == ActivationMode::DoubleTap; }
    // True while a hide after hideDelay is pending.
    bool isHidePending() const;

protected:
    // Works out what to show for position; false when nothing.
    virtual bool track(const CartesianChart &chart, QPointF position) = 0;
    QPen linePen(const ChartTheme &theme) const;

private:
    // True when a move or hover at position leaves what is shown in place.
    bool keepsPlace(const CartesianChart &chart, QPointF position) const;
    // Hides after hideDelay (at once without one), unless shouldAlwaysShow.
    void scheduleHide(ChartView &view);

    std::optional<QPointF> _position;
    QPointer<QTimer> _hideTimer;
};

// A value box drawn at anchor (its centre) or to the side of it.
void paintInfoBox(QPainter &painter, const QRectF &box, const QStringList &lines, const ChartTheme &theme,
                  const QList<QColor> &markers = {});
QRectF infoBoxRect(const QStringList &lines, QPointF anchor, const QRectF &bounds, bool besideAnchor);

} // namespace charts
