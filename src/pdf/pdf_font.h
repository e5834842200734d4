#pragma once

#include "pdf/pdf_error.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <stdexcept>

namespace pdf {

enum class PdfFontFamily { Helvetica, TimesRoman };
enum class PdfFontStyle { Regular, Bold };

// One face of a font: its single-byte (WinAnsi) widths in thousandths of the
// size, its vertical metrics and, for a TrueType face, the whole font file that
// the document embeds. Shared by every size of the face.
struct PdfFontFace {
    QByteArray baseName;              // the PostScript name ("Helvetica-Bold", "Roboto-Regular")
    QByteArray resourceName;          // from the name and the file: the same in every run
    std::array<double, 256> widths{}; // per WinAnsi code; 0 where the face has no glyph
    double ascent = 0;                // thousandths, positive
    double descent = 0;               // thousandths, negative
    double capHeight = 0;
    double bbox[4] = {0, 0, 0, 0};
    QByteArray fontFile; // empty for a standard font
    bool bold = false;
    // The installed TrueType files that draw this face's text beyond its
    // single-byte encoding, embedded as subsets (pdf_shaped_text.h).
    QStringList unicodeFiles;
};

// A font at a size. The standard fonts are the base-14 faces that every viewer
// carries (not embedded); their widths come from the metric files of the URW
// base-35 fonts. A TrueType font is embedded whole. Text beyond Windows-1252
// (any script, right to left and joined where it needs) is drawn and measured
// with installed TrueType faces of the font's kind instead, embedded as
// subsets (pdf_shaped_text.h).
//
//     const PdfFont title = PdfFont::standard(PdfFontFamily::Helvetica, 30);
//     const double width = title.measureWidth(QStringLiteral("INVOICE"));
class PdfFont {
public:
    // Throws PdfError when the metric file cannot be read.
    static PdfFont standard(PdfFontFamily family, double size, PdfFontStyle style = PdfFontStyle::Regular);
    // Throws PdfError when data is not a TrueType font.
    static PdfFont trueType(const QByteArray &data, double size);

    double size() const { return _size; }
    bool isEmbedded() const { return !_face->fontFile.isEmpty(); }
    const std::shared_ptr<const PdfFontFace> &face() const { return _face; }
    PdfFont withSize(double size) const { return PdfFont(_face, size); }

    double measureWidth(const QString &text) const;
    // The characters of text that no installed face has: they are drawn as the
    // missing-glyph box. Each once, in the text's order; empty for most texts.
    QString undrawnCharacters(const QString &text) const;
    // The widest line and the height of all lines (lines split at CR LF or LF).
    QSizeF measureString(const QString &text) const;
    double lineHeight() const;
    double ascent() const { return _face->ascent * _size / 1000.0; }

    // The text in the font's single-byte encoding (Windows-1252); characters
    // outside it become '?'.
    static QByteArray encode(const QString &text);
    // Whether every character of the text is in that encoding.
    static bool encodes(const QString &text);

private:
    PdfFont(std::shared_ptr<const PdfFontFace> face, double size) : _face(std::move(face)), _size(size) {}
    std::shared_ptr<const PdfFontFace> _face;
    double _size = 12;
};

} // namespace pdf
