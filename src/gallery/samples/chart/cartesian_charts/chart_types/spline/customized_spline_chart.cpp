/*
 * Draws one natural spline over nine yearly points with a custom painter that strokes the curve
 * piece by piece, solid first and dashed after. The state builds the chart and owns the text
 * anchors, which the painter shares through a shared_ptr. While painting, pieces 1 and 5 store
 * their positions there and the last piece reads them to write the two texts. The pieces therefore
 * have to be painted in index order for the texts to follow the current layout.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/spline/dash_path.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/spline/spline_samples.h"

#include "charts/cartesian/line_series.h"

#include <QFontMetricsF>
#include <QPainter>

#include <optional>

namespace {

// Opaque colours in ARGB order; each is used both for its strokes and for the text that names
// them.
constexpr QRgb kOriginal = 0xFF00A8B5;
constexpr QRgb kImaginary = 0xFFF67280;

// The anchors of the two texts, set while the segments are painted. Each sample
// view has its own.
struct _TextAnchors {
    // Empty until piece 5 has been painted, then overwritten on each later painting of that piece.
    std::optional<double> textXOffset, textYOffset;   // "Imaginary data"
    std::optional<double> text1XOffset, text1YOffset; // "Original data"
};

// Each piece of the curve: the first four solid in teal, the rest dashed in
// pink; the last piece writes the two texts just below the points they name.
class _SplineCustomPainter : public charts::PointSegmentPainter {
public:
    // The anchors must not be null, since paint() dereferences them without a check.
    explicit _SplineCustomPainter(std::shared_ptr<_TextAnchors> anchors) : _anchors(std::move(anchors)) {}

    void paint(QPainter &painter, const charts::SegmentPaintArgs &args) const override
    {
        // An empty piece is skipped before it can set an anchor or trigger the texts, and the
        // series is needed below for its dash pattern and point count.
        if (args.isEmpty || !args.series)
            return;
        const QPen stroke = strokePaint(args.index);
        QPainterPath path(args.start);
        path.cubicTo(args.control1, args.control2, args.end);
        painter.setRenderHint(QPainter::Antialiasing);
        // Piece i joins points i and i + 1, so pieces 0 to 3 cover the points of 2016 to 2020 and
        // the dashes start at 2020.
        if (args.index <= 3) {
            painter.setPen(stroke);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        } else {
            dash_path::drawDashedLine(painter, args.series->dashArray, stroke, path);
        }
        // Piece 5 runs from 2021 (value 2) to 2022 (value 1.5). Taking x from its start and y from
        // its end puts the text below the lower end of the stretch. Piece 1 starts at the 2017
        // point (1.5) and uses that point for both.
        if (args.index == 5) {
            _anchors->textXOffset = args.start.x();
            _anchors->textYOffset = args.end.y();
        } else if (args.index == 1) {
            _anchors->text1XOffset = args.start.x();
            _anchors->text1YOffset = args.start.y();
        }
        // Nine points give pieces 0 to 7, and 9 == 7 + 2 holds only for the last one, so the texts
        // are written once and over the finished curve.
        if (args.series->data.size() == args.index + 2)
            drawTexts(painter);
    }

    static QPen strokePaint(int index)
    {
        QPen pen(QColor::fromRgba(index <= 3 ? kOriginal : kImaginary), 2);
        // A square cap would lengthen each dash by half the pen width at both ends: with width 2,
        // a blank of 5 would shrink to 3.
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

private:
    void drawTexts(QPainter &painter) const
    {
        QFont font(QStringLiteral("Roboto"));
        font.setPixelSize(12);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const double height = metrics.height();
        // The top-left corner of each text one text height below its anchor.
        const auto draw = [&](std::optional<double> x, std::optional<double> y, QRgb color, const QString &text) {
            // A text whose anchor was never set is left out.
            if (!x || !y)
                return;
            painter.setPen(QColor::fromRgba(color));
            // drawText takes the baseline, so the ascent is added to get there from the top of the
            // text.
            painter.drawText(QPointF(*x, *y + height + metrics.ascent()), text);
        };
        draw(_anchors->text1XOffset, _anchors->text1YOffset, kOriginal, QStringLiteral("Original data"));
        draw(_anchors->textXOffset, _anchors->textYOffset, kImaginary, QStringLiteral("Imaginary data"));
    }

    std::shared_ptr<_TextAnchors> _anchors;
};

class _CustomizedSplineState : public SampleViewState {
public:
    QWidget *build() override { return _buildCustomizedSplineChart(); }

private:
    charts::CartesianChart *_buildCustomizedSplineChart()
    {
        auto d = cartesian_sample::description(charts::AxisKind::DateTime);
        d.primaryXAxis.dateFormat = QStringLiteral("yyyy");
        d.primaryXAxis.interval = 2;
        d.primaryXAxis.intervalType = charts::DateTimeIntervalType::Years;
        d.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        // This replaces the whole axis, so the range and interval have to be set after it.
        d.primaryYAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
        d.primaryYAxis.minimum = 1.2;
        d.primaryYAxis.maximum = 2.4;
        d.primaryYAxis.interval = 0.2;

        const std::vector<double> values{2, 1.5, 2, 1.75, 1.5, 2, 1.5, 2.2, 1.9};
        std::vector<QDate> years;
        // Years are derived from the position, 2016 for index 0 to 2024 for index 8, so dates and
        // values have equal length.
        for (size_t i = 0; i < values.size(); ++i)
            years.push_back(QDate(2016 + int(i), 1, 1));
        auto spline = cartesian_sample::series<charts::SplineSeries>();
        spline->data = cartesian_sample::dates(years, values);
        spline->dashArray = {10, 5};
        spline->splineType = charts::SplineType::Natural;
        spline->cardinalSplineTension = 0.5;
        spline->pointPainter = std::make_shared<_SplineCustomPainter>(_anchors);
        d.series = {spline};
        return cartesian_sample::newChart(std::move(d));
    }

    // Created with the state and handed to the painter of every build, so rebuilt charts go on
    // using the same anchors.
    std::shared_ptr<_TextAnchors> _anchors = std::make_shared<_TextAnchors>();
};

} // namespace

std::unique_ptr<ViewState> SplineCustomization::createState() const
{
    return std::make_unique<_CustomizedSplineState>();
}
