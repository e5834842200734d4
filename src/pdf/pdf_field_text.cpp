/*
 * Draws form field values into their widgets' normal appearances with embedded subset fonts.
 * drawTextsBeyondWindows1252 picks the fields that need this and hands them to drawFieldTexts,
 * which works in passes. First placeText lays out each widget's value with one shared TextLayout.
 * Then each face that was used is subset once for all the fields. Only then does writeAppearance
 * write the streams, because the operators and the font objects both depend on the finished
 * subsets.
 */
#include "pdf/pdf_field_text.h"

#include "pdf/pdf_font.h"
#include "pdf/pdf_graphics.h"
#include "pdf/pdf_qpdf.h"
#include "pdf/pdf_shaped_text.h"

#include <QHash>

#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>

#include <algorithm>

namespace pdf {

namespace {

using namespace shaped;
using qpdf_helpers::name;

// Space between the widget's edge and its text, in points.
constexpr double kPadding = 2;

// Size and colour from a default appearance such as "/Helv 12 Tf 0 g".
struct DefaultAppearance {
    double size = 0; // 0: fit the widget
    // Black, kept when the default appearance sets no colour.
    QByteArray colour = "0 g";
};

// Collects operands until an operator uses them. In "/Helv 12 Tf 0 g" the operands are /Helv and
// 12 when Tf arrives, so the size becomes 12; they are then cleared, and g finds only 0, giving "0
// g". A later operator overrides an earlier one.
DefaultAppearance parseDefaultAppearance(const std::string &text)
{
    DefaultAppearance result;
    const QList<QByteArray> tokens = QByteArray::fromStdString(text).simplified().split(' ');
    QList<QByteArray> operands;
    for (const QByteArray &token : tokens) {
        if (token == "Tf") {
            // The size is the last operand of Tf. A negative one becomes 0 and so means fitting
            // the widget.
            if (!operands.isEmpty())
                result.size = std::max(0.0, operands.last().toDouble());
        } else if (token == "g" || token == "rg" || token == "k") {
            result.colour = operands.join(' ') + ' ' + token;
        }
        // An empty string splits into one empty token, so emptiness is tested before front() is
        // called. An operator matches none of these beginnings and therefore clears the operands
        // it has just used.
        if (token.isEmpty() || token.front() == '/' || token.front() == '-' || token.front() == '.' ||
            (token.front() >= '0' && token.front() <= '9'))
            operands.append(token);
        else
            operands.clear();
    }
    return result;
}

// One widget's text, laid out and placed, waiting for its faces' subsets.
struct WidgetText {
    QPDFAnnotationObjectHelper widget;
    double width = 0, height = 0, size = 12;
    QByteArray colour;
    QList<PlacedGlyph> glyphs; // in points
    QStringList clusters;
};

// Lays the value out in thousandths of the font size, with y running down, then converts to points
// from the bottom-left of the box, with y running up. The size is settled before any glyph is
// converted.
WidgetText placeText(TextLayout &layout, QPDFFormFieldObjectHelper &field, QPDFAnnotationObjectHelper widget,
                     const QString &value, QString &missing)
{
    // The text goes into the appearance's own box, which the viewer fits to the
    // widget's rectangle.
    QPDFObjectHandle::Rectangle rect = widget.getRect();
    QPDFObjectHandle existing = widget.getAppearanceStream("/N");
    if (existing.isStream() && existing.getDict().getKey("/BBox").isRectangle())
        rect = existing.getDict().getKey("/BBox").getArrayAsRectangle();
    WidgetText out{widget, rect.urx - rect.llx, rect.ury - rect.lly, 12, {}, {}, {}};
    const DefaultAppearance da = parseDefaultAppearance(field.getDefaultAppearance());
    out.colour = da.colour;
    // The flag bit means multiline only for text fields, so the field type is checked as well.
    const bool multiline = field.getFieldType() == "/Tx" && (field.getFlags() & (1 << 12));
    // At least one point is kept, so that a tiny widget still gives a positive size and line
    // width.
    const double innerWidth = std::max(1.0, out.width - 2 * kPadding);
    const double innerHeight = std::max(1.0, out.height - 2 * kPadding);
    const Face &first = *layout.faces().first();
    // The face's descent is negative, so subtracting it adds the depth: 900 and -300 give 1.2
    // times the size.
    const double lineEm = (first.ascent - first.descent) / 1000.0;
    // An automatic size is at most 12 and lets one line fit the height: 12 points of inner height
    // at 1.2 per line give size 10.
    out.size = da.size > 0 ? da.size : std::min(12.0, innerHeight / lineEm);
    // The width limit is in thousandths of the size: 120 points at size 12 are 10000. A
    // single-line field passes 0 instead of a limit.
    LaidOutText text = layout.layOut(value, multiline ? innerWidth * 1000.0 / out.size : 0);
    // Shrinks an automatic single line to the width: 20000 thousandths at size 12 take 240 points,
    // so an inner width of 120 gives size 6. The layout stays valid because it does not depend on
    // the size; multiline text is left out since its line breaks were computed for the old size.
    if (da.size <= 0 && !multiline && text.naturalWidth * out.size / 1000.0 > innerWidth)
        out.size = std::max(4.0, innerWidth * 1000.0 / text.naturalWidth);
    missing += text.missing;
    out.clusters = text.clusters;

    const double scale = out.size / 1000.0;
    const int quadding = field.getQuadding();
    double firstBaseline = 0; // in points from the bottom
    // Multiline text starts at the top, one ascent below the padding.
    if (multiline || text.lines.isEmpty()) {
        firstBaseline = out.height - kPadding - first.ascent * scale;
    } else {
        const LineMetrics &line = text.lines.first();
        const double ascent = line.ascent * scale, descent = line.descent * scale;
        // Centres the line vertically. With height 20, ascent 9 and descent 3 the baseline is at 7
        // and the line spans 4 to 16. A line's descent is counted as a positive depth here, unlike
        // the face's.
        firstBaseline = (out.height - ascent - descent) / 2 + descent;
    }
    const double firstLineBaseline =
        text.lines.isEmpty() ? 0 : text.lines.first().y + text.lines.first().ascent;
    for (int i = 0; i < text.glyphs.size(); ++i) {
        const PlacedGlyph &glyph = text.glyphs[i];
        const LineMetrics &line = text.lines[text.glyphLines[i]];
        // With 100 points inside and a line of 60, 40 are free: centring shifts by 20, right
        // alignment by 40. The value is negative for a line that is too wide, which then reaches
        // past the left padding.
        const double free = innerWidth - line.naturalWidth * scale;
        const double shift = quadding == 1 ? free / 2 : quadding == 2 ? free : 0;
        out.glyphs.append({glyph.face, glyph.glyph, kPadding + shift + glyph.x * scale,
                           firstBaseline - (glyph.y - firstLineBaseline) * scale, glyph.cluster, glyph.text});
    }
    return out;
}

// The dictionary is made indirect before it is filled, so the widgets' resources all refer to one
// font object.
QPDFObjectHandle type0Font(QPDF &q, const Face &face, const Subset &subset, const GlyphTexts &texts)
{
    QPDFObjectHandle font = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
    writeType0Font(q, font, face, subset, texts);
    return font;
}

// The name without its slash, as handed to glyphOperators; drawFieldTexts adds the slash for the
// resource key. Both must come from here, or the content would select a font its resources lack.
QByteArray fontKey(int face)
{
    return "BrU" + QByteArray::number(face);
}

// The text operators of a widget, clipped to its box.
QByteArray textContent(const WidgetText &text, const QList<FacePtr> &faces, const GlyphTexts &texts)
{
    // The clip lies one point inside each edge, hence the width and height less 2. The q and Q
    // pair keeps the clip and colour from affecting content that follows.
    return "q\n" + pdfNumber(1) + ' ' + pdfNumber(1) + ' ' + pdfNumber(text.width - 2) + ' ' +
           pdfNumber(text.height - 2) + " re W n\nBT\n" + text.colour + '\n' +
           glyphOperators(text.glyphs, text.clusters, text.size, faces, texts, fontKey) + "ET\nQ\n";
}

// The widget's normal appearance with its text block in place of the old one,
// or a new appearance when it has none.
void writeAppearance(QPDF &q, const WidgetText &text, const QByteArray &content, QPDFObjectHandle fonts)
{
    QPDFAnnotationObjectHelper widget = text.widget;
    QPDFObjectHandle annotation = widget.getObjectHandle();
    QPDFObjectHandle stream = widget.getAppearanceStream("/N");
    std::string old;
    if (stream.isStream()) {
        // The data is decoded, since the search below needs the plain operators.
        auto data = stream.getStreamData(qpdf_dl_generalized);
        old.assign(reinterpret_cast<const char *>(data->getBuffer()), data->getSize());
    }
    QByteArray body = "/Tx BMC\n" + content + "EMC\n";
    // Only the part from the first "/Tx BMC" to the last "EMC" is replaced, so a background or
    // border drawn around it survives. Without such a block the new body replaces the whole
    // content.
    const size_t begin = old.find("/Tx BMC");
    const size_t end = begin == std::string::npos ? std::string::npos : old.rfind("EMC");
    if (end != std::string::npos && end > begin)
        body = QByteArray::fromStdString(old.substr(0, begin)) + body +
               QByteArray::fromStdString(old.substr(end + 3));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    if (stream.isStream()) {
        QPDFObjectHandle existing = stream.getDict().getKey("/Resources");
        // Copied because other appearances may share the same dictionary.
        if (existing.isDictionary())
            resources = existing.shallowCopy();
        // The null filter and parameters mark the new data as unencoded, whatever the old stream
        // used.
        stream.replaceStreamData(body.toStdString(), QPDFObjectHandle::newNull(),
                                 QPDFObjectHandle::newNull());
    } else {
        stream = QPDFObjectHandle::newStream(&q, body.toStdString());
        auto dict = stream.getDict();
        dict.replaceKey("/Type", name("/XObject"));
        dict.replaceKey("/Subtype", name("/Form"));
        dict.replaceKey("/BBox", qpdf_helpers::rect(0, 0, text.width, text.height));
        auto appearance = annotation.getKey("/AP");
        if (!appearance.isDictionary()) {
            appearance = QPDFObjectHandle::newDictionary();
            annotation.replaceKey("/AP", appearance);
        }
        appearance.replaceKey("/N", stream);
        // An appearance state selects among several entries under /N, which is now a single
        // stream.
        annotation.removeKey("/AS");
    }
    QPDFObjectHandle fontResources = resources.getKey("/Font");
    // Fonts already there are kept, as the preserved content may use them; the copy again protects
    // a shared dictionary.
    fontResources =
        fontResources.isDictionary() ? fontResources.shallowCopy() : QPDFObjectHandle::newDictionary();
    for (const std::string &key : fonts.getKeys())
        fontResources.replaceKey(key, fonts.getKey(key));
    resources.replaceKey("/Font", fontResources);
    stream.getDict().replaceKey("/Resources", resources);
}

} // namespace

// The same files that PdfFont::standard gives to regular Helvetica.
QStringList defaultFieldFontFiles()
{
    return faceFiles(false, false);
}

QList<PdfUndrawnCharacters> drawFieldTexts(QPDF &q, const QList<QPDFFormFieldObjectHelper> &fields,
                                           const PdfFieldFonts &fonts)
{
    QList<PdfUndrawnCharacters> undrawn;
    // Returns before any face is loaded, so a form with nothing to draw cannot fail for lack of
    // fonts.
    if (fields.isEmpty())
        return undrawn;
    TextLayout layout(facesOf(fonts.files, fonts.installedFallback), fonts.installedFallback);
    QPDFAcroFormDocumentHelper form(q);
    QList<WidgetText> texts;
    for (QPDFFormFieldObjectHelper field : fields) {
        const QString value = QString::fromStdString(field.getValueAsString());
        QString missing;
        for (QPDFAnnotationObjectHelper &widget : form.getAnnotationsForField(field)) {
            QString widgetMissing;
            texts.append(placeText(layout, field, widget, value, widgetMissing));
            // A field's widgets show the same value, so the missing characters are reported once
            // per field, from the first widget that has some.
            if (missing.isEmpty())
                missing = widgetMissing;
        }
        if (!missing.isEmpty())
            undrawn.append({QString::fromStdString(field.getFullyQualifiedName()), missing});
    }

    // What the glyphs stand for across all the fields, which share the fonts.
    const QList<FacePtr> &faces = layout.faces();
    GlyphTexts glyphTexts;
    // Indexed by face, like the subsets below; sized only after all texts are placed.
    QList<QSet<quint32>> used(faces.size());
    for (const WidgetText &text : texts) {
        for (const PlacedGlyph &glyph : text.glyphs)
            used[glyph.face].insert(glyph.glyph);
        addGlyphTexts(glyphTexts, faces, text.glyphs);
    }
    QList<Subset> subsets(faces.size());
    auto fontResources = QPDFObjectHandle::newDictionary();
    for (int f = 0; f < faces.size(); ++f) {
        // A face that drew nothing is not embedded.
        if (used[f].isEmpty())
            continue;
        subsets[f] = subsetOf(*faces[f], used[f]);
        // The glyph texts must follow the subset's glyph numbers before the font and the content
        // are written from them.
        glyphTexts.renumber(faces[f].get(), subsets[f].glyphs);
        fontResources.replaceKey('/' + fontKey(f).toStdString(),
                                 type0Font(q, *faces[f], subsets[f], glyphTexts));
    }
    for (const WidgetText &text : texts)
        writeAppearance(q, text, textContent(text, faces, glyphTexts), fontResources);
    return undrawn;
}

QList<PdfUndrawnCharacters> drawTextsBeyondWindows1252(QPDF &q, const PdfFieldFonts &fonts)
{
    QList<QPDFFormFieldObjectHelper> fields;
    for (auto &field : QPDFAcroFormDocumentHelper(q).getFormFields()) {
        // A list box is a choice field too, but without this flag, and is left as it is.
        const bool combo = field.isChoice() && (field.getFlags() & (1 << 17));
        if ((field.isText() || combo) && !PdfFont::encodes(QString::fromStdString(field.getValueAsString())))
            fields.append(field);
    }
    return drawFieldTexts(q, fields, fonts);
}

} // namespace pdf
