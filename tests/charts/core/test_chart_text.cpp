#include "charts/circular/circular_painter.h"
#include "charts/core/chart_text.h"
#include "support/test_case.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <vector>

using namespace charts;

namespace {

const QChar kEllipsis(0x2026);

QString withoutMarks(QString text)
{
    text.remove(QChar(0x200E));
    text.remove(QChar(0x200F));
    return text;
}

// Where the "…" of a laid-out line shows, from its left edge, and where the
// first character of the text does, in a paragraph of the given direction.
struct VisualPlaces {
    double ellipsis = 0;
    double firstLetter = 0;
};

VisualPlaces placesIn(const QString &line, const QFont &font, Qt::LayoutDirection direction)
{
    QTextLayout layout(line, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine row = layout.createLine();
    row.setLineWidth(10000);
    layout.endLayout();
    const qsizetype dot = line.indexOf(kEllipsis);
    qsizetype first = 0;
    while (first < line.size() && !line.at(first).isLetterOrNumber())
        ++first;
    // The middle of each character: its two edges, whichever side they are on.
    const auto middle = [&row](qsizetype at) {
        return (row.cursorToX(int(at)) + row.cursorToX(int(at + 1))) / 2;
    };
    return {middle(dot), middle(first)};
}

QImage paintedLabel(const QString &text, const QRectF &rect, const QFont &font, Qt::LayoutDirection direction)
{
    QImage image(int(rect.right()) + 20, int(rect.bottom()) + 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    CircularDataLabels settings;
    settings.visible = true;
    settings.textColor = Qt::black;
    LabelPlacement label;
    label.index = 0;
    label.text = text;
    label.rect = rect;
    label.outside = true;
    const std::vector<QColor> colors{Qt::red};
    paintPointLabels(painter, settings, colors, ChartTheme{}, font, {label});
    painter.end();
    return image;
}

// The first and last columns with anything drawn (left > right for none).
std::pair<int, int> inkColumns(const QImage &image)
{
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != QColor(Qt::white).rgb()) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

} // namespace

class TestChartText : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void shortLinesComeBackUnchanged()
    {
        const QFont font;
        const QString text = QStringLiteral("Lighting:243");
        const double wide = QFontMetricsF(font).horizontalAdvance(text) + 20;
        QCOMPARE(elidedLine(text, QFontMetricsF(font), wide), text);
        QCOMPARE(fittedText(text, font, wide), text);
    }

    void cutLinesKeepTheirEllipsisAtTheLogicalEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("textIsRightToLeft");
        QTest::newRow("latin") << QStringLiteral("Lighting:243 kWh in the east wing") << false;
        QTest::newRow("number") << QStringLiteral("243.75 / 1200.50 / 9981.25") << false;
        QTest::newRow("arabic") << QStringLiteral("الإضاءة في الجناح الشرقي:243") << true;
    }

    // A Latin label in a right-to-left chart (and an Arabic one in a left-to-right
    // chart) is cut at its own end: the "…" shows after the last character kept,
    // on the right of a Latin line and on the left of an Arabic one, whatever the
    // chart's direction.
    void cutLinesKeepTheirEllipsisAtTheLogicalEnd()
    {
        QFETCH(QString, text);
        QFETCH(bool, textIsRightToLeft);
        QFont font;
        font.setPointSize(10);
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(text) / 2;
        const QString cut = elidedLine(text, metrics, width);
        const QString shown = withoutMarks(cut);
        QVERIFY(shown.endsWith(kEllipsis));
        // (Qt keeps a joining letter joined before the "…" with a zero-width joiner.)
        QVERIFY2(text.startsWith(shown.chopped(1).remove(QChar(0x200D))), qPrintable(shown));
        QVERIFY(shown.size() < text.size());
        QVERIFY(metrics.horizontalAdvance(cut) <= width + 0.5);
        QCOMPARE(fittedText(text, font, width), cut);
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            const VisualPlaces places = placesIn(cut, font, direction);
            const bool ellipsisOnTheRight = places.ellipsis > places.firstLetter;
            QVERIFY2(ellipsisOnTheRight != textIsRightToLeft,
                     qPrintable(QStringLiteral("direction %1: ellipsis at %2, first letter at %3")
                                    .arg(int(direction))
                                    .arg(places.ellipsis)
                                    .arg(places.firstLetter)));
        }
    }

    // A pie label cut at the side of the chart reads the same in an Arabic
    // (right-to-left) chart as in an English one: the same pixels.
    void pieLabelsCutTheSameInBothDirections_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("latin") << QStringLiteral("Lighting:243");
        QTest::newRow("latin, two lines") << QStringLiteral("Lighting\nEast wing:243");
        QTest::newRow("arabic") << QStringLiteral("الإضاءة:243");
    }

    void pieLabelsCutTheSameInBothDirections()
    {
        QFETCH(QString, text);
        QFont font;
        font.setPointSize(10);
        const QFontMetricsF metrics(font);
        double widest = 0;
        for (const QString &line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const QRectF rect(10, 10, widest * 0.6, metrics.height() * 3);
        const QImage leftToRight = paintedLabel(text, rect, font, Qt::LeftToRight);
        const QImage rightToLeft = paintedLabel(text, rect, font, Qt::RightToLeft);
        // Something was drawn, and cut to the box (the whole text is wider).
        const auto [left, right] = inkColumns(leftToRight);
        QVERIFY(left <= right);
        QVERIFY2(right - left + 1 <= rect.width() + 1,
                 qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        QVERIFY(leftToRight == rightToLeft);
    }

    // Remembered widths are each font's own: the same text in another size,
    // weight or family measures anew.
    void rememberedWidthsBelongToTheirFont()
    {
        QFont small;
        small.setPointSizeF(9);
        QFont large = small;
        large.setPointSizeF(18);
        QFont bold = small;
        bold.setBold(true);
        QFont mono = small;
        mono.setFamily(QStringLiteral("DejaVu Sans Mono"));
        const QString text = QStringLiteral("Wednesday 1,234.5");
        std::vector<double> seen;
        for (int round = 0; round < 2; ++round) {
            for (const QFont &font : {small, large, bold, mono}) {
                const double width = TextWidths(font).of(text);
                QCOMPARE(width, QFontMetricsF(font).horizontalAdvance(text));
                if (round == 0)
                    seen.push_back(width);
            }
        }
        // The fonts do differ in width, so a table shared between them would show.
        std::sort(seen.begin(), seen.end());
        QVERIFY(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
        QCOMPARE(TextWidths(small).of(QString()), 0.0);
    }
};

QTEST_MAIN(TestChartText)
#include "test_chart_text.moc"
