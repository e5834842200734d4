#include "pdf/pdf_field_text.h"

#include "pdf/pdf_font.h"
#include "pdf/pdf_graphics.h"
#include "pdf/pdf_qpdf.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QRawFont>
#include <QTextLayout>

#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <tuple>

namespace pdf {

namespace {

using qpdf_helpers::name;

// The text is laid out at this pixel size, so that positions come out in
// thousandths of the em, the unit of PDF glyph widths.
constexpr int kEm = 1000;
// Space between the widget's edge and its text, in points.
constexpr double kPadding = 2;

// A TrueType face read once for the process: its bytes for the subsets, a
// HarfBuzz face for coverage and metrics, and its family in Qt's font database
// for the layout.
struct Face {
    QString path;
    QByteArray data;
    hb_blob_t *blob = nullptr;
    hb_face_t *face = nullptr;
    hb_font_t *font = nullptr;
    QString family;
    QByteArray head; // tells this face's glyph runs from another file's
    QByteArray postScriptName;
    unsigned upem = 1000;
    double ascent = 800, descent = -200, capHeight = 700; // thousandths of the em
    double bbox[4] = {0, 0, 0, 0};

    ~Face()
    {
        hb_font_destroy(font);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
    bool covers(char32_t c) const
    {
        hb_codepoint_t glyph = 0;
        return hb_font_get_nominal_glyph(font, c, &glyph) && glyph != 0;
    }
    double advance(quint32 glyph) const { return hb_font_get_glyph_h_advance(font, glyph) * 1000.0 / upem; }
    double inEm(double units) const { return units * 1000.0 / upem; }
    QFont qfont() const
    {
        QFont font;
        font.setFamilies({family});
        font.setPixelSize(kEm);
        // Only this face: a character it lacks must not come from another file.
        font.setStyleStrategy(QFont::NoFontMerging);
        font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    }
};

using FacePtr = std::shared_ptr<const Face>;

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
    // The layout finds the face by family: another file of that family would
    // give glyph numbers of its own.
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

// A glyph placed in the widget's appearance, in points from its lower left.
struct PlacedGlyph {
    int face = 0;
    quint32 glyph = 0;
    double x = 0, y = 0;
};

// Where a glyph sits in the layout: the key that ties the glyphs of one
// character's run to those of the whole line.
using GlyphSpot = std::tuple<int, quint32, qint64, qint64>;

GlyphSpot spotOf(int face, quint32 glyph, QPointF position)
{
    return {face, glyph, qRound64(position.x() * 8), qRound64(position.y() * 8)};
}

// A laid-out line, in thousandths of the em (a QTextLine lives only as long as
// its layout).
struct LineMetrics {
    double y = 0, ascent = 0, descent = 0, naturalWidth = 0;
};

struct LaidOutText {
    QList<LineMetrics> lines;
    QList<PlacedGlyph> glyphs; // x and y in thousandths of the em, y down from the top
    QList<int> glyphLines;     // the line of each glyph
    QList<QString> unicode;    // what each glyph stands for
    QString missing;
    double naturalWidth = 0; // of the widest line
};

class FieldTextLayout {
public:
    FieldTextLayout(QList<FacePtr> faces, bool installedFallback)
        : _faces(std::move(faces)), _installedFallback(installedFallback)
    {
    }

    // The faces in the order they were taken up: the given ones, then those
    // found installed for characters the given ones lack.
    const QList<FacePtr> &faces() const { return _faces; }

    // The text in one line, or in lines broken to width (thousandths of the em)
    // when width is positive.
    LaidOutText layOut(QString text, double width)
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
        return result;
    }

private:
    // Ranges of the text, each in the first face that has its characters.
    // Spaces, punctuation and marks stay in the face of the text around them
    // when it has them, so that a word is not split between faces.
    QList<QTextLayout::FormatRange> _faceRuns(const QString &text, QString &missing)
    {
        QList<QTextLayout::FormatRange> ranges;
        int current = -1;
        for (int i = 0; i < text.size();) {
            const char32_t c =
                text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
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

    int _faceOf(const QRawFont &font)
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

    QList<FacePtr> _faces;
    bool _installedFallback = true;
};

// Size and colour from a default appearance such as "/Helv 12 Tf 0 g".
struct DefaultAppearance {
    double size = 0; // 0: fit the widget
    QByteArray colour = "0 g";
};

DefaultAppearance parseDefaultAppearance(const std::string &text)
{
    DefaultAppearance result;
    const QList<QByteArray> tokens = QByteArray::fromStdString(text).simplified().split(' ');
    QList<QByteArray> operands;
    for (const QByteArray &token : tokens) {
        if (token == "Tf") {
            if (!operands.isEmpty())
                result.size = std::max(0.0, operands.last().toDouble());
        } else if (token == "g" || token == "rg" || token == "k") {
            result.colour = operands.join(' ') + ' ' + token;
        }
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
};

WidgetText placeText(FieldTextLayout &layout, QPDFFormFieldObjectHelper &field,
                     QPDFAnnotationObjectHelper widget, const QString &value, QString &missing,
                     QList<QHash<quint32, QString>> &unicode)
{
    // The text goes into the appearance's own box, which the viewer fits to the
    // widget's rectangle.
    QPDFObjectHandle::Rectangle rect = widget.getRect();
    QPDFObjectHandle existing = widget.getAppearanceStream("/N");
    if (existing.isStream() && existing.getDict().getKey("/BBox").isRectangle())
        rect = existing.getDict().getKey("/BBox").getArrayAsRectangle();
    WidgetText out{widget, rect.urx - rect.llx, rect.ury - rect.lly, 12, {}, {}};
    const DefaultAppearance da = parseDefaultAppearance(field.getDefaultAppearance());
    out.colour = da.colour;
    const bool multiline = field.getFieldType() == "/Tx" && (field.getFlags() & (1 << 12));
    const double innerWidth = std::max(1.0, out.width - 2 * kPadding);
    const double innerHeight = std::max(1.0, out.height - 2 * kPadding);
    const Face &first = *layout.faces().first();
    const double lineEm = (first.ascent - first.descent) / 1000.0;
    out.size = da.size > 0 ? da.size : std::min(12.0, innerHeight / lineEm);
    LaidOutText text = layout.layOut(value, multiline ? innerWidth * 1000.0 / out.size : 0);
    if (da.size <= 0 && !multiline && text.naturalWidth * out.size / 1000.0 > innerWidth)
        out.size = std::max(4.0, innerWidth * 1000.0 / text.naturalWidth);
    missing += text.missing;
    unicode.resize(layout.faces().size());

    const double scale = out.size / 1000.0;
    const int quadding = field.getQuadding();
    double firstBaseline = 0; // in points from the bottom
    if (multiline || text.lines.isEmpty()) {
        firstBaseline = out.height - kPadding - first.ascent * scale;
    } else {
        const LineMetrics &line = text.lines.first();
        const double ascent = line.ascent * scale, descent = line.descent * scale;
        firstBaseline = (out.height - ascent - descent) / 2 + descent;
    }
    const double firstLineBaseline =
        text.lines.isEmpty() ? 0 : text.lines.first().y + text.lines.first().ascent;
    for (int i = 0; i < text.glyphs.size(); ++i) {
        const PlacedGlyph &glyph = text.glyphs[i];
        const LineMetrics &line = text.lines[text.glyphLines[i]];
        const double free = innerWidth - line.naturalWidth * scale;
        const double shift = quadding == 1 ? free / 2 : quadding == 2 ? free : 0;
        out.glyphs.append({glyph.face, glyph.glyph, kPadding + shift + glyph.x * scale,
                           firstBaseline - (glyph.y - firstLineBaseline) * scale});
        if (!unicode[glyph.face].contains(glyph.glyph) && !text.unicode[i].isEmpty())
            unicode[glyph.face].insert(glyph.glyph, text.unicode[i]);
    }
    // Left to right within each line, as text in PDF is usually written: a
    // right-to-left run's glyphs come in the order of its characters.
    QList<int> order(out.glyphs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return text.glyphLines[a] != text.glyphLines[b] ? text.glyphLines[a] < text.glyphLines[b]
                                                        : out.glyphs[a].x < out.glyphs[b].x;
    });
    QList<PlacedGlyph> sorted;
    for (int i : order)
        sorted.append(out.glyphs[i]);
    out.glyphs = sorted;
    return out;
}

// A subset of a face and the glyph numbers it gives the kept glyphs.
struct Subset {
    QByteArray file;
    QHash<quint32, quint32> glyphs; // the face's glyph to the subset's
};

Subset subsetOf(const Face &face, const QSet<quint32> &glyphs)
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
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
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

QPDFObjectHandle type0Font(QPDF &q, const Face &face, const Subset &subset,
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

    auto font = QPDFObjectHandle::newDictionary();
    font.replaceKey("/Type", name("/Font"));
    font.replaceKey("/Subtype", name("/Type0"));
    font.replaceKey("/BaseFont", name(baseName));
    font.replaceKey("/Encoding", name("/Identity-H"));
    auto descendants = QPDFObjectHandle::newArray();
    descendants.appendItem(q.makeIndirectObject(descendant));
    font.replaceKey("/DescendantFonts", descendants);
    font.replaceKey("/ToUnicode", QPDFObjectHandle::newStream(&q, toUnicodeCMap(toUnicode).toStdString()));
    return q.makeIndirectObject(font);
}

QByteArray fontKey(int face)
{
    return "BrU" + QByteArray::number(face);
}

// The text operators of a widget: a run of glyphs of one face on one baseline
// is one TJ, its kerning and joining given as adjustments to the advances.
QByteArray textContent(const WidgetText &text, const QList<FacePtr> &faces, const QList<Subset> &subsets)
{
    QByteArray out = "q\n" + pdfNumber(1) + ' ' + pdfNumber(1) + ' ' + pdfNumber(text.width - 2) + ' ' +
                     pdfNumber(text.height - 2) + " re W n\nBT\n" + text.colour + '\n';
    int face = -1;
    double nextX = 0, baseline = 0;
    bool open = false;
    const double scale = text.size / 1000.0;
    for (const PlacedGlyph &glyph : text.glyphs) {
        const quint32 mapped = subsets[glyph.face].glyphs.value(glyph.glyph, 0);
        const bool sameRun = open && glyph.face == face && std::abs(glyph.y - baseline) < 0.001;
        if (!sameRun) {
            if (open)
                out += "] TJ\n";
            if (glyph.face != face)
                out += '/' + fontKey(glyph.face) + ' ' + pdfNumber(text.size) + " Tf\n";
            out += "1 0 0 1 " + pdfNumber(glyph.x) + ' ' + pdfNumber(glyph.y) + " Tm\n[";
            face = glyph.face;
            baseline = glyph.y;
            open = true;
        } else {
            const double adjust = (nextX - glyph.x) / scale;
            if (std::abs(adjust) >= 0.05) // not the rounding of the layout's advances
                out += pdfNumber(adjust);
        }
        out += '<' + hex4(mapped) + '>';
        nextX = glyph.x + faces[glyph.face]->advance(glyph.glyph) * scale;
    }
    if (open)
        out += "] TJ\n";
    out += "ET\nQ\n";
    return out;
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
        auto data = stream.getStreamData(qpdf_dl_generalized);
        old.assign(reinterpret_cast<const char *>(data->getBuffer()), data->getSize());
    }
    QByteArray body = "/Tx BMC\n" + content + "EMC\n";
    const size_t begin = old.find("/Tx BMC");
    const size_t end = begin == std::string::npos ? std::string::npos : old.rfind("EMC");
    if (end != std::string::npos && end > begin)
        body = QByteArray::fromStdString(old.substr(0, begin)) + body +
               QByteArray::fromStdString(old.substr(end + 3));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    if (stream.isStream()) {
        QPDFObjectHandle existing = stream.getDict().getKey("/Resources");
        if (existing.isDictionary())
            resources = existing.shallowCopy();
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
        annotation.removeKey("/AS");
    }
    QPDFObjectHandle fontResources = resources.getKey("/Font");
    fontResources =
        fontResources.isDictionary() ? fontResources.shallowCopy() : QPDFObjectHandle::newDictionary();
    for (const std::string &key : fonts.getKeys())
        fontResources.replaceKey(key, fonts.getKey(key));
    resources.replaceKey("/Font", fontResources);
    stream.getDict().replaceKey("/Resources", resources);
}

} // namespace

QStringList defaultFieldFontFiles()
{
    static const QStringList candidates{
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf")};
    QStringList files;
    for (const QString &file : candidates) {
        if (QFile::exists(file))
            files.append(file);
    }
    return files;
}

QList<PdfUndrawnCharacters> drawFieldTexts(QPDF &q, const QList<QPDFFormFieldObjectHelper> &fields,
                                           const PdfFieldFonts &fonts)
{
    QList<PdfUndrawnCharacters> undrawn;
    if (fields.isEmpty())
        return undrawn;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw PdfError("a field's text can only be laid out in a GUI application");
    QList<FacePtr> given;
    for (const QString &file : fonts.files) {
        if (FacePtr face = loadFace(file))
            given.append(face);
    }
    // Without the faces asked for, any installed one with Latin letters starts the list.
    if (given.isEmpty() && fonts.installedFallback) {
        const QString file = installedFaceFile(U'A');
        if (FacePtr face = file.isEmpty() ? nullptr : loadFace(file))
            given.append(face);
    }
    if (given.isEmpty())
        throw PdfError("no TrueType font for the fields' text can be read");

    FieldTextLayout layout(given, fonts.installedFallback);
    QPDFAcroFormDocumentHelper form(q);
    QList<WidgetText> texts;
    QList<QHash<quint32, QString>> unicode;
    for (QPDFFormFieldObjectHelper field : fields) {
        const QString value = QString::fromStdString(field.getValueAsString());
        QString missing;
        for (QPDFAnnotationObjectHelper &widget : form.getAnnotationsForField(field)) {
            QString widgetMissing;
            texts.append(placeText(layout, field, widget, value, widgetMissing, unicode));
            if (missing.isEmpty())
                missing = widgetMissing;
        }
        if (!missing.isEmpty())
            undrawn.append({QString::fromStdString(field.getFullyQualifiedName()), missing});
    }

    const QList<FacePtr> &faces = layout.faces();
    unicode.resize(faces.size());
    QList<QSet<quint32>> used(faces.size());
    for (const WidgetText &text : texts) {
        for (const PlacedGlyph &glyph : text.glyphs)
            used[glyph.face].insert(glyph.glyph);
    }
    QList<Subset> subsets(faces.size());
    auto fontResources = QPDFObjectHandle::newDictionary();
    for (int f = 0; f < faces.size(); ++f) {
        if (used[f].isEmpty())
            continue;
        subsets[f] = subsetOf(*faces[f], used[f]);
        fontResources.replaceKey('/' + fontKey(f).toStdString(),
                                 type0Font(q, *faces[f], subsets[f], unicode[f]));
    }
    for (const WidgetText &text : texts)
        writeAppearance(q, text, textContent(text, faces, subsets), fontResources);
    return undrawn;
}

QList<PdfUndrawnCharacters> drawTextsBeyondWindows1252(QPDF &q, const PdfFieldFonts &fonts)
{
    QList<QPDFFormFieldObjectHelper> fields;
    for (auto &field : QPDFAcroFormDocumentHelper(q).getFormFields()) {
        const bool combo = field.isChoice() && (field.getFlags() & (1 << 17));
        if ((field.isText() || combo) && !PdfFont::encodes(QString::fromStdString(field.getValueAsString())))
            fields.append(field);
    }
    return drawFieldTexts(q, fields, fonts);
}

} // namespace pdf
