#pragma once

#include "gallery/model/sample_view.h"

#include "pdf/pdf_layout.h"

#include <QDate>

// "invoice": a one-page invoice with a coloured header band, a bill-to block,
// a product table with its grand total and a dashed footer; "Invoice.pdf".
class InvoicePdf : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// The invoice's layout, shared with the conformance sample, which draws the
// same invoice in one embedded font and a table styled by hand.
namespace invoice {

struct InvoiceFonts {
    pdf::PdfFont text;     // 9 points
    pdf::PdfFont textBold; // 9 points; the grand total
    pdf::PdfFont title;    // 30 points: "INVOICE"
    pdf::PdfFont amount;   // 18 points: the amount in the header
};

enum class TableStyle {
    BuiltIn, // the library's list table 4, accent 5
    ByHand,  // light borders, banded product rows, no header borders
};

// The shortest decimal text that reads back as value, ".0" added to a whole number.
QString numberText(double value);
// The sum of the last column of the table's rows; throws std::invalid_argument
// ("Invalid double") for a cell that is not a number.
double _getTotalAmount(const pdf::PdfGrid &grid);
pdf::PdfGrid _getGrid(const pdf::PdfFont &font, TableStyle style);
// Draws the whole invoice on a new page of document, dated date.
void drawInvoice(pdf::PdfDocument &document, const InvoiceFonts &fonts, TableStyle style, const QDate &date);

} // namespace invoice
