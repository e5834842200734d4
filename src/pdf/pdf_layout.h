#pragma once

#include "pdf/pdf_document.h"

#include <functional>
#include <optional>

namespace pdf {

// Where a laid-out element ended: its last page and its bounds there.
struct PdfLayoutResult {
    PdfPage *page = nullptr;
    QRectF bounds;
};

// A text laid out in a rectangle of a page. Lines that do not fit flow onto the
// next page of the same section (added when there is none), from its top.
//
//     const PdfLayoutResult result = PdfTextElement(text, font).draw(page, {0, 120, 300, 0});
class PdfTextElement {
public:
    PdfTextElement(QString text, PdfFont font, PdfBrush brush = PdfBrush::black(),
                   PdfStringFormat format = {})
        : _text(std::move(text)), _font(std::move(font)), _brush(brush), _format(format)
    {
    }
    // A zero height runs to the bottom of the client area; a zero width to its right edge.
    PdfLayoutResult draw(PdfPage &page, const QRectF &bounds) const;

private:
    QString _text;
    PdfFont _font;
    PdfBrush _brush;
    PdfStringFormat _format;
};

struct PdfPaddings {
    double left = 0, right = 0, top = 0, bottom = 0;
    static PdfPaddings all(double value) { return {value, value, value, value}; }
};

struct PdfBorders {
    std::optional<PdfPen> left, right, top, bottom;
    static PdfBorders all(const PdfPen &pen) { return {pen, pen, pen, pen}; }
};

struct PdfGridCellStyle {
    std::optional<PdfPaddings> cellPadding;
    std::optional<PdfBorders> borders;
    std::optional<PdfBrush> backgroundBrush;
    std::optional<PdfBrush> textBrush;
    std::optional<PdfFont> font;
};

struct PdfGridRowStyle {
    std::optional<PdfBrush> backgroundBrush;
    std::optional<PdfBrush> textBrush;
    std::optional<PdfFont> font;
};

struct PdfGridCell {
    QString value;
    PdfGridCellStyle style;
    PdfStringFormat stringFormat;
};

struct PdfGridRow {
    std::vector<PdfGridCell> cells;
    PdfGridRowStyle style;
};

enum class PdfGridBuiltInStyle { None, ListTable4Accent5 };

// What the before-cell-layout hook is told about a cell.
struct PdfGridBeginCellLayoutArgs {
    bool isHeaderRow = false;
    int rowIndex = 0;
    int cellIndex = 0;
    QRectF bounds; // client coordinates of the cell's page
    QString value;
};

// A table: header rows, rows of cells, styles from the built-in style, the row
// and the cell (in that order, the later winning), and a hook called before
// each cell is laid out.
//
//     PdfGrid grid(3);
//     grid.addHeaderRow().cells[0].value = QStringLiteral("Id");
//     grid.beginCellLayout = [](const PdfGridBeginCellLayoutArgs &args) { ... };
//     const PdfLayoutResult result = grid.draw(page, {0, 200, 0, 0});
class PdfGrid {
public:
    explicit PdfGrid(int columns);

    int columnCount() const { return _columns; }
    PdfGridRow &addHeaderRow();
    PdfGridRow &addRow();
    std::vector<PdfGridRow> headers;
    std::vector<PdfGridRow> rows;
    // A fixed width per column; unset columns share what is left.
    std::vector<std::optional<double>> columnWidths;
    std::optional<PdfFont> font;
    PdfGridBuiltInStyle builtInStyle = PdfGridBuiltInStyle::None;
    std::function<void(const PdfGridBeginCellLayoutArgs &)> beginCellLayout;

    // Zero width: the client width from x. Rows that do not fit go to the next page.
    PdfLayoutResult draw(PdfPage &page, const QRectF &bounds) const;

private:
    int _columns;
};

} // namespace pdf
