/*
 * Turns shaped glyphs into PDF content: it loads TrueType faces, cuts them down to the glyphs
 * used, writes them as Type0 fonts and writes the operators that draw the glyphs. A face comes
 * from loadFace, directly or through facesOf; subsetOf gives its reduced file and new glyph
 * numbers, which writeType0Font puts into the document. The codes that glyphOperators writes and
 * the codes that writeType0Font describes both come from GlyphTexts, so the two must be given
 * matching texts. Loaded faces and font lookups are kept for the process, each behind its own
 * mutex.
 */
#include "pdf/pdf_shaped_text.h"

#include "pdf/pdf_error.h"
#include "pdf/pdf_graphics.h"
#include "pdf/pdf_qpdf.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QMutex>

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace pdf::shaped {

namespace {

using qpdf_helpers::name;

// Copies the table out, so the result stays valid once the blob is released. A table the face
// lacks comes back empty, which loadFace relies on.
QByteArray tableOf(hb_face_t *face, hb_tag_t tag)
{
    hb_blob_t *blob = hb_face_reference_table(face, tag);
    unsigned length = 0;
    const char *bytes = hb_blob_get_data(blob, &length);
    QByteArray table(bytes, int(length));
    hb_blob_destroy(blob);
    return table;
}

// Font tables are big-endian and these values signed: the bytes FF 38 give 0xFF38, which is -200.
// An offset too near the end reads as 0.
qint16 int16At(const QByteArray &table, int offset)
{
    if (offset + 2 > table.size())
        return 0;
    return qint16((quint8(table[offset]) << 8) | quint8(table[offset + 1]));
}

QByteArray postScriptNameOf(hb_face_t *face, const QString &path)
{
    char buffer[128];
    unsigned size = sizeof buffer;
    QByteArray name;
    if (hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, buffer))
        name = QByteArray(buffer, int(size));
    // Without a name in the font, the file name up to its first dot serves: "/fonts/Some.Face.ttf"
    // gives "Some".
    if (name.isEmpty())
        name = QFile::encodeName(path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0));
    // A PDF name of plain letters, digits and hyphens.
    QByteArray clean;
    for (char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
            clean += c;
    }
    return clean.isEmpty() ? QByteArray("Font") : clean;
}

// Pads to four digits but cuts nothing: 0x1F becomes 001F, while a value above 0xFFFF would come
// out longer than the two-byte codes used here.
QByteArray hex4(quint32 value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(4, '0');
}

// Goes by UTF-16 unit, so a character beyond the basic plane becomes its surrogate pair: U+1F600
// gives D83DDE00, the form that both ToUnicode and ActualText need.
QByteArray utf16Hex(const QString &text)
{
    QByteArray out;
    for (QChar c : text)
        out += hex4(c.unicode());
    return out;
}

QByteArray toUnicodeCMap(const QMap<quint32, QString> &entries)
{
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    QList<QByteArray> lines;
    for (auto it = entries.begin(); it != entries.end(); ++it)
        lines.append('<' + hex4(it.key()) + "> <" + utf16Hex(it.value()) + '>');
    // A CMap allows at most 100 entries in one bfchar block, so 250 entries become blocks of 100,
    // 100 and 50.
    for (int i = 0; i < lines.size(); i += 100) {
        const QList<QByteArray> chunk = lines.mid(i, 100);
        out += QByteArray::number(chunk.size()) + " beginbfchar\n" + chunk.join('\n') + "\nendbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// Six capital letters that name a subset, as the PDF standard wants them.
QByteArray subsetTag(const Face &face, const Subset &subset)
{
    // A QHash lists its keys in no fixed order; without the sort, the same glyphs could give a
    // different tag in another run.
    QList<quint32> glyphs = subset.glyphs.keys();
    std::sort(glyphs.begin(), glyphs.end());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(face.postScriptName);
    for (quint32 glyph : glyphs)
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&glyph), sizeof glyph));
    const QByteArray digest = hash.result();
    QByteArray tag;
    // The byte is taken as unsigned so that the remainder is never negative: 0xFF is 255, 255 % 26
    // is 21, and the letter is V.
    for (int i = 0; i < 6; ++i)
        tag += char('A' + quint8(digest[i]) % 26);
    return tag;
}

} // namespace

// Runs before the members are destroyed, so the bytes in data are still there while HarfBuzz lets
// go of them. It also cleans up a face that loadFace gives up halfway.
Face::~Face()
{
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

bool Face::covers(char32_t c) const
{
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the missing-glyph box, so a character mapped to it counts as not covered.
    return hb_font_get_nominal_glyph(font, c, &glyph) && glyph != 0;
}

double Face::advance(quint32 glyph) const
{
    // The font's scale is left at HarfBuzz's default, the units per em: an advance of 1024 in a
    // face of 2048 units gives 500.
    return hb_font_get_glyph_h_advance(font, glyph) * 1000.0 / upem;
}

namespace {

// Whether c may stand for a glyph in its face's ToUnicode map: no control,
// format, private-use or separator character that a face maps to its space or
// an empty glyph.
bool namesGlyphs(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

// The character of the two a glyph should be known by: one without a
// decomposition (a letter rather than its presentation form, an ideograph
// rather than its radical), then the lower.
bool namesBetter(char32_t candidate, char32_t known)
{
    // Arabic lam U+0644 has no decomposition and so wins over its presentation form U+FEDD,
    // whichever is met first. Latin A and Greek Alpha on one glyph are both plain, so the lower,
    // U+0041, wins.
    const bool plain = QChar::decompositionTag(candidate) == QChar::NoDecomposition;
    const bool knownPlain = QChar::decompositionTag(known) == QChar::NoDecomposition;
    return plain != knownPlain ? plain : candidate < known;
}

// Turns the character map round, from character to glyph into glyph to character. Several
// characters may share a glyph; namesBetter settles which one is kept, so the result does not
// depend on the order of the walk.
QHash<quint32, char32_t> nominalCharacters(hb_face_t *face, hb_font_t *font)
{
    QHash<quint32, char32_t> nominal;
    hb_set_t *characters = hb_set_create();
    hb_face_collect_unicodes(face, characters);
    // The invalid value is how HarfBuzz is asked for the first member of a set; hb_set_next then
    // moves c on until it finds no more.
    for (hb_codepoint_t c = HB_SET_VALUE_INVALID; hb_set_next(characters, &c);) {
        hb_codepoint_t glyph = 0;
        if (!namesGlyphs(c) || !hb_font_get_nominal_glyph(font, c, &glyph) || glyph == 0)
            continue;
        const auto known = nominal.constFind(glyph);
        if (known == nominal.cend() || namesBetter(c, known.value()))
            nominal.insert(glyph, c);
    }
    hb_set_destroy(characters);
    return nominal;
}

} // namespace

FacePtr loadFace(const QString &path)
{
    static QMutex mutex;
    static QHash<QString, FacePtr> faces;
    // Held while the file is read, so two threads asking for the same path get one shared face. A
    // failure is not stored, and the next call tries the file again.
    QMutexLocker lock(&mutex);
    if (const auto found = faces.find(path); found != faces.end())
        return found.value();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto face = std::make_shared<Face>();
    face->path = path;
    face->data = file.readAll();
    // The blob points into data without copying it, so data must not be changed or replaced while
    // the face lives.
    face->blob = hb_blob_create(face->data.constData(), unsigned(face->data.size()), HB_MEMORY_MODE_READONLY,
                                nullptr, nullptr);
    face->face = hb_face_create(face->blob, 0);
    face->font = hb_font_create(face->face);
    face->upem = hb_face_get_upem(face->face);
    const QByteArray head = tableOf(face->face, HB_TAG('h', 'e', 'a', 'd'));
    // The head table is 54 bytes long, and the box below is read from its bytes 36 to 43. Bytes
    // that are no font give empty tables and end here too; a face without glyf has no TrueType
    // outlines to embed.
    if (head.size() < 54 || tableOf(face->face, HB_TAG('g', 'l', 'y', 'f')).isEmpty())
        return nullptr;
    face->postScriptName = postScriptNameOf(face->face, path);
    // Named by the file's header (its checksum and dates) rather than by where
    // the face sits in memory, so that a document comes out the same in every run.
    face->resourceName =
        "U" + QCryptographicHash::hash(head + face->postScriptName, QCryptographicHash::Sha1).toHex().left(8);
    face->weight = qRound(hb_style_get_value(face->font, HB_STYLE_TAG_WEIGHT));
    // A metric the face does not give leaves the default from Face in place; a cap height of zero
    // counts as not given.
    hb_position_t value = 0;
    if (hb_ot_metrics_get_position(face->font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &value))
        face->ascent = face->inEm(value);
    if (hb_ot_metrics_get_position(face->font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &value))
        face->descent = face->inEm(value);
    if (hb_ot_metrics_get_position(face->font, HB_OT_METRICS_TAG_CAP_HEIGHT, &value) && value > 0)
        face->capHeight = face->inEm(value);
    // The box is four 16-bit values in a row, at offsets 36, 38, 40 and 42: left, bottom, right
    // and top, the order in which writeType0Font passes them on.
    for (int i = 0; i < 4; ++i)
        face->bbox[i] = face->inEm(int16At(head, 36 + 2 * i));
    face->nominal = nominalCharacters(face->face, face->font);
    // The face is shared from here on, so its font must not change under another user.
    hb_font_make_immutable(face->font);
    faces.insert(path, face);
    return face;
}

QString installedFaceFile(char32_t character, int weight)
{
    // Keeps empty answers too, so a character no installed face has is searched for once per
    // weight. The configuration is loaded once as well: fonts installed later are not noticed.
    static QMutex mutex;
    static QHash<QPair<char32_t, int>, QString> found;
    QMutexLocker lock(&mutex);
    if (const auto known = found.find({character, weight}); known != found.end())
        return known.value();
    static FcConfig *const config = FcInitLoadConfigAndFonts();
    QString file;
    FcPattern *pattern = FcPatternCreate();
    FcCharSet *wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, character);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The list is asked for untrimmed. Trimming drops faces that add no characters to the ones
    // before them, and could so drop the TrueType face needed when an earlier one has another
    // format.
    FcFontSet *fonts = config ? FcFontSort(config, pattern, FcFalse, nullptr, &result) : nullptr;
    for (int i = 0; fonts && i < fonts->nfont && file.isEmpty(); ++i) {
        FcCharSet *charset = nullptr;
        FcChar8 *path = nullptr, *format = nullptr;
        int index = 0;
        // The sort ranks by closeness and promises no coverage, so each face is asked for the
        // character itself.
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch ||
            !FcCharSetHasChar(charset, character) ||
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) != FcResultMatch ||
            FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch ||
            FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) != FcResultMatch)
            continue;
        // A single face with TrueType outlines: what a FontFile2 can hold.
        if (index == 0 && qstrcmp(reinterpret_cast<const char *>(format), "TrueType") == 0)
            file = QFile::decodeName(reinterpret_cast<const char *>(path));
    }
    // The path strings belong to the patterns in this set; file already holds its own decoded
    // copy.
    if (fonts)
        FcFontSetDestroy(fonts);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    found.insert({character, weight}, file);
    return file;
}

QStringList faceFiles(bool serif, bool bold)
{
    const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    const QString weight = bold ? QStringLiteral("-Bold") : QString();
    QStringList candidates;
    // The serif face goes in front and the sans face stays behind it, for the characters the serif
    // lacks.
    if (serif)
        candidates << dejaVu + QStringLiteral("DejaVuSerif") + weight + QStringLiteral(".ttf");
    candidates << dejaVu + QStringLiteral("DejaVuSans") + weight + QStringLiteral(".ttf")
               << QStringLiteral("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
    QStringList files;
    for (const QString &file : candidates) {
        if (QFile::exists(file))
            files.append(file);
    }
    return files;
}

QList<FacePtr> facesOf(const QStringList &files, bool installedFallback)
{
    QList<FacePtr> faces;
    for (const QString &file : files) {
        if (FacePtr face = loadFace(file))
            faces.append(face);
    }
    // Without the faces asked for, any installed one with Latin letters starts the list.
    if (faces.isEmpty() && installedFallback) {
        const QString file = installedFaceFile(U'A', 400);
        if (FacePtr face = file.isEmpty() ? nullptr : loadFace(file))
            faces.append(face);
    }
    if (faces.isEmpty())
        throw PdfError("no TrueType font for the text can be read");
    return faces;
}

Subset subsetOf(const Face &face, const QSet<quint32> &glyphs, bool retainGlyphNumbers)
{
    hb_subset_input_t *input = hb_subset_input_create_or_fail();
    if (!input)
        throw PdfError("a font subset cannot be made");
    hb_set_t *keep = hb_subset_input_glyph_set(input);
    // Glyph 0 is kept even when nobody asked for it, since the missing-glyph box must be there to
    // be drawn.
    hb_set_add(keep, 0);
    for (quint32 glyph : glyphs)
        hb_set_add(keep, glyph);
    // The text is shaped already: no layout tables are needed in the document.
    hb_set_t *drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                         HB_TAG('k', 'e', 'r', 'n'), HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F')})
        hb_set_add(drop, tag);
    // The missing-glyph box keeps its outline: it stands for characters no face has.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING | HB_SUBSET_FLAGS_NOTDEF_OUTLINE |
                                         (retainGlyphNumbers ? HB_SUBSET_FLAGS_RETAIN_GIDS : 0));
    hb_subset_plan_t *plan = hb_subset_plan_create_or_fail(face.face, input);
    hb_subset_input_destroy(input);
    if (!plan)
        throw PdfError("the font " + face.postScriptName.toStdString() + " cannot be subset");
    Subset subset;
    // The mapping belongs to the plan, so the plan is destroyed only after the loop below has read
    // it.
    const hb_map_t *mapping = hb_subset_plan_old_to_new_glyph_mapping(plan);
    hb_face_t *result = hb_subset_plan_execute_or_fail(plan);
    if (result) {
        // Records just the glyphs asked for: glyph 0, unless asked for, and parts the subsetter
        // adds for composite glyphs are in the file but not in this table. A glyph the plan does
        // not map is left out.
        for (quint32 glyph : glyphs) {
            const hb_codepoint_t mapped = hb_map_get(mapping, glyph);
            if (mapped != HB_MAP_VALUE_INVALID)
                subset.glyphs.insert(glyph, mapped);
        }
        hb_blob_t *blob = hb_face_reference_blob(result);
        unsigned length = 0;
        const char *bytes = hb_blob_get_data(blob, &length);
        subset.file = QByteArray(bytes, int(length));
        hb_blob_destroy(blob);
        hb_face_destroy(result);
    }
    hb_subset_plan_destroy(plan);
    // Tested after everything is released, so the exception leaves no HarfBuzz object behind.
    if (subset.file.isEmpty())
        throw PdfError("the font " + face.postScriptName.toStdString() + " cannot be subset");
    return subset;
}

void writeType0Font(QPDF &q, QPDFObjectHandle font, const Face &face, const Subset &subset,
                    const GlyphTexts &texts)
{
    // The face's own glyph numbers, not the subset's: texts knows glyphs by the former, and
    // subset.glyphs translates them below.
    QSet<quint32> used;
    for (auto it = subset.glyphs.begin(); it != subset.glyphs.end(); ++it)
        used.insert(it.key());
    const QMap<quint32, GlyphTexts::Entry> codes = texts.codes(face, used);
    const std::string baseName = "/" + (subsetTag(face, subset) + '+' + face.postScriptName).toStdString();
    auto fontFile = QPDFObjectHandle::newStream(&q, subset.file.toStdString());
    fontFile.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(subset.file.size()));

    auto descriptor = QPDFObjectHandle::newDictionary();
    descriptor.replaceKey("/Type", name("/FontDescriptor"));
    descriptor.replaceKey("/FontName", name(baseName));
    descriptor.replaceKey("/Flags", QPDFObjectHandle::newInteger(4)); // symbolic: glyphs by number
    descriptor.replaceKey("/FontBBox",
                          qpdf_helpers::rect(face.bbox[0], face.bbox[1], face.bbox[2], face.bbox[3]));
    descriptor.replaceKey("/ItalicAngle", QPDFObjectHandle::newInteger(0));
    descriptor.replaceKey("/Ascent", qpdf_helpers::real(face.ascent));
    descriptor.replaceKey("/Descent", qpdf_helpers::real(face.descent));
    descriptor.replaceKey("/CapHeight", qpdf_helpers::real(face.capHeight));
    descriptor.replaceKey("/StemV", QPDFObjectHandle::newInteger(80));
    descriptor.replaceKey("/FontFile2", fontFile);

    // A code is the subset's number of its glyph, except the codes a glyph has
    // for its other texts: those are mapped to it.
    QMap<quint32, QString> toUnicode;
    auto w = QPDFObjectHandle::newArray();
    QByteArray glyphOfCode;
    bool identity = true;
    // The codes come in ascending order, as the map sorts its keys; the padding of glyphOfCode
    // below depends on it.
    for (auto it = codes.begin(); it != codes.end(); ++it) {
        const quint32 glyph = subset.glyphs.value(it->glyph, 0);
        if (!it->text.isEmpty())
            toUnicode.insert(it.key(), it->text);
        // Each code gets an entry of its own, such as 3 [500] for code 3 with an advance of 500.
        // The width is looked up by the face's glyph number, since the subset may number it
        // differently.
        w.appendItem(QPDFObjectHandle::newInteger(it.key()));
        auto one = QPDFObjectHandle::newArray();
        one.appendItem(qpdf_helpers::real(face.advance(it->glyph)));
        w.appendItem(one);
        identity = identity && glyph == it.key();
        // The table holds two bytes per code from 0 upwards, with glyph 0 in the gaps. Codes 1 and
        // 4 for glyphs 1 and 2 give 0000 0001 0000 0000 0002, ten bytes, and identity turns false
        // at code 4.
        for (quint32 code = quint32(glyphOfCode.size() / 2); code < it.key(); ++code)
            glyphOfCode += QByteArray(2, '\0');
        glyphOfCode += char(glyph >> 8);
        glyphOfCode += char(glyph & 0xFF);
    }
    auto systemInfo = QPDFObjectHandle::newDictionary();
    systemInfo.replaceKey("/Registry", QPDFObjectHandle::newString("Adobe"));
    systemInfo.replaceKey("/Ordering", QPDFObjectHandle::newString("Identity"));
    systemInfo.replaceKey("/Supplement", QPDFObjectHandle::newInteger(0));
    auto descendant = QPDFObjectHandle::newDictionary();
    descendant.replaceKey("/Type", name("/Font"));
    descendant.replaceKey("/Subtype", name("/CIDFontType2"));
    descendant.replaceKey("/BaseFont", name(baseName));
    descendant.replaceKey("/CIDSystemInfo", systemInfo);
    descendant.replaceKey("/FontDescriptor", q.makeIndirectObject(descriptor));
    descendant.replaceKey("/W", w);
    descendant.replaceKey("/CIDToGIDMap", identity
                                              ? name("/Identity")
                                              : QPDFObjectHandle::newStream(&q, glyphOfCode.toStdString()));

    font.replaceKey("/Type", name("/Font"));
    font.replaceKey("/Subtype", name("/Type0"));
    font.replaceKey("/BaseFont", name(baseName));
    // Makes each pair of bytes in a string one code, as glyphOperators writes them with hex4.
    font.replaceKey("/Encoding", name("/Identity-H"));
    auto descendants = QPDFObjectHandle::newArray();
    descendants.appendItem(q.makeIndirectObject(descendant));
    font.replaceKey("/DescendantFonts", descendants);
    font.replaceKey("/ToUnicode", QPDFObjectHandle::newStream(&q, toUnicodeCMap(toUnicode).toStdString()));
}

QByteArray glyphOperators(const QList<PlacedGlyph> &glyphs, const QStringList &clusters, double size,
                          const QList<FacePtr> &faces, const GlyphTexts &texts,
                          const std::function<QByteArray(int face)> &fontKey)
{
    QByteArray out;
    int face = -1;
    double nextX = 0, baseline = 0;
    bool open = false;
    const double scale = size / 1000.0;
    // Closes the open TJ array. The face is remembered, so the next run names the font again only
    // if its face differs.
    const auto endRun = [&] {
        if (open)
            out += "] TJ\n";
        open = false;
    };
    const auto show = [&](const PlacedGlyph &glyph) {
        // A run goes on only in the same face and on the same baseline; anything else needs a new
        // Tm, and a new Tf if the face changed.
        const bool sameRun = open && glyph.face == face && std::abs(glyph.y - baseline) < 0.001;
        if (!sameRun) {
            endRun();
            if (glyph.face != face)
                out += '/' + fontKey(glyph.face) + ' ' + pdfNumber(size) + " Tf\n";
            out += "1 0 0 1 " + pdfNumber(glyph.x) + ' ' + pdfNumber(glyph.y) + " Tm\n[";
            face = glyph.face;
            baseline = glyph.y;
            open = true;
        } else {
            // TJ numbers are thousandths of the size and move the pen left when positive. At size
            // 10 the scale is 0.01: with the pen at 25 and the glyph at 24.5, the number is 50.
            const double adjust = (nextX - glyph.x) / scale;
            if (std::abs(adjust) >= 0.05) // not the rounding of the layout's advances
                out += pdfNumber(adjust);
        }
        out += '<' + hex4(texts.code(faces[glyph.face].get(), glyph.glyph, glyph.text).code) + '>';
        // Where a reader's pen stands after this glyph: it advances by the same width that
        // writeType0Font puts in the W array, not by the layout's spacing.
        nextX = glyph.x + faces[glyph.face]->advance(glyph.glyph) * scale;
    };
    for (qsizetype first = 0; first < glyphs.size();) {
        const qsizetype end = clusterEnd(glyphs, first);
        const QString text = clusters.value(glyphs[first].cluster);
        // One glyph whose code reads as the cluster's text needs no mark.
        const bool marked =
            end - first != 1 ||
            texts.code(faces[glyphs[first].face].get(), glyphs[first].glyph, glyphs[first].text).text != text;
        if (marked) {
            // The array must be closed before BDC, as no operator may stand inside it. The same
            // holds before EMC below.
            endRun();
            // FEFF is the byte order mark that tells readers the string is UTF-16.
            out += "/Span <</ActualText <FEFF" + utf16Hex(text) + ">>> BDC\n";
            // Readers place the text at the span's first glyph and spread it up to
            // where its last glyph ends: the glyphs with a width come first, left
            // to right, then the marks; a mark that ends the cluster is given the
            // character spacing that takes its end to the cluster's right edge.
            const auto advance = [&](qsizetype i) {
                return faces[glyphs[i].face]->advance(glyphs[i].glyph) * scale;
            };
            // Two passes keep the glyphs' own order within each group: those with a positive
            // advance first, then the rest. The first pass also finds the right edge, the furthest
            // end of any glyph in the cluster.
            QList<qsizetype> order;
            double right = glyphs[first].x;
            for (qsizetype i = first; i < end; ++i) {
                right = std::max(right, glyphs[i].x + advance(i));
                if (advance(i) > 0)
                    order.append(i);
            }
            for (qsizetype i = first; i < end; ++i) {
                if (!order.contains(i))
                    order.append(i);
            }
            for (const qsizetype i : std::as_const(order)) {
                // For a mark without width at 12 in a cluster whose right edge is 15, the spacing
                // is 3: "3 Tc" is written, the mark is shown in a run of its own, and "0 Tc"
                // follows.
                const double spacing = right - glyphs[i].x - advance(i);
                if (i != order.last() || spacing < 0.01) {
                    show(glyphs[i]);
                    continue;
                }
                endRun();
                out += pdfNumber(spacing) + " Tc\n";
                show(glyphs[i]);
                endRun();
                // Character spacing stays set until changed, so it is put back at once; later
                // glyphs would otherwise be spread apart.
                out += "0 Tc\n";
            }
            endRun();
            out += "EMC\n";
        } else {
            // No run is closed here, so neighbouring clusters that need no mark can share one TJ
            // with their kerning inside it.
            for (qsizetype i = first; i < end; ++i)
                show(glyphs[i]);
        }
        first = end;
    }
    endRun();
    return out;
}

} // namespace pdf::shaped
