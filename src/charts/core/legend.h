#pragma once

#include "charts/core/chart_text.h"
#include "charts/core/chart_theme.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace charts {

struct LegendEntry;

// Auto: right of the series where they keep at least as much width as height beside
// the legend, else below them. Left and right swap in right-to-left charts.
enum class LegendPosition { Auto, Top, Bottom, Left, Right };
// Items that do not fit: onto further lines (which the wheel scrolls when they
// take more than half the chart), on one line that the wheel scrolls, or on one
// line cut at the legend's edge.
enum class LegendOverflowMode { Wrap, Scroll, None };
enum class LegendIconType { Rectangle, Circle, Line, Spline, Area, SplineArea, Diamond, Triangle };

// What a legend item shows, handed to LegendSettings::onLegendItemRender before the
// legend is laid out; the callback may change the text, icon and colour.
struct LegendRenderArgs {
    QString text;
    LegendIconType icon{};
    QColor color;
    int index = -1; // series (cartesian) or point (circular) index
};

// A tap on a legend item, told after the tap toggled the item's series or point
// (when toggling is on).
struct LegendTapArgs {
    int index = -1;
    bool visible = true; // the series or point is shown after the tap
};

struct LegendSettings {
    bool visible = false;
    LegendPosition position = LegendPosition::Auto;
    ChartAlignment alignment = ChartAlignment::Center;
    LegendOverflowMode overflowMode = LegendOverflowMode::Scroll;
    bool toggleSeriesVisibility = true;
    QSizeF iconSize{12, 12};
    double padding = 10;     // between icon and text
    double itemPadding = 15; // between items
    double opacity = 1;      // the whole legend: box, icons and texts
    double iconOpacity = 1;  // the icons only; the texts keep their contrast
    TextStyle textStyle;
    QString title;
    TextStyle titleStyle{10, true};
    // A floating legend lies over the plot (the plot keeps all its room); offset moves it.
    bool isFloating = false;
    QPointF offset;
    QColor backgroundColor; // invalid: none
    QColor borderColor;
    double borderWidth = 0;
    // Draws each item in place of its icon and text, in a box of itemTemplateSize;
    // the painter comes with the legend's font and text colour.
    std::function<void(QPainter &, const QRectF &, const LegendEntry &)> itemTemplate;
    QSizeF itemTemplateSize{120, 40};
    // Called for each item before the legend is laid out (its text, icon, colour).
    std::function<void(LegendRenderArgs &)> onLegendItemRender;
    // Called for each tap on an item, after its toggle.
    std::function<void(const LegendTapArgs &)> onLegendTapped;
};

// One legend entry: a series (cartesian) or a point (circular).
struct LegendEntry {
    QString text;
    QColor color;
    LegendIconType icon = LegendIconType::Rectangle;
    bool enabled = true; // false when its series or point is hidden
    int index = -1;      // series or point index it toggles
};

struct LegendItemGeometry {
    LegendEntry entry;
    QRectF rect;
    QRectF iconRect;
    QRectF textRect;
};

struct LegendGeometry {
    bool visible = false;
    bool floating = false;
    LegendPosition position = LegendPosition::Bottom; // resolved, after right-to-left mirroring
    QRectF rect;                                      // the whole legend
    QRectF titleRect;
    QRectF itemsRect; // the clip of the item area
    std::vector<LegendItemGeometry> items;
    double scrollOffset = 0;
    double scrollExtent = 0; // how far the items reach beyond itemsRect (along the line; across it with wrap)
};

// Lays the legend out inside available and reports the space it takes.
class LegendLayout {
public:
    static LegendGeometry layout(const LegendSettings &settings, const std::vector<LegendEntry> &entries,
                                 const QRectF &available, bool rightToLeft, double scrollOffset = 0);
    // The rest of available once the legend has taken its side.
    static QRectF remainder(const LegendGeometry &legend, const QRectF &available);
    // Index into legend.items under position, or -1.
    static int itemAt(const LegendGeometry &legend, QPointF position);
};

void paintLegend(QPainter &painter, const LegendGeometry &legend, const LegendSettings &settings,
                 const ChartTheme &theme, bool rightToLeft);
void paintLegendIcon(QPainter &painter, LegendIconType icon, const QRectF &rect, const QColor &color);

} // namespace charts
