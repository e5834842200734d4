/*
 * Builds a page of radial bar, funnel and pyramid charts in English or Arabic and registers it
 * under a title. The texts and numbers for one language are gathered into a single struct, which
 * is passed by reference to the six chart builders. They turn its lists into chart points, create
 * a themed chart with a tooltip and then set the series and any legend, annotation or selection.
 * The struct is local to the page builder, so paint callbacks that run later must capture copies
 * of what they need from it.
 */
#include "demo_pages.h"

#include "charts/circular/circular_chart.h"
#include "charts/circular/triangular_chart.h"
#include "charts/core/tooltip_behavior.h"

#include <QGridLayout>
#include <QPainter>
#include <QWidget>

using namespace charts;

namespace {

// One row of demo data. A row written with {} for its colour holds an invalid QColor, meaning that
// no colour is chosen here.
struct Named {
    QString name;
    double value;
    QColor color;
};

// Filled by position in textsFor(), so the order of the fields is part of the contract. The eight
// strings share one type, as do the six lists, and swapping two of them would still compile while
// putting texts or data on the wrong chart.
struct Texts {
    QString activity, steps, spending, funnel, smart, pyramid, goal, perDay;
    std::vector<Named> rings, overfilled, loans, sales, tournament, food;
};

Texts textsFor(bool arabic)
{
    // Both branches carry the same values and colours and differ only in their words. A changed
    // number has to be changed in both, or the charts will differ between languages.
    if (arabic)
        return {"النشاط",
                "الخطوات",
                "الإنفاق",
                "مسار المبيعات",
                "البطولة",
                "الأغذية",
                "الهدف -",
                "6 آلاف خطوة/يوم",
                {{"حركة", 65, QColor(0x00, 0xC9, 0xE6)},
                 {"تمرين", 43, QColor(0x3F, 0xE0, 0x00)},
                 {"وقوف", 58, QColor(0xE2, 0x01, 0x1A)}},
                {{"منخفض", 3500, QColor(0xEB, 0x61, 0x8F)},
                 {"متوسط", 7200, QColor(0x91, 0x84, 0xCA)},
                 {"مرتفع", 10500, QColor(0x45, 0xBB, 0xA1)}},
                {{"سيارة", 62.7, QColor(0x45, 0xBA, 0xA1)},
                 {"تعليم", 29.2, QColor(0xE6, 0x87, 0x6F)},
                 {"منزل", 85.2, QColor(0x91, 0x84, 0xCA)},
                 {"شخصي", 45.7, QColor(0xEB, 0x60, 0x8F)}},
                {{"شراء", 150, {}},
                 {"طلب الأسعار", 300, {}},
                 {"تنزيل", 600, {}},
                 {"صفحة التنزيل", 1500, {}},
                 {"العرض", 2600, {}},
                 {"الزوار", 3000, {}}},
                {{"النهائي", 2, {}},
                 {"نصف النهائي", 4, {}},
                 {"ربع النهائي", 8, {}},
                 {"الدوري", 16, {}},
                 {"المشاركون", 32, {}},
                 {"المؤهلون", 36, {}},
                 {"المتقدمون", 40, {}}},
                {{"جوز", 654, {}},
                 {"لوز", 575, {}},
                 {"صويا", 446, {}},
                 {"فاصولياء", 341, {}},
                 {"فطر", 296, {}},
                 {"أفوكادو", 160, {}}}};
    // Same field order as the Arabic branch: eight strings, then the six lists.
    return {"Activity",
            "Steps",
            "Spending",
            "Sales funnel",
            "Tournament",
            "Food",
            "Goal -",
            "6k steps/day",
            {{"Move", 65, QColor(0x00, 0xC9, 0xE6)},
             {"Exercise", 43, QColor(0x3F, 0xE0, 0x00)},
             {"Stand", 58, QColor(0xE2, 0x01, 0x1A)}},
            {{"Low", 3500, QColor(0xEB, 0x61, 0x8F)},
             {"Average", 7200, QColor(0x91, 0x84, 0xCA)},
             {"High", 10500, QColor(0x45, 0xBB, 0xA1)}},
            {{"Vehicle", 62.7, QColor(0x45, 0xBA, 0xA1)},
             {"Education", 29.2, QColor(0xE6, 0x87, 0x6F)},
             {"Home", 85.2, QColor(0x91, 0x84, 0xCA)},
             {"Personal", 45.7, QColor(0xEB, 0x60, 0x8F)}},
            {{"Purchased", 150, {}},
             {"Requested price list", 300, {}},
             {"Downloaded trial", 600, {}},
             {"Visit download page", 1500, {}},
             {"Watched demo", 2600, {}},
             {"Website visitors", 3000, {}}},
            {{"Finals", 2, {}},
             {"Semifinals", 4, {}},
             {"Quarter finals", 8, {}},
             {"League matches", 16, {}},
             {"Participated", 32, {}},
             {"Eligible", 36, {}},
             {"Applicants", 40, {}}},
            {{"Walnuts", 654, {}},
             {"Almonds", 575, {}},
             {"Soybeans", 446, {}},
             {"Black beans", 341, {}},
             {"Mushrooms", 296, {}},
             {"Avocado", 160, {}}}};
}

// Turns rows into chart points in the same order, so an index into the list is also the index of
// the point. The spending legend relies on this. An empty list gives no points.
std::vector<CircularPoint> pointsOf(const std::vector<Named> &list)
{
    std::vector<CircularPoint> points;
    for (const Named &n : list) {
        CircularPoint p(n.name, n.value);
        // Copied even when invalid, so a row without a colour stays recognisable as such on the
        // point.
        p.color = n.color;
        points.push_back(p);
    }
    return points;
}

// A template so that the caller gets back its own chart type and can go on to call setSeries() and
// other members of that type. The chart passed in is returned, not copied.
template <typename Chart>
Chart *styled(Chart *chart, const chart_demo::DemoStyle &style, const QString &title)
{
    chart->setTheme(style.dark ? ChartTheme::dark() : ChartTheme::light());
    chart->setLayoutDirection(style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    chart->setTitle(title);
    chart->setMinimumSize(300, 260);
    // Each chart gets its own tooltip behaviour, so no tooltip state is shared between charts.
    auto tooltip = std::make_shared<TooltipBehavior>();
    chart->addBehavior(tooltip);
    return chart;
}

LegendSettings wrappingLegend()
{
    LegendSettings legend;
    legend.visible = true;
    legend.overflowMode = LegendOverflowMode::Wrap;
    return legend;
}

// Common setup for the radial bars. maximum is the value of a full turn: with 100, a value of 65
// covers 65% of the circle. inner and gap are percentages, and a larger inner leaves a wider hole
// in the middle.
CircularSeries radialSeries(const std::vector<Named> &list, double maximum, double inner, double gap)
{
    CircularSeries s;
    s.kind = CircularKind::RadialBar;
    s.points = pointsOf(list);
    s.maximumValue = maximum;
    s.radiusPercent = 100;
    s.innerRadiusPercent = inner;
    s.gapPercent = gap;
    s.corners = CornerStyle::Rounded;
    return s;
}

// Rings with their legend; labels inside each bar.
CircularChart *activityRings(const chart_demo::DemoStyle &style, const Texts &t)
{
    auto *chart = styled(new CircularChart, style, t.activity);
    CircularSeries s = radialSeries(t.rings, 100, 30, 6);
    s.dataLabels.visible = true;
    LegendSettings legend = wrappingLegend();
    legend.iconSize = {20, 20};
    chart->setLegend(legend);
    chart->setSeries(s);
    return chart;
}

// Bars past their full turn, with the goal in the centre.
CircularChart *overfilled(const chart_demo::DemoStyle &style, const Texts &t)
{
    auto *chart = styled(new CircularChart, style, t.steps);
    // With 6000 as a full turn, 3500 covers about 0.58 of the ring, 7200 makes 1.2 turns and 10500
    // makes 1.75.
    chart->setSeries(radialSeries(t.overfilled, 6000, 50, 3));
    CircularAnnotation centre;
    centre.widthPercent = 65;
    centre.heightPercent = 45;
    // Read after styled() has set the theme, and kept as a copy. The annotation therefore keeps
    // this colour if the chart's theme changes later.
    const QColor text = chart->theme().text;
    // Captures t by value, because painting happens after buildPointPage() has returned and its
    // Texts object is gone.
    centre.paint = [t, text](QPainter &painter, const QRectF &box) {
        painter.setPen(text);
        QFont big = TextStyle(15, true).font();
        painter.setFont(big);
        // The first line sits at the bottom of the upper half and the second at the top of the
        // lower half, so they meet at the middle of the box whatever its height or the font sizes.
        painter.drawText(box.adjusted(0, 0, 0, -box.height() / 2), Qt::AlignHCenter | Qt::AlignBottom,
                         t.goal);
        painter.setFont(TextStyle(10, true).font());
        painter.drawText(box.adjusted(0, box.height() / 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, t.perDay);
    };
    chart->setCircularAnnotations({centre});
    return chart;
}

// Legend items drawn by a template: a small ring of each point with its name in its colour.
CircularChart *spending(const chart_demo::DemoStyle &style, const Texts &t)
{
    auto *chart = styled(new CircularChart, style, t.spending);
    chart->setSeries(radialSeries(t.loans, 100, 50, 10));
    LegendSettings legend = wrappingLegend();
    legend.position = LegendPosition::Bottom;
    legend.itemTemplateSize = {130, 44};
    // Only the list and the direction flag are needed when painting, so these are copied into the
    // template instead of the whole Texts or a reference to it.
    const auto loans = t.loans;
    const bool rtl = style.rightToLeft;
    legend.itemTemplate = [loans, rtl](QPainter &painter, const QRectF &rect, const LegendEntry &entry) {
        // A temporary chart, made anew for each legend item each time it is painted. Animations
        // are off because it is rendered once, straight away, and would otherwise have no time to
        // reach its final state.
        CircularChart ring;
        ring.setAnimationsEnabled(false);
        ring.setChartMargins({});
        // entry.index picks the matching row, so the legend entries must correspond one to one
        // with the loans. The single-row list gives a ring with just that loan's bar and colour.
        CircularSeries s = radialSeries({loans[entry.index]}, 100, 70, 1);
        ring.setSeries(s);
        // A square as high as the item, at the leading edge. In a 130 by 44 item it covers x from
        // 0 to 44, or from 86 to 130 in right-to-left layout.
        const QRectF icon(rtl ? rect.right() - rect.height() : rect.left(), rect.top(), rect.height(),
                          rect.height());
        painter.save();
        // renderChart() is given a size but no position, so the painter is moved to the icon's
        // corner. The restore afterwards is needed because the text below uses the item's own
        // coordinates.
        painter.translate(icon.topLeft());
        ring.renderChart(painter, icon.size());
        painter.restore();
        painter.setPen(entry.color);
        painter.setFont(TextStyle(10, true).font());
        // Leaves out the icon and a gap of 4. In a 130 wide item, 82 remain for the name, starting
        // at 48, or at 0 in right-to-left layout.
        const QRectF text =
            rtl ? rect.adjusted(0, 0, -rect.height() - 4, 0) : rect.adjusted(rect.height() + 4, 0, 0, 0);
        painter.drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), entry.text);
    };
    chart->setLegend(legend);
    return chart;
}

// Funnel and pyramid share one series type, so only the kind and the rows differ here; callers set
// the rest on the returned value.
TriangularSeries triangular(TriangularKind kind, const std::vector<Named> &list)
{
    TriangularSeries s;
    s.kind = kind;
    s.points = pointsOf(list);
    return s;
}

TriangularChart *salesFunnel(const chart_demo::DemoStyle &style, const Texts &t)
{
    auto *chart = styled(new TriangularChart, style, t.funnel);
    TriangularSeries s = triangular(TriangularKind::Funnel, t.sales);
    s.dataLabels.visible = true;
    s.explode = true;
    chart->setSeries(s);
    return chart;
}

// Small segments put their labels outside, apart, on their own colour; a tap selects a segment.
TriangularChart *tournament(const chart_demo::DemoStyle &style, const Texts &t)
{
    auto *chart = styled(new TriangularChart, style, t.smart);
    TriangularSeries s = triangular(TriangularKind::Funnel, t.tournament);
    s.widthPercent = 60;
    s.gapRatio = 0.05;
    s.dataLabels.visible = true;
    s.dataLabels.position = LabelPosition::Outside;
    s.dataLabels.useSeriesColor = true;
    // Changes the series' own points, which pointsOf() created, so the rows in t stay untouched.
    // It has to happen before setSeries() receives the series.
    for (CircularPoint &p : s.points)
        p.text = p.x;
    SelectionSettings selection;
    selection.enable = true;
    chart->setSelection(selection);
    chart->setSeries(s);
    // Comes after setSeries(), since there is no point to select before that. The list has seven
    // rows, so index 4 is in range.
    chart->selectPoint(4);
    return chart;
}

TriangularChart *foodPyramid(const chart_demo::DemoStyle &style, const Texts &t)
{
    auto *chart = styled(new TriangularChart, style, t.pyramid);
    TriangularSeries s = triangular(TriangularKind::Pyramid, t.food);
    s.mode = PyramidMode::Surface;
    s.heightPercent = 90;
    s.dataLabels.visible = true;
    chart->setLegend(wrappingLegend());
    chart->setSeries(s);
    return chart;
}

QWidget *buildPointPage(const chart_demo::DemoStyle &style)
{
    // The layout direction also selects the language: right-to-left means Arabic texts.
    const Texts t = textsFor(style.rightToLeft);
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(activityRings(style, t), 0, 0);
    grid->addWidget(overfilled(style, t), 0, 1);
    grid->addWidget(spending(style, t), 0, 2);
    grid->addWidget(salesFunnel(style, t), 1, 0);
    grid->addWidget(tournament(style, t), 1, 1);
    grid->addWidget(foodPyramid(style, t), 1, 2);
    return page;
}

// Runs before main(), so it passes the builder and creates no widget. The title is fixed at that
// moment and is the same in both languages.
const chart_demo::DemoPageRegistration registration(QStringLiteral("Radial bar, funnel and pyramid"),
                                                    buildPointPage);

} // namespace
