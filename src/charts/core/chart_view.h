#pragma once

#include "charts/core/chart_annotation.h"
#include "charts/core/chart_behavior.h"
#include "charts/core/chart_easing.h"
#include "charts/core/chart_hit.h"
#include "charts/core/chart_palette.h"
#include "charts/core/chart_theme.h"
#include "charts/core/number_format.h"

#include <QByteArray>
#include <QImage>
#include <QMarginsF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
class QVariantAnimation;

namespace charts {

// Base of every chart and gauge widget: the chart key, theme, number format,
// palette, behaviours, annotations, the entrance animation and the render pass
// that draws the chart into any paint device.
class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget *parent = nullptr);
    ~ChartView() override;

    // The key by which a caller finds a drawn chart again (to capture it).
    void setChartKey(const QString &key);
    QString chartKey() const { return _key; }
    // The live chart with this key, or null.
    static ChartView *findByKey(const QString &key);

    void setTheme(const ChartTheme &theme);
    const ChartTheme &theme() const { return _theme; }
    // A chart whose owner chose its look on purpose (white in either look, say):
    // a surrounding window that hands its theme to every chart leaves it alone.
    void setKeepsOwnTheme(bool keeps) { _keepsOwnTheme = keeps; }
    bool keepsOwnTheme() const { return _keepsOwnTheme; }
    // The user's number format for labels and tooltips.
    void setNumberFormat(const NumberFormatter &format);
    const NumberFormatter &numberFormat() const { return _numberFormat; }
    void setSeriesPalette(const QList<QColor> &palette);
    const QList<QColor> &seriesPalette() const { return _palette; }
    void setChartMargins(const QMarginsF &margins);
    QMarginsF chartMargins() const { return _margins; }
    bool isRightToLeft() const { return layoutDirection() == Qt::RightToLeft; }

    void addBehavior(std::shared_ptr<ChartBehavior> behavior);
    void removeBehavior(const ChartBehavior *behavior);
    const std::vector<std::shared_ptr<ChartBehavior>> &behaviors() const { return _behaviors; }
    void addAnnotation(std::shared_ptr<ChartAnnotation> annotation);
    void clearAnnotations();
    const std::vector<std::shared_ptr<ChartAnnotation>> &annotations() const { return _annotations; }

    // Animations: on by default; tests and exports turn them off or finish them.
    void setAnimationsEnabled(bool enabled);
    bool animationsEnabled() const { return _animationsEnabled; }
    // The share of the current animation's time that has passed (0..1, linear),
    // 1 when none runs. Parts that run for a shorter time than the whole take
    // their own share of it and ease that (easedProgress).
    double animationTime() const { return _time; }
    // animationTime() eased: 0..1 while the current animation runs, 1 when none runs.
    double animationProgress() const { return easedProgress(_time); }
    void finishAnimations();

    // The render pass: background, chart and annotations into size (logical units).
    void renderChart(QPainter &painter, const QSizeF &size) const;
    // The finished chart (no animation, no overlay) as an image; an empty size
    // means the widget's current size.
    QImage toImage(qreal pixelRatio = 1.0, QSize size = {}) const;
    QByteArray toPngBytes(qreal pixelRatio = 1.0, QSize size = {}) const;

    // The data point under position (widget coordinates), if any.
    virtual std::optional<ChartHit> hitTest(QPointF position) const = 0;
    // Pixel position of a data value, for annotations and behaviours.
    virtual std::optional<QPointF> dataToPixel(double x, double y, const QString &xAxisName = {},
                                               const QString &yAxisName = {}) const;
    // The area the series are drawn in, in widget coordinates.
    virtual QRectF plotArea() const = 0;

    // Feeds one pointer event through the chart and its behaviours (the widget's
    // mouse events end here; tests may call it directly). True when the chart
    // or a behaviour used it.
    bool dispatchPointer(const PointerEvent &event);
    // True when the chart or one of its behaviours does something on a double tap.
    // Otherwise every click is a tap, however quickly clicks follow each other.
    virtual bool answersDoubleTap() const;

    // Told where a pointer goes down, moves while down and comes up, in chart
    // coordinates, before the chart and its behaviours handle the event.
    std::function<void(QPointF position)> onTouchDown;
    std::function<void(QPointF position)> onTouchMove;
    std::function<void(QPointF position)> onTouchUp;
    // How long a press must be held still to count as a long press.
    static constexpr int kLongPressMs = 500;

    QSize sizeHint() const override { return {480, 320}; }

signals:
    // The geometry was laid out anew (data, size or visibility changed).
    void laidOut();

protected:
    // Draws the chart into size; finished is true for exports (no animation state).
    virtual void paintChart(QPainter &painter, const QSizeF &size, bool finished) const = 0;
    // True when paintChart draws the annotations behind the series itself (through
    // paintAnnotations, where its series begin); else they go right after the background.
    virtual bool paintsAnnotationsBehindSeries() const { return false; }
    // The annotations of one layer, in the order they were added.
    void paintAnnotations(QPainter &painter, AnnotationLayer layer) const;
    // The chart's own reaction to a pointer event (legend toggles, point taps);
    // true when consumed.
    virtual bool handleChartPointer(const PointerEvent &) { return false; }
    // Starts the entrance or update animation over durationMs.
    void startAnimation(int durationMs);
    virtual void animationFinished() {}
    // The margins, number format or palette changed: a chart that keeps its
    // layout lays out again.
    virtual void layoutInputsChanged() {}

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void paintsOwnBackground();
    // Background, chart and annotations: what the widget and the exports both draw.
    void paintLayers(QPainter &painter, const QSizeF &size, bool finished) const;

    QString _key;
    ChartTheme _theme = ChartTheme::light();
    bool _keepsOwnTheme = false;
    NumberFormatter _numberFormat;
    QList<QColor> _palette = defaultPalette();
    QMarginsF _margins{10, 10, 10, 10};
    std::vector<std::shared_ptr<ChartBehavior>> _behaviors;
    std::vector<std::shared_ptr<ChartAnnotation>> _annotations;
    bool _animationsEnabled = true;
    double _time = 1.0;
    QVariantAnimation *_animation = nullptr;
    std::optional<QPointF> _pressPosition;
    bool _dragged = false;
    bool _longPressed = false; // the held press was a long press: its release is no tap
    QTimer *_longPressTimer = nullptr;
};

} // namespace charts
