#pragma once

#include "pdf/pdf_error.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>

// A field's text beyond the single-byte standard fonts: laid out by Qt (right
// to left and joined where the script needs it) with TrueType faces that cover
// it, which the document embeds as subsets (Type0, Identity-H, with a
// ToUnicode map so that the text can be copied).
namespace pdf {

// The installed TrueType faces tried for a field's text, in order: DejaVu Sans
// (Latin, Greek, Cyrillic, Arabic, Hebrew), then Droid Sans Fallback (Chinese,
// Japanese, Korean). A file that is not there is left out.
QStringList defaultFieldFontFiles();

// Characters of a field's value that none of the faces has.
struct PdfUndrawnCharacters {
    QString field;
    QString characters; // each once, in the value's order
};

// Draws the value of each field into the normal appearance of its widgets,
// with the first face in fontFiles that covers each character. A character no
// face covers is drawn as the first face's missing-glyph box and reported.
// Needs a QGuiApplication (the text layout reads the font database); throws
// PdfError when there is none, when no face can be read, or when a face
// cannot be subset.
QList<PdfUndrawnCharacters> drawFieldTexts(QPDF &q, const QList<QPDFFormFieldObjectHelper> &fields,
                                           const QStringList &fontFiles);

} // namespace pdf
