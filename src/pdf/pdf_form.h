#pragma once

#include "pdf/pdf_error.h"
#include "pdf/pdf_field_text.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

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
// cover it (defaultFieldFontFiles()).
QByteArray fillForm(const QByteArray &document, const PdfFieldValues &values);

// A filled form and the characters of its values that no font could draw
// (drawn as a missing-glyph box; the fields keep their values all the same).
struct PdfFilledForm {
    QByteArray document;
    QList<PdfUndrawnCharacters> undrawn;
};
PdfFilledForm fillFormReporting(const QByteArray &document, const PdfFieldValues &values,
                                const QStringList &fontFiles = defaultFieldFontFiles());

// XFDF: the XML forms data format; JSON: one object of name to value; XML: a
// "Fields" root with one element per field.
QByteArray exportFormData(const QByteArray &document, PdfFormDataFormat format);
QByteArray writeFormData(const PdfFieldValues &values, PdfFormDataFormat format);
PdfFieldValues readFormData(const QByteArray &data, PdfFormDataFormat format);
QByteArray importFormData(const QByteArray &document, const QByteArray &data, PdfFormDataFormat format);

} // namespace pdf
