#include "pdf/pdf_layout.h"
#include "pdf/pdf_reader.h"

#include <QtTest>

using namespace pdf;

class TestPdfLayout : public QObject {
    Q_OBJECT
private slots:
    void standardFontWidthsComeFromTheMetrics()
    {
        const PdfFont helvetica = PdfFont::standard(PdfFontFamily::Helvetica, 10);
        // Helvetica: "H" is 722 thousandths, space 278.
        QCOMPARE(helvetica.measureWidth(QStringLiteral("H H")), (722 + 278 + 722) / 100.0);
        const PdfFont bold = PdfFont::standard(PdfFontFamily::Helvetica, 10, PdfFontStyle::Bold);
        QVERIFY(bold.measureWidth(QStringLiteral("Invoice")) >
                helvetica.measureWidth(QStringLiteral("Invoice")));
    }

    void textFlowsOntoANewPageOfTheSameSection()
    {
        PdfDocument document;
        document.addPage();
        PdfSection &section = document.addSection();
        section.setTop(std::make_shared<PdfPageTemplate>(QRectF(0, 0, 515, 50)));
        PdfPage &first = section.addPage();
        QCOMPARE(first.clientSize().height(), 762.0 - 50);
        QStringList words;
        for (int i = 0; i < 900; ++i)
            words << QStringLiteral("word%1").arg(i);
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
        grid.addHeaderRow().cells[0].value = QStringLiteral("Head");
        for (int r = 0; r < 4; ++r)
            grid.addRow().cells[2].value = QString::number(r);
        grid.columnWidths[0] = 215;
        QList<PdfGridBeginCellLayoutArgs> seen;
        grid.beginCellLayout = [&](const PdfGridBeginCellLayoutArgs &args) { seen << args; };
        const PdfLayoutResult result = grid.draw(page, {0, 100, 0, 0});
        QCOMPARE(seen.size(), 15);
        QVERIFY(seen.first().isHeaderRow);
        QCOMPARE(seen.first().bounds.width(), 215.0);
        QCOMPARE(seen[1].bounds.width(), 150.0); // (515 - 215) / 2
        QCOMPARE(seen.last().rowIndex, 3);
        QCOMPARE(seen.last().bounds.bottom(), result.bounds.bottom());
        QCOMPARE(result.bounds.y(), 100.0);
    }

    void compositeFieldShowsEachPagesNumbers()
    {
        PdfDocument document;
        PdfSection &section = document.addSection();
        auto footer = std::make_shared<PdfPageTemplate>(QRectF(0, 0, 515, 50));
        footer->graphics().drawCompositeField(
            QStringLiteral("Page {0} of {1}"), {PdfPageField::PageNumber, PdfPageField::PageCount},
            PdfFont::standard(PdfFontFamily::Helvetica, 8), PdfBrush::black(), {450, 35});
        section.setBottom(footer);
        for (int i = 0; i < 3; ++i)
            section.addPage();
        const QStringList pages = reader::pageTexts(document.save());
        QCOMPARE(pages, (QStringList{QStringLiteral("Page 1 of 3"), QStringLiteral("Page 2 of 3"),
                                     QStringLiteral("Page 3 of 3")}));
    }
};

QTEST_MAIN(TestPdfLayout)
#include "test_pdf_layout.moc"
