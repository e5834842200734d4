// Pages of the series features (labels, markers, empty points, sorting, colours,
// gradients, painters) and of the axis features.
#include "demo_chart.h"

#include "charts/cartesian/area_series.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>

using namespace charts;
using chart_demo::demoChart;
using chart_demo::demoSeries;

namespace {

// count cuts the year from January on and has to match the number of values in the series. Above
// 12, mid simply returns the twelve names.
QStringList months(bool arabic, int count = 6)
{
    const QStringList all = arabic ? QStringList{"يناير", "فبراير", "مارس", "أبريل", "مايو", "يونيو",
                                                 "يوليو", "أغسطس", "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"}
                                   : QStringList{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return all.mid(0, count);
}

// Wraps series in an otherwise default description, so a chart needs to set just what it
// demonstrates. The title comes later, from demoChart.
CartesianChartDescription with(SeriesList series)
{
    CartesianChartDescription d;
    d.series = std::move(series);
    return d;
}

// A pointed column that slides up as the series animates in.
class PointedColumn : public PointSegmentPainter {
public:
    void paint(QPainter &p, const SegmentPaintArgs &a) const override
    {
        // A QRectF is null when width and height are both zero, so there is nothing to draw.
        if (a.rect.isNull())
            return;
        const QRectF r = a.rect;
        // The distance the shape is pushed down. At factor 0 it is the full height, so the column
        // starts one height below its place; at 1 it is zero. A column 100 high at factor 0.25 is
        // drawn 75 lower.
        const double d = r.height() * (1 - a.animationFactor);
        QPainterPath path;
        // The tip sits at the top centre of the rectangle, where the value is, and the shoulders
        // start 20 units lower on both sides. d is added to each y, so the shape moves without
        // being stretched.
        path.moveTo(r.left(), r.top() + d + 20);
        path.lineTo(r.center().x(), r.top() + d);
        path.lineTo(r.right(), r.top() + d + 20);
        path.lineTo(r.right(), r.bottom() + d);
        path.lineTo(r.left(), r.bottom() + d);
        path.closeSubpath();
        // The slanted edges of the tip would look jagged without antialiasing.
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(path, a.fill);
    }
};

// Solid for the first stretches, dashed after.
class HalfDashed : public PointSegmentPainter {
public:
    // Called for one segment at a time, with the segment's number in a.index. Seven points have
    // six stretches between them, so indexes 0 to 2 are solid and 3 to 5 dashed.
    void paint(QPainter &p, const SegmentPaintArgs &a) const override
    {
        QPainterPath path(a.start);
        path.cubicTo(a.control1, a.control2, a.end);
        // Starting from the series' own pen keeps its width; colour and dashes are replaced on the
        // copy.
        QPen pen = a.stroke;
        pen.setColor(a.index < 3 ? QColor::fromRgba(0xFF00A8B5) : QColor::fromRgba(0xFFF67280));
        // Qt measures dashes in pen widths: a pen 2 wide draws 10 and skips 5. Setting the pattern
        // also switches the pen to a custom dash style.
        if (a.index >= 3)
            pen.setDashPattern({5, 2.5});
        p.setPen(pen);
        p.drawPath(path);
    }
};

// Builds nine charts. Their order in the vector is their order in the grid, three to a row, so
// moving a push_back moves the chart.
QWidget *buildSeriesFeaturesPage(const chart_demo::DemoStyle &style)
{
    const bool ar = style.rightToLeft;
    const QStringList m = months(ar);
    std::vector<QWidget *> charts;

    auto labelled = demoSeries<SplineSeries>("Singapore", m, {21.8, 24.9, 28.5, 27.2, 23.4, 23.4});
    auto labelled2 = demoSeries<SplineSeries>("Russia", m, {18.2, 21, 22.1, 21.5, 18.9, 21.3});
    // The loop variable refers to a copied shared pointer, so the settings reach the series
    // themselves.
    for (auto &s : {labelled, labelled2}) {
        s->markerSettings.isVisible = true;
        s->dataLabelSettings.isVisible = true;
        s->dataLabelSettings.useSeriesColor = true;
    }
    labelled->color = QColor::fromRgba(0xFF8CC640);
    labelled2->color = QColor::fromRgba(0xFFCBA4C7);
    charts.push_back(demoChart("Data labels (shifted apart)", with({labelled, labelled2}), style));

    SeriesList shapes;
    const std::vector<std::pair<QString, MarkerShape>> kinds{
        {"Pentagon", MarkerShape::Pentagon}, {"Triangle", MarkerShape::Triangle}, {"Rectangle", MarkerShape::Rectangle},
        {"Diamond", MarkerShape::Diamond}, {"Inverted", MarkerShape::InvertedTriangle}};
    for (size_t k = 0; k < kinds.size(); ++k) {
        // Starts without values; the loop below adds one for each of the six months.
        auto s = demoSeries<LineSeries>(kinds[k].first, m, {});
        // The remainder is at most 6 and the bases are 8 apart, so the lines never touch. For k =
        // 0 the values are 10, 13, 16, 12, 15, 11; for k = 1 they start at 18 and stay within 18
        // to 24.
        for (int i = 0; i < 6; ++i)
            s->data.y.push_back(10 + 8 * double(k) + (i * (k + 3)) % 7);
        s->markerSettings.isVisible = true;
        s->markerSettings.shape = kinds[k].second;
        s->markerSettings.width = s->markerSettings.height = 10;
        shapes.push_back(s);
    }
    auto shapesChart = with(shapes);
    shapesChart.legend.visible = true;
    shapesChart.legend.position = LegendPosition::Bottom;
    charts.push_back(demoChart("Marker shapes", shapesChart, style));

    SeriesList modes;
    // The loop keeps the temporary vector alive until it ends, so the references to name and mode
    // stay valid in the body.
    for (const auto &[name, mode] : std::vector<std::pair<QString, EmptyPointMode>>{
             {"Zero", EmptyPointMode::Zero}, {"Average", EmptyPointMode::Average}}) {
        // Both column series get the same numbers, with February and May empty, so a difference
        // between them comes from the mode alone.
        auto s = demoSeries<ColumnSeries>(name, m, {0.54, kEmpty, 1.51, 1.3, kEmpty, 1.68});
        s->emptyPointSettings.mode = mode;
        s->dataLabelSettings.isVisible = true;
        modes.push_back(s);
    }
    // The line is empty at the same two months as the columns, which puts the three treatments
    // next to each other on one axis.
    auto dropped = demoSeries<LineSeries>("Drop", m, {1.1, kEmpty, 1.9, 1.6, kEmpty, 2.0});
    dropped->emptyPointSettings.mode = EmptyPointMode::Drop;
    dropped->markerSettings.isVisible = true;
    modes.push_back(dropped);
    auto emptyChart = with(modes);
    emptyChart.legend.visible = true;
    emptyChart.legend.position = LegendPosition::Bottom;
    charts.push_back(demoChart("Empty points: zero, average, drop", emptyChart, style));

    auto sorted = demoSeries<BarSeries>("Height", ar ? QStringList{"برج خليفة", "شنغهاي", "مكة", "بينغ آن"}
                                                     : QStringList{"Burj\nKhalifa", "Shanghai\nTower", "Makkah Clock\nRoyal Tower", "Ping An\nFinance Center"},
                                        {828, 632, 601, 599});
    // The data is listed from tallest to shortest, so ascending order visibly reverses it, and the
    // names must move along with their values.
    sorted->sortingOrder = SortingOrder::Ascending;
    sorted->dataLabelSettings.isVisible = true;
    // Appends to the text the chart has already prepared, so number formatting is kept and the
    // unit is added behind it.
    sorted->dataLabelSettings.onRender = [](DataLabelRenderArgs &a) { a.text += QStringLiteral(" m"); };
    auto sortChart = with({sorted});
    // The heights lie between 599 and 828. On an axis from 500 to 900 they fall at about 25 and 82
    // percent of its length, whereas starting at zero would leave three of the bars looking almost
    // alike.
    sortChart.primaryYAxis.minimum = 500;
    sortChart.primaryYAxis.maximum = 900;
    charts.push_back(demoChart("Sorted bars, label callback", sortChart, style));

    auto colored = demoSeries<LineSeries>("Rainfall", months(ar, 12), {415, 408, 415, 350, 375, 500, 390, 450, 440, 350, 400, 365});
    colored->width = 3;
    // One colour for each of the twelve points, in runs of four: indexes 0 to 3, 4 to 7 and 8 to
    // 11.
    for (int i = 0; i < 12; ++i)
        colored->data.pointColors.push_back(QColor::fromRgba(i < 4 ? 0xFFF8B883 : i < 8 ? 0xFFE56590 : 0xFF357CD2));
    charts.push_back(demoChart("Point colours along a line", with({colored}), style));

    auto shaded = demoSeries<ColumnSeries>("London", months(ar, 12), {4.3, 5.2, 6.7, 9.4, 12.7, 15.7, 17.8, 17, 15, 11.8, 7.8, 5.3});
    // The gradient runs down the whole plot rather than down each column, so colour depends on
    // height in the plot. If the axis starts at 0 and ends at 25, the stops at 0.3, 0.6 and 0.9
    // from the top lie at 17.5, 10 and 2.5. A low column therefore shows the yellow end, and the
    // peak of 17.8 just reaches full red.
    shaded->onCreateShader = [](const QRectF &plot) {
        QLinearGradient g(plot.topLeft(), plot.bottomLeft());
        g.setColorAt(0.3, QColor::fromRgba(0xFFF44336));
        g.setColorAt(0.6, QColor::fromRgba(0xFFFF9800));
        g.setColorAt(0.9, QColor::fromRgba(0xFFFFEB3B));
        return QBrush(g);
    };
    auto shadedChart = with({shaded});
    // Moving this limit shifts the columns against the gradient, and so changes their colours.
    shadedChart.primaryYAxis.maximum = 25;
    charts.push_back(demoChart("Shader over the plot", shadedChart, style));

    auto gradientArea = demoSeries<SplineAreaSeries>("Investment", m, {17.7, 18.2, 18, 19, 18.5, 18});
    // Runs from left to right at half height, in coordinates from 0 to 1 rather than in the plot's
    // own as in the shader above. The alpha E5 is 229 of 255, about 90 percent, while the border
    // gradient is opaque.
    QLinearGradient fill(0, 0.5, 1, 0.5);
    fill.setColorAt(0.2, QColor::fromRgba(0xE5E08BCF));
    fill.setColorAt(0.9, QColor::fromRgba(0xE5FFE895));
    gradientArea->gradient = fill;
    QLinearGradient border(0, 0.5, 1, 0.5);
    border.setColorAt(0.2, QColor::fromRgba(0xFFD47EA6));
    border.setColorAt(0.9, QColor::fromRgba(0xFFDEBB68));
    gradientArea->borderGradient = border;
    gradientArea->borderWidth = 3;
    gradientArea->markerSettings.isVisible = true;
    auto gradientChart = with({gradientArea});
    // The values stay between 17.7 and 19, so a raised minimum leaves room for their small changes
    // to show.
    gradientChart.primaryYAxis.minimum = 14;
    charts.push_back(demoChart("Area and border gradients", gradientChart, style));

    // The category names, values and point colours are three lists of five that belong together by
    // index.
    auto pointed = demoSeries<ColumnSeries>("Users", {"A", "B", "C", "D", "E"}, {4.1, 3.4, 3.0, 1.8, 1.0});
    pointed->pointPainter = std::make_shared<PointedColumn>();
    pointed->data.pointColors = {QColor::fromRgba(0xFF355C7D), QColor::fromRgba(0xFFC06C84), QColor::fromRgba(0xFFF67280),
                                 QColor::fromRgba(0xFFF8B195), QColor::fromRgba(0xFF74B49B)};
    pointed->columnWidth = 0.8;
    charts.push_back(demoChart("Custom column painter", with({pointed}), style));

    auto dashed = demoSeries<SplineSeries>("Forecast", {"16", "17", "18", "19", "20", "21", "22"}, {2, 1.5, 2, 1.75, 1.5, 2, 1.6});
    // The painter has no state of its own, so the colour split and the dashes depend entirely on
    // the arguments of each call.
    dashed->pointPainter = std::make_shared<HalfDashed>();
    charts.push_back(demoChart("Per-segment spline painter", with({dashed}), style));
    return chart_demo::chartGrid(charts, 3);
}

// Turns a date and hour into the number used for x values. UTC keeps the result the same on
// machines in different time zones and free of daylight-saving jumps.
double ms(int y, int m, int d, int h = 0)
{
    return SeriesData::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, 0), Qt::UTC));
}

// Builds nine charts, placed in push order as on the features page. Where an axis is replaced as a
// whole, this comes before its other settings, which the assignment would otherwise wipe.
QWidget *buildAxesPage(const chart_demo::DemoStyle &style)
{
    const bool ar = style.rightToLeft;
    std::vector<QWidget *> charts;

    auto downtime = std::make_shared<ColumnSeries>();
    downtime->name = "Server down time";
    // The dates are 3, 7, 4 and 7 days apart. Uneven steps are what tells a date-time category
    // axis from a plain date axis.
    downtime->data.x = {ms(2020, 12, 2, 21), ms(2020, 12, 5, 9), ms(2020, 12, 12, 14), ms(2020, 12, 16, 3), ms(2020, 12, 23, 18)};
    downtime->data.y = {20, 31, 26, 42, 33};
    downtime->dataLabelSettings.isVisible = true;
    auto dtc = with({downtime});
    dtc.primaryXAxis = ChartAxis::usualX(AxisKind::DateTimeCategory);
    // The line break puts the time under the date, which keeps these long labels narrow.
    dtc.primaryXAxis.dateFormat = "MM/dd/yy\nh:mm a";
    dtc.primaryYAxis.labelFormat = "{value}m";
    charts.push_back(demoChart("Date-time category axis", dtc, style));

    auto cubic = std::make_shared<SplineSeries>();
    cubic->name = "Cubic";
    cubic->data.x = {-7, -4.5, -3.5, -3, 0, 3, 3.5, 4.5, 7};
    cubic->data.y = {-3, -2, 0, 2, 7, 2, 0, -2, -3};
    cubic->color = QColor::fromRgba(0xFF147A14);
    auto cross = with({cubic});
    // Pointers let one loop change both axes in place. Each axis is first reset to a plain one, so
    // neither keeps a default the other lacks. From -8 to 8 in steps of 2, three minor ticks
    // divide each step into four parts of 0.5.
    for (ChartAxis *a : {&cross.primaryXAxis, &cross.primaryYAxis}) {
        *a = ChartAxis();
        a->minimum = -8;
        a->maximum = 8;
        a->interval = 2;
        a->minorTicksPerInterval = 3;
        // With 0 on both axes the two lines meet at the origin, inside the plot.
        a->crossesAt = 0;
    }
    charts.push_back(demoChart("Axes crossing at the origin", cross, style));

    auto area = demoSeries<AreaSeries>("Values", {"Jan", "Feb", "Mar", "Apr", "May", "Jun"}, {0.5, 1.8, -1.2, 2.2, -0.4, 1.1});
    area->opacity = 0.8;
    auto base = with({area});
    // The lowest value is -1.2, so the axis line lies below the data and negative areas are seen
    // above it.
    base.primaryXAxis.crossesAt = -2;
    // With this off, the labels do not follow the line to its crossing point.
    base.primaryXAxis.placeLabelsNearAxisLine = false;
    base.primaryXAxis.labelPlacement = AxisLabelPlacement::OnTicks;
    charts.push_back(demoChart("Area on an axis crossing at -2", base, style));

    auto weather = demoSeries<LineSeries>("Weather", months(ar, 11), {23, 24, 23, 22, 21, 27, 33, 36, 23, 25, 22});
    weather->color = Qt::white;
    weather->markerSettings.isVisible = true;
    // The series colour is white for use on the coloured bands, and the callback gives the markers
    // the same colour.
    weather->onMarkerRender = [](MarkerRenderArgs &a) { a.color = Qt::white; };
    auto bands = with({weather});
    // The limits are category positions, where month i is centred on i and reaches half a step to
    // each side. Winter from -0.5 to 1.5 covers January and February, and spring from 1.5 to 4.5
    // covers March to May. Each band starts where the previous one ends, and the last ends at
    // 10.5, the edge of the eleventh month.
    const std::vector<std::tuple<double, double, QRgb, QString>> seasons{
        {-0.5, 1.5, 0xFF5BA4CF, ar ? "شتاء" : "Winter"}, {1.5, 4.5, 0xFF74B49B, ar ? "ربيع" : "Spring"},
        {4.5, 7.5, 0xFFF8B195, ar ? "صيف" : "Summer"}, {7.5, 9.5, 0xFFC06C84, ar ? "خريف" : "Autumn"},
        {9.5, 10.5, 0xFF5BA4CF, ar ? "شتاء" : "Winter"}};
    for (const auto &[from, to, color, text] : seasons) {
        PlotBand b;
        b.start = from;
        b.end = to;
        b.color = QColor::fromRgba(color);
        b.text = text;
        b.textStyle.color = Qt::white;
        bands.primaryXAxis.plotBands.push_back(b);
    }
    // The readings go from 21 to 36, so these limits leave space above and below the line.
    bands.primaryYAxis.minimum = 10;
    bands.primaryYAxis.maximum = 41;
    bands.primaryYAxis.labelFormat = "{value} °C";
    charts.push_back(demoChart("Plot bands", bands, style));

    auto yearly = std::make_shared<LineSeries>();
    yearly->name = "Index";
    // Gives ten points, five years apart. The remainder only makes the line uneven: 1965 gives 30
    // + 1 = 31 and 1970 gives 30 + 13 = 43.
    for (int y = 1965; y <= 2010; y += 5) {
        yearly->data.x.push_back(ms(y, 1, 1));
        yearly->data.y.push_back(30 + (y * 7 % 23));
    }
    auto recurring = with({yearly});
    recurring.primaryXAxis = ChartAxis::usualX(AxisKind::DateTime);
    recurring.primaryXAxis.dateFormat = "yyyy";
    PlotBand every;
    // The start must be on the same number scale as the x values, hence ms again. A band 5 years
    // wide repeated after 10 years colours 1965 to 1970, 1975 to 1980 and so on, leaving equal
    // gaps between.
    every.start = ms(1965, 1, 1);
    every.isRepeatable = true;
    every.repeatEvery = 10;
    every.repeatType = DateTimeIntervalType::Years;
    every.size = 5;
    every.sizeType = DateTimeIntervalType::Years;
    // An alpha of 0x40 is about a quarter, so what lies behind the band can still be seen.
    every.color = QColor(0x4B, 0x87, 0xB9, 0x40);
    recurring.primaryXAxis.plotBands = {every};
    charts.push_back(demoChart("Recurring plot band", recurring, style));

    auto high = demoSeries<SplineSeries>("High", months(ar, 12), {30, 29, 27, 24, 20, 17, 16, 18, 21, 24, 27, 29});
    auto low = demoSeries<SplineSeries>("Low", months(ar, 12), {18, 18, 16, 13, 10, 8, 7, 8, 10, 12, 15, 17});
    high->markerSettings.isVisible = low->markerSettings.isVisible = true;
    auto levels = with({high, low});
    // Asks for a label at each month, so that the quarter brackets line up with visible names.
    levels.primaryXAxis.interval = 1;
    levels.primaryXAxis.borderWidth = 1;
    levels.primaryXAxis.majorTickSize = 0;
    // Start and end are month indexes, both included: 0 to 2 is January to March, and the next
    // quarter begins at 3. The last number is the level, which puts the year, spanning 0 to 11, in
    // a row apart from the quarters.
    levels.primaryXAxis.multiLevelLabels = {{0, 2, ar ? "الربع ١" : "Q1", 0}, {3, 5, ar ? "الربع ٢" : "Q2", 0},
                                            {6, 8, ar ? "الربع ٣" : "Q3", 0}, {9, 11, ar ? "الربع ٤" : "Q4", 0},
                                            {0, 11, ar ? "سنة ٢٠٢٠" : "Year - 2020", 1}};
    charts.push_back(demoChart("Multi-level labels", levels, style));

    auto usage = demoSeries<BarSeries>("Usage", {"Tower A", "Tower B", "Tower C"}, {82000000, 46000000, 7300000});
    auto compact = with({usage});
    // The values reach 82 million, and written out in full they would crowd the axis.
    compact.primaryYAxis.numberStyle = NumberStyle::Compact;
    compact.primaryYAxis.axisLineWidth = 1;
    compact.primaryYAxis.majorTickSize = 5;
    charts.push_back(demoChart("Compact numbers", compact, style));

    auto grouped = std::make_shared<LineSeries>();
    grouped->name = "Population";
    grouped->data.x = {2000, 2002, 2004, 2006, 2008, 2010};
    grouped->data.y = {14720, 14801, 14857, 14858, 14951, 15079};
    grouped->markerSettings.isVisible = true;
    auto inversed = with({grouped});
    // The years are plain numbers here, not dates made with ms, so the axis is numeric.
    inversed.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
    inversed.primaryXAxis.isInversed = true;
    inversed.primaryYAxis.isInversed = true;
    inversed.primaryYAxis.numberStyle = NumberStyle::Decimal;
    charts.push_back(demoChart("Grouped digits, inversed axes", inversed, style));

    auto inside = demoSeries<ColumnSeries>("Marks", {"Ann", "Ben", "Cleo", "Dan"}, {6800, 5200, 8100, 4400});
    inside->borderRadius = 10;
    inside->columnWidth = 0.9;
    auto insideChart = with({inside});
    insideChart.primaryXAxis.labelPosition = AxisLabelPosition::Inside;
    // The labels lie over the columns, so they need a colour that contrasts with the fill. The
    // columns start at the axis because the y minimum is 0.
    insideChart.primaryXAxis.labelStyle.color = Qt::white;
    insideChart.primaryXAxis.axisLineWidth = 0;
    insideChart.primaryXAxis.majorTickSize = 0;
    // Hiding the axis removes its drawing but not the need for a scale: up to 9000, the highest
    // mark of 8100 takes 90 percent of the height.
    insideChart.primaryYAxis.isVisible = false;
    insideChart.primaryYAxis.minimum = 0;
    insideChart.primaryYAxis.maximum = 9000;
    charts.push_back(demoChart("Labels inside, hidden y axis", insideChart, style));
    return chart_demo::chartGrid(charts, 3);
}

// Objects in one source are initialised in the order they are written, so this page comes before
// the axes page in the tabs.
const chart_demo::DemoPageRegistration features(QStringLiteral("Series features"), buildSeriesFeaturesPage);
const chart_demo::DemoPageRegistration axes(QStringLiteral("Axes"), buildAxesPage);

} // namespace
