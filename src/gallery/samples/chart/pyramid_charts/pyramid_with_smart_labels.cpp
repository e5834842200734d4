/*
 * Builds a pyramid chart of ten countries, each layer with its own colour and its name outside,
 * and a tooltip showing the name and the grouped number. initState() makes the one tooltip that
 * the state keeps; each build() creates a chart and a series, points the tooltip's callback at
 * that series' values and attaches it. The tooltip must therefore exist before build() runs.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/pyramid_charts/pyramid_charts.h"
#include "gallery/samples/chart/sample_formats.h"

#include "charts/circular/triangular_chart.h"

#include <QStringList>

namespace {

class _PyramidSmartLabelState : public SampleViewState {
public:
    void initState() override
    {
        _tooltip = ChartSampleDefaults::gallery().makeTooltip();
        _labelIntersectAction = charts::LabelCollision::Shift;
        _overflowMode = QStringLiteral("none");
        _overflowModeList = {QStringLiteral("shift"), QStringLiteral("none"), QStringLiteral("hide"),
                             QStringLiteral("trim")};
        _labelPositionList = {QStringLiteral("inside"), QStringLiteral("outside")};
        _labelIntersectActionList = {QStringLiteral("shift"), QStringLiteral("none"), QStringLiteral("hide")};
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildPyramidSmartLabelChart(); }

    void dispose() override
    {
        _overflowModeList.clear();
        _labelPositionList.clear();
        _labelIntersectActionList.clear();
        SampleViewState::dispose();
    }

private:
    charts::TriangularChart *_buildPyramidSmartLabelChart()
    {
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::TriangularChart>();
        const charts::TriangularSeries series = _getPyramidSeries();
        // Assigning the callback replaces the one from an earlier build, so the shared tooltip
        // reads the points of the latest series. The points are copied because the local series is
        // gone by the time the callback runs.
        _tooltip->onTooltipRender = [points = series.points](charts::TooltipRenderArgs &args) {
            // An index outside the series leaves the tooltip text as it was.
            if (args.pointIndex < 0 || args.pointIndex >= int(points.size()))
                return;
            const charts::CircularPoint &point = points[args.pointIndex];
            // In an English locale the last row reads "China : 1,433,783,686".
            args.text = point.x + QStringLiteral(" : ") + sample_formats::decimalPattern(point.y);
        };
        chart->addBehavior(_tooltip);
        chart->setSeries(series);
        return chart;
    }

    charts::TriangularSeries _getPyramidSeries() const
    {
        // Plain pointers and numbers let the table be constexpr; the QString and QColor objects
        // are made from it in the loop.
        struct Row {
            const char *x;
            double y;
            QRgb color;
        };
        // Rows are in ascending order and the first is the bottom layer, so Mexico lies at the
        // base and China at the tip. The names are read as Latin-1, so other characters would come
        // out wrong.
        static constexpr Row rows[] = {
            {"Mexico", 127575529, 0xFFEEEEEE},    {"Russia ", 145872256, 0xFFFFF0DB},
            {"Bangladesh", 163046161, 0xFFFFCD60}, {"Nigeria ", 200963599, 0xFF494CA2},
            {"Brazil", 211049527, 0xFF00A8B5},    {"Pakistan ", 216565318, 0xFF74B49B},
            {"Indonesia", 270625568, 0xFFF8B195},  {"US", 329064917, 0xFFF67280},
            {"India", 1366417754, 0xFFC06C84},     {"China", 1433783686, 0xFF355C7D},
        };
        charts::TriangularSeries series = ChartSampleDefaults::gallery().pyramidSeries();
        series.widthPercent = 60;
        for (const Row &row : rows) {
            charts::CircularPoint point(QString::fromLatin1(row.x), row.y);
            // fromRgba() keeps the top byte as alpha, so a colour written without the leading FF
            // would be fully transparent.
            point.color = QColor::fromRgba(row.color);
            point.text = point.x; // the label shows the name
            series.points.push_back(point);
        }
        // Replaces all label settings at once, so the individual changes have to follow it.
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.position = charts::LabelPosition::Outside;
        series.dataLabels.useSeriesColor = true;
        // A label that does not fit is left as it is ("none"): outside labels
        // never need trimming.
        series.dataLabels.collision = _labelIntersectAction;
        return series;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltip;
    charts::LabelCollision _labelIntersectAction = charts::LabelCollision::Shift;
    QString _overflowMode;
    QStringList _overflowModeList;
    QStringList _labelPositionList;
    QStringList _labelIntersectActionList;
};

} // namespace

std::unique_ptr<ViewState> PyramidSmartLabels::createState() const
{
    return std::make_unique<_PyramidSmartLabelState>();
}
