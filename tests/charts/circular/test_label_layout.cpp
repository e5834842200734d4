/*
 * Checks how data labels are placed around the slices of a circular chart. A layout test builds
 * points, has layoutSlices turn them into a CircularLayout, then hands that layout, the same
 * points and a CircularDataLabels to layoutLabels and inspects the returned rectangles, texts,
 * visibility and connectors. Both calls need the same points and area, because labels are judged
 * against the slices' centre, radius and outline. Text sizes come from measure, so expected widths
 * can be worked out by hand. The class declares no fields; the tests build their own points and
 * settings.
 */
#include "charts/circular/circular_label_layout.h"
#include "support/test_case.h"

#include <QLineF>
#include <QTest>

using namespace charts;

namespace {

// Fixed-size text boxes keep the layout independent of the installed fonts.
QSizeF measure(const QString &text)
{
    // The longest line sets the width and the line count the height: "Dominican Republic" measures
    // 126 by 14 px on one line, but 63 by 28 px when broken at the space. Empty text still counts
    // as one line, 0 by 14 px.
    const QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype longest = 0;
    for (const QString &line : lines)
        longest = std::max(longest, line.size());
    return {7.0 * double(longest), 14.0 * double(lines.size())};
}

// The medal table of the smart-label sample: many small slices crowd one side.
std::vector<CircularPoint> medals()
{
    // The values add up to 238 and the first four take 118 of them, so the other fifteen slices
    // share about half the circle. New Zealand's 4 gets only about 6 degrees. Both the order and
    // the values matter to the tests that rely on crowding.
    const std::vector<std::pair<const char *, double>> rows = {
        {"USA", 46},        {"Great Britain", 27}, {"China", 26}, {"Russia", 19},    {"Germany", 17},
        {"Japan", 12},      {"France", 10},        {"Korea", 9},  {"Italy", 8},      {"Australia", 8},
        {"Netherlands", 8}, {"Hungary", 8},        {"Brazil", 7}, {"Spain", 7},      {"Kenya", 6},
        {"Jamaica", 6},     {"Croatia", 5},        {"Cuba", 5},   {"New Zealand", 4}};
    std::vector<CircularPoint> points;
    for (const auto &[name, value] : rows) {
        CircularPoint p{QString::fromLatin1(name), value};
        // The label text is set here, as in "USA: 46", so the medal tests don't depend on the
        // fallback in labelText.
        p.text = p.x + QStringLiteral(": ") + QString::number(value);
        points.push_back(p);
    }
    return points;
}

// Leaves the series at its defaults apart from points and radius. A test that needs other angles,
// another kind or a moved centre calls layoutSlices itself.
CircularLayout layoutOf(const std::vector<CircularPoint> &points, const QRectF &area, double radiusPercent)
{
    CircularSeries series;
    series.points = points;
    series.radiusPercent = radiusPercent;
    return layoutSlices(series, points, area, {}, {}, {});
}

// Counts colliding pairs, not labels: three boxes on top of each other give 3. Hidden labels are
// skipped, since their rectangles are not drawn. Boxes that merely share an edge don't count,
// because QRectF::intersects needs a common area, so labels may be stacked flush.
int overlaps(const std::vector<LabelPlacement> &labels)
{
    int count = 0;
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (labels[i].visible && labels[j].visible && labels[i].rect.intersects(labels[j].rect))
                ++count;
    return count;
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name plus
// _data, which supplies its rows. Rename both together, or QFETCH finds no data.
class TestLabelLayout : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void outsideLabelsDoNotOverlapAfterShift_data()
    {
        QTest::addColumn<QRectF>("area");
        QTest::newRow("wide") << QRectF(0, 0, 700, 400);
        QTest::newRow("square") << QRectF(0, 0, 500, 500);
        QTest::newRow("tall") << QRectF(0, 0, 400, 600);
    }
    void outsideLabelsDoNotOverlapAfterShift()
    {
        QFETCH(QRectF, area);
        const auto points = medals();
        const CircularLayout layout = layoutOf(points, area, 60);
        CircularDataLabels settings;
        settings.visible = true;
        settings.position = LabelPosition::Outside;
        settings.connector = ConnectorType::Curve;
        settings.connectorLengthPercent = 20;
        settings.margin = 0;

        // The unshifted pass uses the same layout and settings as the shifted one below, so the
        // collision mode alone accounts for the difference between the two results.
        settings.collision = LabelCollision::None;
        const auto unshifted = layoutLabels(layout, points, settings, measure, area);
        QVERIFY2(overlaps(unshifted) > 0, "the data must crowd for the test to mean anything");

        settings.collision = LabelCollision::Shift;
        const auto labels = layoutLabels(layout, points, settings, measure, area);
        // Labels that are dropped stay in the list with visible set to false, so the sizes match
        // even if some are hidden.
        QCOMPARE(labels.size(), points.size());
        QCOMPARE(overlaps(labels), 0);
        int visible = 0;
        for (const LabelPlacement &label : labels) {
            QVERIFY(label.outside);
            if (!label.visible)
                continue;
            ++visible;
            QVERIFY(area.contains(label.rect));
            // Shifted labels stay off the slices.
            const QPointF c = layout.centre;
            // Clamping the centre to the box gives the box's point nearest the circle's centre.
            // With a centre of (350, 200) and a box from (500, 100) to (549, 114) that is (500,
            // 114), about 173 px away. If the centre lay inside the box the distance would be 0
            // and the check would fail.
            const QPointF nearest(std::clamp(c.x(), label.rect.left(), label.rect.right()),
                                  std::clamp(c.y(), label.rect.top(), label.rect.bottom()));
            QVERIFY(QLineF(c, nearest).length() > layout.radius);
            // The connector still runs from the slice's edge to its label.
            QVERIFY(!label.connector.isEmpty());
            // The path's current position is where its last segment ends, so this relies on the
            // connector being drawn from slice to label. An empty path would report (0, 0), hence
            // the check before it.
            const QPointF end = label.connector.currentPosition();
            QCOMPARE(end.y(), label.rect.center().y());
        }
        // Shifting keeps every label here; hiding is only the last resort.
        QCOMPARE(visible, int(points.size()));
        QCOMPARE(labels[0].text, QStringLiteral("USA: 46"));
    }

    void shiftInAFullSideDropsRatherThanOverlaps()
    {
        // Nineteen labels of 14 px meet an area 120 px high. The fifteen small slices alone would
        // need 210 px in one column, so shifting can't make room for them all.
        const auto points = medals();
        const QRectF area(0, 0, 400, 120);
        const auto layout = layoutOf(points, area, 60);
        // No collision mode is set, so the default of CircularDataLabels is under test, and
        // changing that default changes what this covers.
        CircularDataLabels settings;
        settings.visible = true;
        settings.position = LabelPosition::Outside;
        const auto labels = layoutLabels(layout, points, settings, measure, area);
        QCOMPARE(overlaps(labels), 0);
        // Having no overlaps would not prove enough by itself; at least one label must really have
        // been hidden.
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](const auto &l) { return !l.visible; }));
    }

    void hideDropsLaterCollidingLabels()
    {
        const auto points = medals();
        const QRectF area(0, 0, 700, 400);
        const auto layout = layoutOf(points, area, 60);
        CircularDataLabels settings;
        settings.visible = true;
        settings.position = LabelPosition::Outside;
        settings.collision = LabelCollision::Hide;
        const auto labels = layoutLabels(layout, points, settings, measure, area);
        QCOMPARE(overlaps(labels), 0);
        QVERIFY(labels[0].visible); // the first label is never dropped
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](const auto &l) { return !l.visible; }));
    }

    void labelsPastTheSideAreCutNotMovedOntoTheSlices()
    {
        std::vector<CircularPoint> points = {{"David", 45}, {"Steve", 15}, {"Jack", 21}, {"Others", 19}};
        for (auto &p : points)
            p.text = p.x + QStringLiteral(" ") + QString::number(p.y) + QStringLiteral("%");
        CircularSeries series;
        series.kind = CircularKind::Doughnut;
        // The ring runs from 270 to 90 degrees, which leaves the last slice, "Others", next to the
        // right-hand side of the area.
        series.startAngle = 270;
        series.endAngle = 90;
        series.radiusPercent = 80;
        series.points = points;
        const QRectF area(0, 0, 400, 360);
        const auto layout = layoutSlices(series, points, area, {0.5, 0.65}, {}, {});
        CircularDataLabels settings;
        settings.visible = true;
        settings.position = LabelPosition::Outside;
        const auto labels = layoutLabels(layout, points, settings, measure, area);
        const LabelPlacement &others = labels[3];
        QVERIFY(others.visible);
        // "Others 19%" measures 70 px. Ending at 400 with a width below 70 means the box starts
        // right of 330: it was shortened at the border, not slid inwards at full width. The last
        // check compares that left edge with the slice's outer edge at its middle angle.
        QCOMPARE(others.rect.right(), area.right());
        QVERIFY(others.rect.width() < measure(others.text).width());
        QVERIFY(others.rect.left() >
                pointOnCircle(layout.centre, layout.radius, layout.slices[3].midAngle()).x());
    }

    void shortOutsideLabelsAreKeptUnlessCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("areaWidth");
        QTest::addColumn<bool>("visible");
        // One character measures 7 px here, narrower than a cut label may become.
        QTest::newRow("one character, room enough") << QStringLiteral("8") << 400.0 << true;
        QTest::newRow("two characters, room enough") << QStringLiteral("12") << 400.0 << true;
        // The 26 characters measure 182 px, more than half of the 250 px area even before the
        // circle takes its share, so little of the text could be shown.
        QTest::newRow("long label cut to a sliver")
            << QStringLiteral("A long label of many words") << 250.0 << false;
    }

    void shortOutsideLabelsAreKeptUnlessCut()
    {
        QFETCH(QString, text);
        QFETCH(double, areaWidth);
        QFETCH(bool, visible);
        std::vector<CircularPoint> points = {{"A", 60}, {"B", 40}};
        for (auto &p : points)
            p.text = text;
        const QRectF area(0, 0, areaWidth, 300);
        const auto layout = layoutOf(points, area, 80);
        CircularDataLabels settings;
        settings.visible = true;
        settings.position = LabelPosition::Outside;
        const auto labels = layoutLabels(layout, points, settings, measure, area);
        QCOMPARE(int(labels.size()), 2);
        for (const auto &label : labels) {
            // A rejected label keeps its entry, so the count is 2 in every row. A visible one must
            // have its full measured width, which rules out a label that was kept but trimmed.
            QCOMPARE(label.visible, visible);
            if (visible)
                QCOMPARE(label.rect.width(), measure(text).width());
        }
    }

    void zeroValuesGetNoLabel()
    {
        std::vector<CircularPoint> points = {{"Food", 23},   {"Loan due", 0}, {"Medical", 23}, {"Movies", 0},
                                             {"Travel", 32}, {"Savings", 7},  {"Others", 15}};
        for (auto &p : points)
            p.text = p.x;
        const QRectF area(0, 0, 600, 400);
        const auto layout = layoutOf(points, area, 55);
        CircularDataLabels settings;
        settings.visible = true;
        settings.position = LabelPosition::Outside;
        // With collision handling off, a missing label can only be due to its zero value.
        settings.collision = LabelCollision::None;
        const auto labels = layoutLabels(layout, points, settings, measure, area);
        // Seven points less two zeros leave five entries. Zero values are left out altogether
        // rather than marked invisible, so a position in labels need not match the one in points.
        QCOMPARE(labels.size(), std::size_t(5));
        for (const auto &label : labels) {
            QVERIFY(label.text != QLatin1String("Loan due"));
            QVERIFY(label.text != QLatin1String("Movies"));
        }
    }

    void insideLabelsSitInTheirSlice()
    {
        std::vector<CircularPoint> points = {{"Lights", 45}, {"Sockets", 55}};
        points[0].text = QStringLiteral("Lights:45");
        points[1].text = QStringLiteral("Sockets:55");
        const QRectF area(0, 0, 400, 400);
        const auto layout = layoutOf(points, area, 80);
        CircularDataLabels settings;
        // The position is left at its default, which must put labels inside.
        settings.visible = true;
        const auto labels = layoutLabels(layout, points, settings, measure, area);
        QCOMPARE(labels.size(), std::size_t(2));
        for (const auto &label : labels) {
            QVERIFY(!label.outside);
            QVERIFY(label.connector.isEmpty());
            // label.index finds the slice a label belongs to. Only the centre of the box is
            // tested, so its corners may reach past the slice.
            const QPainterPath slice = slicePath(layout.slices[label.index], CornerStyle::Flat);
            QVERIFY(slice.contains(label.rect.center()));
        }
        QCOMPARE(labels[0].text, QStringLiteral("Lights:45"));
        QCOMPARE(labels[1].text, QStringLiteral("Sockets:55"));
    }

    void insideLabelTooBigForItsSliceGoesOutside()
    {
        // Nothing collides here: the small slice's label alone is wider than its slice.
        std::vector<CircularPoint> points = {{"Large", 97}, {"Small slice", 3}};
        for (auto &p : points)
            p.text = p.x;
        const QRectF area(0, 0, 300, 300);
        const CircularLayout layout = layoutOf(points, area, 80);
        CircularDataLabels settings;
        settings.visible = true;
        const auto labels = layoutLabels(layout, points, settings, measure, area);
        QCOMPARE(labels.size(), std::size_t(2));
        QVERIFY(!labels[0].outside);
        QVERIFY2(labels[1].outside, "the label spills over the edges of its slice");
        QVERIFY(!labels[1].connector.isEmpty());
        QVERIFY(!slicePath(layout.slices[1], CornerStyle::Flat).intersects(labels[1].rect));

        // Left alone, as collisions are, it stays in its slice.
        settings.collision = LabelCollision::None;
        QVERIFY(!layoutLabels(layout, points, settings, measure, area)[1].outside);
    }

    void outsideLabelWrapsBeforeItIsCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("wrapped");
        QTest::newRow("at a space") << QStringLiteral("Dominican Republic")
                                    << QStringLiteral("Dominican\nRepublic");
        QTest::newRow("after a colon") << QStringLiteral("HVAC:34444.5") << QStringLiteral("HVAC:\n34444.5");
        // "CHN : 54M" takes 63 px and fits in 75, while adding "of" would take 84. The break
        // therefore comes at the last space that fits, not the first.
        QTest::newRow("at spaces, a line as long as fits")
            << QStringLiteral("CHN : 54M of it") << QStringLiteral("CHN : 54M\nof it");
    }
    void outsideLabelWrapsBeforeItIsCut()
    {
        QFETCH(QString, text);
        QFETCH(QString, wrapped);
        // The first slice's label stands right of the circle with 75 px to the side.
        std::vector<CircularPoint> points = {{text, 50}, {"B", 50}};
        for (auto &p : points)
            p.text = p.x;
        const QRectF area(0, 0, 400, 600);
        const CircularLayout layout = layoutOf(points, area, 50);
        CircularDataLabels settings;
        settings.visible = true;
        settings.position = LabelPosition::Outside;
        // Wrapping must be asked for: without the final argument the text comes back unbroken.
        QCOMPARE(layoutLabels(layout, points, settings, measure, area)[0].text, text);
        const auto labels = layoutLabels(layout, points, settings, measure, area, true);
        QCOMPARE(labels[0].text, wrapped);
        QVERIFY(labels[0].visible);
        QCOMPARE(labels[0].cut, 0.0);
        QVERIFY(area.contains(labels[0].rect));
        // The box must be measured again for the broken text, so it gets narrower and 28 px high,
        // which also moves the centre the connector aims at.
        QCOMPARE(labels[0].rect.size(), measure(wrapped));
        // The connector still reaches the label's side.
        QVERIFY(std::abs(labels[0].connector.currentPosition().y() - labels[0].rect.center().y()) < 0.5);
    }

    void disabledLabelsGiveNothing()
    {
        const auto points = medals();
        const auto layout = layoutOf(points, QRectF(0, 0, 300, 300), 80);
        // Default settings have labels switched off, and the result is an empty list, not a list
        // of hidden entries.
        QVERIFY(layoutLabels(layout, points, CircularDataLabels{}, measure, QRectF(0, 0, 300, 300)).empty());
    }

    void labelTextFallsBackToTheValue()
    {
        // Without a text the value alone is shown, and the name "a" is not added. A text that is
        // set wins and is returned unchanged.
        QCOMPARE(labelText({"a", 56.2}), QStringLiteral("56.2"));
        CircularPoint p{"b", 3};
        p.text = QStringLiteral("b 3%");
        QCOMPARE(labelText(p), QStringLiteral("b 3%"));
    }
};

QTEST_MAIN(TestLabelLayout)
#include "test_label_layout.moc"
