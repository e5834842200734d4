/*
 * Checks what series settings do to a chart, in two ways. Geometry tests lay a description out and
 * compare rectangles, labels and segments with places computed through the chart's own axis maps.
 * Picture tests draw a chart widget to an image and sample pixel colours at places taken from that
 * widget's geometry, so the two must share one size. The value axis is often given fixed ends,
 * which makes the expected places plain arithmetic. In the layouts used here axes[0] is the
 * category or x axis and axes[1] the value axis.
 */
#include "charts/cartesian/area_series.h"
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/cartesian_layout.h"
#include "charts/cartesian/cartesian_renderer.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/scatter_series.h"
#include "support/test_case.h"

#include <QDebug>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace charts;

namespace {

// Works out geometry without a widget or any painting. The same description can be laid out again
// after a setting changes, and each call returns its own geometry to compare.
CartesianGeometry layout(const CartesianChartDescription &chart, QSizeF size = {600, 400})
{
    CartesianLayoutOptions o;
    o.size = size;
    return layoutCartesianChart(chart, o);
}

// Fills in categories and values and leaves x alone, so a point's category is found by its index.
// The two lists are expected to be of equal length; kEmpty among the values marks a point without
// one.
template <typename T>
std::shared_ptr<T> series(const QStringList &categories, const std::vector<double> &y)
{
    auto s = std::make_shared<T>();
    s->data.categories = categories;
    s->data.y = y;
    return s;
}

// The tolerance is a hundredth of a pixel: wide enough for rounding in the axis maps, far too
// narrow to hide a misplaced item. The arguments are pixel coordinates.
bool near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

const QColor kSeriesInk(255, 0, 255); // used by nothing else a chart draws

// A pixel of the series' colour, also where antialiasing blends it into the background.
bool isSeriesInk(QColor c)
{
    // White, grey and black have equal channels and fail. The ink half blended into white is about
    // (255, 128, 255), a gap of 127, and passes. Over white, a pixel counts from about a tenth of
    // full ink.
    return c.red() - c.green() > 25 && c.blue() - c.green() > 25;
}

// The pixels of the series' colour outside rect, and how many inside.
std::pair<int, int> seriesInk(const QImage &image, const QRectF &rect)
{
    // The outside count comes first in the returned pair; a caller that unpacks the two in the
    // other order would turn the test around.
    int outside = 0, inside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isSeriesInk(image.pixelColor(x, y)))
                continue;
            // A pixel is judged by its centre: the one at x = 10 covers 10 to 11 and is tested at
            // 10.5.
            if (rect.contains(QPointF(x + 0.5, y + 0.5)))
                ++inside;
            else
                ++outside;
        }
    }
    return {outside, inside};
}

// The chart drawn at 400 by 300 without animation.
QImage drawnStill(CartesianChart &widget, const CartesianChartDescription &chart)
{
    // The widget belongs to the caller, so its geometry can be asked for after drawing. Animations
    // go off first, or the picture could catch the series halfway through its entrance.
    widget.setAnimationsEnabled(false);
    widget.resize(400, 300);
    widget.setDescription(chart);
    return widget.toImage();
}

} // namespace

// Rows pass enums as int and the tests turn them back, which spares registering each enum as a Qt
// meta type for QFETCH.
class TestSeriesFeatures : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void emptyPointModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("segments");
        QTest::addColumn<double>("middle"); // NaN: not plotted
        QTest::addColumn<int>("lineRuns");
        // In the last column 0 stands for a broken line, which the test reads as two runs, and 1
        // for an unbroken one. A middle of kEmpty means that no column may stand for the empty
        // point.
        QTest::newRow("gap") << int(EmptyPointMode::Gap) << 2 << kEmpty << 0;
        QTest::newRow("zero") << int(EmptyPointMode::Zero) << 3 << 0.0 << 1;
        QTest::newRow("average of the neighbours") << int(EmptyPointMode::Average) << 3 << 2.0 << 1;
        QTest::newRow("drop joins the neighbours") << int(EmptyPointMode::Drop) << 2 << kEmpty << 1;
    }
    void emptyPointModes()
    {
        QFETCH(int, mode);
        QFETCH(int, segments);
        QFETCH(double, middle);
        QFETCH(int, lineRuns);
        CartesianChartDescription chart;
        // Fixed axis ends keep the scale the same in all four modes, so a column of height zero
        // and one of height 2 are measured against the same axis.
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 4;
        // The empty point lies between 1 and 3, so the average mode gives (1 + 3) / 2 = 2.
        auto column = series<ColumnSeries>({"A", "B", "C"}, {1, kEmpty, 3});
        column->emptyPointSettings.mode = EmptyPointMode(mode);
        auto line = series<LineSeries>({"A", "B", "C"}, {1, kEmpty, 3});
        line->emptyPointSettings.mode = EmptyPointMode(mode);
        chart.series = {column, line};
        const auto g = layout(chart);
        const auto &seg = g.series[0].segments;
        QCOMPARE(int(seg.size()), segments);
        // The second segment is B just when B is plotted. With a gap or a drop it is C already, so
        // these checks would look at the wrong column.
        if (!std::isnan(middle)) {
            QCOMPARE(seg[1].pointIndex, 1);
            QVERIFY(seg[1].empty);
            // A filled-in point is painted in the colour of the empty point settings, not in that
            // of the series, so it can be told from real data.
            QCOMPARE(seg[1].color, column->emptyPointSettings.color);
            QVERIFY(near(seg[1].rect.top(), g.axes[1].map.toPixel(middle)));
        }
        // Dropped or gapped, the last column still names data point 2.
        QCOMPARE(seg.back().pointIndex, 2);
        // A gap breaks the line into two runs; the other modes keep one.
        QCOMPARE(int(g.series[1].polylines.size()), lineRuns == 0 ? 2 : 1);
    }

    void sortingReordersSlotsAndKeepsDataIndices_data()
    {
        QTest::addColumn<int>("order");
        // QFETCH declares a variable with the column's name, and "order" is taken by the sorting
        // mode, hence the underscore.
        QTest::addColumn<QStringList>("order_");
        QTest::newRow("none keeps the data order") << int(SortingOrder::None) << QStringList{"A", "B", "C"};
        QTest::newRow("ascending by y") << int(SortingOrder::Ascending) << QStringList{"C", "A", "B"};
        QTest::newRow("descending by y") << int(SortingOrder::Descending) << QStringList{"B", "A", "C"};
    }
    void sortingReordersSlotsAndKeepsDataIndices()
    {
        QFETCH(int, order);
        QFETCH(QStringList, order_);
        const QStringList &slotOrder = order_;
        CartesianChartDescription chart;
        // Sorted by value, 1, 5, 9 puts the categories in the order C, A, B. The data order
        // differs from both sorted orders, so a mode that does nothing is noticed.
        auto s = series<BarSeries>({"A", "B", "C"}, {5, 9, 1});
        s->sortingOrder = SortingOrder(order);
        chart.series = {s};
        const auto g = layout(chart);
        QStringList shown;
        for (const auto &l : g.axes[0].scale.labels)
            shown << l.text;
        QCOMPARE(shown, slotOrder);
        // Each bar still names its data point, and stands in its category's slot.
        for (const auto &seg : g.series[0].segments) {
            // pointIndex still counts in the data order. Descending, the bar of A has index 0 but
            // stands in slot 1, because B comes first.
            const int slot = int(slotOrder.indexOf(s->data.categories[seg.pointIndex]));
            // Bars lie on their side, so the category axis runs down the picture and a slot is
            // compared with the bar's y, not its x.
            QVERIFY(near(seg.rect.center().y(), g.axes[0].map.toPixel(slot)));
        }
    }

    void sortingByAKeyMapper()
    {
        CartesianChartDescription chart;
        auto s = series<ColumnSeries>({"b", "c", "a"}, {1, 2, 3});
        s->sortingOrder = SortingOrder::Ascending;
        // The mapper is given a data index and returns the key to sort by. Sorted by y the order
        // would stay b, c, a, so getting a, b, c proves that the key was used.
        s->sortValueMapper = [s](int i) { return QVariant(s->data.categories[i]); };
        chart.series = {s};
        const auto g = layout(chart);
        QStringList shown;
        for (const auto &l : g.axes[0].scale.labels)
            shown << l.text;
        QCOMPARE(shown, (QStringList{"a", "b", "c"}));
    }

    void lineSegmentsTakeTheirPointsColours()
    {
        CartesianChartDescription chart;
        auto s = series<LineSeries>({"A", "B", "C"}, {1, 2, 3});
        // Three points make two stretches, and a stretch takes the colour of the point it starts
        // from. Blue, the colour of the last point, therefore colours no stretch.
        s->data.pointColors = {Qt::red, Qt::green, Qt::blue};
        // A line six pixels wide covers the sampled pixel whole; a thin one would blend with the
        // background and fail the exact colour comparison.
        s->width = 6;
        chart.series = {s};
        const auto g = layout(chart);
        QCOMPARE(int(g.series[0].curves.size()), 2);
        CartesianChart widget;
        widget.setAnimationsEnabled(false);
        widget.resize(600, 400);
        widget.setDescription(chart);
        const QImage image = widget.toImage();
        // Sample the middle of each stretch: it takes its first point's colour.
        for (const auto &[piece, color] : {std::pair{0, QColor(Qt::red)}, std::pair{1, QColor(Qt::green)}}) {
            // The ends are taken from the widget's own geometry, the one the image was drawn from,
            // so the middle falls on the painted line.
            const auto &c = widget.chartGeometry().series[0].curves[size_t(piece)];
            const QPoint mid = ((c.start + c.end) / 2).toPoint();
            QCOMPARE(image.pixelColor(mid), color);
        }
    }

    void dataLabelPositionsOnColumns_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("where"); // relative to the column's rectangle
        QTest::newRow("outer: above a positive column") << int(DataLabelAlignment::Outer) << 20.0 << "above";
        QTest::newRow("auto is outer") << int(DataLabelAlignment::Auto) << 20.0 << "above";
        // No room above for the label: inside, never across the column's end.
        QTest::newRow("auto at the plot's top: inside")
            << int(DataLabelAlignment::Auto) << 39.0 << "inside-top";
        QTest::newRow("auto at the plot's bottom: inside")
            << int(DataLabelAlignment::Auto) << -39.0 << "inside-bottom";
        QTest::newRow("top: inside at its end") << int(DataLabelAlignment::Top) << 20.0 << "inside-top";
        QTest::newRow("bottom: inside at its base") << int(DataLabelAlignment::Bottom) << 20.0 << "inside-bottom";
        QTest::newRow("middle") << int(DataLabelAlignment::Middle) << 20.0 << "middle";
        QTest::newRow("outer: below a negative column") << int(DataLabelAlignment::Outer) << -20.0 << "below";
        // A negative column hangs down from zero, so its value end is the lower edge of its
        // rectangle. "Top" means the value end, not the upper side of the picture.
        QTest::newRow("top of a negative column: inside its lower end") << int(DataLabelAlignment::Top) << -20.0
                                                                         << "inside-bottom";
    }
    void dataLabelPositionsOnColumns()
    {
        QFETCH(int, alignment);
        QFETCH(double, value);
        QFETCH(QString, where);
        CartesianChartDescription chart;
        // Zero lies in the middle of the axis, so positive and negative columns have the same room
        // and one set of rows can test both.
        chart.primaryYAxis.minimum = -40;
        chart.primaryYAxis.maximum = 40;
        auto s = series<ColumnSeries>({"A"}, {value});
        s->dataLabelSettings.isVisible = true;
        s->dataLabelSettings.labelAlignment = DataLabelAlignment(alignment);
        chart.series = {s};
        const auto g = layout(chart);
        const QRectF column = g.series[0].segments.at(0).rect;
        QCOMPARE(int(g.series[0].dataLabels.size()), 1);
        const auto &label = g.series[0].dataLabels[0];
        QCOMPARE(label.text, QString::number(value));
        const QRectF r = label.rect;
        // Whatever the alignment, the label is moved along the column and never sideways.
        QVERIFY(near(r.center().x(), column.center().x()));
        // The names speak of the picture: y grows downwards, so "above" means that the label's
        // bottom has the smaller or equal y. The last branch takes "inside-bottom", and so would
        // catch a misspelt name as well.
        if (where == "above")
            QVERIFY(r.bottom() <= column.top());
        else if (where == "below")
            QVERIFY(r.top() >= column.bottom());
        else if (where == "middle")
            QVERIFY(near(r.center().y(), column.center().y()));
        else if (where == "inside-top")
            QVERIFY(column.contains(r) && r.center().y() < column.center().y());
        else
            QVERIFY(column.contains(r) && r.center().y() > column.center().y());
    }

    // A stacked piece's automatic label stands inside that piece at its value end,
    // never beyond it in the next series' piece (nor beyond the stack's top).
    void stackedLabelsStayInTheirOwnPiece_data()
    {
        QTest::addColumn<bool>("bars");
        QTest::addColumn<int>("stacking");
        QTest::addColumn<bool>("transposed");
        QTest::addColumn<std::vector<double>>("values"); // one per series, at one category
        // The local names stand for the enum values as int, which is the type the column was
        // declared with.
        const int stacked = int(StackingMode::Stacked), full = int(StackingMode::Stacked100);
        // The values are close to each other, so each piece is long enough for a label and the
        // rows test its place within the piece.
        const std::vector<double> q1{50, 55, 72, 65};
        QTest::newRow("stacked columns") << false << stacked << false << q1;
        QTest::newRow("100% stacked columns") << false << full << false << q1;
        QTest::newRow("stacked bars") << true << stacked << false << q1;
        QTest::newRow("100% stacked bars") << true << full << false << q1;
        QTest::newRow("stacked columns, transposed") << false << stacked << true << q1;
        QTest::newRow("100% stacked bars, transposed") << true << full << true << q1;
        // A negative piece stacks on the other side of zero; its end is its far end.
        QTest::newRow("stacked bars with a negative series")
            << true << stacked << false << std::vector<double>{24, 25, -10};
        // Far too short for its label: centred on its own piece, not pushed into the next.
        QTest::newRow("stacked columns with a thin piece")
            << false << stacked << false << std::vector<double>{50, 1, 50};
        QTest::newRow("stacked columns with a negative series")
            << false << stacked << false << std::vector<double>{24, 25, -10};
    }
    void stackedLabelsStayInTheirOwnPiece()
    {
        QFETCH(bool, bars);
        QFETCH(int, stacking);
        QFETCH(bool, transposed);
        QFETCH(std::vector<double>, values);
        // The test goes by the row's name: a row that needs the labels left unshifted must have
        // "thin" in it, and renaming that row changes what is tested.
        const bool thin = QByteArray(QTest::currentDataTag()).contains("thin");
        CartesianChartDescription chart;
        chart.isTransposed = transposed;
        for (double v : values) {
            // Both branches end up as a pointer to ColumnSeries, which works because a bar series
            // is a column series as well. The second category gets half of each value, so the
            // stacks differ in length.
            std::shared_ptr<ColumnSeries> s = bars ? series<BarSeries>({"Q1", "Q2"}, {v, v / 2})
                                                   : series<ColumnSeries>({"Q1", "Q2"}, {v, v / 2});
            s->stacking = StackingMode(stacking);
            s->dataLabelSettings.isVisible = true;
            // Where labels overlap, shifting moves them apart: that is not what is looked at here.
            if (thin)
                s->dataLabelSettings.labelIntersectAction = DataLabelIntersectAction::None;
            chart.series.push_back(s);
        }
        const auto g = layout(chart);
        for (size_t k = 0; k < values.size(); ++k) {
            const auto &sg = g.series[k];
            QCOMPARE(int(sg.dataLabels.size()), 2);
            for (const auto &label : sg.dataLabels) {
                // Indexing the segments by pointIndex holds because no point here is empty and
                // nothing is sorted: segment i is point i.
                const auto &piece = sg.segments.at(size_t(label.pointIndex));
                const QString where = QStringLiteral("series %1 point %2: label %3 piece %4")
                                          .arg(k)
                                          .arg(label.pointIndex)
                                          .arg(QDebug::toString(label.rect), QDebug::toString(piece.rect));
                QVERIFY2(label.visible, qPrintable(where));
                // The direction is read from the geometry and not from the row, since it depends
                // on both the kind of series and isTransposed.
                const bool across = g.transposed; // values run left to right
                const double room = across ? piece.rect.width() : piece.rect.height();
                const double needs = across ? label.rect.width() : label.rect.height();
                // A label needs its own length plus 8 pixels along the piece. Below that it is
                // held to the middle of its piece, and the checks for the value end do not apply.
                if (room < needs + 8) { // too short for its label: centred on it
                    QVERIFY2(QLineF(label.rect.center(), piece.rect.center()).length() < 0.01, qPrintable(where));
                    continue;
                }
                // The piece is grown by a hundredth of a pixel, so a label that touches its edge
                // is not refused for rounding.
                QVERIFY2(piece.rect.adjusted(-0.01, -0.01, 0.01, 0.01).contains(label.rect), qPrintable(where));
                // At the value end of the piece: nearer that end than the piece's middle is.
                QVERIFY2(QLineF(label.rect.center(), piece.position).length() <
                             QLineF(piece.rect.center(), piece.position).length(),
                         qPrintable(where));
            }
        }
    }

    // Where an axis range cuts the data off, every kind stops at the plot's edge,
    // zoomed or not: no pixel of the series lies outside the plot area.
    void seriesStayInsideThePlot_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cut");
        // Six kinds and four sides make 24 rows. The printed name tells which pair failed.
        for (const char *kind : {"line", "spline", "area", "column", "bar", "line with markers"}) {
            for (const char *cut : {"left", "right", "top", "bottom"})
                QTest::addRow("%s, cut at the %s", kind, cut) << QString(kind) << QString(cut);
        }
    }
    void seriesStayInsideThePlot()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cut);
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        // No point stands on an edge (its marker would be drawn whole, reaching past it).
        chart.primaryXAxis.minimum = cut == "left" ? 2.5 : -0.5;
        // Points run from x = -1 to 11, so even the wide axis of -0.5 to 10.5 leaves one point out
        // on each side. A cut moves one end further in, to 2.5 or 7.5, and leaves more of the data
        // outside.
        chart.primaryXAxis.maximum = cut == "right" ? 7.5 : 10.5;
        // The wide value axis of -12 to 12 holds all the values. Cutting it to start at 3 or to
        // end at 7 makes each swing between 0.5 and 10 cross that edge.
        chart.primaryYAxis.minimum = cut == "bottom" ? 3 : -12;
        chart.primaryYAxis.maximum = cut == "top" ? 7 : 12;
        std::shared_ptr<CartesianSeries> s;
        // This takes in "line with markers" too; the markers are switched on further down by the
        // end of the name.
        if (kind.startsWith("line"))
            s = std::make_shared<LineSeries>();
        else if (kind == "spline")
            s = std::make_shared<SplineSeries>();
        else if (kind == "area")
            s = std::make_shared<AreaSeries>();
        else if (kind == "column")
            s = std::make_shared<ColumnSeries>();
        else
            s = std::make_shared<BarSeries>();
        // A zigzag over x -1..11 between 0 and 10: it runs on past every edge of the axes.
        for (int i = -1; i <= 11; ++i) {
            // x is numeric here and has values of its own, so the series() helper, which goes by
            // categories, does not fit.
            s->data.x.push_back(i);
            // Odd i gives 10 and even i 0.5. For i = -1 the remainder is -1, which still counts as
            // true, so the zigzag keeps its rhythm at the first point.
            s->data.y.push_back(i % 2 ? 10 : 0.5);
        }
        s->color = kSeriesInk;
        s->width = 4;
        s->markerSettings.isVisible = kind.endsWith("markers");
        // Markers carry the same colour as the line, so ink of either kind past the edge is
        // counted.
        s->markerSettings.color = kSeriesInk;
        chart.series = {s};
        CartesianChart widget;
        const QImage image = drawnStill(widget, chart);
        // Antialiasing may tint the pixel row along the edge.
        const QRectF plot = widget.layoutAt(QSizeF(400, 300)).plotArea.adjusted(-1, -1, 1, 1);
        const auto [outside, inside] = seriesInk(image, plot);
        // Without this check an empty picture would pass, since it has no ink outside the plot
        // either.
        QVERIFY(inside > 50); // the series is drawn
        QCOMPARE(outside, 0);
    }

    // A marker of a point on the plot's edge is whole; a point past the edge has none.
    void markersOnThePlotEdgeAreWhole()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        chart.primaryXAxis.minimum = 0;
        chart.primaryXAxis.maximum = 10;
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 10;
        auto s = std::make_shared<LineSeries>();
        // One point lies past the left edge, one right on it and one well inside. They share y =
        // 5, halfway up the plot, so just the left edge comes into play.
        s->data.x = {-1, 0, 5};
        s->data.y = {5, 5, 5};
        // The line has no width and is grey, a colour that isSeriesInk() refuses, so ink found
        // below comes from a marker.
        s->width = 0;
        s->color = Qt::gray;
        s->markerSettings.isVisible = true;
        s->markerSettings.color = kSeriesInk;
        s->markerSettings.borderColor = kSeriesInk;
        // Ten pixels across means five to each side of the point, so the samples four pixels away
        // fall inside the marker.
        s->markerSettings.width = s->markerSettings.height = 10;
        chart.series = {s};
        CartesianChart widget;
        const QImage image = drawnStill(widget, chart);
        const auto g = widget.layoutAt(QSizeF(400, 300));
        const QPointF edge = g.series[0].toPixel(0, 5), beyond = g.series[0].toPixel(-1, 5);
        // The edge marker reaches 5 pixels past the plot. With more than 10 pixels between the
        // plot and the hidden point, ink found there could not come from its neighbour.
        QVERIFY(beyond.x() < g.plotArea.left() - 10);
        // The left half of the edge point's marker, beyond the plot.
        QVERIFY(isSeriesInk(image.pixelColor((edge + QPointF(-4, 0)).toPoint())));
        QVERIFY(isSeriesInk(image.pixelColor((edge + QPointF(4, 0)).toPoint())));
        QVERIFY(!isSeriesInk(image.pixelColor(beyond.toPoint())));
    }

    void dataLabelTextCallbackOffsetAndBackground()
    {
        CartesianChartDescription chart;
        // The zero is there for showZeroValue: with that off, two points give one label.
        auto s = series<ColumnSeries>({"A", "B"}, {10, 0});
        s->color = Qt::black;
        auto &dl = s->dataLabelSettings;
        dl.isVisible = true;
        // The label's background becomes the series colour, black here, and its text then has to
        // turn light to stay readable.
        dl.useSeriesColor = true;
        dl.offset = QPointF(0, -5);
        dl.showZeroValue = false;
        // The callback may change the label before it is placed. It gets the value as a number and
        // writes the text, so 10 becomes "10 m".
        dl.onRender = [](DataLabelRenderArgs &a) { a.text = QString::number(a.value) + " m"; };
        chart.series = {s};
        const auto g = layout(chart);
        QCOMPARE(int(g.series[0].dataLabels.size()), 1); // zero is not labelled
        const auto &label = g.series[0].dataLabels[0];
        QCOMPARE(label.text, QString("10 m"));
        QCOMPARE(label.background, QColor(Qt::black));
        QCOMPARE(label.textColor, QColor(Qt::white)); // readable on the background
        // This copies the pointer, not the series: the chart holds the same object, so clearing
        // the offset here changes the next layout. The first geometry is a separate value and
        // keeps its old rectangles, and the label reference stays valid.
        auto plain = s;
        plain->dataLabelSettings.offset = {};
        const auto g2 = layout(chart);
        // The offset of -5 moves the label up, so the label without it stands 5 pixels lower: its
        // top minus 5 gives the first label's top.
        QVERIFY(near(g2.series[0].dataLabels[0].rect.top() - 5, label.rect.top()) ||
                near(label.rect.top(), g.plotArea.top())); // unless kept inside the plot
    }

    void dataLabelCollisions_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("secondVisible");
        QTest::addColumn<bool>("overlap");
        QTest::newRow("shift moves the later label clear") << int(DataLabelIntersectAction::Shift) << true << false;
        QTest::newRow("hide drops it") << int(DataLabelIntersectAction::Hide) << false << false;
        QTest::newRow("none keeps both where they are") << int(DataLabelIntersectAction::None) << true << true;
    }
    void dataLabelCollisions()
    {
        QFETCH(int, action);
        QFETCH(bool, secondVisible);
        QFETCH(bool, overlap);
        CartesianChartDescription chart;
        // On an axis of 0 to 100 in a chart 400 pixels high, one unit is less than 4 pixels.
        // Labels for 50 and 51 then stand closer together than a line of text is high.
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 100;
        // Two lines with nearly equal values: their labels meet.
        auto a = series<LineSeries>({"A", "B"}, {50, 60});
        auto b = series<LineSeries>({"A", "B"}, {51, 61});
        // The loop runs over copies of the pointers, but they lead to the same two series, so the
        // settings reach the ones in the chart.
        for (auto &s : {a, b}) {
            s->dataLabelSettings.isVisible = true;
            s->dataLabelSettings.labelIntersectAction = DataLabelIntersectAction(action);
        }
        chart.series = {a, b};
        const auto g = layout(chart);
        const auto &first = g.series[0].dataLabels.at(0);
        const auto &second = g.series[1].dataLabels.at(0);
        // The label of the earlier series stays whatever the action; it is the later one that
        // moves or goes.
        QVERIFY(first.visible);
        QCOMPARE(second.visible, secondVisible);
        // A hidden label takes up no room, so where its rectangle lies does not matter.
        if (secondVisible) {
            QCOMPARE(first.rect.intersects(second.rect), overlap);
            // Shifting may not push the label out of the plot. With no action the labels stay
            // where they are, so the row that expects an overlap is let off.
            QVERIFY(g.plotArea.contains(second.rect) || overlap);
        }
    }

    void scatterLabelsStandAboveTheirPoints()
    {
        CartesianChartDescription chart;
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 100;
        // A value of 50 stands halfway up the axis, which leaves ample room above, so the label
        // has no cause to go elsewhere.
        auto s = series<ScatterSeries>({"A"}, {50});
        s->dataLabelSettings.isVisible = true;
        chart.series = {s};
        const auto g = layout(chart);
        const auto &label = g.series[0].dataLabels.at(0);
        const QPointF p = g.series[0].segments.at(0).position;
        // y grows downwards: the label's lower edge has to be above the point itself, not merely
        // its centre.
        QVERIFY(label.rect.bottom() < p.y());
        QVERIFY(near(label.rect.center().x(), p.x()));
    }

    void dataLabelTapReachesItsCallback()
    {
        CartesianChartDescription chart;
        auto s = series<ColumnSeries>({"A", "B"}, {10, 20});
        // -1 is no valid index, so a callback that never runs cannot pass for a tap on a point.
        int tapped = -1;
        s->dataLabelSettings.isVisible = true;
        s->dataLabelSettings.onTap = [&tapped](const DataLabelRenderArgs &a) { tapped = a.pointIndex; };
        chart.series = {s};
        CartesianChart widget;
        widget.setAnimationsEnabled(false);
        widget.resize(600, 400);
        widget.setDescription(chart);
        // The rectangle comes from the widget that gets the tap, since a layout of another size
        // would put the label elsewhere.
        const QRectF r = widget.chartGeometry().series[0].dataLabels.at(1).rect;
        // A finished tap is sent as one event, so the test does not depend on how a press and a
        // release are turned into a tap.
        PointerEvent tap;
        tap.type = PointerEvent::Type::Tap;
        tap.position = r.center();
        widget.dispatchPointer(tap);
        QCOMPARE(tapped, 1);
    }

    void pointPainterGetsFinalRectanglesAndTheAnimationFactor()
    {
        // Stands in for a painter and draws nothing: it keeps the arguments of each call in order.
        // The list is mutable because paint() is const.
        struct Recorder : PointSegmentPainter {
            mutable std::vector<SegmentPaintArgs> seen;
            void paint(QPainter &, const SegmentPaintArgs &a) const override { seen.push_back(a); }
        };
        auto recorder = std::make_shared<Recorder>();
        CartesianChartDescription chart;
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 10;
        auto s = series<ColumnSeries>({"A", "B"}, {5, 10});
        s->pointPainter = recorder;
        chart.series = {s};
        CartesianLayoutOptions o;
        o.size = {600, 400};
        o.entrance = true;
        // The entrance slows down towards its end by 1 - (1 - t)^3. Here 1 - t is the cube root of
        // 0.75, so the result is 1 - 0.75 = 0.25.
        o.animationTime = 1 - std::cbrt(0.75); // eased: a quarter of the way
        const auto g = layoutCartesianChart(chart, o);
        QImage image(600, 400, QImage::Format_ARGB32);
        QPainter p(&image);
        paintCartesianChart(p, chart, g, ChartTheme::light(), false);
        p.end();
        QCOMPARE(int(recorder->seen.size()), 2);
        const auto &second = recorder->seen[1];
        QCOMPARE(second.index, 1);
        // QCOMPARE allows doubles a tiny relative difference, which is needed since the cube root
        // is not exact.
        QCOMPARE(second.animationFactor, 0.25);
        // The full column, for the painter to grow itself.
        QVERIFY(near(second.rect.top(), g.axes[1].map.toPixel(10)));
    }

    void splinePiecesCarryTheirControlPoints()
    {
        struct Recorder : PointSegmentPainter {
            mutable std::vector<SegmentPaintArgs> seen;
            void paint(QPainter &, const SegmentPaintArgs &a) const override { seen.push_back(a); }
        };
        auto recorder = std::make_shared<Recorder>();
        CartesianChartDescription chart;
        // The values rise, fall and rise again, so the curve has to bend and its control points
        // cannot fall on a straight line throughout.
        auto s = series<SplineSeries>({"A", "B", "C", "D"}, {1, 3, 2, 4});
        s->pointPainter = recorder;
        chart.series = {s};
        const auto g = layout(chart);
        QImage image(600, 400, QImage::Format_ARGB32);
        QPainter p(&image);
        paintCartesianChart(p, chart, g, ChartTheme::light(), false);
        p.end();
        // Four points have three pieces between them; piece k runs from point k to point k + 1 and
        // carries the index of its first point.
        QCOMPARE(int(recorder->seen.size()), 3);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(recorder->seen[size_t(k)].index, k);
            QCOMPARE(recorder->seen[size_t(k)].start, g.series[0].segments[size_t(k)].position);
            QCOMPARE(recorder->seen[size_t(k)].end, g.series[0].segments[size_t(k) + 1].position);
        }
        QVERIFY(recorder->seen[0].control1 != recorder->seen[0].start); // a curve, not a straight piece
    }

    void shaderFillsColumnsFromThePlotArea()
    {
        CartesianChartDescription chart;
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 10;
        // On an axis of 0 to 10 the first column fills the plot's height and the second the lowest
        // fifth, which lies wholly in the blue half of the gradient.
        auto s = series<ColumnSeries>({"A", "B"}, {10, 2});
        s->columnWidth = 0.9;
        QRectF seen;
        // The rectangle handed in is kept, to be compared with the plot area below. The gradient
        // has two stops next to each other, 0.5 and 0.5001, which make a hard edge halfway down
        // instead of a blend.
        s->onCreateShader = [&seen](const QRectF &plot) {
            seen = plot;
            QLinearGradient gradient(plot.topLeft(), plot.bottomLeft());
            gradient.setColorAt(0, Qt::red);
            gradient.setColorAt(0.5, Qt::red);
            gradient.setColorAt(0.5001, Qt::blue);
            gradient.setColorAt(1, Qt::blue);
            return QBrush(gradient);
        };
        chart.series = {s};
        CartesianChart widget;
        widget.setAnimationsEnabled(false);
        widget.resize(600, 400);
        widget.setDescription(chart);
        const QImage image = widget.toImage();
        const auto &g = widget.chartGeometry();
        QCOMPARE(seen, g.plotArea);
        // The tall column is red at the top of the plot, blue low down; the short one only blue.
        const double x0 = g.series[0].segments[0].rect.center().x(), x1 = g.series[0].segments[1].rect.center().x();
        // The value 9 lies a tenth of the way down the plot, in the red half; the value 1 lies
        // nine tenths down, in the blue. Both are far from the edge at 0.5, so rounding to a pixel
        // cannot change the colour.
        QCOMPARE(image.pixelColor(QPointF(x0, g.axes[1].map.toPixel(9)).toPoint()), QColor(Qt::red));
        QCOMPARE(image.pixelColor(QPointF(x0, g.axes[1].map.toPixel(1)).toPoint()), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(QPointF(x1, g.axes[1].map.toPixel(1)).toPoint()), QColor(Qt::blue));
    }

    void gradientRunsOverEachColumn()
    {
        CartesianChartDescription chart;
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 10;
        // The second column takes up the lowest 40% of the plot. A gradient laid over the whole
        // plot would make it all blue, so red in its upper half proves that the gradient starts
        // anew.
        auto s = series<ColumnSeries>({"A", "B"}, {10, 4});
        // The gradient is given in units of the column's own rectangle: from (0, 0) to (0, 1)
        // means from its top to its bottom, whatever its size.
        QLinearGradient gradient(0, 0, 0, 1);
        gradient.setColorAt(0, Qt::red);
        gradient.setColorAt(0.5, Qt::red);
        gradient.setColorAt(0.5001, Qt::blue);
        gradient.setColorAt(1, Qt::blue);
        s->gradient = gradient;
        chart.series = {s};
        CartesianChart widget;
        widget.setAnimationsEnabled(false);
        widget.resize(600, 400);
        widget.setDescription(chart);
        const QImage image = widget.toImage();
        // The short column restarts the gradient: red in its own upper half.
        const QRectF r = widget.chartGeometry().series[0].segments[1].rect;
        // A quarter and three quarters of the height stand well away from the colour change in the
        // middle and from the column's blended edges.
        QCOMPARE(image.pixelColor(QPointF(r.center().x(), r.top() + r.height() * 0.25).toPoint()), QColor(Qt::red));
        QCOMPARE(image.pixelColor(QPointF(r.center().x(), r.top() + r.height() * 0.75).toPoint()), QColor(Qt::blue));
    }

    void markerCallbackRecoloursMarkers()
    {
        CartesianChartDescription chart;
        auto s = series<LineSeries>({"A", "B"}, {1, 2});
        // Without a line, the colour at the point can come from nothing but the marker.
        s->width = 0;
        s->markerSettings.isVisible = true;
        s->markerSettings.shape = MarkerShape::Pentagon;
        s->markerSettings.width = s->markerSettings.height = 16;
        s->markerSettings.borderWidth = 0;
        // The callback changes the colour before the marker is painted. The marker settings here
        // name no colour, so green can come just from this.
        s->onMarkerRender = [](MarkerRenderArgs &a) { a.color = Qt::green; };
        chart.series = {s};
        CartesianChart widget;
        widget.setAnimationsEnabled(false);
        widget.resize(600, 400);
        widget.setDescription(chart);
        const QImage image = widget.toImage();
        const QPointF p = widget.chartGeometry().series[0].segments[0].position;
        // Four pixels below the centre is well within a marker that is 16 across and has no
        // border, so the sampled pixel is plain fill.
        QCOMPARE(image.pixelColor((p + QPointF(0, 4)).toPoint()), QColor(Qt::green));
    }
};

QTEST_MAIN(TestSeriesFeatures)
#include "test_series_features.moc"
