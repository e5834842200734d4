#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <functional>
#include <memory>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

// Text beyond the single-byte standard fonts, for form fields and page text
// alike: laid out by Qt (right to left and joined where the script needs it)
// with TrueType faces that cover it, which the document embeds as subsets
// (Type0, Identity-H, with a ToUnicode map so that the text can be copied).
// A character no face has is drawn as the first face's missing-glyph box.
// Laying text out needs a QGuiApplication (the layout reads the font
// database); the functions throw PdfError when there is none.
namespace pdf::shaped {

// The text is laid out at this pixel size, so that positions come out in
// thousandths of the em, the unit of PDF glyph widths.
constexpr int kEm = 1000;

// A TrueType face read once for the process: its bytes for the subsets, a
// HarfBuzz face for coverage and metrics, and its family in Qt's font database
// for the layout.
struct Face {
    QString path;
    QByteArray data;
    hb_blob_t *blob = nullptr;
    hb_face_t *face = nullptr;
    hb_font_t *font = nullptr;
    QString family;
    int weight = QFont::Normal;
    QFont::Style style = QFont::StyleNormal;
    QByteArray head; // tells this face's glyph runs from another file's
    QByteArray postScriptName;
    unsigned upem = 1000;
    double ascent = 800, descent = -200, capHeight = 700; // thousandths of the em
    double bbox[4] = {0, 0, 0, 0};

    Face() = default;
    Face(const Face &) = delete;
    Face &operator=(const Face &) = delete;
    ~Face();
    bool covers(char32_t c) const;
    double advance(quint32 glyph) const; // thousandths of the em
    double inEm(double units) const { return units * 1000.0 / upem; }
    QFont qfont() const;
};

using FacePtr = std::shared_ptr<const Face>;

// The installed TrueType faces tried first for text beyond Windows-1252, in
// order: DejaVu Sans, or DejaVu Serif before it (Latin, Greek, Cyrillic; the
// Sans also Arabic and Hebrew), of the weight asked for, then Droid Sans
// Fallback (Chinese, Japanese, Korean). A file that is not there is left out.
QStringList faceFiles(bool serif, bool bold);

// The faces of files that can be read and, when there are none and fallback
// is asked, an installed face with Latin letters. Throws PdfError when it ends
// with none, or when there is no QGuiApplication.
QList<FacePtr> facesOf(const QStringList &files, bool installedFallback);

// A glyph placed in a layout: face is an index into the layout's faces.
struct PlacedGlyph {
    int face = 0;
    quint32 glyph = 0;
    double x = 0, y = 0;
};

// A laid-out line, in thousandths of the em (a QTextLine lives only as long as
// its layout).
struct LineMetrics {
    double y = 0, ascent = 0, descent = 0, naturalWidth = 0;
};

struct LaidOutText {
    QList<LineMetrics> lines;
    // x and y in thousandths of the em, y down from the top; left to right within each line
    QList<PlacedGlyph> glyphs;
    QList<int> glyphLines;   // the line of each glyph
    QList<QString> unicode;  // what each glyph stands for
    QString missing;         // characters no face has, each once, in the text's order
    double naturalWidth = 0; // of the widest line
};

// Lays text out with each character in the first face that has it, else (when
// asked) in an installed face that has it.
class TextLayout {
public:
    TextLayout(QList<FacePtr> faces, bool installedFallback)
        : _faces(std::move(faces)), _installedFallback(installedFallback)
    {
    }

    // The faces in the order they were taken up: the given ones, then those
    // found installed for characters the given ones lack.
    const QList<FacePtr> &faces() const { return _faces; }

    // The text in one line, or in lines broken to width (thousandths of the em)
    // when width is positive; its direction comes from its first strong letter.
    LaidOutText layOut(QString text, double width);

private:
    QList<QTextLayout::FormatRange> _faceRuns(const QString &text, QString &missing);
    int _faceOf(const QRawFont &font) const;

    QList<FacePtr> _faces;
    bool _installedFallback = true;
};

// One line of text at a size in points, as a page draws it.
struct ShapedLine {
    QList<FacePtr> faces;
    QList<PlacedGlyph> glyphs; // points from the line's start on its baseline, y up; left to right
    QList<QString> unicode;    // what each glyph stands for
    double width = 0;          // points
    QString missing;           // characters no face has
};
// The text (line breaks taken as spaces) in the faces of files, then in
// installed ones; one layout per distinct text and files is kept for the process.
ShapedLine shapeLine(const QString &text, const QStringList &files, double size);

// A subset of a face and the glyph numbers it gives the kept glyphs.
struct Subset {
    QByteArray file;
    QHash<quint32, quint32> glyphs; // the face's glyph to the subset's
};
// The face cut down to glyphs (and the missing-glyph box). With
// retainGlyphNumbers every glyph keeps its number, so that text written before
// the subset was made stays valid. Throws PdfError when it cannot be made.
Subset subsetOf(const Face &face, const QSet<quint32> &glyphs, bool retainGlyphNumbers = false);

// Makes font (a dictionary, usually an indirect object made beforehand) the
// Type0 font of the subset; unicode: what each of the face's glyphs stands for.
void writeType0Font(QPDF &q, QPDFObjectHandle font, const Face &face, const Subset &subset,
                    const QHash<quint32, QString> &unicode);

// The text operators for glyphs placed in points (y up), without BT and ET: one
// TJ per run of one face on one baseline, its kerning and joining given as
// adjustments to the advances. fontKey names a face's font resource, code
// gives the code a face's glyph is written with.
QByteArray glyphOperators(const QList<PlacedGlyph> &glyphs, double size, const QList<FacePtr> &faces,
                          const std::function<QByteArray(int face)> &fontKey,
                          const std::function<quint32(int face, quint32 glyph)> &code);

} // namespace pdf::shaped
