/*
 * Writes page content in PDF operators for shapes, pictures and text, and breaks text into lines.
 * Drawing calls append to _content and register the fonts, pictures and transparency states they
 * use in _resources. Page-number fields and text beyond Windows-1252 are not written at once: they
 * are stored with their offset in _content, because page numbers and glyph codes are settled only
 * later. content() splices them in at those offsets, so it comes after the drawing; it leaves
 * _content as it is and can run again with other numbers.
 */
#include "pdf/pdf_graphics.h"

#include "pdf/pdf_shaped_text.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace pdf {

QByteArray pdfNumber(double value)
{
    // A tiny negative such as -0.00003 would otherwise print as -0.0000 and be trimmed to -0.
    if (std::abs(value) < 0.00005)
        return "0";
    // Fixed notation, since PDF numbers have no exponent. The decimals also protect whole numbers
    // from the trimming: 100.0000 loses zeros only up to the point and ends as 100, while 12.5000
    // ends as 12.5.
    QByteArray text = QByteArray::number(value, 'f', 4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

namespace {

QByteArray colorOperands(const PdfColor &color)
{
    return pdfNumber(color.r / 255.0) + ' ' + pdfNumber(color.g / 255.0) + ' ' + pdfNumber(color.b / 255.0);
}

// Writes a PDF literal string. A bare parenthesis could end it early or leave it open, and a bare
// backslash would change the meaning of the byte after it.
QByteArray escapeString(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + 2);
    out.append('(');
    for (const char c : bytes) {
        if (c == '(' || c == ')' || c == '\\')
            out.append('\\');
        out.append(c);
    }
    out.append(')');
    return out;
}

} // namespace

// Decodes the picture in either case, to learn its size and to refuse unreadable bytes. A JPEG
// then keeps its own compressed bytes; other formats are stored as raw RGB samples, with their
// transparency apart in _alpha.
PdfBitmap::PdfBitmap(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    // The buffer is not open yet: QImageReader opens a closed device itself. There is no file
    // name, so the format is told from the bytes.
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull())
        throw PdfError("the picture cannot be read");
    _width = image.width();
    _height = image.height();
    _gray = image.isGrayscale();
    // Named by its content, not by where it sits in memory: the same
    // document in every run.
    _key = "Im" + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12);
    if (format == "jpeg" || format == "jpg") {
        _jpeg = true;
        _data = bytes;
        return;
    }
    if (image.hasAlphaChannel()) {
        const QImage alpha = image.convertToFormat(QImage::Format_ARGB32);
        // One byte per pixel. The cast comes before the product, so that the size is not computed
        // in int.
        _alpha.resize(qsizetype(_width) * _height);
        for (int row = 0; row < _height; ++row) {
            const auto *line = reinterpret_cast<const QRgb *>(alpha.constScanLine(row));
            for (int column = 0; column < _width; ++column)
                _alpha[qsizetype(row) * _width + column] = char(qAlpha(line[column]));
        }
    }
    // The samples below take three bytes a pixel even for a gray picture, so the flag set above
    // must not stand.
    _gray = false;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    _data.reserve(qsizetype(_width) * _height * 3);
    // Copied row by row because QImage pads its scan lines to four bytes: a row of 5 pixels takes
    // 16 bytes, of which 15 are samples. Copied as one block, the padding would shift each
    // following row.
    for (int row = 0; row < _height; ++row)
        _data.append(reinterpret_cast<const char *>(rgb.constScanLine(row)), qsizetype(_width) * 3);
}

// Registers the face on first use and returns its resource name. The size is not part of the key,
// so one face at 10 and at 30 points is one resource.
QByteArray PdfGraphics::fontName(const PdfFont &font)
{
    const QByteArray key = "F" + font.face()->resourceName;
    for (const auto &used : _resources.fonts) {
        if (used.first == key)
            return key;
    }
    _resources.fonts.emplace_back(key, font.face());
    return key;
}

// Sets stroke colour, width and dash without saving the state: the callers wrap it in q and Q so
// that the pen does not reach later drawing.
void PdfGraphics::setStroke(const PdfPen &pen)
{
    _content += colorOperands(pen.color) + " RG " + pdfNumber(pen.width) + " w ";
    QByteArray dash = "[";
    // Dash lengths count in pen widths: the pattern 3, 1 with a pen of width 2 gives [6 2]. An
    // empty pattern gives [], a solid line.
    for (const double part : pen.dashPattern)
        dash += pdfNumber(part * pen.width) + ' ';
    _content += dash.trimmed() + "] 0 d\n";
}

void PdfGraphics::drawRectangle(const PdfPen *pen, const PdfBrush *brush, const QRectF &bounds)
{
    const bool stroke = pen && !pen->color.empty;
    const bool fill = brush && !brush->color.empty;
    if (!stroke && !fill)
        return;
    _content += "q\n";
    if (stroke)
        setStroke(*pen);
    if (fill)
        _content += colorOperands(brush->color) + " rg\n";
    // re takes the lower left corner and a height that grows upwards, so the bottom edge of the
    // bounds goes through y(). B fills and strokes, S only strokes, f only fills.
    _content += pdfNumber(bounds.x()) + ' ' + pdfNumber(y(bounds.bottom())) + ' ' +
                pdfNumber(bounds.width()) + ' ' + pdfNumber(bounds.height()) + " re " +
                (stroke && fill ? "B"
                 : stroke       ? "S"
                                : "f") +
                "\nQ\n";
}

void PdfGraphics::drawLine(const PdfPen &pen, QPointF from, QPointF to)
{
    if (pen.color.empty)
        return;
    _content += "q\n";
    setStroke(pen);
    _content += pdfNumber(from.x()) + ' ' + pdfNumber(y(from.y())) + " m " + pdfNumber(to.x()) + ' ' +
                pdfNumber(y(to.y())) + " l S\nQ\n";
}

void PdfGraphics::drawPolygon(const PdfPen &pen, const QList<QPointF> &points)
{
    if (points.size() < 2)
        return;
    _content += "q\n";
    setStroke(pen);
    for (int i = 0; i < points.size(); ++i)
        _content += pdfNumber(points[i].x()) + ' ' + pdfNumber(y(points[i].y())) + (i == 0 ? " m " : " l ");
    // s closes the path before stroking it, so the points need not repeat the first one at the
    // end.
    _content += "s\nQ\n";
}

void PdfGraphics::drawEllipse(const PdfPen &pen, const QRectF &bounds)
{
    // Four Bézier quarters; k places the control points on the tangents.
    constexpr double k = 0.5522847498;
    // Only the centre goes through y(). The ellipse is symmetric, so the radii can be added to it
    // directly in page coordinates.
    const double cx = bounds.center().x(), cy = y(bounds.center().y());
    const double rx = bounds.width() / 2, ry = bounds.height() / 2;
    auto p = [](double a, double b) { return pdfNumber(a) + ' ' + pdfNumber(b) + ' '; };
    _content += "q\n";
    setStroke(pen);
    _content += p(cx + rx, cy) + "m\n";
    // Counter-clockwise from the rightmost point. With both radii 100, the first quarter runs from
    // (100, 0) by the control points (100, 55.2285) and (55.2285, 100) to (0, 100), relative to
    // the centre.
    _content += p(cx + rx, cy + k * ry) + p(cx + k * rx, cy + ry) + p(cx, cy + ry) + "c\n";
    _content += p(cx - k * rx, cy + ry) + p(cx - rx, cy + k * ry) + p(cx - rx, cy) + "c\n";
    _content += p(cx - rx, cy - k * ry) + p(cx - k * rx, cy - ry) + p(cx, cy - ry) + "c\n";
    _content += p(cx + k * rx, cy - ry) + p(cx + rx, cy - k * ry) + p(cx + rx, cy) + "c\n";
    _content += "s\nQ\n";
}

void PdfGraphics::drawImage(const PdfBitmap &image, const QRectF &bounds)
{
    // Makes a shared copy, since the resources must hold the picture beyond this call. The other
    // overload shares the caller's object instead.
    drawImage(std::make_shared<PdfBitmap>(image), bounds);
}

void PdfGraphics::drawImage(std::shared_ptr<const PdfBitmap> image, const QRectF &bounds)
{
    // The key comes from the picture's bytes, so drawing the same picture again adds an operator
    // but no second resource.
    const QByteArray &name = image->key();
    bool known = false;
    for (const auto &used : _resources.images)
        known = known || used.first == name;
    if (!known)
        _resources.images.emplace_back(name, image);
    // Do paints an image into the unit square; the matrix stretches that square to the bounds and
    // moves it to their lower left corner. q and Q keep the matrix from later drawing.
    _content += "q " + pdfNumber(bounds.width()) + " 0 0 " + pdfNumber(bounds.height()) + ' ' +
                pdfNumber(bounds.x()) + ' ' + pdfNumber(y(bounds.bottom())) + " cm /" + name + " Do Q\n";
}

QByteArray PdfGraphics::textRun(const QString &text, const PdfFont &font, const PdfBrush &brush, double x,
                                double baseline, double wordSpacing)
{
    QByteArray run =
        "BT /" + fontName(font) + ' ' + pdfNumber(font.size()) + " Tf " + colorOperands(brush.color) + " rg ";
    if (wordSpacing != 0)
        run += pdfNumber(wordSpacing) + " Tw ";
    // Characters outside Windows-1252 would turn into '?' here, which is why drawTextLine tests
    // encodes() first.
    run += pdfNumber(x) + ' ' + pdfNumber(y(baseline)) + " Td " + escapeString(PdfFont::encode(text)) + " Tj";
    // Word spacing is text state, which outlives ET: the next text must not inherit it.
    if (wordSpacing != 0)
        run += " 0 Tw";
    run += " ET\n";
    return run;
}

// Shapes the text and stores it with its place in the content instead of writing it. A glyph's
// code can depend on the other texts its face draws, so shapedContent writes the operators when
// content() is called.
void PdfGraphics::shapedRun(const QString &text, const PdfFont &font, const PdfBrush &brush, double x,
                            double baseline, bool rightToLeft)
{
    const shaped::ShapedLine line = shaped::shapeLine(text, font.face()->unicodeFiles, font.size(),
                                                      rightToLeft ? shaped::BaseDirection::rightToLeft
                                                                  : shaped::BaseDirection::leftToRight);
    ShapedText drawn{int(_content.size()), brush.color, font.size(), {}, line.clusters, line.faces, {}};
    for (const shaped::FacePtr &face : line.faces)
        drawn.keys.append(face->resourceName);
    for (const shaped::PlacedGlyph &glyph : line.glyphs) {
        // From here on the glyphs stand in page coordinates: y() has already turned the baseline,
        // and the glyph's own offset is added upwards.
        drawn.glyphs.append(
            {glyph.face, glyph.glyph, x + glyph.x, y(baseline) + glyph.y, glyph.cluster, glyph.text});
        // One resource per face that draws, however many texts draw with it.
        const shaped::FacePtr &face = line.faces[glyph.face];
        auto use = std::find_if(_resources.glyphFonts.begin(), _resources.glyphFonts.end(),
                                [&](const PdfGlyphUse &known) { return known.face == face; });
        // insert may move the list's elements, so the search result is replaced by the iterator it
        // returns.
        if (use == _resources.glyphFonts.end())
            use = _resources.glyphFonts.insert(use, {face->resourceName, face, {}});
        use->glyphs.insert(glyph.glyph);
    }
    shaped::addGlyphTexts(_resources.glyphTexts, line.faces, line.glyphs);
    _shaped.push_back(std::move(drawn));
}

QByteArray PdfGraphics::shapedContent(const ShapedText &text, const shaped::GlyphTexts &texts)
{
    // The subsets keep the faces' glyph numbers, so a glyph's own code is its number.
    return "BT " + colorOperands(text.color) + " rg\n" +
           shaped::glyphOperators(text.glyphs, text.clusters, text.size, text.faces, texts,
                                  [&](int face) { return text.keys[face]; }) +
           "ET\n";
}

void PdfGraphics::drawString(const QString &text, const PdfFont &font, const PdfBrush &brush,
                             const QRectF &bounds, const PdfStringFormat &format)
{
    if (brush.color.empty)
        return;
    // Without a width, x is an anchor point and not a left edge: lines break only at line breaks,
    // and alignment places the text around x.
    const bool anchored = bounds.width() <= 0;
    const std::vector<PdfTextLine> lines = breakLines(text, font, anchored ? 0 : bounds.width());
    const double lineHeight = font.lineHeight();
    const double total = lines.size() * lineHeight;
    // With a height of 100 and three lines of 12, Middle starts 32 below the top and Bottom 64.
    // Text taller than the bounds gives a negative shift and starts above them; nothing is
    // clipped.
    double top = bounds.y();
    if (bounds.height() > 0 && format.lineAlignment == PdfVerticalAlignment::Middle)
        top += (bounds.height() - total) / 2;
    else if (bounds.height() > 0 && format.lineAlignment == PdfVerticalAlignment::Bottom)
        top += bounds.height() - total;
    for (size_t i = 0; i < lines.size(); ++i)
        drawTextLine(lines[i], font, brush,
                     QRectF(bounds.x(), top + i * lineHeight, bounds.width(), lineHeight), format.alignment);
}

void PdfGraphics::drawTextLine(const PdfTextLine &line, const PdfFont &font, const PdfBrush &brush,
                               const QRectF &bounds, PdfTextAlignment alignment)
{
    if (brush.color.empty)
        return;
    const bool anchored = bounds.width() <= 0;
    // The glyphs sit in the middle of the line's extra leading.
    const double lead =
        (font.lineHeight() - (font.face()->ascent - font.face()->descent) * font.size() / 1000.0) / 2;
    // Needed for alignment only. A line wider than the bounds is not shrunk: centred, it sticks
    // out on both sides, and right-aligned, on the left.
    const double width = font.measureWidth(line.text);
    double x = bounds.x();
    double spacing = 0;
    switch (alignment) {
    case PdfTextAlignment::Center:
        x += anchored ? -width / 2 : (bounds.width() - width) / 2;
        break;
    case PdfTextAlignment::Right:
        x += anchored ? -width : bounds.width() - width;
        break;
    case PdfTextAlignment::Justify:
        // The last line of a paragraph keeps its natural spacing. Otherwise the free width is
        // shared by the spaces: a line of 180 in bounds of 200 with 4 spaces gets 5 more at each.
        if (!anchored && !line.paragraphEnd) {
            const int spaces = int(line.text.count(QLatin1Char(' ')));
            if (spaces > 0 && width < bounds.width())
                spacing = (bounds.width() - width) / spaces;
        }
        break;
    case PdfTextAlignment::Left:
        break;
    }
    // Descent is negative, so subtracting it adds to the glyph height. With ascent 700, descent
    // -200, size 10 and a line height of 12, the glyphs take 9, lead is 1.5 and the baseline lies
    // 1.5 + 7 = 8.5 below the top.
    const double baseline = bounds.y() + lead + font.ascent();
    // spacing goes to textRun alone: the Tw operator acts on the single-byte code 32, while shaped
    // glyphs have two-byte codes.
    if (PdfFont::encodes(line.text))
        _content += textRun(line.text, font, brush, x, baseline, spacing);
    else
        shapedRun(line.text, font, brush, x, baseline, line.rightToLeft);
}

void PdfGraphics::drawCompositeField(const QString &format, const std::vector<PdfPageField> &fields,
                                     const PdfFont &font, const PdfBrush &brush, QPointF point)
{
    // Registers the font now, so that the resources are complete before content() writes the
    // field's text.
    fontName(font);
    _fields.push_back({int(_content.size()), format, fields, font, brush, point});
}

void PdfGraphics::setTransparency(double alpha)
{
    if (!_transparencyAllowed)
        return;
    // Named by thousandths, 0.5 being GS500, so values that round alike share one state.
    const QByteArray name = "GS" + QByteArray::number(int(std::round(alpha * 1000)));
    bool known = false;
    for (const auto &used : _resources.alphas)
        known = known || used.first == name;
    if (!known)
        _resources.alphas.emplace_back(name, alpha);
    // Not wrapped in q and Q: it holds for what is drawn afterwards, until the next call or an
    // enclosing Q.
    _content += "/" + name + " gs\n";
}

QByteArray PdfGraphics::content(int pageNumber, int pageCount) const
{
    return content(pageNumber, pageCount, _resources.glyphTexts);
}

QByteArray PdfGraphics::content(int pageNumber, int pageCount, const shaped::GlyphTexts &texts) const
{
    if (_fields.empty() && _shaped.empty())
        return _content;
    QByteArray out;
    int from = 0;
    // textRun is not const because fontName may add a resource. For these fields it finds the font
    // that drawCompositeField registered, so nothing is added.
    auto *self = const_cast<PdfGraphics *>(this);
    auto field = _fields.begin();
    auto shapedText = _shaped.begin();
    // What was written later, both in the order they were drawn (a field
    // before a text drawn at the same place).
    while (field != _fields.end() || shapedText != _shaped.end()) {
        // _content only grows, so each list is already sorted by offset and the two can be merged
        // by comparing their heads.
        const bool isField =
            shapedText == _shaped.end() || (field != _fields.end() && field->offset <= shapedText->offset);
        const int offset = isField ? field->offset : shapedText->offset;
        out += _content.mid(from, offset - from);
        from = offset;
        if (!isField) {
            out += shapedContent(*shapedText++, texts);
            continue;
        }
        QString text = field->format;
        // {0} stands for the first entry of fields, {1} for the second: "{0} / {1}" on page 3 of
        // 12 becomes "3 / 12". Inserted numbers hold no braces, so a later round cannot replace
        // them.
        for (size_t i = 0; i < field->fields.size(); ++i) {
            const int value = field->fields[i] == PdfPageField::PageNumber ? pageNumber : pageCount;
            text.replace(QStringLiteral("{%1}").arg(i), QString::number(value));
        }
        // point is the top of the text; adding the ascent gives the baseline that textRun expects.
        out += self->textRun(text, field->font, field->brush, field->point.x(),
                             field->point.y() + field->font.ascent(), 0);
        ++field;
    }
    out += _content.mid(from);
    return out;
}

namespace {

// The length of the longest start of text that fits width, at least one
// character as it is drawn (a letter with its marks, a syllable's vowel sign,
// both halves of a surrogate pair), never a part of one. Found by halving: a
// text beyond the standard fonts is laid out anew for every try.
int fittingStart(const QString &text, const PdfFont &font, double width)
{
    QList<int> ends;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    // toNextBoundary returns -1 after the last boundary, which ends the loop.
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary())
        ends.append(int(at));
    if (ends.isEmpty())
        return int(text.size());
    // ends[fits] is accepted and tooLong lies past what fits. Index 0 is never measured, which
    // guarantees one character even in too small a width. If 3 of 4 characters fit, middle 2 fits,
    // middle 3 does not, and ends[2] gives 3.
    int fits = 0, tooLong = int(ends.size());
    while (tooLong - fits > 1) {
        const int middle = (fits + tooLong) / 2;
        if (font.measureWidth(text.left(ends[middle])) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return ends[fits];
}

// The lines of one paragraph (no line break in it), broken to width.
void breakParagraph(const QString &paragraph, const PdfFont &font, double width,
                    std::vector<PdfTextLine> &lines)
{
    // A width of zero or less means no wrapping, as drawString asks for anchored text.
    if (width <= 0 || font.measureWidth(paragraph) <= width) {
        lines.push_back({paragraph, true});
        return;
    }
    const QStringList words = paragraph.split(QLatin1Char(' '));
    QString current;
    for (const QString &word : words) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        // An empty current takes the word whatever its width, so a line is not pushed before it
        // holds something.
        if (font.measureWidth(candidate) <= width || current.isEmpty()) {
            current = candidate;
            // A word wider than the line is broken between characters.
            while (font.measureWidth(current) > width && current.size() > 1) {
                const int fit = fittingStart(current, font, width);
                // A single drawn character of several UTF-16 units can be wider than the line and
                // cannot be split. It stays in current; pushing it would leave an empty rest.
                if (fit >= current.size())
                    break;
                lines.push_back({current.left(fit), false});
                // The rest stays open as the current line, so the next word can still join it.
                current = current.mid(fit);
            }
            continue;
        }
        lines.push_back({current, false});
        // The space at the break is dropped, so the new line begins with the word itself.
        current = word;
    }
    // The true marks the paragraph's end, which keeps Justify from stretching this line.
    lines.push_back({current, true});
}

} // namespace

std::vector<PdfTextLine> breakLines(const QString &text, const PdfFont &font, double width)
{
    std::vector<PdfTextLine> lines;
    QString normalized = text;
    // CR LF must go first: replaced singly, its CR would become a second line feed and add an
    // empty line.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        // Marks where this paragraph's lines begin, so that the loop below gives its direction to
        // them alone.
        const size_t first = lines.size();
        breakParagraph(paragraph, font, width, lines);
        // Every line of a paragraph is laid out in the paragraph's direction,
        // as a screen lays it out: a line that begins with a word of the other
        // direction keeps the paragraph's order of runs.
        const bool rightToLeft = shaped::startsRightToLeft(paragraph);
        for (size_t i = first; i < lines.size(); ++i)
            lines[i].rightToLeft = rightToLeft;
    }
    return lines;
}

} // namespace pdf
