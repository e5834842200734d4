/*
 * Checks that a chart's image becomes a PDF of one page, as large as the image and holding its
 * pixels unchanged. The helpers search the raw bytes for the page boxes and the first picture, so
 * they rely on how Qt lays out its PDF text. The tests paint a chart into an image, pass it to
 * imageToPdf, and compare what the helpers find with that image.
 */
#include "charts/circular/circular_chart.h"
#include "charts/core/chart_export.h"
#include "support/test_case.h"

#include <QRegularExpression>
#include <QTest>

using namespace charts;

namespace {

// The page boxes of a PDF written by Qt: "/MediaBox [0 0 w h]", one per page.
QList<QSizeF> mediaBoxes(const QByteArray &pdf)
{
    QList<QSizeF> boxes;
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"));
    // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot upset the
    // conversion.
    auto it = box.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        boxes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return boxes;
}

// The first picture of a PDF written by Qt: its filter and its samples, undone
// where they are deflated.
struct PdfPicture {
    QByteArray filter;
    QByteArray samples;
};

PdfPicture firstPicture(const QByteArray &pdf)
{
    PdfPicture picture;
    const qsizetype image = pdf.indexOf("/Subtype /Image");
    const qsizetype start = pdf.indexOf("stream", image);
    // Checked after both searches, because a missing picture also makes the second result useless.
    // The caller then gets an empty picture, and its comparisons fail.
    if (image < 0 || start < 0)
        return picture;
    const QByteArray dictionary = pdf.mid(image, start - image);
    static const QRegularExpression filter(QStringLiteral(R"(/Filter\s*/(\w+))"));
    picture.filter = filter.match(QString::fromLatin1(dictionary)).captured(1).toLatin1();
    // 6 is the length of the word "stream". The line end after it is not part of the data and has
    // to be skipped before unpacking.
    qsizetype from = start + 6;
    while (pdf.at(from) == '\r' || pdf.at(from) == '\n')
        ++from;
    const QByteArray data = pdf.mid(from, pdf.indexOf("endstream", from) - from);
    if (picture.filter == "FlateDecode") {
        // qUncompress wants the size ahead of the zlib stream; a generous one does.
        QByteArray sized(4, '\0');
        // 64 MiB, far above the 1.6 MB of the picture tested here. The size goes in with its
        // highest byte first, as 4, 0, 0, 0, and the result is cut to the real length.
        const quint32 most = 64u << 20;
        for (int i = 0; i < 4; ++i)
            sized[i] = char((most >> (24 - 8 * i)) & 0xFF);
        picture.samples = qUncompress(sized + data);
    } else {
        picture.samples = data;
    }
    return picture;
}

} // namespace

class TestChartExport : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // The rows cover wide, tall and square images, since a page turned the wrong way would swap
    // width and height. 300 x 200 at ratio 3 must give a page of 900 x 600.
    void onePageOfTheImageSize_data()
    {
        QTest::addColumn<QSize>("chartSize");
        QTest::addColumn<double>("ratio");
        QTest::newRow("wide at ratio 3 (landscape)") << QSize(300, 200) << 3.0;
        QTest::newRow("tall at ratio 1 (portrait)") << QSize(200, 320) << 1.0;
        QTest::newRow("square at ratio 3 (portrait)") << QSize(250, 250) << 3.0;
    }
    void onePageOfTheImageSize()
    {
        QFETCH(QSize, chartSize);
        QFETCH(double, ratio);
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        CircularSeries series;
        series.points = {{"A", 1}, {"B", 2}};
        chart.setSeries(series);
        const QImage image = chart.toImage(ratio, chartSize);
        QCOMPARE(image.size(), chartSize * ratio);
        const QByteArray pdf = imageToPdf(image);
        QVERIFY(pdf.startsWith("%PDF"));
        const QList<QSizeF> boxes = mediaBoxes(pdf);
        QCOMPARE(boxes.size(), 1);
        // One image pixel is one unit of the page box. The margin of half a unit allows for
        // rounding in the written numbers.
        QVERIFY2(std::abs(boxes[0].width() - image.width()) < 0.5 &&
                     std::abs(boxes[0].height() - image.height()) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(boxes[0].width()).arg(boxes[0].height())));
        QVERIFY(pdf.contains("/Subtype /Image"));
    }

    // The chart's picture is kept without loss (deflated, as in the PNG), not as
    // a JPEG that rings around every text.
    void thePictureIsKeptWithoutLoss()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.setTitle(QStringLiteral("Rainfall by month"));
        CircularSeries series;
        series.points = {{"January", 1}, {"February", 2}, {"March", 3}};
        chart.setSeries(series);
        const QImage image = chart.toImage(3.0, QSize(300, 200));
        const PdfPicture picture = firstPicture(imageToPdf(image));
        QCOMPARE(picture.filter, QByteArray("FlateDecode"));
        // The samples in the PDF are three bytes per pixel with no space between rows, while
        // QImage pads its rows to a multiple of four bytes. So just width * 3 bytes are taken from
        // each row, 2700 for 900 pixels.
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        QByteArray expected;
        for (int y = 0; y < rgb.height(); ++y)
            expected.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
        // The sizes come first, so a cut or padded stream shows up as two numbers: 900 * 600 * 3 =
        // 1620000 bytes are expected.
        QCOMPARE(picture.samples.size(), expected.size());
        QVERIFY(picture.samples == expected);
    }

    // A null image gives an empty byte array, not a PDF with a blank page, so callers can tell by
    // isEmpty that there is nothing to save.
    void emptyImageGivesNothing() { QVERIFY(imageToPdf(QImage()).isEmpty()); }
};

QTEST_MAIN(TestChartExport)
#include "test_chart_export.moc"
