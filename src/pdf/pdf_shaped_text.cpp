#include "pdf/pdf_shaped_text.h"

#include "pdf/pdf_error.h"
#include "pdf/pdf_graphics.h"
#include "pdf/pdf_qpdf.h"

#include <QCache>
#include <QCryptographicHash>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QMap>
#include <QMutex>
#include <QRawFont>
#include <QTextLayout>

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

namespace pdf::shaped {

namespace {

using qpdf_helpers::name;

QByteArray tableOf(hb_face_t *face, hb_tag_t tag)
{
    hb_blob_t *blob = hb_face_reference_table(face, tag);
    unsigned length = 0;
    const char *bytes = hb_blob_get_data(blob, &length);
    QByteArray table(bytes, int(length));
    hb_blob_destroy(blob);
    return table;
}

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

// Where a glyph sits in the layout: the key that ties the glyphs of one
// character's run to those of the whole line.
using GlyphSpot = std::tuple<int, quint32, qint64, qint64>;

GlyphSpot spotOf(int face, quint32 glyph, QPointF position)
{
    return {face, glyph, qRound64(position.x() * 8), qRound64(position.y() * 8)};
}

QByteArray hex4(quint32 value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(4, '0');
}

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
    QList<quint32> glyphs = subset.glyphs.keys();
    std::sort(glyphs.begin(), glyphs.end());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(face.postScriptName);
    for (quint32 glyph : glyphs)
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&glyph), sizeof glyph));
    const QByteArray digest = hash.result();
    QByteArray tag;
    for (int i = 0; i < 6; ++i)
        tag += char('A' + quint8(digest[i]) % 26);
    return tag;
}

void requireGuiApplication()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw PdfError("text beyond the standard fonts can only be laid out in a GUI application");
}

} // namespace

Face::~Face()
{
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

bool Face::covers(char32_t c) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font, c, &glyph) && glyph != 0;
}

double Face::advance(quint32 glyph) const
{
    return hb_font_get_glyph_h_advance(font, glyph) * 1000.0 / upem;
}

QFont Face::qfont() const
{
    QFont font;
    font.setFamilies({family});
    font.setWeight(QFont::Weight(weight));
    font.setStyle(style);
    font.setPixelSize(kEm);
    // Only this face: a character it lacks must not come from another file.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The face in the file, or null when it cannot be read, has no TrueType
// outlines (a FontFile2 needs them) or Qt cannot take it.
FacePtr loadFace(const QString &path)
{
    static QMutex mutex;
    static QHash<QString, FacePtr> faces;
    QMutexLocker lock(&mutex);
    if (const auto found = faces.find(path); found != faces.end())
        return found.value();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto face = std::make_shared<Face>();
    face->path = path;
    face->data = file.readAll();
    face->blob = hb_blob_create(face->data.constData(), unsigned(face->data.size()), HB_MEMORY_MODE_READONLY,
                                nullptr, nullptr);
    face->face = hb_face_create(face->blob, 0);
    face->font = hb_font_create(face->face);
    face->upem = hb_face_get_upem(face->face);
    face->head = tableOf(face->face, HB_TAG('h', 'e', 'a', 'd'));
    if (face->head.size() < 54 || tableOf(face->face, HB_TAG('g', 'l', 'y', 'f')).isEmpty())
        return nullptr;
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return nullptr;
    face->family = families.first();
    // The layout finds the face by family, weight and style: another file of
    // that family (the bold beside the regular) would give glyph numbers of its own.
    const QRawFont raw(face->data, kEm);
    face->weight = raw.weight();
    face->style = raw.style();
    if (QRawFont::fromFont(face->qfont()).fontTable("head") != face->head)
        return nullptr;
    face->postScriptName = postScriptNameOf(face->face, path);
    hb_position_t value = 0;
    if (hb_ot_metrics_get_position(face->font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &value))
        face->ascent = face->inEm(value);
    if (hb_ot_metrics_get_position(face->font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &value))
        face->descent = face->inEm(value);
    if (hb_ot_metrics_get_position(face->font, HB_OT_METRICS_TAG_CAP_HEIGHT, &value) && value > 0)
        face->capHeight = face->inEm(value);
    for (int i = 0; i < 4; ++i)
        face->bbox[i] = face->inEm(int16At(face->head, 36 + 2 * i));
    faces.insert(path, face);
    return face;
}

// The file of an installed TrueType face that has the character, as
// fontconfig ranks them for it; empty when none has.
QString installedFaceFile(char32_t character)
{
    static QMutex mutex;
    static QHash<char32_t, QString> found;
    QMutexLocker lock(&mutex);
    if (const auto known = found.find(character); known != found.end())
        return known.value();
    static FcConfig *const config = FcInitLoadConfigAndFonts();
    QString file;
    FcPattern *pattern = FcPatternCreate();
    FcCharSet *wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, character);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet *fonts = config ? FcFontSort(config, pattern, FcFalse, nullptr, &result) : nullptr;
    for (int i = 0; fonts && i < fonts->nfont && file.isEmpty(); ++i) {
        FcCharSet *charset = nullptr;
        FcChar8 *path = nullptr, *format = nullptr;
        int index = 0;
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
    if (fonts)
        FcFontSetDestroy(fonts);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    found.insert(character, file);
    return file;
}

QStringList faceFiles(bool serif, bool bold)
{
    const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    const QString weight = bold ? QStringLiteral("-Bold") : QString();
    QStringList candidates;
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
    requireGuiApplication();
    QList<FacePtr> faces;
    for (const QString &file : files) {
        if (FacePtr face = loadFace(file))
            faces.append(face);
    }
    // Without the faces asked for, any installed one with Latin letters starts the list.
    if (faces.isEmpty() && installedFallback) {
        const QString file = installedFaceFile(U'A');
        if (FacePtr face = file.isEmpty() ? nullptr : loadFace(file))
            faces.append(face);
    }
    if (faces.isEmpty())
        throw PdfError("no TrueType font for the text can be read");
    return faces;
}

LaidOutText TextLayout::layOut(QString text, double width)
{
    LaidOutText result;
    if (width > 0) {
        text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    } else {
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    const QList<QTextLayout::FormatRange> faceRuns = _faceRuns(text, result.missing);
    QTextLayout layout(text, _faces.first()->qfont());
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto);       // from the first strong character
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); // the field's quadding is applied later
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.setFormats(faceRuns);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double y = 0;
    QList<QTextLine> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width > 0 ? width : 1e6);
        line.setPosition({0, y});
        y += line.height();
        lines.append(line);
    }
    layout.endLayout();
    for (const QTextLine &line : lines)
        result.lines.append({line.y(), line.ascent(), line.descent(), line.naturalTextWidth()});

    // What each glyph stands for: the characters whose own runs hold it.
    std::map<GlyphSpot, QString> characters;
    for (int i = 0; i < text.size();) {
        const int length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        for (const QGlyphRun &run : layout.glyphRuns(i, length)) {
            const int face = _faceOf(run.rawFont());
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (int k = 0; k < indexes.size(); ++k)
                characters[spotOf(face, indexes[k], positions[k])] += text.mid(i, length);
        }
        i += length;
    }
    for (int l = 0; l < lines.size(); ++l) {
        const QTextLine &line = lines[l];
        result.naturalWidth = std::max(result.naturalWidth, line.naturalTextWidth());
        for (const QGlyphRun &run : line.glyphRuns()) {
            const int face = _faceOf(run.rawFont());
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (int k = 0; k < indexes.size(); ++k) {
                result.glyphs.append({face, indexes[k], positions[k].x(), positions[k].y()});
                result.glyphLines.append(l);
                const auto found = characters.find(spotOf(face, indexes[k], positions[k]));
                result.unicode.append(found == characters.end() ? QString() : found->second);
            }
        }
    }
    // Left to right within each line, as text in PDF is usually written: a
    // right-to-left run's glyphs come in the order of its characters.
    QList<int> order(result.glyphs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return result.glyphLines[a] != result.glyphLines[b] ? result.glyphLines[a] < result.glyphLines[b]
                                                            : result.glyphs[a].x < result.glyphs[b].x;
    });
    QList<PlacedGlyph> glyphs;
    QList<int> glyphLines;
    QList<QString> unicode;
    for (int i : order) {
        glyphs.append(result.glyphs[i]);
        glyphLines.append(result.glyphLines[i]);
        unicode.append(result.unicode[i]);
    }
    result.glyphs = glyphs;
    result.glyphLines = glyphLines;
    result.unicode = unicode;
    return result;
}

QList<QTextLayout::FormatRange> TextLayout::_faceRuns(const QString &text, QString &missing)
{
    QList<QTextLayout::FormatRange> ranges;
    int current = -1;
    for (int i = 0; i < text.size();) {
        const char32_t c = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                               ? QChar::surrogateToUcs4(text[i], text[i + 1])
                               : text[i].unicode();
        const int length = c > 0xFFFF ? 2 : 1;
        const QChar::Script script = QChar::script(c);
        const bool neutral = script == QChar::Script_Common || script == QChar::Script_Inherited;
        int chosen = -1;
        if (neutral && current >= 0 && _faces[current]->covers(c)) {
            chosen = current;
        } else {
            for (int f = 0; f < _faces.size() && chosen < 0; ++f) {
                if (_faces[f]->covers(c))
                    chosen = f;
            }
        }
        const bool drawnAnyway = c == QChar::LineSeparator || c == 0x200C || c == 0x200D;
        if (chosen < 0 && !drawnAnyway && _installedFallback) {
            const QString file = installedFaceFile(c);
            FacePtr face = file.isEmpty() ? nullptr : loadFace(file);
            if (face && face->covers(c)) {
                chosen = int(_faces.size());
                _faces.append(face);
            }
        }
        if (chosen < 0) {
            const QString character = text.mid(i, length);
            if (!drawnAnyway && !missing.contains(character))
                missing += character;
            chosen = current >= 0 ? current : 0;
        }
        if (chosen != current || ranges.isEmpty()) {
            QTextLayout::FormatRange range;
            range.start = i;
            range.length = 0;
            range.format.setFont(_faces[chosen]->qfont(), QTextCharFormat::FontPropertiesAll);
            ranges.append(range);
            current = chosen;
        }
        ranges.last().length += length;
        i += length;
    }
    return ranges;
}

int TextLayout::_faceOf(const QRawFont &font) const
{
    const QByteArray head = font.fontTable("head");
    for (int f = 0; f < _faces.size(); ++f) {
        if (_faces[f]->head == head)
            return f;
    }
    // The database gave the family from another file: its glyphs cannot be
    // matched with the face that is embedded.
    throw PdfError("the text layout used a face other than " + font.familyName().toStdString());
}

ShapedLine shapeLine(const QString &text, const QStringList &files, double size)
{
    // Measuring and drawing a line lay it out more than once: the last few are kept.
    static QMutex mutex;
    static QCache<QString, ShapedLine> laidOut(256);
    const QString key = files.join(QLatin1Char('\n')) + QLatin1Char('\0') + QString::number(size, 'g', 17) +
                        QLatin1Char('\0') + text;
    {
        QMutexLocker lock(&mutex);
        if (const ShapedLine *known = laidOut.object(key))
            return *known;
    }
    TextLayout layout(facesOf(files, true), true);
    const LaidOutText laid = layout.layOut(text, 0);
    auto line = std::make_unique<ShapedLine>();
    line->faces = layout.faces();
    line->missing = laid.missing;
    const double scale = size / 1000.0;
    const double baseline = laid.lines.isEmpty() ? 0 : laid.lines.first().y + laid.lines.first().ascent;
    line->width = laid.naturalWidth * scale;
    for (const PlacedGlyph &glyph : laid.glyphs)
        line->glyphs.append({glyph.face, glyph.glyph, glyph.x * scale, (baseline - glyph.y) * scale});
    line->unicode = laid.unicode;
    const ShapedLine result = *line;
    QMutexLocker lock(&mutex);
    laidOut.insert(key, line.release());
    return result;
}

Subset subsetOf(const Face &face, const QSet<quint32> &glyphs, bool retainGlyphNumbers)
{
    hb_subset_input_t *input = hb_subset_input_create_or_fail();
    if (!input)
        throw PdfError("a font subset cannot be made");
    hb_set_t *keep = hb_subset_input_glyph_set(input);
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
    const hb_map_t *mapping = hb_subset_plan_old_to_new_glyph_mapping(plan);
    hb_face_t *result = hb_subset_plan_execute_or_fail(plan);
    if (result) {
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
    if (subset.file.isEmpty())
        throw PdfError("the font " + face.postScriptName.toStdString() + " cannot be subset");
    return subset;
}

void writeType0Font(QPDF &q, QPDFObjectHandle font, const Face &face, const Subset &subset,
                    const QHash<quint32, QString> &unicode)
{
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

    QMap<quint32, double> widths;
    QMap<quint32, QString> toUnicode;
    for (auto it = subset.glyphs.begin(); it != subset.glyphs.end(); ++it) {
        widths.insert(it.value(), face.advance(it.key()));
        if (unicode.contains(it.key()))
            toUnicode.insert(it.value(), unicode.value(it.key()));
    }
    auto w = QPDFObjectHandle::newArray();
    for (auto it = widths.begin(); it != widths.end(); ++it) {
        w.appendItem(QPDFObjectHandle::newInteger(it.key()));
        auto one = QPDFObjectHandle::newArray();
        one.appendItem(qpdf_helpers::real(it.value()));
        w.appendItem(one);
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
    descendant.replaceKey("/CIDToGIDMap", name("/Identity"));

    font.replaceKey("/Type", name("/Font"));
    font.replaceKey("/Subtype", name("/Type0"));
    font.replaceKey("/BaseFont", name(baseName));
    font.replaceKey("/Encoding", name("/Identity-H"));
    auto descendants = QPDFObjectHandle::newArray();
    descendants.appendItem(q.makeIndirectObject(descendant));
    font.replaceKey("/DescendantFonts", descendants);
    font.replaceKey("/ToUnicode", QPDFObjectHandle::newStream(&q, toUnicodeCMap(toUnicode).toStdString()));
}

QByteArray glyphOperators(const QList<PlacedGlyph> &glyphs, double size, const QList<FacePtr> &faces,
                          const std::function<QByteArray(int face)> &fontKey,
                          const std::function<quint32(int face, quint32 glyph)> &code)
{
    QByteArray out;
    int face = -1;
    double nextX = 0, baseline = 0;
    bool open = false;
    const double scale = size / 1000.0;
    for (const PlacedGlyph &glyph : glyphs) {
        const bool sameRun = open && glyph.face == face && std::abs(glyph.y - baseline) < 0.001;
        if (!sameRun) {
            if (open)
                out += "] TJ\n";
            if (glyph.face != face)
                out += '/' + fontKey(glyph.face) + ' ' + pdfNumber(size) + " Tf\n";
            out += "1 0 0 1 " + pdfNumber(glyph.x) + ' ' + pdfNumber(glyph.y) + " Tm\n[";
            face = glyph.face;
            baseline = glyph.y;
            open = true;
        } else {
            const double adjust = (nextX - glyph.x) / scale;
            if (std::abs(adjust) >= 0.05) // not the rounding of the layout's advances
                out += pdfNumber(adjust);
        }
        out += '<' + hex4(code(glyph.face, glyph.glyph)) + '>';
        nextX = glyph.x + faces[glyph.face]->advance(glyph.glyph) * scale;
    }
    if (open)
        out += "] TJ\n";
    return out;
}

} // namespace pdf::shaped
