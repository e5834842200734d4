/*
 * Edits finished PDF documents held as bytes: one entry point adds annotations to a page, the
 * other encrypts the document, and each returns new bytes. For annotations, the bytes are opened
 * with qpdf, each request becomes an annotation dictionary with a drawn appearance, and that is
 * appended to the page's list before the document is written again. Encryption sets up its own
 * writer, because the passwords and permissions belong to the writing step. The two share no
 * state, and a standard exception raised while either one edits or writes inside its try block
 * reaches the caller as a PdfError.
 */
#include "pdf/pdf_editing.h"

#include "pdf/pdf_qpdf.h"

#include <QDateTime>

#include <qpdf/QPDFPageDocumentHelper.hh>

#include <algorithm>

namespace pdf {

namespace {

using qpdf_helpers::name;
using qpdf_helpers::real;

// Color components run from 0 to 1 in PDF, so 51 of 255 becomes 0.2. The result is the operands
// only; the caller appends the operator.
QByteArray colorText(const PdfColor &color)
{
    return pdfNumber(color.r / 255.0) + ' ' + pdfNumber(color.g / 255.0) + ' ' + pdfNumber(color.b / 255.0);
}

// The same scaling as colorText, but as a PDF array for a dictionary entry.
QPDFObjectHandle colorArray(const PdfColor &color)
{
    auto array = QPDFObjectHandle::newArray();
    array.appendItem(real(color.r / 255.0));
    array.appendItem(real(color.g / 255.0));
    array.appendItem(real(color.b / 255.0));
    return array;
}

// The trailing space lets calls be chained and an operator follow directly, as in point(1, 2) +
// "m".
QByteArray point(double x, double y)
{
    return pdfNumber(x) + ' ' + pdfNumber(y) + ' ';
}

// The annotation dictionary with its rectangle and appearance, in page coordinates.
QPDFObjectHandle annotationObject(QPDF &q, const PdfAnnotation &annotation, double pageHeight)
{
    const double w = annotation.borderWidth;
    QRectF rect; // page coordinates, y up
    // The q here is paired with the Q appended after the switch. Only the stroke color is set, so
    // shapes are outlined and not filled.
    QByteArray stream = "q " + colorText(annotation.color) + " RG " + pdfNumber(w) + " w\n";
    auto dict = QPDFObjectHandle::newDictionary();
    switch (annotation.kind) {
    case PdfAnnotationKind::Line: {
        // value() yields (0, 0) for a missing point instead of reading out of range. Points are
        // used as they are, with y up, unlike the bounds below.
        const QPointF a = annotation.points.value(0), b = annotation.points.value(1);
        // Sorting the coordinates makes the rectangle independent of the line's direction: (100,
        // 50) to (20, 80) gives corners (20, 50) and (100, 80).
        rect = QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                      QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        stream += point(a.x(), a.y()) + "m " + point(b.x(), b.y()) + "l S\n";
        dict.replaceKey("/Subtype", name("/Line"));
        auto line = QPDFObjectHandle::newArray();
        for (const double value : {a.x(), a.y(), b.x(), b.y()})
            line.appendItem(real(value));
        dict.replaceKey("/L", line);
        dict.replaceKey("/LE", QPDFObjectHandle::parse("[/None /None]"));
        dict.replaceKey("/IT", name("/LineDimension"));
        dict.replaceKey("/CP", name("/Inline"));
        dict.replaceKey("/Cap", QPDFObjectHandle::newBool(false));
        break;
    }
    case PdfAnnotationKind::Ellipse:
    case PdfAnnotationKind::Rectangle: {
        const QRectF &b = annotation.bounds;
        // Bounds are measured from the top of the page, so they are flipped: with a height of 842,
        // y 100 and height 50 give a lower edge at 692.
        rect = QRectF(b.x(), pageHeight - b.y() - b.height(), b.width(), b.height());
        // A stroke is centered on its path, so insetting by half the width keeps its outer edge on
        // the rectangle. With a width of 2, a 100 wide box is drawn 98 wide.
        const QRectF inner = rect.adjusted(w / 2, w / 2, -w / 2, -w / 2);
        if (annotation.kind == PdfAnnotationKind::Rectangle) {
            stream += point(inner.x(), inner.y()) + point(inner.width(), inner.height()) + "re S\n";
            dict.replaceKey("/Subtype", name("/Square"));
        } else {
            constexpr double k = 0.5522847498;
            const double cx = inner.center().x(), cy = inner.center().y();
            const double rx = inner.width() / 2, ry = inner.height() / 2;
            // Four Bézier curves run from the rightmost point through the top, left and bottom and
            // back. Their control points lie k radii along the tangents; a radius of 100 puts them
            // about 55.2 from the axis.
            stream += point(cx + rx, cy) + "m\n";
            stream += point(cx + rx, cy + k * ry) + point(cx + k * rx, cy + ry) + point(cx, cy + ry) + "c\n";
            stream += point(cx - k * rx, cy + ry) + point(cx - rx, cy + k * ry) + point(cx - rx, cy) + "c\n";
            stream += point(cx - rx, cy - k * ry) + point(cx - k * rx, cy - ry) + point(cx, cy - ry) + "c\n";
            stream +=
                point(cx + k * rx, cy - ry) + point(cx + rx, cy - k * ry) + point(cx + rx, cy) + "c s\n";
            dict.replaceKey("/Subtype", name("/Circle"));
        }
        break;
    }
    case PdfAnnotationKind::Polygon: {
        auto vertices = QPDFObjectHandle::newArray();
        // QRectF::united skips empty rectangles, so the extent is found by hand.
        double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
        for (const QPointF &p : annotation.points) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            bottom = std::min(bottom, p.y());
            top = std::max(top, p.y());
        }
        rect = QRectF(QPointF(left, bottom), QPointF(right, top));
        // The first point starts the path and the others extend it. The closing "s" draws the last
        // edge, so the first point need not be repeated.
        for (int i = 0; i < annotation.points.size(); ++i) {
            const QPointF p = annotation.points[i];
            stream += point(p.x(), p.y()) + (i == 0 ? "m\n" : "l\n");
            vertices.appendItem(real(p.x()));
            vertices.appendItem(real(p.y()));
        }
        stream += "s\n";
        dict.replaceKey("/Subtype", name("/Polygon"));
        dict.replaceKey("/Vertices", vertices);
        break;
    }
    }
    stream += "Q\n";
    // Here the points are the middle of the stroke, which would be clipped at the bare extent. A
    // horizontal line at y 50 with width 2 covers 49 to 51, and its rectangle becomes 48 to 52.
    if (annotation.kind == PdfAnnotationKind::Line || annotation.kind == PdfAnnotationKind::Polygon)
        rect = rect.adjusted(-w, -w, w, w);
    dict.replaceKey("/Type", name("/Annot"));
    // With y up, QRectF's top() is the smaller y, hence the lower edge, so this is the lower left
    // corner followed by the upper right.
    dict.replaceKey("/Rect", qpdf_helpers::rect(rect.left(), rect.top(), rect.right(), rect.bottom()));
    dict.replaceKey("/C", colorArray(annotation.color));
    dict.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(annotation.text.toStdString()));
    dict.replaceKey("/T", QPDFObjectHandle::newUnicodeString(annotation.author.toStdString()));
    dict.replaceKey("/F", QPDFObjectHandle::newInteger(4)); // printed
    dict.replaceKey(
        "/M",
        QPDFObjectHandle::newString(
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'")).toStdString()));
    auto border = QPDFObjectHandle::newDictionary();
    border.replaceKey("/W", real(w));
    border.replaceKey("/S", name("/S"));
    dict.replaceKey("/BS", border);
    // The saved appearance, so that viewers (and flattening) draw exactly this.
    auto appearance = QPDFObjectHandle::newStream(&q, stream.toStdString());
    auto appearanceDict = appearance.getDict();
    appearanceDict.replaceKey("/Type", name("/XObject"));
    appearanceDict.replaceKey("/Subtype", name("/Form"));
    // The box equals /Rect, so the appearance maps onto the page without shift or scaling and the
    // stream can use page coordinates directly.
    appearanceDict.replaceKey("/BBox",
                              qpdf_helpers::rect(rect.left(), rect.top(), rect.right(), rect.bottom()));
    auto states = QPDFObjectHandle::newDictionary();
    states.replaceKey("/N", appearance);
    dict.replaceKey("/AP", states);
    return q.makeIndirectObject(dict);
}

} // namespace

// The page index counts from 0. The document is opened outside the try block, so an error from
// opening it does not get the message prefix used below.
QByteArray addAnnotations(const QByteArray &document, int pageIndex,
                          const std::vector<PdfAnnotation> &annotations, bool flatten)
{
    auto q = qpdf_helpers::open(document);
    try {
        QPDFPageDocumentHelper pages(*q);
        auto all = pages.getAllPages();
        if (pageIndex < 0 || pageIndex >= int(all.size()))
            throw PdfError("the document has no such page");
        QPDFObjectHandle page = all[size_t(pageIndex)].getObjectHandle();
        const QPDFObjectHandle::Rectangle box = all[size_t(pageIndex)].getMediaBox().getArrayAsRectangle();
        const double height = box.ury - box.lly;
        // An existing array is kept, so new annotations follow the page's own. The handle taken
        // from it below shares the array, and appending to it changes the page.
        if (!page.hasKey("/Annots") || !page.getKey("/Annots").isArray())
            page.replaceKey("/Annots", QPDFObjectHandle::newArray());
        auto list = page.getKey("/Annots");
        for (const PdfAnnotation &annotation : annotations)
            list.appendItem(annotationObject(*q, annotation, height));
        // This covers every page and also annotations that were there before, not just the ones
        // added here.
        if (flatten)
            pages.flattenAnnotations();
    } catch (const PdfError &) {
        // Caught first so that the missing page error keeps its message without the prefix below.
        throw;
    } catch (const std::exception &error) {
        throw PdfError(std::string("the annotations cannot be added: ") + error.what());
    }
    return qpdf_helpers::write(*q);
}

QByteArray encrypt(const QByteArray &document, const QString &userPassword, const QString &ownerPassword,
                   PdfEncryption algorithm)
{
    auto q = qpdf_helpers::open(document);
    // Named copies keep the c_str() pointers valid during the calls below.
    const std::string user = userPassword.toStdString();
    const std::string owner = ownerPassword.toStdString();
    try {
        QPDFWriter writer(*q);
        writer.setOutputMemory();
        // The user may print, at full quality, and screen readers may read the text;
        // nothing else. Revisions 4 and 6 always allow the readers (the flag is
        // deprecated there), so revision 3 allows them too. Revision 2 has no flag of
        // its own for them: it ties them to copying, which stays denied.
        switch (algorithm) {
        case PdfEncryption::Rc4Key40:
            // The four flags are printing, changing, copying and annotating. In the later calls
            // the first flag is instead for screen readers, and printing is the qpdf_r3p_full
            // argument.
            writer.setR2EncryptionParametersInsecure(user.c_str(), owner.c_str(), true, false, false, false);
            break;
        case PdfEncryption::Rc4Key128:
            writer.setR3EncryptionParametersInsecure(user.c_str(), owner.c_str(), true, false, false, false,
                                                     false, false, qpdf_r3p_full);
            break;
        case PdfEncryption::Aes128:
            // The last two flags encrypt the metadata as well and select AES instead of RC4.
            writer.setR4EncryptionParametersInsecure(user.c_str(), owner.c_str(), true, false, false, false,
                                                     false, false, qpdf_r3p_full, true, true);
            break;
        case PdfEncryption::Aes256:
        // Both 256-bit choices produce revision 6.
        case PdfEncryption::Aes256Revision6:
            writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), true, false, false, false, false,
                                             false, qpdf_r3p_full, true);
            break;
        }
        // The output target and encryption must be set before this call, and the buffer can be
        // taken only after it.
        writer.write();
        return qpdf_helpers::takeBuffer(writer);
    } catch (const std::exception &error) {
        throw PdfError(std::string("the document cannot be encrypted: ") + error.what());
    }
}

} // namespace pdf
