#include "gallery/samples/pdf/helper/pdf_templates.h"

#include "gallery/samples/pdf/book_content.h"
#include "gallery/samples/pdf/header_and_footer.h"

#include "pdf/pdf_layout.h"

#include <QHash>

namespace pdf_samples {

namespace {

using namespace pdf;

PdfFont helvetica(double size, PdfFontStyle style = PdfFontStyle::Regular)
{
    return PdfFont::standard(PdfFontFamily::Helvetica, size, style);
}

// A page of the book whose shapes the annotations sample marks: the
// "Introduction" heading (underlined by the line), a passage on usage (boxed by
// the rectangle), the chapter heading (inside the polygon) and the page number
// (circled by the ellipse).
QByteArray annotationTemplate()
{
    PdfDocument document;
    PdfPage &page = document.addPage();
    PdfGraphics &graphics = page.graphics();
    const book_content::Book &book = book_content::book();
    graphics.drawString(book.title, helvetica(10), PdfBrush{{120, 120, 120}}, {0, 0, 515, 20},
                        {PdfTextAlignment::Right, PdfVerticalAlignment::Top});
    graphics.drawString(QStringLiteral("Introduction"), helvetica(24), PdfBrush::black(), {20, 64, 300, 30});
    PdfTextElement(book.introduction.left(430) + QStringLiteral("..."), helvetica(11), PdfBrush::black(),
                   {PdfTextAlignment::Justify, PdfVerticalAlignment::Top})
        .draw(page, {20, 105, 470, 100});
    PdfTextElement(QStringLiteral("Usage: documents are exchanged as PDF because every reader shows them the same "
                                  "way. A file can be signed, encrypted, filled in as a form, archived for the long "
                                  "term as PDF/A and searched for its text, and each of these uses is described by "
                                  "the standard so that files made by one program are read by all the others."),
                   helvetica(11), PdfBrush::black(), {PdfTextAlignment::Justify, PdfVerticalAlignment::Top})
        .draw(page, {25, 225, 470, 80});
    graphics.drawString(QStringLiteral("Chapter 1 Conceptual Overview"), helvetica(20), PdfBrush::black(),
                        {43, 457, 449, 25}, {PdfTextAlignment::Center, PdfVerticalAlignment::Middle});
    PdfTextElement(book.chapter, helvetica(11), PdfBrush::black(), {PdfTextAlignment::Justify, PdfVerticalAlignment::Top})
        .draw(page, {20, 510, 470, 200});
    graphics.drawString(QStringLiteral("1"), helvetica(12), PdfBrush::black(), {435, 745, 74, 16},
                        {PdfTextAlignment::Center, PdfVerticalAlignment::Middle});
    return document.save();
}

// A one-page credit card statement with demo figures.
QByteArray creditCardStatement()
{
    PdfDocument document;
    PdfPage &page = document.addPage();
    PdfGraphics &graphics = page.graphics();
    const PdfBrush band{{36, 64, 120}};
    graphics.drawRectangle(nullptr, &band, {0, 0, 515, 70});
    graphics.drawString(QStringLiteral("Credit Card Statement"), helvetica(22), PdfBrush::white(), {20, 0, 400, 70},
                        {PdfTextAlignment::Left, PdfVerticalAlignment::Middle});
    graphics.drawString(QStringLiteral("Northwind Bank"), helvetica(11, PdfFontStyle::Bold), PdfBrush::white(),
                        {0, 0, 495, 70}, {PdfTextAlignment::Right, PdfVerticalAlignment::Middle});
    PdfTextElement(QStringLiteral("Card holder: Jonas Berg\r\nCard number: XXXX XXXX XXXX 4821\r\nStatement date: "
                                  "November 30, 2026\r\nPayment due: December 21, 2026"),
                   helvetica(11))
        .draw(page, {20, 90, 300, 0});
    PdfGrid grid(4);
    PdfGridRow &header = grid.addHeaderRow();
    const QStringList titles{QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Reference"),
                             QStringLiteral("Amount")};
    for (int i = 0; i < 4; ++i)
        header.cells[size_t(i)].value = titles[i];
    const QList<QStringList> rows{
        {QStringLiteral("Nov 02"), QStringLiteral("Harbour Books"), QStringLiteral("742118"), QStringLiteral("38.40")},
        {QStringLiteral("Nov 05"), QStringLiteral("City Transit Pass"), QStringLiteral("742301"), QStringLiteral("62.00")},
        {QStringLiteral("Nov 11"), QStringLiteral("Green Grocer"), QStringLiteral("743077"), QStringLiteral("91.25")},
        {QStringLiteral("Nov 17"), QStringLiteral("Cinema Nord"), QStringLiteral("743562"), QStringLiteral("24.00")},
        {QStringLiteral("Nov 24"), QStringLiteral("Payment - thank you"), QStringLiteral("744010"), QStringLiteral("-150.00")},
        {QStringLiteral("Nov 28"), QStringLiteral("Mountain Outfitters"), QStringLiteral("744388"), QStringLiteral("129.99")},
    };
    for (const QStringList &values : rows) {
        PdfGridRow &row = grid.addRow();
        for (int i = 0; i < 4; ++i) {
            row.cells[size_t(i)].value = values[i];
            row.cells[size_t(i)].style.cellPadding = PdfPaddings::all(5);
        }
        row.cells[3].stringFormat.alignment = PdfTextAlignment::Right;
    }
    for (PdfGridCell &cell : header.cells)
        cell.style.cellPadding = PdfPaddings::all(5);
    grid.font = helvetica(10);
    grid.builtInStyle = PdfGridBuiltInStyle::ListTable4Accent5;
    const PdfLayoutResult table = grid.draw(page, {20, 190, 475, 0});
    graphics.drawString(QStringLiteral("New balance: 195.64"), helvetica(12, PdfFontStyle::Bold), PdfBrush::black(),
                        {20, table.bounds.bottom() + 15, 475, 20}, {PdfTextAlignment::Right, PdfVerticalAlignment::Top});
    return document.save();
}

} // namespace

std::function<QByteArray()> templateMaker(const QString &path)
{
    static const QHash<QString, std::function<QByteArray()>> table{
        {QStringLiteral("assets/pdf/pdf_succinctly.pdf"), [] { return header_and_footer::makeBook(); }},
        {QStringLiteral("assets/pdf/annotation_template.pdf"), annotationTemplate},
        {QStringLiteral("assets/pdf/credit_card_statement.pdf"), creditCardStatement},
    };
    return table.value(path);
}

} // namespace pdf_samples
