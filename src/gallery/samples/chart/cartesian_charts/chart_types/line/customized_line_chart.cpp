/*
 * Draws monthly sales as a line whose forecast part is dashed, with a labelled guide where the
 * forecast begins. The state builds the data and a painter on each build and gives the painter to
 * the series, which then calls it segment by segment. The painter relies on that order: segment 0
 * starts a new record, and the last segment completes it and draws the guide and the labels on
 * top. The state keeps a second reference to the painter so that dispose can clear the record.
 */
#include "gallery/model/model.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/line/line_samples.h"

#include "charts/cartesian/line_series.h"

#include <QPainter>

namespace {

// Draws the line solid up to the first forecast month and dashed after it, a
// dashed guide across the plot at that month, and "Actual" and "Forecast" on
// either side of the guide. It keeps, for the current paint pass, where each
// month was drawn (pixels) and its values.
class _LineCustomPainter : public charts::PointSegmentPainter {
public:
    _LineCustomPainter(double forecastFrom, QColor guideColor) : _forecastFrom(forecastFrom), _guide(guideColor) {}

    void paint(QPainter &painter, const charts::SegmentPaintArgs &args) const override
    {
        if (args.isEmpty || !args.series || !args.geometry)
            return;
        // The first segment marks a new paint pass; without this the lists would grow with every
        // repaint.
        if (args.index == 0)
            clear();
        const charts::SeriesData &data = args.series->data;
        // Records the start point alone, since its end is the start of the next segment.
        _xValues.push_back(args.start.x());
        _yValues.push_back(args.start.y());
        _xPointValues.push_back(charts::SeriesData::at(data.x, args.index));
        _yPointValues.push_back(charts::SeriesData::at(data.y, args.index));

        QPen pen = args.stroke;
        // Judged by the start of the segment: the one from March to April 2019 stays solid, and
        // the one from April to May is the first dashed one.
        const bool forecast = charts::SeriesData::at(data.x, args.index) >= _forecastFrom;
        if (forecast)
            pen.setDashPattern({3, 2});
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.drawLine(args.start, args.end);

        // A line of n points has n - 1 segments, so the last index is n - 2. With the 16 months
        // here that is 14, and this block runs once per pass, adding the final end point.
        if (args.index + 2 != data.size())
            return;
        _xValues.push_back(args.end.x());
        _yValues.push_back(args.end.y());
        _xPointValues.push_back(charts::SeriesData::at(data.x, args.index + 1));
        _yPointValues.push_back(charts::SeriesData::at(data.y, args.index + 1));
        const charts::SeriesGeometry &g = *args.geometry;
        // Turns the forecast date into a pixel position with the series' own x mapping, so the
        // guide follows the axis range and the plot size.
        const double guideX = g.xMap.toPixel(_forecastFrom);
        painter.setPen(QPen(_guide, 1, Qt::DashLine));
        painter.drawLine(QPointF(guideX, g.plotArea.top()), QPointF(guideX, g.plotArea.bottom()));
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(_guide);
        // Both boxes stop 6 pixels short of the guide. With the plot's left edge at 50 and the
        // guide at 300, this one is 244 wide and ends at 294.
        const QRectF before(g.plotArea.left(), g.plotArea.top(), guideX - g.plotArea.left() - 6, 20);
        const QRectF after(guideX + 6, g.plotArea.top(), g.plotArea.right() - guideX - 6, 20);
        painter.drawText(before, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Actual"));
        painter.drawText(after, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Forecast"));
    }

    // Const because paint calls it and is const itself; the lists are mutable for the same reason.
    void clear() const
    {
        _xValues.clear();
        _yValues.clear();
        _xPointValues.clear();
        _yPointValues.clear();
    }
    // Counts the points recorded so far, which is 16 after a full pass over this sample's data.
    int recordedPoints() const { return int(_xValues.size()); }

private:
    double _forecastFrom;
    QColor _guide;
    // Of the current paint pass only: each sample view has its own.
    mutable std::vector<double> _xValues;
    mutable std::vector<double> _yValues;
    mutable std::vector<double> _xPointValues;
    mutable std::vector<double> _yPointValues;
};

class _CustomizedLineState : public SampleViewState {
public:
    QWidget *build() override { return _buildCustomizedLineChart(); }
    void dispose() override
    {
        // The painter is null until the first build, so a state disposed before that has nothing
        // to clear.
        if (_painter)
            _painter->clear();
        SampleViewState::dispose();
    }

private:
    charts::CartesianChart *_buildCustomizedLineChart()
    {
        const QString format = QStringLiteral("MMM yyyy");
        const QDate first(2018, 7, 1);
        const QDate lastActual(2019, 4, 1);
        // The same month as the last actual one, so the dashed part starts at the last actual
        // point and the line has no gap.
        const QDate forecastFrom(2019, 4, 1);
        // The gallery theme, when one is set, gives the guide its colour.
        const std::optional<QPalette> &theme = model->themeData();
        const QColor guide = theme ? theme->color(QPalette::Highlight) : QColor::fromRgba(0xFF9E9E9E);

        auto d = cartesian_sample::description(charts::AxisKind::DateTime);
        d.primaryXAxis.dateFormat = format;
        d.primaryXAxis.intervalType = charts::DateTimeIntervalType::Months;
        d.primaryXAxis.interval = 3;
        d.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 60;
        d.primaryYAxis.interval = 10;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}K");

        // Monthly sales in thousands: actual from the first month to the last
        // actual one, forecast after it.
        const std::vector<double> sales{21, 24, 36, 38, 33, 29, 34, 40, 41, 44, 46, 43, 47, 50, 48, 52};
        std::vector<QDate> months;
        // Starting from the first of a month, addMonths never has to shorten the day. The 16
        // values run from July 2018 to October 2019.
        for (size_t i = 0; i < sales.size(); ++i)
            months.push_back(first.addMonths(int(i)));
        // Ties the position of the tenth value, 44, to the last actual month. Q_ASSERT does
        // nothing in builds with QT_NO_DEBUG.
        Q_ASSERT(months[9] == lastActual);

        auto line = cartesian_sample::series<charts::LineSeries>(QStringLiteral("Sales"));
        line->data = cartesian_sample::dates(months, sales);
        // The colour and the date are fixed at construction, so a new build makes a new painter.
        // The date goes through dateValue because the painter compares it with the series' numeric
        // x values.
        _painter = std::make_shared<_LineCustomPainter>(cartesian_sample::dateValue(forecastFrom), guide);
        line->pointPainter = _painter;
        d.series = {line};
        return cartesian_sample::newChart(std::move(d));
    }

    std::shared_ptr<_LineCustomPainter> _painter;
};

} // namespace

std::unique_ptr<ViewState> CustomizedLine::createState() const
{
    return std::make_unique<_CustomizedLineState>();
}
