#pragma once

#include "pdf/pdf_error.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Form data of an existing document: the values of its fields, their export
// and import as XFDF, JSON or XML. Every function throws PdfError when the
// document or the data cannot be read.
namespace pdf {

enum class PdfFormDataFormat { Xfdf, Json, Xml };

using PdfFieldValues = QList<QPair<QString, QString>>;

// Name and value of every field that carries data (not signatures or buttons
// that only act), in the form's order. A check box reads "Yes" or "Off".
PdfFieldValues formValues(const QByteArray &document);

// The document with each named field set to its value; names the form does not
// have are left out. Appearances are made anew: a value in Windows-1252 is drawn
// in the form's Helvetica, any other with embedded subsets of the fonts that
// cover it (PdfFieldFonts).
QByteArray fillForm(const QByteArray &document, const PdfFieldValues &values);

// The installed TrueType faces tried first for a field's text, in order:
// DejaVu Sans (Latin, Greek, Cyrillic, Arabic, Hebrew), then Droid Sans
// Fallback (Chinese, Japanese, Korean). A file that is not there is left out.
QStringList defaultFieldFontFiles();

// The fonts a field's text beyond Windows-1252 is drawn with.
struct PdfFieldFonts {
    QStringList files = defaultFieldFontFiles(); // tried first, in order
    // Then, for a character none of them has, an installed TrueType face that
    // has it (as fontconfig ranks them).
    bool installedFallback = true;
};

// Characters of a field's value that none of the faces has.
struct PdfUndrawnCharacters {
    QString field;
    QString characters; // each once, in the value's order
};

// A filled form and the characters of its values that no font could draw
// (drawn as a missing-glyph box; the fields keep their values all the same).
//
//     const PdfFilledForm filled = fillFormReporting(form, {{"Full Name", "山田 محمد"}});
//     for (const PdfUndrawnCharacters &undrawn : filled.undrawn)
//         qWarning() << undrawn.field << "cannot draw" << undrawn.characters;
struct PdfFilledForm {
    QByteArray document;
    QList<PdfUndrawnCharacters> undrawn;
};
PdfFilledForm fillFormReporting(const QByteArray &document, const PdfFieldValues &values,
                                const PdfFieldFonts &fonts = {});

// XFDF: the XML forms data format; JSON: one object of name to value; XML: a
// "Fields" root with one element per field.
QByteArray exportFormData(const QByteArray &document, PdfFormDataFormat format);
QByteArray writeFormData(const PdfFieldValues &values, PdfFormDataFormat format);
PdfFieldValues readFormData(const QByteArray &data, PdfFormDataFormat format);
QByteArray importFormData(const QByteArray &document, const QByteArray &data, PdfFormDataFormat format);

} // namespace pdf
