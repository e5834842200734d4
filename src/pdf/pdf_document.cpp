/*
 * Keeps a document as sections, pages, bookmarks and attachments in memory, and turns it into PDF
 * bytes with qpdf when save() is called. Until then pages only record drawings, links and fields,
 * in client coordinates that start below the section's top and run downwards; toPdf() converts
 * them. save() first gathers the text of all drawings, then writes the pages, and only then the
 * glyph fonts, links, form fields and outline, which need the finished page objects or the full
 * set of glyphs. Links and bookmarks point to pages by address, so their targets must belong to
 * the same document.
 */
#include "pdf/pdf_document.h"

#include "pdf/pdf_field_text.h"
#include "pdf/pdf_qpdf.h"
#include "pdf/pdf_shaped_text.h"

#include <QFile>
#include <QHash>
#include <QTimeZone>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>

namespace pdf {

// Read from the Qt resources compiled into the program. A missing resource throws, so an archival
// save fails instead of giving a file without its colour profile.
QByteArray srgbProfile()
{
    QFile file(QStringLiteral(":/pdf/icc/sRGB.icc"));
    if (!file.open(QIODevice::ReadOnly))
        throw PdfError("the sRGB colour profile cannot be read");
    return file.readAll();
}

// ---- pages and sections ----

PdfPage::PdfPage(PdfDocument &document, PdfSection &section)
    : _document(&document), _section(&section),
      _graphics(QSizeF(PdfDocument::kPageWidth - 2 * PdfDocument::kMargin,
                       PdfDocument::kPageHeight - 2 * PdfDocument::kMargin))
{
    // PDF/A-1 forbids transparency, so the drawing is told before anything is drawn; save() also
    // writes its alphas as opaque at that level.
    _graphics.setTransparencyAllowed(document.conformance() != PdfConformance::A1B);
}

// Worked out at each call from the section's current top and bottom. toPdf() reads the same top,
// so the client area and the place of its origin stay in step.
QSizeF PdfPage::clientSize() const
{
    double height = PdfDocument::kPageHeight - 2 * PdfDocument::kMargin;
    if (_section->top())
        height -= _section->top()->bounds().height();
    if (_section->bottom())
        height -= _section->bottom()->bounds().height();
    return {PdfDocument::kPageWidth - 2 * PdfDocument::kMargin, height};
}

int PdfPage::index() const
{
    return _document->indexOf(*this);
}

// Keeps the target's address, not its index, so pages inserted later do not shift the link. save()
// finds the target's page object by that address.
void PdfPage::addDocumentLink(const QRectF &bounds, const PdfPage &target, QPointF destination)
{
    _links.push_back({bounds, &target, destination});
}

// Client y runs down from below the section's top, PDF y runs up from the page's lower edge, hence
// the subtraction. With a margin of 40, a top 50 high and a page 842 high, client (10, 20) becomes
// (50, 732).
QPointF PdfPage::toPdf(QPointF client) const
{
    const double top = PdfDocument::kMargin + (_section->top() ? _section->top()->bounds().height() : 0);
    return {PdfDocument::kMargin + client.x(), PdfDocument::kPageHeight - top - client.y()};
}

PdfPage &PdfSection::addPage()
{
    return _document->addPageTo(*this);
}

// The returned reference stays valid when more children are added, because the vector moves the
// owning pointers and not the bookmarks. It can be used to build deeper levels.
PdfBookmark &PdfBookmark::add(const QString &childTitle, const PdfPage &childPage, QPointF childLocation,
                              PdfColor childColor)
{
    children.push_back(std::make_unique<PdfBookmark>(childTitle, &childPage, childLocation, childColor));
    return *children.back();
}

// ---- document ----

PdfDocument::PdfDocument(PdfConformance conformance) : _conformance(conformance) {}
PdfDocument::~PdfDocument() = default;

PdfSection &PdfDocument::addSection()
{
    _sections.push_back(std::make_unique<PdfSection>(*this));
    return *_sections.back();
}

// The page goes to the section added last, which is made first when the document has none. That
// need not be the end of the document: see addPageTo().
PdfPage &PdfDocument::addPage()
{
    if (_sections.empty())
        addSection();
    return addPageTo(*_sections.back());
}

PdfPage &PdfDocument::addPageTo(PdfSection &section)
{
    // A section's pages stay together: a page goes after the section's last one.
    size_t position = _pages.size();
    // The scan keeps the last match: with pages A1, A2, B1, a new page of A goes to index 2,
    // before B1. A section without pages keeps the starting position and goes to the end, so
    // sections appear in the order of their first pages, not of their creation.
    for (size_t i = 0; i < _pages.size(); ++i) {
        if (&_pages[i]->section() == &section)
            position = i + 1;
    }
    // Only the owning pointers shift, so references to pages stay valid, while index() grows by
    // one for the pages behind the new one.
    auto inserted =
        _pages.insert(_pages.begin() + qsizetype(position), std::make_unique<PdfPage>(*this, section));
    return **inserted;
}

// Compares addresses and gives -1 for a page that this document does not hold. The index counts
// from 0; the page numbers drawn by save() are one higher.
int PdfDocument::indexOf(const PdfPage &page) const
{
    for (size_t i = 0; i < _pages.size(); ++i) {
        if (_pages[i].get() == &page)
            return int(i);
    }
    return -1;
}

// Text that flows on reuses the following page if the section already has one, and otherwise adds
// one. As a section's pages stay together, a page added here comes directly after the given one,
// even when other sections follow.
PdfPage &PdfDocument::nextPage(const PdfPage &page)
{
    const int index = indexOf(page);
    if (index >= 0 && index + 1 < pageCount() && &_pages[size_t(index + 1)]->section() == &page.section())
        return *_pages[size_t(index + 1)];
    return page.section().addPage();
}

// Adds a top-level entry; the deeper levels hang on the bookmark it returns. The page is kept by
// address and must be one of this document's, since save() looks it up among the pages it wrote.
PdfBookmark &PdfDocument::addBookmark(const QString &title, const PdfPage &page, QPointF location,
                                      PdfColor color)
{
    _bookmarks.push_back(std::make_unique<PdfBookmark>(title, &page, location, color));
    return *_bookmarks.back();
}

// Refused here and not in save(), so the caller learns of it at the attachment that causes it.
void PdfDocument::addAttachment(PdfAttachment attachment)
{
    if (_conformance == PdfConformance::A1B || _conformance == PdfConformance::A2B)
        throw PdfError("this PDF/A level allows no attachments");
    _attachments.push_back(std::move(attachment));
}

namespace {

using qpdf_helpers::name;
using qpdf_helpers::real;

} // namespace

// A face without a font file becomes a plain Type 1 reference to a font that the viewer supplies,
// with no widths or descriptor. Any other face is embedded whole as TrueType, with both. Callers
// go through ResourceObjects::font(), which keeps one object for each face.
QPDFObjectHandle qpdf_helpers::fontObject(QPDF &q, const PdfFontFace &face)
{
    auto font = QPDFObjectHandle::newDictionary();
    font.replaceKey("/Type", name("/Font"));
    font.replaceKey("/BaseFont", name("/" + face.baseName.toStdString()));
    font.replaceKey("/Encoding", name("/WinAnsiEncoding"));
    if (face.fontFile.isEmpty()) {
        font.replaceKey("/Subtype", name("/Type1"));
        return q.makeIndirectObject(font);
    }
    font.replaceKey("/Subtype", name("/TrueType"));
    // These two numbers and the loop below belong together: a reader expects LastChar - FirstChar
    // + 1 widths, here 255 - 32 + 1 = 224, the first one for code 32.
    font.replaceKey("/FirstChar", QPDFObjectHandle::newInteger(32));
    font.replaceKey("/LastChar", QPDFObjectHandle::newInteger(255));
    auto widths = QPDFObjectHandle::newArray();
    for (int code = 32; code < 256; ++code)
        widths.appendItem(real(face.widths[size_t(code)]));
    font.replaceKey("/Widths", widths);
    auto file = QPDFObjectHandle::newStream(&q, face.fontFile.toStdString());
    // The length of the font program before any compression, which the format asks for with
    // TrueType files.
    file.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(face.fontFile.size()));
    auto descriptor = QPDFObjectHandle::newDictionary();
    descriptor.replaceKey("/Type", name("/FontDescriptor"));
    descriptor.replaceKey("/FontName", name("/" + face.baseName.toStdString()));
    descriptor.replaceKey("/Flags", QPDFObjectHandle::newInteger(32)); // non-symbolic
    auto box = QPDFObjectHandle::newArray();
    for (const double value : face.bbox)
        box.appendItem(real(value));
    descriptor.replaceKey("/FontBBox", box);
    descriptor.replaceKey("/ItalicAngle", QPDFObjectHandle::newInteger(0));
    descriptor.replaceKey("/Ascent", real(face.ascent));
    descriptor.replaceKey("/Descent", real(face.descent));
    descriptor.replaceKey("/CapHeight", real(face.capHeight));
    // Chosen by weight alone, not measured from the font.
    descriptor.replaceKey("/StemV", QPDFObjectHandle::newInteger(face.bold ? 120 : 80));
    descriptor.replaceKey("/FontFile2", file);
    font.replaceKey("/FontDescriptor", q.makeIndirectObject(descriptor));
    return q.makeIndirectObject(font);
}

// JPEG bytes are embedded as they are, and the viewer decodes them. Other pictures are given as
// raw samples without a filter, which a reader takes as rows of 8-bit RGB: 10 by 10 pixels need
// 300 bytes.
QPDFObjectHandle qpdf_helpers::imageObject(QPDF &q, const PdfBitmap &image)
{
    auto stream = QPDFObjectHandle::newStream(&q);
    if (image.isJpeg())
        stream.replaceStreamData(image.data().toStdString(), name("/DCTDecode"), QPDFObjectHandle::newNull());
    else
        stream.replaceStreamData(image.data().toStdString(), QPDFObjectHandle::newNull(),
                                 QPDFObjectHandle::newNull());
    auto dict = stream.getDict();
    dict.replaceKey("/Type", name("/XObject"));
    dict.replaceKey("/Subtype", name("/Image"));
    dict.replaceKey("/Width", QPDFObjectHandle::newInteger(image.width()));
    dict.replaceKey("/Height", QPDFObjectHandle::newInteger(image.height()));
    // Only a JPEG can be stored as grey; raw samples count as three components even if the picture
    // looks grey.
    dict.replaceKey("/ColorSpace", name(image.isJpeg() && image.isGray() ? "/DeviceGray" : "/DeviceRGB"));
    dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    // PDF keeps opacity in a second, grey picture, one byte per pixel, here of the same size as
    // the colours. Without alpha no mask is written and the picture is opaque.
    if (!image.alpha().isEmpty()) {
        auto mask = QPDFObjectHandle::newStream(&q, image.alpha().toStdString());
        auto maskDict = mask.getDict();
        maskDict.replaceKey("/Type", name("/XObject"));
        maskDict.replaceKey("/Subtype", name("/Image"));
        maskDict.replaceKey("/Width", QPDFObjectHandle::newInteger(image.width()));
        maskDict.replaceKey("/Height", QPDFObjectHandle::newInteger(image.height()));
        maskDict.replaceKey("/ColorSpace", name("/DeviceGray"));
        maskDict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
        dict.replaceKey("/SMask", mask);
    }
    return stream;
}

namespace {

using qpdf_helpers::fontObject;
using qpdf_helpers::imageObject;

// Objects shared by all pages, made on first use.
struct ResourceObjects {
    QPDF &q;
    bool opaque; // PDF/A-1: no transparency at all
    // Fonts and images share this map, keyed by the address of the shared face or bitmap. A
    // picture drawn on ten pages is therefore written once, but two bitmaps with equal content are
    // written twice. The map does not keep its keys alive; the drawings' resources do.
    QHash<const void *, QPDFObjectHandle> objects;

    QPDFObjectHandle font(const std::shared_ptr<const PdfFontFace> &face)
    {
        auto found = objects.find(face.get());
        if (found == objects.end())
            found = objects.insert(face.get(), fontObject(q, *face));
        return found.value();
    }
    QPDFObjectHandle image(const std::shared_ptr<const PdfBitmap> &image)
    {
        auto found = objects.find(image.get());
        if (found == objects.end())
            found = objects.insert(image.get(), imageObject(q, *image));
        return found.value();
    }
    // A face of text beyond the standard fonts: one font for the document, cut
    // down to its glyphs once every page has drawn (finishGlyphFonts).
    struct GlyphFont {
        QPDFObjectHandle object;
        std::shared_ptr<const shaped::Face> face;
        QSet<quint32> glyphs;
    };
    QHash<const void *, GlyphFont> glyphFonts;

    // Hands out an empty indirect dictionary at the first use, so pages can refer to the font
    // before its glyphs are known. finishGlyphFonts() fills that same object later, and the pages
    // see the result through their references.
    QPDFObjectHandle glyphFont(const PdfGlyphUse &use)
    {
        auto found = glyphFonts.find(use.face.get());
        if (found == glyphFonts.end())
            found = glyphFonts.insert(
                use.face.get(), {q.makeIndirectObject(QPDFObjectHandle::newDictionary()), use.face, {}});
        // Collects over all drawings: glyphs 5 and 9 on one page and 9 and 12 on another give a
        // font with 5, 9 and 12.
        found->glyphs.unite(use.glyphs);
        return found->object;
    }
    // Has to run after the last add(), since glyphs reported later would be missing from the
    // subset. It needs the same texts that the page contents were written with, because the codes
    // in the contents and in the font both depend on them.
    void finishGlyphFonts(const shaped::GlyphTexts &texts)
    {
        for (const GlyphFont &font : std::as_const(glyphFonts))
            shaped::writeType0Font(q, font.object, *font.face,
                                   shaped::subsetOf(*font.face, font.glyphs, true), texts);
    }
    // Merges the resources of one drawing into a page's dictionary, which the section's top, its
    // bottom and the page itself share. An existing key is replaced, so a key used by two of these
    // drawings must stand for the same resource in both.
    void add(QPDFObjectHandle &resources, const PdfResourceUse &use)
    {
        // Makes the category on first need, so a page lists only the kinds it uses. The returned
        // handle refers to the dictionary inside resources, so keys set on it land there.
        auto ensure = [&](const char *key) {
            if (!resources.hasKey(key))
                resources.replaceKey(key, QPDFObjectHandle::newDictionary());
            return resources.getKey(key);
        };
        for (const auto &[key, face] : use.fonts)
            ensure("/Font").replaceKey("/" + key.toStdString(), font(face));
        for (const auto &[key, bitmap] : use.images)
            ensure("/XObject").replaceKey("/" + key.toStdString(), image(bitmap));
        for (const PdfGlyphUse &glyphs : use.glyphFonts)
            ensure("/Font").replaceKey("/" + glyphs.key.toStdString(), glyphFont(glyphs));
        for (const auto &[key, alpha] : use.alphas) {
            auto state = QPDFObjectHandle::newDictionary();
            state.replaceKey("/Type", name("/ExtGState"));
            // CA applies to strokes and ca to fills. In PDF/A-1 the state is still written under
            // its key, so content that selects it finds it, but with full opacity.
            state.replaceKey("/CA", real(opaque ? 1.0 : alpha));
            state.replaceKey("/ca", real(opaque ? 1.0 : alpha));
            ensure("/ExtGState").replaceKey("/" + key.toStdString(), state);
        }
    }
};

// Moves the origin to (x, top), the place of the drawing's upper left corner in PDF coordinates.
// The q and Q around it undo the shift, so the next drawing on the page starts from the page's own
// origin again. The page number and count let one drawing give different text on each page.
QByteArray placed(const PdfGraphics &graphics, double x, double top, int pageNumber, int pageCount,
                  const shaped::GlyphTexts &texts)
{
    return "q 1 0 0 1 " + pdfNumber(x) + ' ' + pdfNumber(top) + " cm\n" +
           graphics.content(pageNumber, pageCount, texts) + "Q\n";
}

// Expects a point in PDF coordinates, as toPdf() gives it. The closing 0 is the zoom and leaves
// the reader's current zoom unchanged.
QPDFObjectHandle destination(QPDFObjectHandle page, QPointF point)
{
    auto array = QPDFObjectHandle::newArray();
    array.appendItem(page);
    array.appendItem(name("/XYZ"));
    array.appendItem(real(point.x()));
    array.appendItem(real(point.y()));
    array.appendItem(QPDFObjectHandle::newInteger(0));
    return array;
}

// Writes the items as one level of the outline under parent; gives the number of
// items shown when everything is open.
int writeOutline(QPDF &q, const std::vector<std::unique_ptr<PdfBookmark>> &items, QPDFObjectHandle parent,
                 const QHash<const PdfPage *, QPDFObjectHandle> &pages)
{
    std::vector<QPDFObjectHandle> written;
    int count = 0;
    for (const auto &item : items) {
        // Indirect from the start, because the neighbours, the children and the parent all refer
        // to this entry, partly before it is complete.
        auto entry = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
        entry.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(item->title.toStdString()));
        entry.replaceKey("/Parent", parent);
        entry.replaceKey("/Dest", destination(pages.value(item->page), item->page->toPdf(item->location)));
        auto color = QPDFObjectHandle::newArray();
        // Colour parts go from 0..255 to PDF's 0..1, so 51 becomes 0.2.
        color.appendItem(real(item->color.r / 255.0));
        color.appendItem(real(item->color.g / 255.0));
        color.appendItem(real(item->color.b / 255.0));
        entry.replaceKey("/C", color);
        // Links the entry with the one before it in both directions. The first entry gets no /Prev
        // and the last no /Next, which is how a reader finds the ends.
        if (!written.empty()) {
            entry.replaceKey("/Prev", written.back());
            written.back().replaceKey("/Next", entry);
        }
        written.push_back(entry);
        ++count;
        if (!item->children.empty()) {
            const int below = writeOutline(q, item->children, entry, pages);
            // A positive count shows the entry opened. If A holds B and C, and C holds D, then C
            // gets 1, A gets 3, and the call for A's level returns 4.
            entry.replaceKey("/Count", QPDFObjectHandle::newInteger(below));
            count += below;
        }
    }
    if (!written.empty()) {
        parent.replaceKey("/First", written.front());
        parent.replaceKey("/Last", written.back());
    }
    return count;
}

// Converted to UTC first, so the fixed offset at the end is right for any input: 14:30 at +02:00
// is written as 12:30 with a zero offset.
QString pdfDate(const QDateTime &when)
{
    return when.toUTC().toString(QStringLiteral("'D:'yyyyMMddHHmmss")) + QStringLiteral("+00'00'");
}

// The same instant as pdfDate(), also to the second, so that the metadata and the document
// information agree, as PDF/A-1 demands.
QString xmpDate(const QDateTime &when)
{
    return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("+00:00");
}

// A title such as "A & B" would otherwise make the packet malformed XML.
QByteArray xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

QByteArray xmpPacket(PdfConformance conformance, const QString &title, const QDateTime &created)
{
    // Whatever is neither A1B nor A2B counts as part 3, None included, so a document without a
    // PDF/A level must not get here; save() checks that before it calls writeArchivalParts().
    const int part = conformance == PdfConformance::A1B ? 1 : conformance == PdfConformance::A2B ? 2 : 3;
    const QByteArray date = xmpDate(created).toUtf8();
    QByteArray xmp = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                     "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                     " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                     "  <rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                     "   <pdfaid:part>" +
                     QByteArray::number(part) +
                     "</pdfaid:part>\n"
                     "   <pdfaid:conformance>B</pdfaid:conformance>\n"
                     "  </rdf:Description>\n"
                     "  <rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
                     "   <pdf:Producer>Brevalo</pdf:Producer>\n"
                     "  </rdf:Description>\n"
                     "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
                     "   <xmp:CreateDate>" +
                     date + "</xmp:CreateDate>\n   <xmp:ModifyDate>" + date +
                     "</xmp:ModifyDate>\n"
                     "  </rdf:Description>\n";
    // Left out when empty, just as save() leaves out /Title, so the two descriptions match.
    if (!title.isEmpty())
        xmp += "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
               "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
               xmlEscaped(title) + "</rdf:li></rdf:Alt></dc:title>\n  </rdf:Description>\n";
    xmp += " </rdf:RDF>\n</x:xmpmeta>\n";
    // Room for editing in place, as the packet format expects.
    xmp += QByteArray(20, ' ') + "\n<?xpacket end=\"w\"?>";
    return xmp;
}

// Adds what a PDF/A file needs beside its pages: metadata that names the level, and an output
// intent whose profile fixes what the device RGB colours mean.
void writeArchivalParts(QPDF &q, PdfConformance conformance, const QString &title, const QDateTime &created)
{
    auto root = q.getRoot();
    auto metadata = QPDFObjectHandle::newStream(&q, xmpPacket(conformance, title, created).toStdString());
    metadata.getDict().replaceKey("/Type", name("/Metadata"));
    metadata.getDict().replaceKey("/Subtype", name("/XML"));
    root.replaceKey("/Metadata", metadata);

    auto profile = QPDFObjectHandle::newStream(&q, srgbProfile().toStdString());
    // The number of colour components, which must fit the profile: three for RGB.
    profile.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(3));
    auto intent = QPDFObjectHandle::newDictionary();
    intent.replaceKey("/Type", name("/OutputIntent"));
    // This identifier serves every PDF/A part, not just part 1, so it does not vary with the
    // level.
    intent.replaceKey("/S", name("/GTS_PDFA1"));
    intent.replaceKey("/OutputConditionIdentifier", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/Info", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/DestOutputProfile", profile);
    auto intents = QPDFObjectHandle::newArray();
    intents.appendItem(q.makeIndirectObject(intent));
    root.replaceKey("/OutputIntents", intents);
}

// Writes each file as an embedded stream with a file specification around it, then lists the
// specifications in the document's name tree, where viewers look for attachments. Archival files
// list them a second time under /AF. The modification date is the document's creation time, as
// attachments bring none of their own here.
void writeAttachments(QPDF &q, const std::vector<PdfAttachment> &attachments, const QDateTime &created,
                      bool archival)
{
    auto names = QPDFObjectHandle::newArray();
    auto related = QPDFObjectHandle::newArray();
    for (const PdfAttachment &attachment : attachments) {
        auto file = QPDFObjectHandle::newStream(&q, attachment.data.toStdString());
        auto fileDict = file.getDict();
        fileDict.replaceKey("/Type", name("/EmbeddedFile"));
        fileDict.replaceKey("/Subtype", name("/" + attachment.mimeType.toStdString()));
        auto params = QPDFObjectHandle::newDictionary();
        params.replaceKey("/Size", QPDFObjectHandle::newInteger(attachment.data.size()));
        params.replaceKey("/ModDate", QPDFObjectHandle::newString(pdfDate(created).toStdString()));
        fileDict.replaceKey("/Params", params);
        auto embedded = QPDFObjectHandle::newDictionary();
        embedded.replaceKey("/F", file);
        embedded.replaceKey("/UF", file);
        auto spec = QPDFObjectHandle::newDictionary();
        spec.replaceKey("/Type", name("/Filespec"));
        // /F is the older plain name and /UF the Unicode one; readers that know /UF prefer it, so
        // names outside Latin text depend on it.
        spec.replaceKey("/F", QPDFObjectHandle::newString(attachment.fileName.toStdString()));
        spec.replaceKey("/UF", QPDFObjectHandle::newUnicodeString(attachment.fileName.toStdString()));
        spec.replaceKey("/Desc", QPDFObjectHandle::newUnicodeString(attachment.description.toStdString()));
        spec.replaceKey("/EF", embedded);
        // PDF/A-3 wants the relation of each embedded file to the document stated, together with
        // the /AF list below.
        if (archival)
            spec.replaceKey("/AFRelationship", name("/Data"));
        spec = q.makeIndirectObject(spec);
        // The name tree is a flat array in which names and specifications alternate, so two files
        // give four items; both appends must stay together.
        names.appendItem(QPDFObjectHandle::newUnicodeString(attachment.fileName.toStdString()));
        names.appendItem(spec);
        related.appendItem(spec);
    }
    auto tree = QPDFObjectHandle::newDictionary();
    tree.replaceKey("/Names", names);
    auto nameDict = QPDFObjectHandle::newDictionary();
    nameDict.replaceKey("/EmbeddedFiles", tree);
    q.getRoot().replaceKey("/Names", nameDict);
    if (archival)
        q.getRoot().replaceKey("/AF", related);
}

// Fills the box grey and then white, one unit smaller on each side, which leaves a border one unit
// wide. The tick is character 4 of ZapfDingbats. In a box of 14 by 14 its size is 11.2, and it
// starts at x = (14 - 8.4) / 2 = 2.8 and y = (14 - 7.84) / 2 = 3.08, so it sits about in the
// middle.
QByteArray checkAppearance(bool on, double width, double height)
{
    QByteArray stream = "q 0.6 g 0 0 " + pdfNumber(width) + ' ' + pdfNumber(height) + " re f 1 g 1 1 " +
                        pdfNumber(width - 2) + ' ' + pdfNumber(height - 2) + " re f Q\n";
    if (on) {
        const double size = std::min(width, height) * 0.8;
        stream += "q BT 0 g /ZaDb " + pdfNumber(size) + " Tf " + pdfNumber((width - size * 0.75) / 2) + ' ' +
                  pdfNumber((height - size * 0.7) / 2) + " Td (4) Tj ET Q\n";
    }
    return stream;
}

// The content draws in its own coordinates from (0, 0) to (width, height), and the viewer fits
// that box into the field's rectangle. Content that names a font needs the resources; an empty
// stream does without.
QPDFObjectHandle formStream(QPDF &q, const QByteArray &content, double width, double height,
                            QPDFObjectHandle resources = QPDFObjectHandle::newNull())
{
    auto stream = QPDFObjectHandle::newStream(&q, content.toStdString());
    auto dict = stream.getDict();
    dict.replaceKey("/Type", name("/XObject"));
    dict.replaceKey("/Subtype", name("/Form"));
    dict.replaceKey("/BBox", qpdf_helpers::rect(0, 0, width, height));
    if (!resources.isNull())
        dict.replaceKey("/Resources", resources);
    return stream;
}

// The page's fields as widget annotations merged with their field dictionaries.
void writeFields(QPDF &q, const PdfPage &page, QPDFObjectHandle pageObject, QPDFObjectHandle fields,
                 QPDFObjectHandle formResources)
{
    // save() has already written the links, so fields are added to an existing array; a new one
    // would drop the page's links.
    if (!pageObject.hasKey("/Annots"))
        pageObject.replaceKey("/Annots", QPDFObjectHandle::newArray());
    for (const PdfFormField &field : page.fields()) {
        const QPointF topLeft = page.toPdf(field.bounds.topLeft());
        const QPointF bottomRight = page.toPdf(field.bounds.bottomRight());
        const double width = field.bounds.width(), height = field.bounds.height();
        auto dict = QPDFObjectHandle::newDictionary();
        dict.replaceKey("/Type", name("/Annot"));
        dict.replaceKey("/Subtype", name("/Widget"));
        dict.replaceKey("/T", QPDFObjectHandle::newUnicodeString(field.name.toStdString()));
        // toPdf() turns the y axis round, so the bottom right corner has the smaller y. The
        // rectangle is given as left, bottom, right, top.
        dict.replaceKey("/Rect",
                        qpdf_helpers::rect(topLeft.x(), bottomRight.y(), bottomRight.x(), topLeft.y()));
        // Flag 4 is Print; without it the field would show on screen but not on paper.
        dict.replaceKey("/F", QPDFObjectHandle::newInteger(4));
        dict.replaceKey("/P", pageObject);
        auto characteristics = QPDFObjectHandle::newDictionary();
        characteristics.replaceKey("/BC", QPDFObjectHandle::parse("[0.6 0.6 0.6]"));
        dict.replaceKey("/MK", characteristics);
        // Helv is a key of the form's /DR fonts made in save(), not a font name; both places must
        // use the same key.
        const QByteArray da = "/Helv " + pdfNumber(field.fontSize) + " Tf 0 g";
        switch (field.kind) {
        case PdfFormField::Kind::Text:
            dict.replaceKey("/FT", name("/Tx"));
            dict.replaceKey("/DA", QPDFObjectHandle::newString(da.toStdString()));
            dict.replaceKey("/V", QPDFObjectHandle::newUnicodeString(field.value.toStdString()));
            break;
        case PdfFormField::Kind::ComboBox: {
            dict.replaceKey("/FT", name("/Ch"));
            // PDF counts flag bits from 1, so combo, bit 18, is a shift by 17 (131072). Without it
            // the field would be a list box.
            dict.replaceKey("/Ff", QPDFObjectHandle::newInteger(1 << 17)); // combo
            dict.replaceKey("/DA", QPDFObjectHandle::newString(da.toStdString()));
            auto options = QPDFObjectHandle::newArray();
            for (const QString &item : field.items)
                options.appendItem(QPDFObjectHandle::newUnicodeString(item.toStdString()));
            dict.replaceKey("/Opt", options);
            dict.replaceKey("/V", QPDFObjectHandle::newUnicodeString(field.value.toStdString()));
            break;
        }
        case PdfFormField::Kind::CheckBox: {
            // Only the exact text "Yes" ticks the box; "yes" or "true" leave it off. /V, /AS and
            // the keys of the states below must use the same two names, or the viewer finds no
            // appearance to show.
            const bool on = field.value == QLatin1String("Yes");
            dict.replaceKey("/FT", name("/Btn"));
            dict.replaceKey("/V", name(on ? "/Yes" : "/Off"));
            dict.replaceKey("/AS", name(on ? "/Yes" : "/Off"));
            auto states = QPDFObjectHandle::newDictionary();
            // Both looks are written whatever the value is, so that a viewer can switch between
            // them when the user clicks.
            states.replaceKey(
                "/Yes", formStream(q, checkAppearance(true, width, height), width, height, formResources));
            states.replaceKey(
                "/Off", formStream(q, checkAppearance(false, width, height), width, height, formResources));
            auto appearance = QPDFObjectHandle::newDictionary();
            appearance.replaceKey("/N", states);
            dict.replaceKey("/AP", appearance);
            break;
        }
        // An unsigned field: it has no /V, and its appearance is an empty stream of the field's
        // size.
        case PdfFormField::Kind::Signature: {
            dict.replaceKey("/FT", name("/Sig"));
            auto appearance = QPDFObjectHandle::newDictionary();
            appearance.replaceKey("/N", formStream(q, "", width, height));
            dict.replaceKey("/AP", appearance);
            break;
        }
        }
        // The page's annotations and the form's fields must refer to one and the same object; a
        // direct dictionary would be written out as two separate copies.
        auto object = q.makeIndirectObject(dict);
        pageObject.getKey("/Annots").appendItem(object);
        fields.appendItem(object);
    }
}

} // namespace

// Builds a fresh qpdf document at each call and leaves this one unchanged, so it can be called
// again after more pages are added. The order of the steps matters: page contents need all texts,
// glyph fonts need all contents, and links, fields and bookmarks need the page objects.
QByteArray PdfDocument::save() const
{
    try {
        QPDF q;
        q.emptyPDF();
        // Without a creation time of its own the document takes the clock's, so saves made in
        // different seconds differ. Set one where equal files are wanted.
        const QDateTime created = _created.isValid() ? _created : QDateTime::currentDateTimeUtc();
        ResourceObjects objects{q, _conformance == PdfConformance::A1B, {}, {}};
        QPDFPageDocumentHelper pages(q);
        // Filled by the page loop; links, fields and bookmarks use it to get from a page to its
        // PDF object.
        QHash<const PdfPage *, QPDFObjectHandle> written;
        const int count = pageCount();
        // What the document's glyphs stand for, from all its text: a glyph drawn
        // for several texts gets a code for each.
        shaped::GlyphTexts texts;
        // Done before any content is written, because the codes on the first page may depend on
        // text that comes only on the last.
        for (const auto &page : _pages) {
            for (const auto *part : {page->section().top().get(), page->section().bottom().get()}) {
                if (part)
                    texts.merge(part->graphics().resources().glyphTexts);
            }
            texts.merge(page->graphics().resources().glyphTexts);
        }
        for (int i = 0; i < count; ++i) {
            const PdfPage &page = *_pages[size_t(i)];
            const PdfSection &section = page.section();
            auto resources = QPDFObjectHandle::newDictionary();
            QByteArray content;
            const double left = kMargin;
            // The section's top is drawn anew on each of its pages, since its content may show the
            // page number. Its upper edge lies on the upper margin.
            if (const auto &top = section.top()) {
                content += placed(top->graphics(), left + top->bounds().x(), kPageHeight - kMargin, i + 1,
                                  count, texts);
                objects.add(resources, top->graphics().resources());
            }
            if (const auto &bottom = section.bottom()) {
                // Its upper edge is its height above the lower margin, so the drawing ends on that
                // margin.
                content += placed(bottom->graphics(), left + bottom->bounds().x(),
                                  kMargin + bottom->bounds().height(), i + 1, count, texts);
                objects.add(resources, bottom->graphics().resources());
            }
            // Client (0, 0) is the corner just below the section's top. The page's own drawing
            // comes last and so covers the top and bottom where they overlap.
            const QPointF origin = page.toPdf({0, 0});
            content += placed(page.graphics(), origin.x(), origin.y(), i + 1, count, texts);
            objects.add(resources, page.graphics().resources());

            auto dict = QPDFObjectHandle::newDictionary();
            dict.replaceKey("/Type", name("/Page"));
            // Written as fixed numbers, while positions are computed from kPageWidth and
            // kPageHeight; a change of page size has to touch both.
            dict.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 595 842]"));
            dict.replaceKey("/Resources", resources);
            dict.replaceKey("/Contents", QPDFObjectHandle::newStream(&q, content.toStdString()));
            auto pageObject = q.makeIndirectObject(dict);
            // The false appends the page at the end, so the page tree keeps the order of _pages.
            pages.addPage(QPDFPageObjectHelper(pageObject), false);
            // Read back from the page tree, where the newest page is the last, so the map holds
            // the object that is really part of the document.
            written.insert(&page, q.getAllPages().back());
        }
        objects.finishGlyphFonts(texts);
        // A second pass over the pages, because a link may lead forward to a page that was not yet
        // written during the first.
        for (const auto &page : _pages) {
            if (page->links().empty())
                continue;
            auto annotations = QPDFObjectHandle::newArray();
            for (const PdfPage::Link &link : page->links()) {
                const QPointF topLeft = page->toPdf(link.bounds.topLeft());
                const QPointF bottomRight = page->toPdf(link.bounds.bottomRight());
                auto annotation = QPDFObjectHandle::newDictionary();
                annotation.replaceKey("/Type", name("/Annot"));
                annotation.replaceKey("/Subtype", name("/Link"));
                annotation.replaceKey(
                    "/Rect", qpdf_helpers::rect(topLeft.x(), bottomRight.y(), bottomRight.x(), topLeft.y()));
                annotation.replaceKey("/Border", QPDFObjectHandle::parse("[0 0 0]"));
                annotation.replaceKey(
                    "/Dest", destination(written.value(link.target), link.target->toPdf(link.destination)));
                // PDF/A requires the Print flag on annotations; plain documents go without it.
                if (_conformance != PdfConformance::None)
                    annotation.replaceKey("/F", QPDFObjectHandle::newInteger(4)); // printed
                annotations.appendItem(q.makeIndirectObject(annotation));
            }
            written.value(page.get()).replaceKey("/Annots", annotations);
        }
        // One page with fields is enough for a form; a document without any gets no /AcroForm at
        // all.
        bool hasFields = false;
        for (const auto &page : _pages)
            hasFields = hasFields || !page->fields().empty();
        if (hasFields) {
            auto fonts = QPDFObjectHandle::newDictionary();
            // Reuses the object if a page already draws with this face. The 10 is only needed to
            // ask for a font; fontObject() writes no size.
            fonts.replaceKey("/Helv", objects.font(PdfFont::standard(PdfFontFamily::Helvetica, 10).face()));
            fonts.replaceKey("/ZaDb", q.makeIndirectObject(QPDFObjectHandle::parse(
                                          "<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>")));
            auto resources = QPDFObjectHandle::newDictionary();
            resources.replaceKey("/Font", fonts);
            auto fields = QPDFObjectHandle::newArray();
            for (const auto &page : _pages)
                writeFields(q, *page, written.value(page.get()), fields, resources);
            auto form = QPDFObjectHandle::newDictionary();
            form.replaceKey("/Fields", fields);
            form.replaceKey("/DR", resources);
            // A default for fields that bring no /DA of their own; size 0 lets the viewer choose
            // one that fits.
            form.replaceKey("/DA", QPDFObjectHandle::newString("/Helv 0 Tf 0 g"));
            // qpdf generates appearances only while this is true, and clears it afterwards. So it
            // must be set, and the form attached to the root, before the helper runs.
            form.replaceKey("/NeedAppearances", QPDFObjectHandle::newBool(true));
            q.getRoot().replaceKey("/AcroForm", q.makeIndirectObject(form));
            // Text and choice fields get their appearance from qpdf, and
            // embedded fonts where their values go beyond its Helvetica.
            QPDFAcroFormDocumentHelper(q).generateAppearancesIfNeeded();
            drawTextsBeyondWindows1252(q, {});
        }
        if (!_bookmarks.empty()) {
            // Indirect, as each top-level entry points back to it as its parent.
            auto outlines = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
            outlines.replaceKey("/Type", name("/Outlines"));
            // The call does two things: its result is the count, and on the way it sets /First and
            // /Last on outlines.
            outlines.replaceKey("/Count",
                                QPDFObjectHandle::newInteger(writeOutline(q, _bookmarks, outlines, written)));
            q.getRoot().replaceKey("/Outlines", outlines);
        }
        auto info = QPDFObjectHandle::newDictionary();
        // The same producer stands in xmpPacket(); change both together, since PDF/A-1 wants them
        // equal.
        info.replaceKey("/Producer", QPDFObjectHandle::newString("Brevalo"));
        info.replaceKey("/CreationDate", QPDFObjectHandle::newString(pdfDate(created).toStdString()));
        info.replaceKey("/ModDate", QPDFObjectHandle::newString(pdfDate(created).toStdString()));
        if (!_title.isEmpty())
            info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(_title.toStdString()));
        q.getTrailer().replaceKey("/Info", q.makeIndirectObject(info));
        if (_conformance != PdfConformance::None)
            writeArchivalParts(q, _conformance, _title, created);
        if (!_attachments.empty())
            writeAttachments(q, _attachments, created, _conformance != PdfConformance::None);

        QPDFWriter writer(q);
        writer.setOutputMemory();
        // The identifier from the content, not the clock: the same document, the same file.
        writer.setDeterministicID(true);
        // Object streams came with PDF 1.5 and are forbidden in PDF/A-1, so they would not fit the
        // 1.4 asked for below.
        writer.setObjectStreamMode(qpdf_o_disable);
        // PDF/A-1 builds on PDF 1.4, the later parts on 1.7. This is a minimum, not a fixed
        // version.
        writer.setMinimumPDFVersion(
            _conformance == PdfConformance::None || _conformance == PdfConformance::A1B ? "1.4" : "1.7");
        writer.write();
        return qpdf_helpers::takeBuffer(writer);
    } catch (const PdfError &) {
        // Errors such as the missing colour profile keep their own text; the next handler turns
        // qpdf's exceptions into PdfError, so callers have one type to catch.
        throw;
    } catch (const std::exception &error) {
        throw PdfError(std::string("the document cannot be written: ") + error.what());
    }
}

} // namespace pdf
