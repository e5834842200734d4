#pragma once

#include "pdf/pdf_graphics.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

// Steps on an existing document (bytes in, bytes out) done with qpdf. Each
// throws PdfError when the document cannot be read or written.
namespace pdf {

enum class PdfAnnotationKind { Line, Ellipse, Rectangle, Polygon };

// A markup annotation with its appearance. A line's end points and a polygon's
// vertices are page coordinates (origin bottom-left, y up); an ellipse's and a
// rectangle's bounds are measured from the page's top-left corner.
struct PdfAnnotation {
    PdfAnnotationKind kind = PdfAnnotationKind::Line;
    QList<QPointF> points; // line: two; polygon: the vertices
    QRectF bounds;         // ellipse, rectangle
    PdfColor color;
    QString text;
    QString author;
    double borderWidth = 2;
};

// Adds the annotations to the page in order; flatten draws them into the page
// content instead, leaving no annotation behind.
QByteArray addAnnotations(const QByteArray &document, int pageIndex,
                          const std::vector<PdfAnnotation> &annotations, bool flatten);

enum class PdfEncryption {
    Rc4Key40,        // legacy
    Rc4Key128,       // legacy
    Aes128,          // revision 4
    Aes256,          // revision 6 (PDF 2.0), as revision 5 is weak
    Aes256Revision6, // revision 6 (PDF 2.0)
};

// The document protected by the passwords, printing (also at full quality) and
// reading by screen readers allowed to the user (except under 40-bit RC4, whose
// revision 2 cannot allow the readers without allowing copying); the owner
// password allows everything.
QByteArray encrypt(const QByteArray &document, const QString &userPassword, const QString &ownerPassword,
                   PdfEncryption algorithm);

} // namespace pdf
