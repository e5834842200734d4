#pragma once

#include "pdf/pdf_form.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>

// A field's text beyond the single-byte standard fonts, drawn into the field's
// appearance as page text beyond them is drawn (pdf_shaped_text.h).
namespace pdf {

// Draws the value of each field into the normal appearance of its widgets,
// each character with the first of the fonts' files that has it, else (when
// asked) with an installed face that has it. A character no face has is drawn
// as its face's missing-glyph box and reported. Throws PdfError when no face
// can be read or when a face cannot be subset.
QList<PdfUndrawnCharacters> drawFieldTexts(QPDF &q, const QList<QPDFFormFieldObjectHelper> &fields,
                                           const PdfFieldFonts &fonts);

// After qpdf has made the appearances of a form's fields, which draw the
// form's single-byte font and "?" for what it lacks: the text and combo box
// fields whose values go beyond Windows-1252 drawn again with drawFieldTexts.
QList<PdfUndrawnCharacters> drawTextsBeyondWindows1252(QPDF &q, const PdfFieldFonts &fonts);

} // namespace pdf
