/*
 * Lays out a one-page invoice and offers a screen with a button that generates it. The product
 * table is built first, since its last column is the source of the total shown in the header and
 * again under the table. Each drawing step passes on what the next one needs: the address block's
 * bounds place the table, and the table's bounds place the grand total. The numbers travel as cell
 * text, written by numberText and parsed back by _getTotalAmount, so the two must stay compatible.
 */
#include "gallery/samples/pdf/invoice.h"

#include "gallery/samples/pdf/helper/pdf_sample_frame.h"

#include <QLocale>

#include <charconv>
#include <stdexcept>

namespace invoice {

using namespace pdf;

namespace {

const PdfColor kFrame{142, 170, 219};

// The total is passed in ready-made and not worked out from price and quantity, so a caller that
// changes one of those must change the total too. The cell order has to match the titles in
// _getGrid, with the total last for _getTotalAmount.
void _addProducts(const QString &productId, const QString &productName, double price, int quantity,
                  double total, PdfGrid &grid)
{
    PdfGridRow &row = grid.addRow();
    row.cells[0].value = productId;
    row.cells[1].value = productName;
    row.cells[2].value = numberText(price);
    row.cells[3].value = QString::number(quantity);
    row.cells[4].value = numberText(total);
}

// Returns the layout of the address block, not of the whole header, because _drawGrid starts the
// table below that block.
PdfLayoutResult _drawHeader(PdfPage &page, QSizeF pageSize, const PdfGrid &grid, const InvoiceFonts &fonts,
                            const QDate &date)
{
    const double w = pageSize.width(), h = pageSize.height();
    PdfGraphics &graphics = page.graphics();
    const double total = _getTotalAmount(grid);
    const PdfBrush band{{91, 126, 215}};
    graphics.drawRectangle(nullptr, &band, {0, 0, w - 115, 90});
    graphics.drawString(QStringLiteral("INVOICE"), fonts.title, PdfBrush::white(), {25, 0, w - 115, 90},
                        {PdfTextAlignment::Left, PdfVerticalAlignment::Middle});
    // This band is painted after the wide one, so it covers it wherever they overlap. The first
    // ends at w - 115 and this one starts at 400: at a width of 515 they meet exactly, and on a
    // wider page they overlap.
    const PdfBrush amountBand{{65, 104, 205}};
    graphics.drawRectangle(nullptr, &amountBand, {400, 0, w - 400, 90});
    graphics.drawString(QStringLiteral("$") + numberText(total), fonts.amount, PdfBrush::white(),
                        {400, 0, w - 400, 100}, {PdfTextAlignment::Center, PdfVerticalAlignment::Middle});
    graphics.drawString(QStringLiteral("Amount"), fonts.text, PdfBrush::white(), {400, 0, w - 400, 33},
                        {PdfTextAlignment::Center, PdfVerticalAlignment::Bottom});

    // The fixed US English locale keeps the month name in English whatever the system language is.
    const QString dateText =
        QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("MMMM d, yyyy"));
    const QString invoiceNumber = QStringLiteral("Invoice Number: 2058557939\r\n\r\nDate: ") + dateText;
    // The measured text width plus 30 points gives the block's width, and starting it at w - d
    // puts its right edge on the page's. A longer invoice number therefore moves the block left.
    const double d = fonts.text.measureString(invoiceNumber).width() + 30;
    PdfTextElement(invoiceNumber, fonts.text).draw(page, {w - d, 120, d, h - 120});
    const QString address =
        QStringLiteral("Bill To: \r\n\r\nNoor Lindqvist, \r\n\r\nUnited States, California, "
                       "San Mateo, \r\n\r\n27 Quarry Hill Lane, \r\n\r\n650 555 0182");
    return PdfTextElement(address, fonts.text).draw(page, {30, 120, w - d, h - 120});
}

void _drawGrid(PdfPage &page, PdfGrid &grid, const PdfLayoutResult &result, const InvoiceFonts &fonts)
{
    QRectF totalPriceCellBounds, quantityCellBounds;
    // The handler overwrites the bounds for every cell it is told about, so the last cell laid out
    // in each column wins. With five columns, index 4 gives the total column and index 3 the
    // quantity column; their x and width line up the grand total below.
    grid.beginCellLayout = [&](const PdfGridBeginCellLayoutArgs &args) {
        if (args.cellIndex == grid.columnCount() - 1)
            totalPriceCellBounds = args.bounds;
        else if (args.cellIndex == grid.columnCount() - 2)
            quantityCellBounds = args.bounds;
    };
    const PdfLayoutResult table = grid.draw(page, {0, result.bounds.bottom() + 40, 0, 0});
    // The handler refers to this function's local rectangles, while the grid belongs to the caller
    // and lives on, so it must be removed before returning.
    grid.beginCellLayout = nullptr;
    // The grand total goes on the page the table's result names, which is the page its bounds are
    // used with, instead of assuming the page passed in.
    PdfGraphics &graphics = table.page->graphics();
    graphics.drawString(QStringLiteral("Grand Total"), fonts.textBold, PdfBrush::black(),
                        {quantityCellBounds.x(), table.bounds.bottom() + 10, quantityCellBounds.width(),
                         quantityCellBounds.height()});
    graphics.drawString(numberText(_getTotalAmount(grid)), fonts.textBold, PdfBrush::black(),
                        {totalPriceCellBounds.x(), table.bounds.bottom() + 10, totalPriceCellBounds.width(),
                         totalPriceCellBounds.height()});
}

// Placed from the bottom edge and independent of the table's length: the dashed line sits 100
// points up and the text starts 70 points up. Extra product rows do not push it down.
void _drawFooter(PdfPage &page, QSizeF pageSize, const InvoiceFonts &fonts)
{
    const double w = pageSize.width(), h = pageSize.height();
    PdfPen dashed{kFrame};
    dashed.dashPattern = {3, 3};
    page.graphics().drawLine(dashed, {0, h - 100}, {w, h - 100});
    const QString footer =
        QStringLiteral("14 Larkspur Yard\r\n\r\nSuite 310, Fairview, OR 97024\r\n\r\nAny "
                       "Questions? support@brevalo.example");
    page.graphics().drawString(footer, fonts.text, PdfBrush::black(), {w - 30, h - 70, 0, 0},
                               {PdfTextAlignment::Right, PdfVerticalAlignment::Top});
}

} // namespace

QString numberText(double value)
{
    // The shortest form of a double needs at most 24 characters, so 64 leave ample room.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    // A whole number such as 19 comes out as "19" and becomes "19.0", while 8.99 is left alone.
    // Exponent forms such as "1e+23" are skipped by the test for "e", and "nan" and "inf" by the
    // test for "n".
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
        !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

double _getTotalAmount(const PdfGrid &grid)
{
    double total = 0;
    for (const PdfGridRow &row : grid.rows) {
        bool ok = false;
        const double value = row.cells.back().value.toDouble(&ok);
        if (!ok)
            throw std::invalid_argument("Invalid double");
        total += value;
    }
    return total;
}

// Builds the header and product rows first and styles them afterwards, because the loops below
// reach only rows that already exist.
PdfGrid _getGrid(const PdfFont &font, TableStyle style)
{
    PdfGrid grid(5);
    PdfGridRow &header = grid.addHeaderRow();
    header.style.backgroundBrush = PdfBrush{{68, 114, 196}};
    header.style.textBrush = PdfBrush::white();
    const QStringList titles{QStringLiteral("Product Id"), QStringLiteral("Product Name"),
                             QStringLiteral("Price"), QStringLiteral("Quantity"), QStringLiteral("Total")};
    for (int i = 0; i < 5; ++i)
        header.cells[size_t(i)].value = titles[i];
    header.cells[0].stringFormat.alignment = PdfTextAlignment::Center;
    // With these six rows the last column adds up to about 1474.84. For the first one, 8.99 times
    // 2 gives the 17.98 passed in.
    _addProducts(QStringLiteral("CA-1098"), QStringLiteral("LCW Logo Cap"), 8.99, 2, 17.98, grid);
    _addProducts(QStringLiteral("LJ-0192"), QStringLiteral("Long-Sleeve Logo Jersey,M"), 49.99, 3, 149.97,
                 grid);
    _addProducts(QStringLiteral("So-B909-M"), QStringLiteral("Mountain Bike Socks,M"), 9.5, 2, 19, grid);
    _addProducts(QStringLiteral("LJ-0192"), QStringLiteral("Long-Sleeve Logo Jersey,M"), 49.99, 4, 199.96,
                 grid);
    _addProducts(QStringLiteral("FK-5136"), QStringLiteral("ML Fork"), 175.49, 6, 1052.94, grid);
    _addProducts(QStringLiteral("HL-U509"), QStringLiteral("Sports-100 Helmet,Black"), 34.99, 1, 34.99, grid);
    grid.columnWidths[1] = 200;
    grid.font = font;
    if (style == TableStyle::BuiltIn) {
        grid.builtInStyle = PdfGridBuiltInStyle::ListTable4Accent5;
    } else {
        const PdfPen light{{142, 179, 219}, 0.5};
        const PdfPen none{PdfColor::none(), 0.5};
        for (PdfGridCell &cell : header.cells)
            cell.style.borders = PdfBorders::all(none);
        // Even indexes are shaded, so of the six products the first, third and fifth get the light
        // blue band.
        for (size_t r = 0; r < grid.rows.size(); ++r) {
            PdfGridRow &row = grid.rows[r];
            if (r % 2 == 0)
                row.style.backgroundBrush = PdfBrush{{217, 226, 243}};
            for (PdfGridCell &cell : row.cells)
                cell.style.borders = PdfBorders::all(light);
        }
    }
    // Padding and the centred first column apply to both styles, so they stay outside the branch
    // above.
    for (PdfGridCell &cell : header.cells)
        cell.style.cellPadding = PdfPaddings::all(5);
    for (PdfGridRow &row : grid.rows) {
        row.cells[0].stringFormat.alignment = PdfTextAlignment::Center;
        for (PdfGridCell &cell : row.cells)
            cell.style.cellPadding = PdfPaddings::all(5);
    }
    return grid;
}

// The order matters: the grid must be filled before the header can show its total, and the header
// must be drawn before the table knows where to start.
void drawInvoice(PdfDocument &document, const InvoiceFonts &fonts, TableStyle style, const QDate &date)
{
    PdfPage &page = document.addPage();
    const QSizeF size = page.clientSize();
    const PdfPen frame{kFrame};
    page.graphics().drawRectangle(&frame, nullptr, {0, 0, size.width(), size.height()});
    PdfGrid grid = _getGrid(fonts.text, style);
    const PdfLayoutResult result = _drawHeader(page, size, grid, fonts, date);
    _drawGrid(page, grid, result, fonts);
    _drawFooter(page, size, fonts);
}

namespace {

class _InvoicePdfState : public pdf_samples::PdfSampleState {
public:
    QWidget *build() override
    {
        pdf_samples::PdfScreen screen = makeScreen();
        screen.addDescription(QStringLiteral(
            "The PDF library is a reusable, non-UI library for creating PDF reports programmatically, with "
            "formatted text, images, tables, links, lists, header and footer, and more.\r\n\r\nThis sample "
            "showcase how to create a simple invoice report using PDF grid with built-in styles."));
        screen.addGap(20);
        screen.addButtons({{QStringLiteral("Generate PDF"), [this] { _generatePDF(); }}});
        addStatus(screen);
        return screen.finish(false);
    }

private:
    void _generatePDF()
    {
        startAction([]() -> QCoro::Task<QString> {
            PdfDocument document;
            // The fonts are matched to the fields of InvoiceFonts by position: text, bold text,
            // title, amount. All four have the same type, so the compiler would not notice a swap.
            const InvoiceFonts fonts{PdfFont::standard(PdfFontFamily::Helvetica, 9),
                                     PdfFont::standard(PdfFontFamily::Helvetica, 9, PdfFontStyle::Bold),
                                     PdfFont::standard(PdfFontFamily::Helvetica, 30),
                                     PdfFont::standard(PdfFontFamily::Helvetica, 18)};
            drawInvoice(document, fonts, TableStyle::BuiltIn, QDate::currentDate());
            QCoro::Task<QString> save = saveAndOpen(document.save(), QStringLiteral("Invoice.pdf"));
            co_return co_await std::move(save);
        });
    }
};

} // namespace

} // namespace invoice

std::unique_ptr<ViewState> InvoicePdf::createState() const
{
    return std::make_unique<invoice::_InvoicePdfState>();
}
