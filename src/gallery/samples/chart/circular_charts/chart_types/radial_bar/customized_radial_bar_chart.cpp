/*
 * Draws four radial bars around a picture, with a legend whose items are themselves small radial
 * bar charts. initState() prepares the points, icons and text colours, build() creates the main
 * chart, and the legend template calls back into the state to paint each item. The small charts
 * are created on first painting and kept for later ones, so initState() must have run before
 * anything is painted.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/radial_bar/radial_bar_samples.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"
#include "gallery/samples/sample_pictures.h"

#include "charts/circular/circular_chart.h"

#include <QPainter>

namespace {

// A picture of its own size centred in the annotation's box.
charts::CircularAnnotation pictureAnnotation(const QImage &picture, QSizeF size, double boxPercent)
{
    charts::CircularAnnotation annotation;
    annotation.widthPercent = boxPercent;
    annotation.heightPercent = boxPercent;
    // The picture and size are captured by value because painting happens after this function
    // returns. QImage shares its pixels implicitly, so the copy is cheap.
    annotation.paint = [picture, size](QPainter &painter, const QRectF &box) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Only the box's centre is used, so a box of 0 percent still gives the picture its full
        // size. With a 100 by 100 picture and a centre at (150, 150), drawing starts at (100,
        // 100). The picture is stretched to the given size whatever its own proportions.
        painter.drawImage(QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), picture);
    };
    return annotation;
}

class _RadialBarCustomizedState : public SampleViewState {
public:
    void initState() override
    {
        using circular_sample_data::labelled;
        _tooltip = ChartSampleDefaults::gallery().makeTooltip();
        _tooltip->format = QStringLiteral("point.x : point.y%");
        // The text of these points is not shown as a label: _legendChart() parses it as the radius
        // of the small bar. The values and colours repeat those in
        // _getRadialBarCustomizedSeries(), so change both together.
        _legendPoints = {labelled(QStringLiteral("Vehicle"), 62.7, QStringLiteral("10%"), 0xFF45BAA1),
                         labelled(QStringLiteral("Education"), 29.2, QStringLiteral("10%"), 0xFFE6876F),
                         labelled(QStringLiteral("Home"), 85.2, QStringLiteral("100%"), 0xFF9184CA),
                         labelled(QStringLiteral("Personal"), 45.7, QStringLiteral("100%"), 0xFFEB608F)};
        // The order must match _legendPoints, because icon, text colour and point are all looked
        // up by the same index.
        const std::pair<const char *, QRgb> icons[] = {{"images/car_legend.png", 0xFF45BAA1},
                                                       {"images/book.png", 0xFFE6876F},
                                                       {"images/home.png", 0xFF9184CA},
                                                       {"images/personal_loan.png", 0xFFEB608F}};
        for (const auto &[path, color] : icons) {
            const QImage picture = sample_pictures::load(QString::fromLatin1(path));
            _legendIcons.push_back(
                pictureAnnotation(sample_pictures::tinted(picture, QColor::fromRgba(color)), {20, 20}, 0));
            _legendTextColors.push_back(QColor::fromRgba(color));
        }
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildCustomizedRadialBarChart(); }

    void dispose() override
    {
        _legendPoints.clear();
        _legendIcons.clear();
        _legendCharts.clear();
        SampleViewState::dispose();
    }

private:
    charts::CircularChart *_buildCustomizedRadialBarChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::CircularChart>();
        charts::LegendSettings legend = look.wrappingLegend();
        legend.itemTemplateSize = QSizeF(150, 60);
        // The template holds plain pointers to the state and the chart, so it must not run once
        // either is gone. The chart is passed on so that each item follows its theme and layout
        // direction.
        legend.itemTemplate = [this, chart](QPainter &painter, const QRectF &rect, const charts::LegendEntry &entry) {
            _paintLegendItem(painter, rect, entry, *chart);
        };
        chart->setLegend(legend);
        chart->addBehavior(_tooltip);
        const QImage person = sample_pictures::load(QStringLiteral("images/person.png"));
        chart->setCircularAnnotations({pictureAnnotation(person, {100, 100}, 90)});
        chart->setSeries(_getRadialBarCustomizedSeries());
        return chart;
    }

    charts::CircularSeries _getRadialBarCustomizedSeries() const
    {
        using circular_sample_data::labelled;
        charts::CircularSeries series = ChartSampleDefaults::gallery().radialBarSeries();
        series.maximumValue = 100;
        series.radiusPercent = 100;
        series.innerRadiusPercent = 50;
        series.gapPercent = 10;
        series.animationMs = 0;
        // The third argument stays empty here, as the radius is set in the loop below. Against the
        // maximum of 100, Vehicle's 62.7 fills 62.7 percent of a turn, about 226 degrees.
        series.points = {labelled(QStringLiteral("Vehicle"), 62.7, {}, 0xFF45BAA1),
                         labelled(QStringLiteral("Education"), 29.2, {}, 0xFFE6876F),
                         labelled(QStringLiteral("Home"), 85.2, {}, 0xFF9184CA),
                         labelled(QStringLiteral("Personal"), 45.7, {}, 0xFFEB608F)};
        for (charts::CircularPoint &point : series.points)
            point.radiusPercent = 100;
        return series;
    }

    // One legend item: a small radial bar chart of the point with its icon,
    // then the point's name in bold in its colour.
    void _paintLegendItem(QPainter &painter, const QRectF &rect, const charts::LegendEntry &entry,
                          const charts::CircularChart &owner)
    {
        const int index = entry.index;
        // Nothing is drawn for an index without a point. After dispose() the points are empty, so
        // this turns away any index before the cleared icons are reached.
        if (index < 0 || index >= int(_legendPoints.size()))
            return;
        charts::CircularChart &small = _legendChart(index);
        // The small chart outlives a single painting, so it is given the owner's current theme
        // each time instead of keeping the one it was created with.
        small.setTheme(owner.theme());
        const bool rightToLeft = owner.isRightToLeft();
        const QSizeF chartSize(65, 75);
        // In a 150 wide item starting at 0, the chart covers 0 to 65 and the text 65 to 137. From
        // right to left, the chart covers 85 to 150 and the text 13 to 85.
        const double chartLeft = rightToLeft ? rect.right() - chartSize.width() : rect.left();
        // The shift to the small chart's corner must be undone before the text is drawn, because
        // textRect is in the item's coordinates.
        painter.save();
        painter.translate(chartLeft, rect.center().y() - chartSize.height() / 2);
        small.renderChart(painter, chartSize);
        painter.restore();
        const QRectF textRect(rightToLeft ? chartLeft - 72 : chartLeft + chartSize.width(), rect.top(), 72,
                              rect.height());
        painter.setFont(charts::TextStyle(10, true).font());
        painter.setPen(_legendTextColors.at(index));
        painter.drawText(textRect, Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft), entry.text);
    }

    charts::CircularChart &_legendChart(int index)
    {
        // The slots are sized before a reference to one is taken, since resizing could move them.
        // New slots are null until their item is first painted.
        if (_legendCharts.size() < _legendPoints.size())
            _legendCharts.resize(_legendPoints.size());
        auto &slot = _legendCharts[index];
        if (!slot) {
            // The slot takes ownership at once, so clearing _legendCharts deletes the small
            // charts.
            slot = std::unique_ptr<charts::CircularChart>(
                ChartSampleDefaults::gallery().newChart<charts::CircularChart>());
            slot->setAnimationsEnabled(false);
            slot->setCircularAnnotations({_legendIcons.at(index)});
            charts::CircularSeries series = ChartSampleDefaults::gallery().radialBarSeries();
            // A copy, so that setting the radius leaves the stored point unchanged.
            charts::CircularPoint point = _legendPoints.at(index);
            point.radiusPercent = charts::parsePercent(point.text);
            series.points = {point};
            series.maximumValue = 100;
            series.radiusPercent = 100;
            series.innerRadiusPercent = 70;
            series.gapPercent = 1;
            series.animationMs = 0;
            slot->setSeries(series);
        }
        return *slot;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltip;
    std::vector<charts::CircularPoint> _legendPoints;
    std::vector<charts::CircularAnnotation> _legendIcons;
    std::vector<QColor> _legendTextColors;
    std::vector<std::unique_ptr<charts::CircularChart>> _legendCharts;
};

} // namespace

std::unique_ptr<ViewState> RadialBarCustomized::createState() const
{
    return std::make_unique<_RadialBarCustomizedState>();
}
