/*
 * Tests the invoice sample from its helpers up to the finished PDF. The helper tests call the
 * number formatting and the grid total directly, without a view. The other two open the sample,
 * press its button and read the saved Invoice.pdf back, one for its texts and one for where they
 * stand on the page. PdfSampleFixture has to exist before the press, since the saved file and the
 * launcher's record are both read from it.
 */
#include "pdf_sample_support.h"

#include "gallery/samples/pdf/invoice.h"
#include "pdf/pdf_reader.h"
#include "support/test_case.h"

#include <QLocale>
#include <QtTest>

class TestPdfInvoiceSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Qt Test runs this slot first, then calls the slot of the same name without _data once per
    // row. Whole values keep one decimal: 19.0 must give "19.0", not "19".
    void numbersAreWrittenAsTheirShortestText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 19.0 << QStringLiteral("19.0");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0.0");
        QTest::newRow("cents") << 8.99 << QStringLiteral("8.99");
        QTest::newRow("tenths") << 9.5 << QStringLiteral("9.5");
        QTest::newRow("total") << 1474.84 << QStringLiteral("1474.84");
        QTest::newRow("large whole") << 1052.0 << QStringLiteral("1052.0");
    }
    void numbersAreWrittenAsTheirShortestText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(invoice::numberText(value), text);
    }

    void totalAmountSumsTheLastColumnAndRejectsText()
    {
        pdf::PdfGrid grid = invoice::_getGrid(pdf::PdfFont::standard(pdf::PdfFontFamily::Helvetica, 9),
                                              invoice::TableStyle::BuiltIn);
        // Sum first, while the last column is intact: the overwrite below changes this same grid.
        QCOMPARE(invoice::numberText(invoice::_getTotalAmount(grid)), QStringLiteral("1474.84"));
        QCOMPARE(grid.rows[2].cells[4].value, QStringLiteral("19.0"));
        // Index 4 is the last column. One cell that is no number must make the whole sum throw,
        // not be skipped or counted as zero.
        grid.rows[0].cells[4].value = QStringLiteral("n/a");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, invoice::_getTotalAmount(grid));
    }

    void invoiceShowsItsTextsAndTotals()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("invoice"));
        QVERIFY(view);
        grabScreens(*view, QStringLiteral("invoice"));
        // The date the invoice is made, read on both sides so midnight cannot fall between.
        const QDate before = QDate::currentDate();
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        const QDate after = QDate::currentDate();
        QCOMPARE(fixture.launcher->opened.size(), 1);
        const QByteArray bytes = fixture.read(QStringLiteral("Invoice.pdf"));
        const QStringList pages = pdf::reader::pageTexts(bytes);
        QCOMPARE(pages.size(), 1);
        const QString text = pages.first();
        // The locale is fixed to US English so the expected month name does not follow the
        // machine's settings.
        const auto dated = [&text](const QDate &day) {
            return text.contains(QStringLiteral("Date: ") + QLocale(QLocale::English, QLocale::UnitedStates)
                                                                .toString(day, QStringLiteral("MMMM d, yyyy")));
        };
        QVERIFY2(dated(before) || dated(after), qPrintable(text));
        for (const QString &expected :
             {QStringLiteral("INVOICE"), QStringLiteral("$1474.84"), QStringLiteral("Amount"),
              QStringLiteral("Invoice Number: 2058557939"),
              QStringLiteral("Bill To:"), QStringLiteral("Product Id"),
              QStringLiteral("Mountain Bike Socks,M"), QStringLiteral("Grand Total"),
              QStringLiteral("Any Questions?")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
        QVERIFY(text.contains(QStringLiteral("19.0")));
        // The search is for a substring, so a copy written with the dollar sign counts as one of
        // the two.
        QCOMPARE(text.count(QStringLiteral("1474.84")), 2);
    }

    void grandTotalSitsUnderTheLastRowsQuantityAndTotal()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("invoice"));
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        const QByteArray bytes = fixture.read(QStringLiteral("Invoice.pdf"));
        const auto grand = pdf::reader::findText(bytes, QStringLiteral("Grand Total"));
        // One result carries both places in its bounds, so the size is 1 although the number is
        // printed twice.
        const auto helmet = pdf::reader::findText(bytes, QStringLiteral("34.99"));
        QCOMPARE(grand.size(), 1);
        QCOMPARE(helmet.size(), 1);
        const QRectF label = grand.first().bounds.first();
        // The price and the total of the last row both read 34.99: the second is the total.
        const QRectF lastTotal = helmet.first().bounds.last();
        QVERIFY(label.top() > lastTotal.bottom());
        // Here y grows downwards: if the last row's text ended at 500, the label would have to
        // start after 500 and before 525.
        QVERIFY(label.top() - lastTotal.bottom() < 25);
        QVERIFY(label.right() < lastTotal.left());
    }
};

QTEST_MAIN(TestPdfInvoiceSamples)
#include "test_pdf_invoice_samples.moc"
