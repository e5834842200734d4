/*
 * Plots sales per country as coloured points with error bars. initState loads the rows, the error
 * amounts and the bar settings; build makes two series from the same rows, one for the points and
 * one for the bars, and puts them in a single chart. dispose empties the rows and the choice lists
 * before handing over to the base class. build indexes the error amounts directly, so it must come
 * after initState.
 */
#include "gallery/model/model.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/statistical/statistical_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/scatter_series.h"
#include "charts/cartesian/statistical_series.h"

namespace {

struct SalesData {
    QString x; // country code
    int y;
    QColor color;
};

class _ErrorBarDefaultState : public SampleViewState {
public:
    void initState() override
    {
        SampleViewState::initState();
        // In order: vertical, horizontal, vertical plus and minus, horizontal plus and minus.
        // build reads them by position, so reordering them changes the bars without any compile
        // error.
        _errorAmounts = {3, 1, 1, 2, 1, 2};
        _errorBarType = charts::ErrorBarType::Fixed;
        _direction = charts::ErrorBarDirection::Both;
        _drawingMode = charts::ErrorBarMode::Vertical;
        _types = {"fixed", "percentage", "standardError", "standardDeviation", "custom"};
        _directions = {"plus", "minus", "both"};
        _modes = {"vertical", "horizontal", "both"};
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        // The colours are written as alpha, red, green, blue; fromRgba keeps the alpha, here 0xFF
        // for opaque.
        _chartData = {{"IND", 24, QColor::fromRgba(0xFF448AFF)}, {"AUS", 20, QColor::fromRgba(0xFF000000)},
                      {"USA", 35, QColor::fromRgba(0xFFFF6E40)}, {"DEU", 27, QColor::fromRgba(0xFF4CAF50)},
                      {"ITA", 30, QColor::fromRgba(0xFFFF9800)}, {"UK", 41, QColor::fromRgba(0xFF607D8B)},
                      {"RUS", 26, QColor::fromRgba(0xFF69F0AE)}};
    }
    QWidget *build() override
    {
        auto scatter = cartesian_sample::series<charts::ScatterSeries>(QStringLiteral("Sales"));
        scatter->data = _data();
        scatter->animationDuration = 1000;
        scatter->borderColor = Qt::transparent;

        // The gallery theme, when one is set, colours the bars.
        const std::optional<QPalette> &theme = model->themeData();
        auto errors = cartesian_sample::series<charts::ErrorBarSeries>(QStringLiteral("Error"));
        errors->data = _data();
        // _data returned a separate copy, so this strips the country colours from the bars and
        // leaves those of the points alone.
        errors->data.pointColors.clear();
        errors->type = _errorBarType;
        errors->direction = _direction;
        errors->mode = _drawingMode;
        // Fixed bars of 3 up and down (1 across); the custom amounts 1 and 2 per side.
        errors->verticalErrorValue = _errorAmounts[0];
        errors->horizontalErrorValue = _errorAmounts[1];
        errors->verticalPositiveErrorValue = _errorAmounts[2];
        errors->verticalNegativeErrorValue = _errorAmounts[3];
        errors->horizontalPositiveErrorValue = _errorAmounts[4];
        errors->horizontalNegativeErrorValue = _errorAmounts[5];
        errors->color = theme ? theme->color(QPalette::Text) : QColor::fromRgba(0xFF757575);
        // Keeps the legend and tooltip to the Sales series; the bars repeat the same values.
        errors->isVisibleInLegend = false;
        errors->enableTooltip = false;

        auto d = cartesian_sample::description(charts::AxisKind::Category);
        // Sales run from 20 to 41, so bars of 3 reach from 17 to 44 and stay inside 15 to 45.
        d.primaryYAxis.minimum = 15;
        d.primaryYAxis.maximum = 45;
        d.primaryYAxis.interval = 5;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}M");
        d.series = {scatter, errors};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }
    void dispose() override
    {
        _chartData.clear();
        _types.clear();
        _directions.clear();
        _modes.clear();
        SampleViewState::dispose();
    }

private:
    // Builds the three lists side by side: entry i of categories, y and pointColors belongs to the
    // same row. Each call makes a new set.
    charts::SeriesData _data() const
    {
        charts::SeriesData data;
        for (const SalesData &row : _chartData) {
            data.categories << row.x;
            data.y.push_back(row.y);
            data.pointColors.push_back(row.color);
        }
        return data;
    }

    std::vector<double> _errorAmounts;
    charts::ErrorBarType _errorBarType = charts::ErrorBarType::Fixed;
    charts::ErrorBarDirection _direction = charts::ErrorBarDirection::Both;
    charts::ErrorBarMode _drawingMode = charts::ErrorBarMode::Vertical;
    QStringList _types, _directions, _modes; // the choices once offered
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
    std::vector<SalesData> _chartData;
};

} // namespace

std::unique_ptr<ViewState> ErrorBarDefault::createState() const
{
    return std::make_unique<_ErrorBarDefaultState>();
}
