/*
 * Checks where a legend goes and how it is drawn. Entries and settings go into
 * LegendLayout::layout with the chart area, the direction and, in some tests, a scroll offset, and
 * the tests read the geometry that comes back. From it remainder derives the room left for the
 * series, itemAt finds the entry under a point, and paintLegend draws into an image whose pixels
 * are sampled at places taken from the same geometry. Each test builds its own settings, so no
 * state passes between them.
 */
#include "charts/core/legend.h"
#include "support/test_case.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTest>

using namespace charts;

namespace {

// Each entry's last field equals its place in the list, so a test can compare item indexes and
// itemAt results with positions directly.
std::vector<LegendEntry> entries(int count)
{
    std::vector<LegendEntry> out;
    for (int i = 0; i < count; ++i)
        out.push_back(
            {QStringLiteral("Series number %1").arg(i), Qt::red, LegendIconType::Rectangle, true, i});
    return out;
}

} // namespace

class TestLegend : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // A default LegendSettings is not visible. The layout still returns a geometry for it, and
    // remainder must hand back the area unchanged.
    void hiddenLegendTakesNoRoom()
    {
        LegendSettings s;
        const QRectF area(0, 0, 400, 300);
        const auto g = LegendLayout::layout(s, entries(3), area, false);
        QVERIFY(!g.visible);
        QCOMPARE(LegendLayout::remainder(g, area), area);
    }

    void positions_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<int>("resolved");
        // Auto settles on the right in a 600 by 300 area and ends up on the left in a
        // right-to-left chart, just as an explicit Right does. Top is not mirrored.
        QTest::newRow("auto wide") << int(LegendPosition::Auto) << false << int(LegendPosition::Right);
        QTest::newRow("auto wide rtl") << int(LegendPosition::Auto) << true << int(LegendPosition::Left);
        QTest::newRow("right") << int(LegendPosition::Right) << false << int(LegendPosition::Right);
        QTest::newRow("right in rtl") << int(LegendPosition::Right) << true << int(LegendPosition::Left);
        QTest::newRow("left in rtl") << int(LegendPosition::Left) << true << int(LegendPosition::Right);
        QTest::newRow("top") << int(LegendPosition::Top) << true << int(LegendPosition::Top);
    }
    void positions()
    {
        QFETCH(int, position);
        QFETCH(bool, rtl);
        QFETCH(int, resolved);
        LegendSettings s;
        s.visible = true;
        s.position = LegendPosition(position);
        const QRectF area(0, 0, 600, 300);
        const auto g = LegendLayout::layout(s, entries(2), area, rtl);
        QCOMPARE(int(g.position), resolved);
        const QRectF rest = LegendLayout::remainder(g, area);
        // QRectF::intersects is false for rectangles that only share an edge, so the series may
        // start right where the legend ends.
        QVERIFY(!rest.intersects(g.rect));
        switch (LegendPosition(resolved)) {
        case LegendPosition::Bottom:
            QCOMPARE(g.rect.bottom(), area.bottom());
            QVERIFY(qAbs(g.rect.center().x() - area.center().x()) < 1); // centred
            break;
        case LegendPosition::Top:
            QCOMPARE(g.rect.top(), area.top());
            break;
        case LegendPosition::Left:
            QCOMPARE(g.rect.left(), area.left());
            QVERIFY(qAbs(g.rect.center().y() - area.center().y()) < 1);
            break;
        default:
            QCOMPARE(g.rect.right(), area.right());
            break;
        }
    }

    // The automatic legend stands beside the series where they keep at least as much
    // width as height there, and below them otherwise, its items in rows.
    void automaticLegendGoesBelowWhereTheSideLeavesTooLittleRoom_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("resolved");
        const QString shortText = QStringLiteral("Gas");
        const QString longText = QStringLiteral("A series with a name long enough to fill a third of it");
        QTest::newRow("wide") << QSizeF(600, 300) << shortText << int(LegendPosition::Right);
        // With equal sides, a legend of any width beside the series would leave them narrower than
        // tall, so even the short text goes below.
        QTest::newRow("square") << QSizeF(400, 400) << shortText << int(LegendPosition::Bottom);
        QTest::newRow("tall") << QSizeF(480, 800) << shortText << int(LegendPosition::Bottom);
        // At 600 by 400 a side legend may take up to 200 before the series become narrower than
        // tall; the long items need more than that.
        QTest::newRow("wide, long items") << QSizeF(600, 400) << longText << int(LegendPosition::Bottom);
    }
    void automaticLegendGoesBelowWhereTheSideLeavesTooLittleRoom()
    {
        QFETCH(QSizeF, size);
        QFETCH(QString, text);
        QFETCH(int, resolved);
        LegendSettings s;
        s.visible = true;
        s.overflowMode = LegendOverflowMode::Wrap;
        int rendered = 0;
        s.onLegendItemRender = [&rendered](LegendRenderArgs &) { ++rendered; };
        std::vector<LegendEntry> items = entries(3);
        for (LegendEntry &item : items)
            item.text = text;
        const QRectF area(QPointF(0, 0), size);
        const auto g = LegendLayout::layout(s, items, area, false);
        QCOMPARE(int(g.position), resolved);
        // Compared before the second layout below, which has the same callback and would raise the
        // count again.
        QCOMPARE(rendered, 3); // once per item, whichever side was tried
        const QRectF rest = LegendLayout::remainder(g, area);
        QVERIFY(!rest.intersects(g.rect));
        if (g.position == LegendPosition::Right) {
            QVERIFY(rest.width() >= rest.height());
            return;
        }
        // Beside them the series would have been narrower than tall.
        s.position = LegendPosition::Right;
        // Forcing the legend to the right measures the alternative that Auto turned down, which
        // shows that the move below was needed.
        const QRectF beside = LegendLayout::remainder(LegendLayout::layout(s, items, area, false), area);
        QVERIFY(beside.width() < beside.height());
        QCOMPARE(rest.width(), area.width());
        for (const auto &item : g.items)
            QVERIFY(g.itemsRect.contains(item.rect));
    }

    // Six items do not fit into one line of 300, so the last starts lower than the first. The
    // lines stay within the height allowed here, so nothing is left to scroll.
    void wrapsOntoFurtherLines()
    {
        LegendSettings s;
        s.visible = true;
        s.position = LegendPosition::Bottom;
        s.overflowMode = LegendOverflowMode::Wrap;
        const auto g = LegendLayout::layout(s, entries(6), QRectF(0, 0, 300, 400), false);
        QCOMPARE(int(g.items.size()), 6);
        QVERIFY(g.items[5].rect.top() > g.items[0].rect.top());
        for (const auto &item : g.items)
            QVERIFY(g.rect.contains(item.rect));
        QCOMPARE(g.scrollExtent, 0.0);
    }

    void wrappedLinesBeyondHalfTheChartScrollAcross()
    {
        LegendSettings s;
        s.visible = true;
        s.position = LegendPosition::Bottom;
        s.overflowMode = LegendOverflowMode::Wrap;
        // Twelve long items on a narrow chart make more lines than half its height holds.
        const QRectF area(0, 0, 160, 120);
        const auto g = LegendLayout::layout(s, entries(12), area, false);
        QVERIFY(g.rect.height() <= area.height() / 2 + 0.01);
        QVERIFY(g.scrollExtent > 0);
        // The last argument is the wanted scroll offset. Wrapped lines scroll vertically: 15 moves
        // the items up by 15 and leaves their left edge alone.
        const auto scrolled = LegendLayout::layout(s, entries(12), area, false, 15);
        QCOMPARE(scrolled.scrollOffset, 15.0);
        QCOMPARE(scrolled.items[0].rect.top(), g.items[0].rect.top() - 15);
        QCOMPARE(scrolled.items[0].rect.left(), g.items[0].rect.left());
        // Past the end it stops at the last line.
        const auto end = LegendLayout::layout(s, entries(12), area, false, 1e6);
        // An offset of a million is cut back to scrollExtent, the largest offset that is accepted.
        QCOMPARE(end.scrollOffset, g.scrollExtent);
    }

    // The callback may change the text, icon and colour of an entry, and its changes must arrive
    // before the item is measured. The index stays 1 throughout, so a rewritten item still leads
    // back to its entry.
    void renderCallbackRewritesItemsBeforeLayout()
    {
        LegendSettings s;
        s.visible = true;
        s.position = LegendPosition::Bottom;
        QList<int> seen;
        s.onLegendItemRender = [&seen](LegendRenderArgs &args) {
            seen << args.index;
            if (args.index == 1) {
                args.text = QStringLiteral("A much longer text than before");
                args.icon = LegendIconType::Circle;
                args.color = Qt::green;
            }
        };
        const auto plain =
            LegendLayout::layout(LegendSettings{true}, entries(2), QRectF(0, 0, 900, 300), false);
        const auto g = LegendLayout::layout(s, entries(2), QRectF(0, 0, 900, 300), false);
        // Exact equality means one call per entry, in order. The extra parentheses keep the comma
        // inside the braces from splitting the macro argument.
        QCOMPARE(seen, (QList<int>{0, 1}));
        QCOMPARE(g.items[0].entry.text, QStringLiteral("Series number 0"));
        QCOMPARE(g.items[1].entry.text, QStringLiteral("A much longer text than before"));
        QCOMPARE(g.items[1].entry.icon, LegendIconType::Circle);
        QCOMPARE(g.items[1].entry.color, QColor(Qt::green));
        QCOMPARE(g.items[1].entry.index, 1);
        // Measured with the new text.
        QVERIFY(g.items[1].rect.width() > plain.items[1].rect.width());
    }

    // Without Wrap the overflowing items stay on one line and scroll sideways. With an offset of
    // 40 the first item begins 40 to the left of itemsRect.
    void scrollKeepsOneLine()
    {
        LegendSettings s;
        s.visible = true;
        s.position = LegendPosition::Bottom;
        const auto g = LegendLayout::layout(s, entries(6), QRectF(0, 0, 300, 400), false, 40);
        QCOMPARE(g.items[5].rect.top(), g.items[0].rect.top());
        QVERIFY(g.scrollExtent > 0);
        QCOMPARE(g.scrollOffset, 40.0);
        QCOMPARE(g.items[0].rect.left(), g.itemsRect.left() - 40);
    }

    // Mirroring works on two levels: the icon changes sides within an item, and the items run from
    // right to left. Entry numbers do not change, so itemAt returns 1 for the second entry
    // although it stands to the left of the first. A point outside the items gives -1.
    void rightToLeftPutsIconsAfterText()
    {
        LegendSettings s;
        s.visible = true;
        s.position = LegendPosition::Bottom;
        const auto ltr = LegendLayout::layout(s, entries(2), QRectF(0, 0, 600, 300), false);
        const auto rtl = LegendLayout::layout(s, entries(2), QRectF(0, 0, 600, 300), true);
        QVERIFY(ltr.items[0].iconRect.right() <= ltr.items[0].textRect.left());
        QVERIFY(rtl.items[0].iconRect.left() >= rtl.items[0].textRect.right());
        // The first item starts at the right.
        QVERIFY(rtl.items[0].rect.left() > rtl.items[1].rect.left());
        QCOMPARE(LegendLayout::itemAt(rtl, rtl.items[1].rect.center()), 1);
        QCOMPARE(LegendLayout::itemAt(rtl, QPointF(-5, -5)), -1);
    }

    // A floating legend lies over the plot, so remainder returns the full area. Its offset is
    // added to the docked place, and the item rects move along, which lets itemAt find item 0 at
    // its new centre.
    void floatingLegendLeavesThePlotItsRoomAndMovesByItsOffset()
    {
        LegendSettings s;
        s.visible = true;
        s.position = LegendPosition::Top;
        const QRectF area(0, 0, 600, 300);
        const auto docked = LegendLayout::layout(s, entries(2), area, false);
        QVERIFY(LegendLayout::remainder(docked, area).top() > 0);
        s.isFloating = true;
        s.offset = QPointF(30, 40);
        const auto floating = LegendLayout::layout(s, entries(2), area, false);
        QCOMPARE(LegendLayout::remainder(floating, area), area);
        QCOMPARE(floating.rect.topLeft(), docked.rect.topLeft() + QPointF(30, 40));
        QCOMPARE(LegendLayout::itemAt(floating, floating.items[0].rect.center()), 0);
    }

    void itemWithALineBreakShowsEveryLine_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("bottom") << int(LegendPosition::Bottom);
        QTest::newRow("right") << int(LegendPosition::Right);
    }

    void itemWithALineBreakShowsEveryLine()
    {
        QFETCH(int, position);
        LegendSettings s;
        s.visible = true;
        s.position = LegendPosition(position);
        std::vector<LegendEntry> items = entries(2);
        items[0].text = QStringLiteral("Upper line\nLower line is longer");
        const QRectF area(0, 0, 600, 400);
        const auto g = LegendLayout::layout(s, items, area, false);
        const QFontMetricsF fm(s.textStyle.font());
        const QRectF text = g.items[0].textRect;
        QVERIFY2(text.height() >= 2 * fm.height() - 0.01, qPrintable(QString::number(text.height())));
        QVERIFY(text.width() >= fm.horizontalAdvance(QStringLiteral("Lower line is longer")) - 0.01);
        // The whole string measured as one run is wider than its longer line. Staying well under
        // that shows that the width comes from the longest line, not from both lines added up.
        QVERIFY(text.width() < fm.horizontalAdvance(items[0].text) - 10);
        QVERIFY(g.rect.contains(g.items[0].rect));
        QVERIFY(!g.items[0].rect.intersects(g.items[1].rect));
        // The lower line is painted: ink below the first line, inside the item.
        QImage image(600, 400, QImage::Format_ARGB32);
        // A new QImage has undefined contents, so it must be filled before ink can be told from
        // background.
        image.fill(Qt::white);
        QPainter painter(&image);
        paintLegend(painter, g, s, ChartTheme::light(), false);
        painter.end();
        int ink = 0;
        // The scan starts a pixel below the first line and stays within the text rect. The red
        // icon has a qGray of 87 and would pass for ink under the 128 limit if it were included.
        for (int y = int(text.top() + fm.height() + 1); y < int(text.bottom()); ++y)
            for (int x = int(text.left()); x < int(text.right()); ++x)
                ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY2(ink > 20, qPrintable(QString::number(ink)));
    }

    void aBoxedLegendKeepsItsItemsOffTheEdgeAndItsTextReadable()
    {
        // The legend of the legend-options sample: half-transparent dark grey with
        // a light border, on a light chart.
        LegendSettings s;
        s.visible = true;
        s.position = LegendPosition::Bottom;
        // Alpha 0x7F over white turns 0x21 into about 144 (33 * 0.498 + 255 * 0.502). The text has
        // to be readable on that mid grey, not on the dark colour as set.
        s.backgroundColor = QColor::fromRgba(0x7F212121);
        s.borderColor = QColor(255, 255, 255, 128);
        s.borderWidth = 1;
        const QRectF area(0, 0, 600, 300);
        const auto g = LegendLayout::layout(s, entries(2), area, false);
        QVERIFY(g.rect.contains(g.itemsRect));
        // A legend with a box keeps at least 5 between its edge and the items, checked here on the
        // left, top and bottom.
        for (const auto &item : g.items) {
            QVERIFY(item.rect.left() >= g.rect.left() + 5);
            QVERIFY(item.rect.top() >= g.rect.top() + 5);
            QVERIFY(item.rect.bottom() <= g.rect.bottom() - 5);
        }
        QImage image(600, 300, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintLegend(painter, g, s, ChartTheme::light(), false);
        painter.end();
        // The text's darkest pixels are near black, not the theme's grey, which
        // hardly reads on the grey box.
        int darkest = 255;
        const QRect text = g.items[0].textRect.toRect();
        // QRect::bottom and right name the last pixel inside, hence <=, whereas the edges of a
        // QRectF lie just past the area and go with <.
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        QVERIFY2(darkest < 40, qPrintable(QString::number(darkest)));
    }

    void backgroundAndBorderAreDrawn()
    {
        LegendSettings s;
        s.visible = true;
        s.position = LegendPosition::Bottom;
        s.backgroundColor = Qt::yellow;
        s.borderColor = Qt::blue;
        s.borderWidth = 2;
        const auto g = LegendLayout::layout(s, entries(1), QRectF(0, 0, 300, 200), false);
        QImage image(300, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintLegend(painter, g, s, ChartTheme::light(), false);
        painter.end();
        QCOMPARE(image.pixelColor(g.rect.topLeft().toPoint() + QPoint(0, 0)), QColor(Qt::blue));
        // Between the icon and the text the background shows.
        const QPointF gap(g.items[0].iconRect.right() + 5, g.items[0].iconRect.center().y());
        // The sample point lies 5 to the right of the icon, so the test relies on the gap before
        // the text being wider than that.
        QCOMPARE(image.pixelColor(gap.toPoint()), QColor(Qt::yellow));
    }
};

QTEST_MAIN(TestLegend)
#include "test_legend.moc"
