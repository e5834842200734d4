#pragma once

#include "pdf/pdf_font.h"
#include "pdf/pdf_glyph_texts.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace pdf {

struct PdfColor {
    constexpr PdfColor(int red = 0, int green = 0, int blue = 0, bool isEmpty = false)
        : r(red), g(green), b(blue), empty(isEmpty)
    {
    }
    int r = 0, g = 0, b = 0;
    // An empty colour draws nothing (a border that is not shown).
    bool empty = false;
    static PdfColor none() { return {0, 0, 0, true}; }
    bool operator==(const PdfColor &) const = default;
};

struct PdfPen {
    PdfPen(PdfColor penColor = {}, double penWidth = 1, std::vector<double> dash = {})
        : color(penColor), width(penWidth), dashPattern(std::move(dash))
    {
    }
    PdfColor color;
    double width = 1;
    std::vector<double> dashPattern; // empty: solid
    static PdfPen grey() { return {{128, 128, 128}}; }
    static PdfPen black() { return {{0, 0, 0}}; }
};

struct PdfBrush {
    PdfColor color;
    static PdfBrush white() { return {{255, 255, 255}}; }
    static PdfBrush black() { return {{0, 0, 0}}; }
};

enum class PdfTextAlignment { Left, Center, Right, Justify };
enum class PdfVerticalAlignment { Top, Middle, Bottom };

struct PdfStringFormat {
    PdfTextAlignment alignment = PdfTextAlignment::Left;
    PdfVerticalAlignment lineAlignment = PdfVerticalAlignment::Top;
};

// A picture to draw: a JPEG is embedded as it is, anything else Qt reads
// (PNG) as deflated RGB with its alpha as a soft mask.
class PdfBitmap {
public:
    // Throws PdfError when the bytes are no picture.
    explicit PdfBitmap(const QByteArray &bytes);
    int width() const { return _width; }
    int height() const { return _height; }
    const QByteArray &data() const { return _data; }
    bool isJpeg() const { return _jpeg; }
    bool isGray() const { return _gray; }
    const QByteArray &alpha() const { return _alpha; } // 8-bit alpha, empty when opaque
    // Its resource name: the same for the same picture in every run.
    const QByteArray &key() const { return _key; }

private:
    int _width = 0, _height = 0;
    bool _jpeg = false, _gray = false;
    QByteArray _data, _alpha, _key;
};

// Line breaking shared by strings and text elements: one entry per line, with
// whether it ends a paragraph (a justified text does not stretch that line).
struct PdfTextLine {
    QString text;
    bool paragraphEnd = false;
    // The base direction of the paragraph it was broken from (its first
    // strong letter's), which each of its lines is laid out in.
    bool rightToLeft = false;
};

// The fields of a composite field, replaced per page when the page is written.
enum class PdfPageField { PageNumber, PageCount };

namespace shaped {
struct Face;
}

// The glyphs a graphics drew with an embedded face (text beyond the standard
// fonts), by their own numbers.
struct PdfGlyphUse {
    QByteArray key;
    std::shared_ptr<const shaped::Face> face;
    QSet<quint32> glyphs;
};

// What a graphics used, by resource name; the document turns it into objects.
struct PdfResourceUse {
    std::vector<std::pair<QByteArray, std::shared_ptr<const PdfFontFace>>> fonts;
    std::vector<std::pair<QByteArray, std::shared_ptr<const PdfBitmap>>> images;
    std::vector<std::pair<QByteArray, double>> alphas;
    std::vector<PdfGlyphUse> glyphFonts;
    shaped::GlyphTexts glyphTexts; // what the glyphs drawn with them stand for
};

// The drawing surface of a page, a page template or an appearance. Positions
// are points from the top-left corner of its area, y growing downwards.
class PdfGraphics {
public:
    explicit PdfGraphics(QSizeF size) : _size(size) {}

    QSizeF clientSize() const { return _size; }

    void drawRectangle(const PdfPen *pen, const PdfBrush *brush, const QRectF &bounds);
    void drawLine(const PdfPen &pen, QPointF from, QPointF to);
    void drawPolygon(const PdfPen &pen, const QList<QPointF> &points);
    void drawEllipse(const PdfPen &pen, const QRectF &bounds);
    void drawImage(const PdfBitmap &image, const QRectF &bounds);
    void drawImage(std::shared_ptr<const PdfBitmap> image, const QRectF &bounds);
    // The text in bounds, broken into lines at CR LF and, when bounds has a
    // width, at that width. A zero-size bounds anchors the text at its point
    // (a right-aligned text ends there).
    void drawString(const QString &text, const PdfFont &font, const PdfBrush &brush, const QRectF &bounds,
                    const PdfStringFormat &format = {});
    // One line already broken (breakLines) in a line box of bounds.width(); a
    // justified line is stretched unless it ends its paragraph.
    void drawTextLine(const PdfTextLine &line, const PdfFont &font, const PdfBrush &brush,
                      const QRectF &bounds, PdfTextAlignment alignment);
    // "Page {0} of {1}" and its fields, drawn with each page's numbers.
    void drawCompositeField(const QString &format, const std::vector<PdfPageField> &fields,
                            const PdfFont &font, const PdfBrush &brush, QPointF point);
    // Transparency of what is drawn from now on (1 opaque). A document that
    // may show no transparency ignores it.
    void setTransparency(double alpha);
    void setTransparencyAllowed(bool allowed) { _transparencyAllowed = allowed; }

    // The content stream, with the page numbers filled in. Text beyond the
    // standard fonts is written for texts: what every cluster of the document
    // stands for (without it, of this graphics alone).
    QByteArray content(int pageNumber, int pageCount) const;
    QByteArray content(int pageNumber, int pageCount, const shaped::GlyphTexts &texts) const;
    const PdfResourceUse &resources() const { return _resources; }
    bool hasPageFields() const { return !_fields.empty(); }

private:
    struct Field {
        int offset; // where in _content the field's text goes
        QString format;
        std::vector<PdfPageField> fields;
        PdfFont font;
        PdfBrush brush;
        QPointF point;
    };
    // Text beyond the standard fonts, written when the document knows what
    // each of its glyphs stands for.
    struct ShapedText {
        int offset; // where in _content it goes
        PdfColor color;
        double size;
        QList<shaped::PlacedGlyph> glyphs; // in the content's space
        QStringList clusters;
        QList<std::shared_ptr<const shaped::Face>> faces;
        QList<QByteArray> keys; // each face's font resource
    };
    QByteArray fontName(const PdfFont &font);
    QByteArray textRun(const QString &text, const PdfFont &font, const PdfBrush &brush, double x,
                       double baseline, double wordSpacing);
    // Text beyond the font's single-byte encoding, laid out with embedded faces.
    // A line in its paragraph's direction.
    void shapedRun(const QString &text, const PdfFont &font, const PdfBrush &brush, double x, double baseline,
                   bool rightToLeft);
    static QByteArray shapedContent(const ShapedText &text, const shaped::GlyphTexts &texts);
    void setStroke(const PdfPen &pen);
    // The content's origin is the area's top-left corner (the page moves it
    // there), so a page's client area can change after drawing started.
    static double y(double top) { return -top; }

    QSizeF _size;
    QByteArray _content;
    PdfResourceUse _resources;
    std::vector<Field> _fields;
    std::vector<ShapedText> _shaped;
    bool _transparencyAllowed = true;
};

std::vector<PdfTextLine> breakLines(const QString &text, const PdfFont &font, double width);

QByteArray pdfNumber(double value);

} // namespace pdf
