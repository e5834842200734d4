#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/cartesian_layout.h"
#include "charts/cartesian/column_series.h"
#include "support/test_case.h"

#include <QTest>

using namespace charts;

Q_DECLARE_METATYPE(charts::LabelIntersectAction)

namespace {

CartesianGeometry layoutWith(const ChartAxis &x, const QStringList &cats, double width = 300)
{
    CartesianChartDescription chart;
    chart.primaryXAxis = x;
    auto s = std::make_shared<ColumnSeries>();
    s->data.categories = cats;
    s->data.y.assign(size_t(cats.size()), 1.0);
    chart.series = {s};
    CartesianLayoutOptions o;
    o.size = {width, 300};
    return layoutCartesianChart(chart, o);
}

// A column chart of two values, at 0 and 100, on the x axis given.
CartesianChartDescription numericChart(const ChartAxis &x)
{
    CartesianChartDescription chart;
    chart.primaryXAxis = x;
    auto s = std::make_shared<ColumnSeries>();
    s->data.x = {0, 100};
    s->data.y = {1, 2};
    chart.series = {s};
    return chart;
}

QStringList longNames()
{
    QStringList cats;
    for (int i = 0; i < 8; ++i)
        cats << QStringLiteral("Building number %1").arg(i);
    return cats;
}

bool anyOverlap(const AxisGeometry &a)
{
    for (size_t i = 0; i < a.labels.size(); ++i) {
        for (size_t j = i + 1; j < a.labels.size(); ++j) {
            if (a.labels[i].visible && a.labels[j].visible && a.labels[i].rect.intersects(a.labels[j].rect))
                return true;
        }
    }
    return false;
}

// The label's text as its lines give it back: a line ending in an added hyphen
// runs on into the next, other lines broke at a space.
QString rejoined(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('-')))
            text += QLatin1Char(' ');
        if (text.endsWith(QLatin1Char('-')))
            text.chop(1);
        text += line;
    }
    return text;
}

} // namespace

class TestAxisLabels : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void labelsSitBelowTheirCategory()
    {
        ChartAxis x = ChartAxis::usualX();
        const auto g = layoutWith(x, {"Mon", "Tue", "Wed"}, 600);
        const AxisGeometry &a = g.axes[0];
        QCOMPARE(a.visibleLabelCount(), 3);
        for (const auto &l : a.labels) {
            QVERIFY(qAbs(l.rect.center().x() - a.map.toPixel(l.value)) < 0.5);
            QVERIFY(l.rect.top() >= g.plotArea.bottom() + x.majorTickSize);
        }
        // The y labels stand left of the plot, centred on their values.
        const AxisGeometry &y = g.axes[1];
        for (const auto &l : y.labels) {
            QVERIFY(l.rect.right() <= g.plotArea.left());
            QVERIFY(qAbs(l.rect.center().y() - y.map.toPixel(l.value)) < 0.5);
        }
    }

    void collisionActions_data()
    {
        QTest::addColumn<LabelIntersectAction>("action");
        QTest::newRow("hide") << LabelIntersectAction::Hide;
        QTest::newRow("none") << LabelIntersectAction::None;
        QTest::newRow("rows") << LabelIntersectAction::MultipleRows;
        QTest::newRow("rotate45") << LabelIntersectAction::Rotate45;
        QTest::newRow("rotate90") << LabelIntersectAction::Rotate90;
        QTest::newRow("wrap") << LabelIntersectAction::Wrap;
        QTest::newRow("trim") << LabelIntersectAction::Trim;
    }
    void collisionActions()
    {
        QFETCH(LabelIntersectAction, action);
        ChartAxis x = ChartAxis::usualX();
        x.interval = 1;
        x.labelIntersectAction = action;
        const auto g = layoutWith(x, longNames(), 400);
        const AxisGeometry &a = g.axes[0];
        const double textHeight = QFontMetricsF(x.labelStyle.font()).height();
        QCOMPARE(int(a.labels.size()), 8);
        switch (action) {
        case LabelIntersectAction::Hide:
            QVERIFY(a.visibleLabelCount() < 8);
            QVERIFY(a.labels[0].visible);
            QVERIFY(!anyOverlap(a));
            break;
        case LabelIntersectAction::None:
            QCOMPARE(a.visibleLabelCount(), 8);
            QVERIFY(anyOverlap(a));
            break;
        case LabelIntersectAction::MultipleRows: {
            QCOMPARE(a.visibleLabelCount(), 8);
            QVERIFY(!anyOverlap(a));
            int rows = 0;
            for (const auto &l : a.labels)
                rows = std::max(rows, l.row + 1);
            QVERIFY(rows > 1);
            QVERIFY(a.labels[1].rect.top() > a.labels[0].rect.top());
            break;
        }
        case LabelIntersectAction::Rotate45:
        case LabelIntersectAction::Rotate90:
            QCOMPARE(a.visibleLabelCount(), 8);
            QCOMPARE(a.labels[0].angle, action == LabelIntersectAction::Rotate45 ? -45.0 : -90.0);
            QVERIFY(a.labels[0].rect.height() > textHeight * 2);
            if (action == LabelIntersectAction::Rotate90)
                QVERIFY(!anyOverlap(a));
            break;
        case LabelIntersectAction::Wrap:
            // A word wider than its slot is hyphenated: the labels keep every
            // letter and stay clear of each other.
            QVERIFY(a.labels[0].lines.size() > 1);
            QCOMPARE(rejoined(a.labels[0].lines), QStringLiteral("Building number 0"));
            QVERIFY(a.labels[0].rect.height() > textHeight * 1.5);
            QCOMPARE(a.visibleLabelCount(), 8);
            QVERIFY(!anyOverlap(a));
            break;
        case LabelIntersectAction::Trim:
            QCOMPARE(a.labels[0].lines.size(), 1);
            // Cut at its end; the closing mark keeps the "…" there in a right-to-left chart too.
            QVERIFY(a.labels[0].lines[0].endsWith(QStringLiteral("\u2026\u200E")));
            QVERIFY(!anyOverlap(a));
            break;
        }
        // The axis takes the room its labels need: taller labels, smaller plot.
        if (action != LabelIntersectAction::Hide && action != LabelIntersectAction::None &&
            action != LabelIntersectAction::Trim)
            QVERIFY(g.plotArea.bottom() <
                    layoutWith(ChartAxis::usualX(), longNames(), 400).plotArea.bottom());
    }

    // Wrapping or trimming fits each label to its slot, but an edge label moved
    // inside the axis then lies over its neighbour: that neighbour is hidden, as a
    // label colliding after hiding would be.
    void wrappedOrTrimmedLabelsThatStillCollideAreHidden_data()
    {
        QTest::addColumn<LabelIntersectAction>("action");
        QTest::newRow("wrap") << LabelIntersectAction::Wrap;
        QTest::newRow("trim") << LabelIntersectAction::Trim;
    }
    void wrappedOrTrimmedLabelsThatStillCollideAreHidden()
    {
        QFETCH(LabelIntersectAction, action);
        ChartAxis x = ChartAxis::usualX(AxisKind::Numeric);
        x.minimum = 0;
        x.maximum = 100;
        x.interval = 10;
        x.labelFormat = QStringLiteral("{value} kWh a day");
        x.edgeLabelPlacement = EdgeLabelPlacement::Shift;
        x.labelIntersectAction = action;
        const CartesianChartDescription chart = numericChart(x);
        CartesianLayoutOptions o;
        o.size = {400, 300};
        const auto g = layoutCartesianChart(chart, o);
        const AxisGeometry &a = g.axes[0];
        QCOMPARE(int(a.labels.size()), 11);
        // Each label was fitted to its slot: wrapped onto lines, or cut.
        const double slot = a.map.toPixel(10) - a.map.toPixel(0);
        for (const auto &l : a.labels)
            QVERIFY2(l.rect.width() < slot, qPrintable(l.text));
        QVERIFY(action == LabelIntersectAction::Wrap ? a.labels[1].lines.size() > 1
                                                     : a.labels[1].lines.front().contains(QChar(0x2026)));
        // The first label, moved inside, stands; its neighbour gives way.
        QVERIFY(a.labels.front().visible);
        QCOMPARE(a.labels.front().rect.left(), g.plotArea.left());
        QVERIFY(!a.labels[1].visible);
        QVERIFY(a.labels[2].visible);
        QVERIFY(!anyOverlap(a));
    }

    // Wrapped labels break between words; a word wider than its slot is hyphenated
    // ("Develop-" over "ment", never a bare "Develop" over "ment"), and a word of a
    // script that is not hyphenated so is cut with "…". Each line fits its slot.
    void wrappedWordsBreakOnlyWithAHyphen_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("hyphenated");
        QTest::addColumn<bool>("elided");
        QTest::newRow("two words") << QStringLiteral("Gross Income") << 2 << false << false;
        QTest::newRow("one long word") << QStringLiteral("Development") << 2 << true << false;
        QTest::newRow("long word after a short one")
            << QStringLiteral("Tax Development") << 3 << true << false;
        QTest::newRow("right-to-left word") << QStringLiteral("الاستثمارات") << 1 << false << true;
    }
    void wrappedWordsBreakOnlyWithAHyphen()
    {
        QFETCH(QString, label);
        QFETCH(int, lines);
        QFETCH(bool, hyphenated);
        QFETCH(bool, elided);
        ChartAxis x = ChartAxis::usualX();
        x.labelIntersectAction = LabelIntersectAction::Wrap;
        const QFontMetricsF metrics(x.labelStyle.font());
        // Slots as wide as "Develop-" and a little more, as the waterfall's in a
        // narrow window.
        const double slot = metrics.horizontalAdvance(QStringLiteral("Develop-")) + 4;
        // Neighbours that fill their slots, so that a label wider than its own collides.
        const QStringList cats{QStringLiteral("Revenue"), label, QStringLiteral("Expense")};
        const auto slotAt = [&](double chartWidth) {
            const AxisGeometry &a = layoutWith(x, cats, chartWidth).axes[0];
            return std::abs(a.map.toPixel(1) - a.map.toPixel(0));
        };
        // The chart's width less its three slots stays the same at any width.
        const double chartWidth = 3 * slot + (300 - 3 * slotAt(300));
        const auto g = layoutWith(x, cats, chartWidth);
        const AxisGeometry &a = g.axes[0];
        const double width = std::abs(a.map.toPixel(1) - a.map.toPixel(0));
        QVERIFY2(std::abs(width - slot) < 0.5, qPrintable(QString::number(width)));
        QCOMPARE(int(a.labels.size()), 3);
        const AxisLabelGeometry &l = a.labels[1];
        QVERIFY(l.visible);
        QCOMPARE(int(l.lines.size()), lines);
        for (const QString &line : l.lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
        if (elided) {
            QVERIFY(l.lines[0].contains(QChar(0x2026)));
        } else {
            QCOMPARE(rejoined(l.lines), label);
            QCOMPARE(l.lines.first().endsWith(QLatin1Char('-')) ||
                         l.lines.at(l.lines.size() - 2).endsWith(QLatin1Char('-')),
                     hyphenated);
        }
        QVERIFY(!anyOverlap(a));
    }

    // A label cut short with "…" names itself in full in the chart's tool tip
    // while the mouse is over it; a whole label, the plot and a tool tip the
    // chart's owner gave it are left as they are.
    void labelCutShortShowsWholeUnderTheMouse()
    {
        CartesianChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(400, 300);
        CartesianChartDescription d;
        d.primaryXAxis = ChartAxis::usualX();
        d.primaryXAxis.interval = 1;
        d.primaryXAxis.labelIntersectAction = LabelIntersectAction::Trim;
        auto s = std::make_shared<ColumnSeries>();
        s->data.categories = longNames();
        s->data.categories[1] = QStringLiteral("Hall");
        s->data.y.assign(8, 1.0);
        d.series = {s};
        chart.setDescription(d);
        const auto labelOf = [&](const QString &text) {
            for (const auto &l : chart.chartGeometry().axes[0].labels) {
                if (l.text == text)
                    return l;
            }
            return AxisLabelGeometry();
        };
        const AxisLabelGeometry first = labelOf(QStringLiteral("Building number 0"));
        const AxisLabelGeometry hall = labelOf(QStringLiteral("Hall"));
        QVERIFY(first.visible && first.lines.join(QString()).contains(QChar(0x2026)));
        QCOMPARE(hall.lines, QStringList{QStringLiteral("Hall")});
        const QPointF cut = first.rect.center(), whole = hall.rect.center();
        chart.dispatchPointer({PointerEvent::Type::Hover, cut});
        QCOMPARE(chart.toolTip(), QStringLiteral("Building number 0"));
        chart.dispatchPointer({PointerEvent::Type::Hover, whole});
        QCOMPARE(chart.toolTip(), QString());
        chart.dispatchPointer({PointerEvent::Type::Hover, cut});
        chart.dispatchPointer({PointerEvent::Type::Leave, {}});
        QCOMPARE(chart.toolTip(), QString());
        chart.setToolTip(QStringLiteral("Visitors"));
        chart.dispatchPointer({PointerEvent::Type::Hover, cut});
        QCOMPARE(chart.toolTip(), QStringLiteral("Visitors"));
    }

    // A sample's strip in a phone-wide window: labels that may take rows or turn
    // keep more than the two or three that plain hiding would leave.
    void narrowAxisTakesRowsOrTurnsBeforeDroppingLabels_data()
    {
        QTest::addColumn<LabelIntersectAction>("action");
        QTest::addColumn<bool>("categories");
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<bool>("everyCategory"); // the axis' interval is 1
        // Years 1945 to 2005, as the shapes scatter sample: every 10 or 20 years, not every 50.
        QTest::newRow("years in rows") << LabelIntersectAction::MultipleRows << false << 4 << false;
        // Ten country names, as the bubble sample with its various colours.
        QTest::newRow("names turned 45") << LabelIntersectAction::Rotate45 << true << 5 << false;
        QTest::newRow("names in rows") << LabelIntersectAction::MultipleRows << true << 5 << false;
        // Every name asked for, turned: those too close to read beside the last are dropped.
        QTest::newRow("every name turned 45") << LabelIntersectAction::Rotate45 << true << 5 << true;
    }
    void narrowAxisTakesRowsOrTurnsBeforeDroppingLabels()
    {
        QFETCH(LabelIntersectAction, action);
        QFETCH(bool, categories);
        QFETCH(int, atLeast);
        QFETCH(bool, everyCategory);
        CartesianChartDescription chart;
        auto s = std::make_shared<ColumnSeries>();
        if (categories) {
            chart.primaryXAxis = ChartAxis::usualX();
            s->data.categories = {"Namibia", "Angola",   "Tanzania",  "Egypt", "Nigeria",
                                  "Peru",    "Ethiopia", "Venezuela", "Niger", "Turkey"};
            s->data.y.assign(10, 1.0);
        } else {
            chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
            chart.primaryXAxis.minimum = 1945;
            chart.primaryXAxis.maximum = 2005;
            for (int year = 1950; year <= 2000; year += 5) {
                s->data.x.push_back(year);
                s->data.y.push_back(1.0);
            }
        }
        chart.primaryXAxis.labelIntersectAction = action;
        if (everyCategory)
            chart.primaryXAxis.interval = 1;
        chart.series = {s};
        CartesianLayoutOptions o;
        o.size = {196, 500};
        const CartesianGeometry g = layoutCartesianChart(chart, o);
        const AxisGeometry &a = g.axes[0];
        QStringList shown;
        for (const auto &l : a.labels)
            shown << QStringLiteral("%1 (row %2, %3 px)").arg(l.text).arg(l.row).arg(l.rect.width());
        QVERIFY2(a.visibleLabelCount() >= atLeast, qPrintable(QStringLiteral("on a %1 px axis: %2")
                                                                  .arg(g.plotArea.width())
                                                                  .arg(shown.join(QStringLiteral(", ")))));
        if (action == LabelIntersectAction::Rotate45) {
            QCOMPARE(a.labels[0].angle, -45.0);
            // Turned labels that stand side by side do not run into each other.
            const double lineHeight = QFontMetricsF(chart.primaryXAxis.labelStyle.font()).height();
            const AxisLabelGeometry *last = nullptr;
            for (const auto &l : a.labels) {
                if (!l.visible)
                    continue;
                if (last)
                    QVERIFY2(l.rect.center().x() - last->rect.center().x() >= lineHeight * std::sqrt(2.0),
                             qPrintable(shown.join(QStringLiteral(", "))));
                last = &l;
            }
            return;
        }
        QVERIFY(!anyOverlap(a));
        int rows = 0;
        for (const auto &l : a.labels)
            rows = std::max(rows, l.row + 1);
        // The names are too long for one row; the years fit in one.
        QVERIFY2((rows > 1) == categories, qPrintable(shown.join(QStringLiteral(", "))));
    }

    void edgeLabelPlacement()
    {
        ChartAxis x = ChartAxis::usualX(AxisKind::Numeric);
        x.interval = 25;
        CartesianChartDescription chart = numericChart(x);
        CartesianLayoutOptions o;
        o.size = {400, 300};
        chart.primaryXAxis.minimum = 0;
        chart.primaryXAxis.maximum = 100000;
        chart.primaryXAxis.interval = 25000;
        auto g = layoutCartesianChart(chart, o);
        const double right = g.plotArea.right();
        QVERIFY(g.axes[0].labels.back().rect.right() > right); // centred: sticks out

        chart.primaryXAxis.edgeLabelPlacement = EdgeLabelPlacement::Shift;
        g = layoutCartesianChart(chart, o);
        QVERIFY(g.axes[0].labels.back().visible);
        QVERIFY(g.axes[0].labels.back().rect.right() <= g.plotArea.right() + 0.01);
        QVERIFY(g.axes[0].labels.front().rect.left() >= g.plotArea.left() - 0.01);

        chart.primaryXAxis.edgeLabelPlacement = EdgeLabelPlacement::Hide;
        g = layoutCartesianChart(chart, o);
        QVERIFY(!g.axes[0].labels.back().visible);
        QVERIFY(!g.axes[0].labels.front().visible);
        QVERIFY(g.axes[0].labels[2].visible);
    }

    void edgeLabelsStayInsideTheChart_data()
    {
        QTest::addColumn<int>("kind"); // 0 compact values on bars, 1 long last category, 2 rotated labels
        QTest::newRow("15K at the end of a bar chart's value axis") << 0;
        QTest::newRow("long last category") << 1;
        QTest::newRow("rotated categories") << 2;
        QTest::newRow("right to left with a side legend") << 3;
    }

    void edgeLabelsStayInsideTheChart()
    {
        QFETCH(int, kind);
        CartesianChartDescription chart;
        std::shared_ptr<ColumnSeries> s;
        if (kind == 0) {
            s = std::make_shared<BarSeries>();
            s->data.categories = {"Tenant A", "Tenant B"};
            s->data.y = {15000, 4200};
            chart.primaryYAxis.numberStyle = NumberStyle::Compact;
        } else {
            s = std::make_shared<ColumnSeries>();
            s->data.categories = {"Jan", "Feb", "Mar", "Harbour Tower north wing, floors 1 to 12"};
            s->data.y = {1, 2, 3, 4};
            chart.primaryXAxis.labelIntersectAction = LabelIntersectAction::None;
            if (kind == 2)
                chart.primaryXAxis.labelRotation = -45;
        }
        chart.series = {s};
        CartesianLayoutOptions o;
        o.size = {360, 260};
        if (kind == 3) {
            s->data.categories.clear();
            for (int day = 1; day <= 31; ++day)
                s->data.categories << QStringLiteral("2024-05-%1").arg(day, 2, 10, QLatin1Char('0'));
            s->data.y.assign(31, 2.0);
            chart.primaryXAxis.labelIntersectAction = LabelIntersectAction::Hide;
            chart.title = QStringLiteral("Riverside Plaza - day and night usage");
            chart.primaryYAxis.title = QStringLiteral("kWh");
            o.size = {270, 245};
            chart.legend.visible = true;
            chart.legend.position = LegendPosition::Right;
            o.rightToLeft = true;
        }
        const QRectF inside =
            QRectF(QPointF(0, 0), o.size).marginsRemoved(o.margins).adjusted(-0.5, -0.5, 0.5, 0.5);
        const auto g = layoutCartesianChart(chart, o);
        bool sawLabel = false;
        for (const auto &axis : g.axes) {
            for (const auto &l : axis.labels) {
                if (!l.visible)
                    continue;
                sawLabel = true;
                QVERIFY2(inside.contains(l.rect), qPrintable(l.text));
            }
        }
        QVERIFY(sawLabel);
        if (kind == 0) {
            QStringList texts;
            for (const auto &l : g.axes[1].labels)
                texts << l.text;
            QVERIFY(texts.contains(QStringLiteral("15K")));
        }
    }

    void opposedInversedAndTitled()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis.isInversed = true;
        chart.primaryYAxis.opposedPosition = true;
        chart.primaryYAxis.title = QStringLiteral("kWh");
        auto s = std::make_shared<ColumnSeries>();
        s->data.categories = {"first", "last"};
        s->data.y = {1, 2};
        chart.series = {s};
        CartesianLayoutOptions o;
        o.size = {400, 300};
        const auto g = layoutCartesianChart(chart, o);
        QVERIFY(g.axes[0].map.toPixel(0) > g.axes[0].map.toPixel(1)); // first category at the right
        for (const auto &l : g.axes[1].labels)
            QVERIFY(l.rect.left() >= g.plotArea.right());
        QVERIFY(g.axes[1].titleRect.left() > g.axes[1].labels.front().rect.left());
        QVERIFY(g.plotArea.left() < 20); // nothing left of the plot but the margin
    }

    void furtherAxisByName()
    {
        CartesianChartDescription chart;
        ChartAxis extra = ChartAxis::usualY();
        extra.name = QStringLiteral("secondary");
        extra.opposedPosition = true;
        chart.axes = {extra};
        auto a = std::make_shared<ColumnSeries>();
        a->data.categories = {"x", "y"};
        a->data.y = {1, 2};
        auto b = std::make_shared<ColumnSeries>();
        b->data.categories = {"x", "y"};
        b->data.y = {1000, 2000};
        b->yAxisName = QStringLiteral("secondary");
        chart.series = {a, b};
        CartesianLayoutOptions o;
        o.size = {500, 300};
        const auto g = layoutCartesianChart(chart, o);
        QCOMPARE(int(g.axes.size()), 3);
        QCOMPARE(g.seriesYAxis[1], 2);
        QVERIFY(g.axes[1].scale.maximum < 10);
        QVERIFY(g.axes[2].scale.maximum >= 2000);
        // Same height on their own axes.
        QVERIFY(qAbs(g.series[0].segments[1].rect.top() - g.series[1].segments[1].rect.top()) < 0.01);
    }
};

QTEST_MAIN(TestAxisLabels)
#include "test_axis_labels.moc"
