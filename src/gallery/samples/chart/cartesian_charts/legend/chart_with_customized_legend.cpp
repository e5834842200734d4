/*
 * Draws four line series over the same years, with a legend whose items are a tinted picture
 * beside the series name. initState loads the pictures once, and each build makes a new
 * description whose item template finds picture and name by the entry's index. This works only
 * while the picture list, the series names and the value columns keep the same order.
 */
#include "gallery/samples/chart/cartesian_charts/legend/legend_samples.h"

#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/sample_pictures.h"

#include "charts/cartesian/line_series.h"

#include <QPainter>

#include <array>

namespace chart_with_customized_legend {

namespace {

// In the order of the series in _getLegendCustomizedSeries: Truck, Car, Bike, Bicycle. Moving an
// entry here alone puts the wrong picture beside a name.
constexpr const char *kPictures[] = {"images/truck_legend.png", "images/car_legend.png",
                                     "images/bike_legend.png", "images/cycle_legend.png"};

struct Vehicles {
    double x;                  // year
    double y;                  // Truck
    double yValue;             // Car
    double secondSeriesYValue; // Bike
    double thirdSeriesYValue;  // Bicycle
};

class _LegendCustomizedState : public CartesianSampleState {
public:
    void initState() override
    {
        chartData = {
            {2005, 38, 49, 56, 67}, {2006, 20, 40, 50, 60}, {2007, 60, 72, 84, 96}, {2008, 50, 65, 80, 90}};
        // The count is the size of both _pictures and kPictures. A picture that cannot be read is
        // replaced by the placeholder, so its legend item still has something to draw.
        for (int i = 0; i < 4; ++i) {
            const QImage picture = sample_pictures::load(customizedLegendPicture(i));
            _pictures[i] = picture.isNull() ? sample_pictures::placeholderTile() : picture;
        }
        SampleViewState::initState();
    }

    QWidget *build() override
    {
        return showChart(_buildLegendCustomizedChart(), ChartSampleDefaults::gallery().makeTooltip());
    }

private:
    charts::CartesianChartDescription _buildLegendCustomizedChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        d.legend = ChartSampleDefaults::gallery().wrappingLegend();
        d.legend.visible = true;
        d.legend.toggleSeriesVisibility = false;
        d.primaryXAxis.interval = 1;
        d.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        d.primaryYAxis = cartesian_sample::valueAxisWithClearTicks();
        d.primaryYAxis.minimum = 0;
        // Leaves room above the largest value in chartData, 96 in 2007.
        d.primaryYAxis.maximum = 120;
        d.series = _getLegendCustomizedSeries();

        // Each item: the vehicle's picture and the series' own name, in 90 x 30.
        std::vector<QString> names;
        for (const auto &series : d.series)
            names.push_back(series->name);
        // Copied so that the template does not refer back to this state and can outlive it. QImage
        // shares its pixels between copies, so this is cheap.
        const auto pictures = _pictures;
        d.legend.itemTemplateSize = QSizeF(90, 30);
        d.legend.itemTemplate = [names, pictures](QPainter &painter, const QRectF &box,
                                                  const charts::LegendEntry &item) {
            const int index = item.index;
            // An entry without a series name draws nothing. The check also guards the unchecked
            // array access in _getImage, as there are as many series as pictures.
            if (index < 0 || index >= int(names.size()))
                return;
            // In a 90 by 30 box at the origin the picture covers 0 to 20 across and 5 to 25 down,
            // and the text gets the 65 from 25 to the right edge.
            const QRectF picture(box.left(), box.center().y() - 10, 20, 20);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // In the legend's text colour, so the pictures read in either look.
            painter.drawImage(picture,
                              sample_pictures::tinted(_getImage(pictures, index), painter.pen().color()));
            const QRectF text(picture.right() + 5, box.top(), box.right() - picture.right() - 5,
                              box.height());
            painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, names[size_t(index)]);
        };
        return d;
    }

    charts::SeriesList _getLegendCustomizedSeries() const
    {
        // Turns rows into columns of equal length, where one position means the same year in all
        // of them: the 2005 row puts 38 first in truck and 49 first in car.
        std::vector<double> years, truck, car, bike, bicycle;
        for (const Vehicles &row : chartData) {
            years.push_back(row.x);
            truck.push_back(row.y);
            car.push_back(row.yValue);
            bike.push_back(row.secondSeriesYValue);
            bicycle.push_back(row.thirdSeriesYValue);
        }
        return cartesian_sample::seriesPerColumn<charts::LineSeries>(
            years,
            {QStringLiteral("Truck"), QStringLiteral("Car"), QStringLiteral("Bike"),
             QStringLiteral("Bicycle")},
            {truck, car, bike, bicycle},
            [](charts::LineSeries &line) { line.markerSettings = cartesian_sample::shownMarkers(); });
    }

    static const QImage &_getImage(const std::array<QImage, 4> &pictures, int index)
    {
        return pictures[size_t(index)];
    }

    std::vector<Vehicles> chartData;
    std::array<QImage, 4> _pictures;
};

} // namespace

} // namespace chart_with_customized_legend

QString customizedLegendPicture(int seriesIndex)
{
    // An index outside the list gives an empty string, so callers may pass any number.
    if (seriesIndex < 0 || seriesIndex >= int(std::size(chart_with_customized_legend::kPictures)))
        return {};
    return QString::fromLatin1(chart_with_customized_legend::kPictures[seriesIndex]);
}

std::unique_ptr<ViewState> LegendCustomized::createState() const
{
    return std::make_unique<chart_with_customized_legend::_LegendCustomizedState>();
}
