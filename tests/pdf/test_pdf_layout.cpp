/*
 * Builds small PDF documents with the layout classes and checks where their content lands. Some
 * tests compare numbers that the layout reports, such as widths, line breaks, cell bounds and the
 * page where text ended. Others save the document and either render its first page to an image,
 * where inkRows turns coloured pixels back into points, or read the text of its pages back through
 * the reader. Positions in a rendered page include its 40 point margin, while drawing coordinates
 * start inside it.
 */
#include "pdf/pdf_layout.h"
#include "pdf/pdf_reader.h"
#include "support/pdf_page_image.h"
#include "support/test_case.h"

#include <QImage>
#include <QTextBoundaryFinder>
#include <QtTest>

using namespace pdf;
using testsupport::renderFirstPage;

namespace {

// The first and last rows (in points) holding a pixel that matches.
template <typename Match> std::pair<double, double> inkRows(const QImage &image, double scale, Match match)
{
    // Rows are scanned from the top, so the first match fixes the upper edge and each later
    // matching row moves the lower one. One pixel settles a row, hence the break.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (match(row[x])) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    // The lower edge is the bottom of the last row, hence the + 1: rows 200 to 203 at scale 4 give
    // 50 to 51 points. With no match the result is {-1 / scale, 0}, so a caller can tell it by a
    // negative first value.
    return {first / scale, (last + 1) / scale};
}

// Matches the {220, 0, 0} pen but not its blurred edge: half blended with white, green and blue
// rise to about 128 and fail the limit of 90.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}
// Cannot overlap isRed, which needs red above 200, so a rule and black text on one page are
// measured separately.
bool isDark(QRgb pixel)
{
    return qRed(pixel) < 110 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the table whose rows the
// slot of the same name then runs through, one at a time.
class TestPdfLayout : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void standardFontWidthsComeFromTheMetrics()
    {
        // At size 10 a thousandth of the size is 0.01 point, so the widths add up to 1722 / 100 =
        // 17.22 points.
        const PdfFont helvetica = PdfFont::standard(PdfFontFamily::Helvetica, 10);
        // Helvetica: "H" is 722 thousandths, space 278.
        QCOMPARE(helvetica.measureWidth(QStringLiteral("H H")), (722 + 278 + 722) / 100.0);
        const PdfFont bold = PdfFont::standard(PdfFontFamily::Helvetica, 10, PdfFontStyle::Bold);
        QVERIFY(bold.measureWidth(QStringLiteral("Invoice")) >
                helvetica.measureWidth(QStringLiteral("Invoice")));
    }

    void standardFontTextSitsBelowTheHeaderRule_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<double>("size");
        // The family travels as an int, matching the column's type, and is cast back to
        // PdfFontFamily in the test.
        QTest::newRow("Helvetica 10") << int(PdfFontFamily::Helvetica) << 10.0;
        QTest::newRow("Helvetica 24") << int(PdfFontFamily::Helvetica) << 24.0;
        QTest::newRow("Times 18") << int(PdfFontFamily::TimesRoman) << 18.0;
    }

    void standardFontTextSitsBelowTheHeaderRule()
    {
        // A header with its rule on the last row, then the first line of the page:
        // every glyph, ascenders and descenders included, stays below the rule and
        // within the line.
        QFETCH(int, family);
        QFETCH(double, size);
        PdfDocument document;
        PdfSection &section = document.addSection();
        auto top = std::make_shared<PdfPageTemplate>(QRectF(0, 0, 515, 50));
        // A stroke of width 1 centred on y = 49 covers 48.5 to 49.5, just inside the template's 50
        // points.
        top->graphics().drawLine(PdfPen({220, 0, 0}, 1), {0, 49}, {515, 49});
        section.setTop(top);
        PdfPage &page = section.addPage();
        const PdfFont font = PdfFont::standard(PdfFontFamily(family), size);
        // The text is placed at y = 0 of the page, with no allowance for the header: the section's
        // top template must itself push the page's content down.
        PdfTextElement(QStringLiteral("Header bdlfpgjy"), font).draw(page, {0, 0, 515, 0});
        // Four pixels to a point, so edges are measured to a quarter of a point.
        const double scale = 4;
        const QImage image = renderFirstPage(document.save(), scale);
        QVERIFY(!image.isNull());
        const auto [ruleTop, ruleBottom] = inkRows(image, scale, isRed);
        const auto [textTop, textBottom] = inkRows(image, scale, isDark);
        // Without this check a missing rule would go unnoticed: its bottom would be 0, and any
        // text would count as below it.
        QVERIFY2(ruleTop > 0 && textTop > 0, "nothing drawn");
        QVERIFY2(
            textTop >= ruleBottom,
            qPrintable(QStringLiteral("text from %1 pt, rule down to %2 pt").arg(textTop).arg(ruleBottom)));
        QVERIFY2(textBottom <= ruleBottom + font.lineHeight() + 0.5,
                 qPrintable(QStringLiteral("text down to %1 pt, line ends at %2 pt")
                                .arg(textBottom)
                                .arg(ruleBottom + font.lineHeight())));
    }

    void centredCapitalsSitInTheMiddleOfTheirBox()
    {
        PdfDocument document;
        PdfPage &page = document.addPage();
        const QRectF box(100, 200, 300, 60);
        page.graphics().drawString(QStringLiteral("INVOICE"), PdfFont::standard(PdfFontFamily::Helvetica, 30),
                                   PdfBrush::black(), box,
                                   {PdfTextAlignment::Center, PdfVerticalAlignment::Middle});
        const double scale = 4;
        const QImage image = renderFirstPage(document.save(), scale);
        const auto [top, bottom] = inkRows(image, scale, isDark);
        // The page's margins put the box 40 points further down. The line box is
        // centred with room for descenders, so the capitals sit a little above
        // the middle, by less than a seventh of the size.
        const double middle = 40 + box.center().y();
        QVERIFY2(
            std::abs((top + bottom) / 2 - middle) < 30 / 7.0,
            qPrintable(
                QStringLiteral("capitals %1..%2 pt, box middle %3 pt").arg(top).arg(bottom).arg(middle)));
    }

    // Text beyond Windows-1252 in a standard font's place: drawn with embedded
    // subsets of installed faces, read back as written, inked in its line box.
    void textBeyondTheStandardFontsIsEmbedded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Greek") << QStringLiteral("Καλημέρα κόσμε");
        QTest::newRow("Cyrillic") << QStringLiteral("Добрый день");
        QTest::newRow("Arabic") << QStringLiteral("مرحبا بالعالم");
        QTest::newRow("Hebrew") << QStringLiteral("שלום עולם");
        QTest::newRow("Chinese") << QStringLiteral("你好，世界");
        QTest::newRow("Latin with a Greek letter") << QStringLiteral("Theta θ");
    }
    void textBeyondTheStandardFontsIsEmbedded()
    {
        QFETCH(QString, text);
        PdfDocument document;
        PdfPage &page = document.addPage();
        const PdfFont font = PdfFont::standard(PdfFontFamily::Helvetica, 18);
        // Checked first, so that a machine whose fonts lack these characters fails here and not in
        // the comparisons below.
        QVERIFY(font.undrawnCharacters(text).isEmpty());
        const double width = font.measureWidth(text);
        // Wider than one em and well under the 515 points of the line, so the text stays on a
        // single line, as the ink check below expects.
        QVERIFY2(width > 18 && width < 400, qPrintable(QString::number(width)));
        page.graphics().drawString(text, font, PdfBrush::black(), {0, 100, 515, 0});
        const QByteArray bytes = document.save();
        const QString read = reader::pageTexts(bytes).first();
        // None of the samples holds a question mark, so one in the text read back would stand for
        // a character that was lost.
        QVERIFY2(!read.contains(QLatin1Char('?')), qPrintable(read));
        for (const QChar c : text) {
            // Looks for each character anywhere in the page's text; order and repeats are not
            // compared.
            if (!c.isSpace())
                QVERIFY2(read.contains(c), qPrintable(read));
        }
        const double scale = 4;
        const QImage image = renderFirstPage(bytes, scale);
        const auto [top, bottom] = inkRows(image, scale, isDark);
        // The line starts at 40 + 100 = 140 points, with one point of slack at either end. The ink
        // must also be over 5 points high, which rules out a page with nothing drawn.
        QVERIFY2(top >= 40 + 100 - 1 && bottom <= 40 + 100 + font.lineHeight() + 1 && bottom > top + 5,
                 qPrintable(QStringLiteral("ink %1..%2 pt").arg(top).arg(bottom)));
    }

    // A word beyond the standard fonts wider than its line breaks between its
    // characters within the width, never within one as drawn (the halves of a
    // surrogate pair, a letter and its vowel sign or mark).
    void aLongWordBeyondTheStandardFontsBreaksWithinTheLine_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("Chinese") << QStringLiteral("漢字").repeated(30);
        // Each letter takes two QChars, so a break at an odd index would split a surrogate pair.
        QTest::newRow("beyond the basic plane") << QStringLiteral("𝐀𝐁").repeated(30);
        QTest::newRow("Devanagari") << QStringLiteral("हिन्दी").repeated(12);
        QTest::newRow("combining accents") << QStringLiteral("e\u0301a\u0300").repeated(30);
    }
    void aLongWordBeyondTheStandardFontsBreaksWithinTheLine()
    {
        QFETCH(QString, word);
        const PdfFont font = PdfFont::standard(PdfFontFamily::TimesRoman, 14);
        const double width = 100;
        const std::vector<PdfTextLine> lines = breakLines(word, font, width);
        QVERIFY(lines.size() > 2);
        QString joined;
        // Runs over the whole word, not line by line, since a line taken alone would hide a
        // cluster cut at its end.
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
        for (const PdfTextLine &line : lines) {
            QVERIFY2(font.measureWidth(line.text) <= width, qPrintable(line.text));
            joined += line.text;
            characters.setPosition(joined.size());
            QVERIFY2(characters.isAtBoundary(), qPrintable(line.text));
        }
        QCOMPARE(joined, word);
        QVERIFY(lines.back().paragraphEnd);
    }

    void textFlowsOntoANewPageOfTheSameSection()
    {
        PdfDocument document;
        // A page outside the section comes first, so the section's own first page is pages[1]
        // below.
        document.addPage();
        PdfSection &section = document.addSection();
        section.setTop(std::make_shared<PdfPageTemplate>(QRectF(0, 0, 515, 50)));
        PdfPage &first = section.addPage();
        QCOMPARE(first.clientSize().height(), 762.0 - 50);
        QStringList words;
        for (int i = 0; i < 900; ++i)
            words << QStringLiteral("word%1").arg(i);
        // The text starts at 600 of the page's 712 points, which leaves 112: far too little for
        // 900 words. The result describes where the text ended, so its page is a later one and its
        // bounds start at that page's top.
        const PdfLayoutResult result =
            PdfTextElement(words.join(QLatin1Char(' ')), PdfFont::standard(PdfFontFamily::Helvetica, 13))
                .draw(first, {20, 600, 495, 0});
        QVERIFY(result.page != &first);
        QCOMPARE(&result.page->section(), &section);
        QCOMPARE(result.bounds.y(), 0.0);
        const QStringList pages = reader::pageTexts(document.save());
        QCOMPARE(pages.size(), document.pageCount());
        QVERIFY(pages[1].contains(QStringLiteral("word0 ")));
        QVERIFY(pages.last().contains(QStringLiteral("word899")));
    }

    void gridHookSeesEveryCellWithItsBounds()
    {
        PdfDocument document;
        PdfPage &page = document.addPage();
        PdfGrid grid(3);
        // Only one cell in each row gets a value; the hook is still expected for the empty ones.
        grid.addHeaderRow().cells[0].value = QStringLiteral("Head");
        for (int r = 0; r < 4; ++r)
            grid.addRow().cells[2].value = QString::number(r);
        grid.columnWidths[0] = 215;
        QList<PdfGridBeginCellLayoutArgs> seen;
        // Captures seen by reference and copies the arguments of each call, so seen must outlive
        // the drawing.
        grid.beginCellLayout = [&](const PdfGridBeginCellLayoutArgs &args) { seen << args; };
        const PdfLayoutResult result = grid.draw(page, {0, 100, 0, 0});
        // One header row and four others, with three cells each: 5 * 3 = 15.
        QCOMPARE(seen.size(), 15);
        QVERIFY(seen.first().isHeaderRow);
        QCOMPARE(seen.first().bounds.width(), 215.0);
        QCOMPARE(seen[1].bounds.width(), 150.0); // (515 - 215) / 2
        // The header is not counted in rowIndex, so the last of the four rows has index 3.
        QCOMPARE(seen.last().rowIndex, 3);
        QCOMPARE(seen.last().bounds.bottom(), result.bounds.bottom());
        QCOMPARE(result.bounds.y(), 100.0);
    }

    void compositeFieldShowsEachPagesNumbers()
    {
        PdfDocument document;
        PdfSection &section = document.addSection();
        auto footer = std::make_shared<PdfPageTemplate>(QRectF(0, 0, 515, 50));
        // Drawn once, before the section has any page, so the numbers cannot be fixed here and
        // have to be filled in for each page. {0} and {1} pick from the list of fields by
        // position.
        footer->graphics().drawCompositeField(
            QStringLiteral("Page {0} of {1}"), {PdfPageField::PageNumber, PdfPageField::PageCount},
            PdfFont::standard(PdfFontFamily::Helvetica, 8), PdfBrush::black(), {450, 35});
        section.setBottom(footer);
        for (int i = 0; i < 3; ++i)
            section.addPage();
        const QStringList pages = reader::pageTexts(document.save());
        // Whole page texts are compared, so the footer must be the only text on each page.
        QCOMPARE(pages, (QStringList{QStringLiteral("Page 1 of 3"), QStringLiteral("Page 2 of 3"),
                                     QStringLiteral("Page 3 of 3")}));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
QTEST_MAIN(TestPdfLayout)
#include "test_pdf_layout.moc"
