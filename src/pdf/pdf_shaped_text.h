#pragma once

#include "pdf/pdf_glyph_texts.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <functional>
#include <memory>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

// Text beyond the single-byte standard fonts, for form fields and page text
// alike: split into runs by script, by direction and by the face that has
// each character, each run shaped with HarfBuzz (right to left and joined
// where the script needs it) in TrueType faces that the document embeds as
// subsets (Type0, Identity-H). A character no face has is drawn as its face's
// missing-glyph box. The layout reads nothing but the face files, so a text
// comes out the same whatever was laid out before it. Positions are in
// thousandths of the em, the unit of PDF glyph widths, until a size is given.
namespace pdf::shaped {

// A TrueType face read once for the process: its bytes for the subsets, a
// HarfBuzz face for coverage, shaping and metrics.
struct Face {
    QString path;
    QByteArray data;
    hb_blob_t *blob = nullptr;
    hb_face_t *face = nullptr;
    hb_font_t *font = nullptr;
    QByteArray postScriptName;
    QByteArray resourceName; // the same for the same file in every run
    unsigned upem = 1000;
    int weight = 400;                                     // OpenType weight class
    double ascent = 800, descent = -200, capHeight = 700; // thousandths of the em
    double bbox[4] = {0, 0, 0, 0};
    // The character the face's character map gives each glyph, where it gives
    // one: a letter before its compatibility forms (presentation forms,
    // radicals) that may share the glyph.
    QHash<quint32, char32_t> nominal;

    Face() = default;
    Face(const Face &) = delete;
    Face &operator=(const Face &) = delete;
    ~Face();
    bool covers(char32_t c) const;
    double advance(quint32 glyph) const; // thousandths of the em
    double inEm(double units) const { return units * 1000.0 / upem; }
};

using FacePtr = std::shared_ptr<const Face>;

// The face in the file, read once for the process; null when it cannot be
// read or has no TrueType outlines (what a FontFile2 can hold).
FacePtr loadFace(const QString &path);

// The file of an installed TrueType face that has the character, the one
// fontconfig ranks first for it and a weight (OpenType weight class) near the
// one asked for; empty when none has.
QString installedFaceFile(char32_t character, int weight);

// The installed TrueType faces tried first for text beyond Windows-1252, in
// order: DejaVu Sans, or DejaVu Serif before it (Latin, Greek, Cyrillic; the
// Sans also Arabic and Hebrew), of the weight asked for, then Droid Sans
// Fallback (Chinese, Japanese, Korean). A file that is not there is left out.
QStringList faceFiles(bool serif, bool bold);

// The faces of files that can be read and, when there are none and fallback
// is asked, an installed face with Latin letters. Throws PdfError when it ends
// with none.
QList<FacePtr> facesOf(const QStringList &files, bool installedFallback);

// A laid-out line, in thousandths of the em; y is its top, ascent and descent
// are both positive.
struct LineMetrics {
    double y = 0, ascent = 0, descent = 0, naturalWidth = 0;
};

struct LaidOutText {
    QList<LineMetrics> lines;
    // x and y in thousandths of the em, y down from the top to the glyph's
    // baseline; left to right within each line, a cluster's glyphs together
    QList<PlacedGlyph> glyphs;
    QList<int> glyphLines;   // the line of each glyph
    QStringList clusters;    // the text each cluster was shaped from, as written
    QString missing;         // characters no face has, each once, in the text's order
    double naturalWidth = 0; // of the widest line
};

// A paragraph's base direction: from its first strong letter (as Qt and the
// Unicode bidirectional algorithm take it, left to right where it has none),
// or given (a line broken from a paragraph takes the paragraph's).
enum class BaseDirection { fromText, leftToRight, rightToLeft };

// The direction of a paragraph's first strong letter: right to left for
// Arabic or Hebrew, left to right for any other or where there is none.
bool startsRightToLeft(QStringView paragraph);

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
    // when width is positive; its base direction comes from its first strong
    // letter, unless one is given. Spaces that end a line are left out.
    LaidOutText layOut(QString text, double width, BaseDirection direction = BaseDirection::fromText);

private:
    int _faceFor(QStringView cluster, int current);

    QList<FacePtr> _faces;
    bool _installedFallback = true;
};

// One line of text at a size in points, as a page draws it.
struct ShapedLine {
    QList<FacePtr> faces;
    QList<PlacedGlyph> glyphs; // points from the line's start on its baseline, y up; left to right
    QStringList clusters;      // the text of each cluster
    double width = 0;          // points
    QString missing;           // characters no face has
};
// The text (line breaks taken as spaces) in the faces of files, then in
// installed ones, in the base direction given (a line of a paragraph broken
// into lines takes the paragraph's); one layout per distinct text, files and
// direction is kept for the process.
ShapedLine shapeLine(const QString &text, const QStringList &files, double size,
                     BaseDirection direction = BaseDirection::fromText);

// Adds what each of glyphs (its face an index into faces) stands for to texts.
void addGlyphTexts(GlyphTexts &texts, const QList<FacePtr> &faces, const QList<PlacedGlyph> &glyphs);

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
// Type0 font of the subset; texts: what the document's glyphs stand for, and
// their codes (renumbered for a subset that numbers its glyphs anew).
void writeType0Font(QPDF &q, QPDFObjectHandle font, const Face &face, const Subset &subset,
                    const GlyphTexts &texts);

// The text operators for glyphs placed in points (y up), without BT and ET: one
// TJ per run of one face on one baseline, its kerning and joining given as
// adjustments to the advances; each glyph written with the code texts gives
// it for what it stands for, a cluster whose codes do not read as its text
// drawn within a marked-content span that carries its text. fontKey names a
// face's font resource.
QByteArray glyphOperators(const QList<PlacedGlyph> &glyphs, const QStringList &clusters, double size,
                          const QList<FacePtr> &faces, const GlyphTexts &texts,
                          const std::function<QByteArray(int face)> &fontKey);

} // namespace pdf::shaped
