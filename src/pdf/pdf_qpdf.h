#pragma once

#include <QByteArray>
#include <QString>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <string>

// Small helpers around qpdf shared by the document writer and the editing steps.
namespace pdf {
struct PdfFontFace;
class PdfBitmap;
} // namespace pdf

namespace pdf::qpdf_helpers {

QPDFObjectHandle name(const std::string &value);
QPDFObjectHandle real(double value);
QPDFObjectHandle rect(double left, double bottom, double right, double top);

// Opens a document from bytes; throws PdfError with the reason when qpdf cannot
// (a damaged file, a wrong password). Warnings are kept quiet.
std::unique_ptr<QPDF> open(const QByteArray &bytes, const QString &password = {});
// The whole document written to memory.
QByteArray write(QPDF &document);
QByteArray takeBuffer(QPDFWriter &writer);

// A font (standard, or TrueType with its file embedded) and a picture as objects of q.
QPDFObjectHandle fontObject(QPDF &q, const PdfFontFace &face);
QPDFObjectHandle imageObject(QPDF &q, const PdfBitmap &image);

} // namespace pdf::qpdf_helpers
