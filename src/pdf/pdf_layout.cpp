/*
 * Lays text and tables out down a page, moving to the next page when the client height runs out.
 * Both draw methods work the same way: they fix the width once from the start page, keep a cursor
 * y and the top of the current page's part, and reset both to 0 on a page change. Text flows line
 * by line, while a table moves whole rows, so a row is never split. Measuring relies on breakLines
 * and the font's line height, and the painting goes to the graphics of whichever page is current.
 */
#include "pdf/pdf_layout.h"

#include <algorithm>

namespace pdf {

PdfLayoutResult PdfTextElement::draw(PdfPage &start, const QRectF &bounds) const
{
    PdfPage *page = &start;
    const double width = bounds.width() > 0 ? bounds.width() : page->clientSize().width() - bounds.x();
    const std::vector<PdfTextLine> lines = breakLines(_text, _font, width);
    const double lineHeight = _font.lineHeight();
    double top = bounds.y();
    // An explicit height limits the text on the first page only, and never past the client area;
    // later pages use their full height.
    double limit = bounds.height() > 0 ? std::min(bounds.bottom(), page->clientSize().height())
                                       : page->clientSize().height();
    double y = top;
    for (const PdfTextLine &line : lines) {
        // The y > top test draws a line at the start of an area even when it is too tall, instead
        // of leaving that area empty. With 10-point lines from y 780 on an 800-point page, two
        // lines fit (790 + 10 is not over 800) and the third moves on.
        if (y + lineHeight > limit && y > top) {
            page = &page->document().nextPage(*page);
            top = y = 0;
            limit = page->clientSize().height();
        }
        page->graphics().drawTextLine(line, _font, _brush, {bounds.x(), y, width, lineHeight},
                                      _format.alignment);
        y += lineHeight;
    }
    // Covers the last page's part only, so a caller can go on below its bottom edge.
    return {page, QRectF(bounds.x(), top, width, y - top)};
}

} // namespace pdf

namespace pdf {

namespace {

// Header fill and border, body row lines, and the fill of every other body row.
constexpr PdfColor kAccent5{68, 114, 196};
constexpr PdfColor kAccent5Light{142, 170, 219};
constexpr PdfColor kAccent5Band{217, 226, 243};

// Matches the regular face by its base name and keeps the size; a font with another name comes
// back unchanged.
PdfFont boldOf(const PdfFont &font)
{
    const QByteArray &name = font.face()->baseName;
    if (name == "Helvetica")
        return PdfFont::standard(PdfFontFamily::Helvetica, font.size(), PdfFontStyle::Bold);
    if (name == "Times-Roman")
        return PdfFont::standard(PdfFontFamily::TimesRoman, font.size(), PdfFontStyle::Bold);
    return font; // an embedded face has no bold companion here
}

// A cell's look after all style levels are merged. An unset background or border side is not
// painted.
struct ResolvedCell {
    PdfFont font;
    PdfBrush text;
    std::optional<PdfBrush> background;
    PdfPaddings padding;
    PdfBorders borders;
};

} // namespace

// columnWidths is declared before _columns and so initialised first, which is why it clamps the
// parameter itself. A negative count gives no columns.
PdfGrid::PdfGrid(int columns) : columnWidths(size_t(std::max(columns, 0))), _columns(std::max(columns, 0)) {}

PdfGridRow &PdfGrid::addHeaderRow()
{
    // One cell per column, because draw indexes cells up to the column count; rows put into the
    // public vectors directly need as many. The returned reference holds only until the next
    // header row is added.
    headers.push_back({std::vector<PdfGridCell>(size_t(_columns)), {}});
    return headers.back();
}

PdfGridRow &PdfGrid::addRow()
{
    rows.push_back({std::vector<PdfGridCell>(size_t(_columns)), {}});
    return rows.back();
}

PdfLayoutResult PdfGrid::draw(PdfPage &start, const QRectF &bounds) const
{
    PdfPage *page = &start;
    const double width = bounds.width() > 0 ? bounds.width() : page->clientSize().width() - bounds.x();
    // Column widths: fixed ones as given, the rest share what is left.
    std::vector<double> widths(static_cast<size_t>(_columns), 0.0);
    double fixed = 0;
    int shared = 0;
    for (int c = 0; c < _columns; ++c) {
        if (columnWidths[size_t(c)])
            fixed += *columnWidths[size_t(c)];
        else
            ++shared;
    }
    // With a width of 500 and one column fixed at 100, two unset columns get 200 each. If the
    // fixed widths use up everything, unset columns get 0.
    for (int c = 0; c < _columns; ++c)
        widths[size_t(c)] = columnWidths[size_t(c)] ? *columnWidths[size_t(c)]
                                                    : std::max(0.0, width - fixed) / std::max(shared, 1);
    const PdfFont baseFont = font ? *font : PdfFont::standard(PdfFontFamily::Helvetica, 8);
    const bool listStyle = builtInStyle == PdfGridBuiltInStyle::ListTable4Accent5;

    auto resolve = [&](const PdfGridRow &row, const PdfGridCell &cell, bool header, int rowIndex,
                       int column) {
        ResolvedCell out{baseFont, PdfBrush::black(), std::nullopt, PdfPaddings::all(2), {}};
        if (listStyle) {
            const PdfPen line{kAccent5Light, 0.5};
            if (header) {
                out.font = boldOf(baseFont);
                out.text = PdfBrush::white();
                out.background = PdfBrush{kAccent5};
                out.borders = PdfBorders::all(PdfPen{kAccent5, 0.5});
            } else {
                // Row indexes restart for the body, so its first row is banded however many
                // headers there are.
                if (rowIndex % 2 == 0)
                    out.background = PdfBrush{kAccent5Band};
                out.borders.top = line;
                out.borders.bottom = line;
                // Only the outermost columns get side borders, which leaves no vertical lines
                // between cells.
                if (column == 0)
                    out.borders.left = line;
                if (column == _columns - 1)
                    out.borders.right = line;
            }
        }
        if (row.style.font)
            out.font = *row.style.font;
        if (row.style.textBrush)
            out.text = *row.style.textBrush;
        if (row.style.backgroundBrush)
            out.background = row.style.backgroundBrush;
        const PdfGridCellStyle &style = cell.style;
        if (style.font)
            out.font = *style.font;
        if (style.textBrush)
            out.text = *style.textBrush;
        if (style.backgroundBrush)
            out.background = style.backgroundBrush;
        if (style.cellPadding)
            out.padding = *style.cellPadding;
        // Replaces the whole set: a cell that sets just its top border loses the built-in style's
        // other sides.
        if (style.borders)
            out.borders = *style.borders;
        return out;
    };

    double top = bounds.y();
    double y = top;
    // Captures page, top and y by reference, so body rows continue where the headers ended.
    auto drawRows = [&](const std::vector<PdfGridRow> &list, bool header) {
        for (int r = 0; r < int(list.size()); ++r) {
            const PdfGridRow &row = list[size_t(r)];
            std::vector<ResolvedCell> cells;
            double height = 0;
            for (int c = 0; c < _columns; ++c) {
                cells.push_back(resolve(row, row.cells[size_t(c)], header, r, c));
                const ResolvedCell &cell = cells.back();
                const double inner = widths[size_t(c)] - cell.padding.left - cell.padding.right;
                // Uses the same font and inner width as the drawing below, so the measured height
                // matches the lines drawn. The tallest cell sets the row's height.
                const size_t lines = breakLines(row.cells[size_t(c)].value, cell.font, inner).size();
                height =
                    std::max(height, lines * cell.font.lineHeight() + cell.padding.top + cell.padding.bottom);
            }
            if (y + height > page->clientSize().height() && y > top) {
                page = &page->document().nextPage(*page);
                top = y = 0;
            }
            double x = bounds.x();
            // Fetched after the possible page change, so the row lands on the new page.
            PdfGraphics &graphics = page->graphics();
            for (int c = 0; c < _columns; ++c) {
                const ResolvedCell &cell = cells[size_t(c)];
                const PdfGridCell &source = row.cells[size_t(c)];
                const QRectF box(x, y, widths[size_t(c)], height);
                if (beginCellLayout)
                    beginCellLayout({header, r, c, box, source.value});
                // Background, text, then borders: later painting covers earlier.
                if (cell.background)
                    graphics.drawRectangle(nullptr, &*cell.background, box);
                const QRectF inner(box.x() + cell.padding.left, box.y() + cell.padding.top,
                                   box.width() - cell.padding.left - cell.padding.right,
                                   box.height() - cell.padding.top - cell.padding.bottom);
                graphics.drawString(source.value, cell.font, cell.text, inner, source.stringFormat);
                if (cell.borders.top)
                    graphics.drawLine(*cell.borders.top, box.topLeft(), box.topRight());
                if (cell.borders.bottom)
                    graphics.drawLine(*cell.borders.bottom, box.bottomLeft(), box.bottomRight());
                if (cell.borders.left)
                    graphics.drawLine(*cell.borders.left, box.topLeft(), box.bottomLeft());
                if (cell.borders.right)
                    graphics.drawLine(*cell.borders.right, box.topRight(), box.bottomRight());
                x += widths[size_t(c)];
            }
            y += height;
        }
    };
    drawRows(headers, true);
    drawRows(rows, false);
    return {page, QRectF(bounds.x(), top, width, y - top)};
}

} // namespace pdf
