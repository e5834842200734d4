#include "pdf/pdf_error.h"
#include "pdf/pdf_shaped_text.h"

#include <QCache>
#include <QMutex>
#include <QTextBoundaryFinder>

#include <hb.h>
#include <unicode/ubidi.h>

#include <algorithm>
#include <memory>

// The text layout of pdf_shaped_text.h: faces chosen per grapheme, runs by
// face, script and direction (the Unicode bidirectional algorithm, through
// ICU), each run shaped with HarfBuzz, lines broken where the line-breaking
// rules allow.
namespace pdf::shaped {

namespace {

char32_t codePointAt(const QString &text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    return text[i].unicode();
}

qsizetype lengthAt(const QString &text, qsizetype i)
{
    return codePointAt(text, i) > 0xFFFF ? 2 : 1;
}

// Characters that draw nothing (joiners, direction marks, variation
// selectors): the shaper hides them, so no face needs to have them.
bool drawsNothing(char32_t c)
{
    return QChar::category(c) == QChar::Other_Format || c == 0x034F || (c >= 0x180B && c <= 0x180F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

hb_script_t scriptOf(char32_t c)
{
    return hb_unicode_script(hb_unicode_funcs_get_default(), c);
}

bool neutral(hb_script_t script)
{
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

bool isSpace(const QString &text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        if (!text[i].isSpace())
            return false;
    }
    return true;
}

// The script of each UTF-16 unit, neutral characters (digits, punctuation,
// marks) taking that of the letter before them, or at the start of the one after.
QList<hb_script_t> scripts(const QString &text)
{
    QList<hb_script_t> result(text.size(), HB_SCRIPT_COMMON);
    hb_script_t last = HB_SCRIPT_INVALID;
    qsizetype pending = 0; // the first unit still waiting for a strong script
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = lengthAt(text, i);
        const hb_script_t script = scriptOf(codePointAt(text, i));
        if (!neutral(script)) {
            std::fill(result.begin() + pending, result.begin() + i, script);
            last = script;
            pending = i + length;
        }
        std::fill(result.begin() + i, result.begin() + i + length, neutral(script) ? last : script);
        i += length;
    }
    if (last == HB_SCRIPT_INVALID)
        std::fill(result.begin(), result.end(), HB_SCRIPT_COMMON);
    return result;
}

// A glyph as HarfBuzz placed it, in thousandths of the em; cluster is the index
// in the text of the first character it was shaped from.
struct ShapedGlyph {
    quint32 glyph = 0;
    qsizetype cluster = 0;
    double advance = 0, xOffset = 0, yOffset = 0;
};

// text[from, to) in one face, script and direction, in visual order; the
// characters around it are its context (joining, for one). By grapheme, a
// cluster is what a reader keeps together (a letter and its marks, a
// conjunct); by character, each glyph tells which characters it was shaped
// from, the glyphs being the same.
QList<ShapedGlyph> shape(const QString &text, qsizetype from, qsizetype to, const Face &face,
                         hb_script_t script, bool rightToLeft,
                         hb_buffer_cluster_level_t level = HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES)
{
    std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), &hb_buffer_destroy);
    hb_buffer_add_utf16(buffer.get(), reinterpret_cast<const uint16_t *>(text.utf16()), int(text.size()),
                        unsigned(from), int(to - from));
    hb_buffer_set_direction(buffer.get(), rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer.get(), script);
    // No language: the process's locale must not change the glyphs.
    hb_buffer_set_cluster_level(buffer.get(), level);
    unsigned flags = HB_BUFFER_FLAG_DEFAULT;
    if (from == 0 || text[from - 1] == QChar::LineSeparator)
        flags |= HB_BUFFER_FLAG_BOT;
    if (to == text.size() || text[to] == QChar::LineSeparator)
        flags |= HB_BUFFER_FLAG_EOT;
    hb_buffer_set_flags(buffer.get(), hb_buffer_flags_t(flags));
    hb_shape(face.font, buffer.get(), nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    QList<ShapedGlyph> glyphs;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        glyphs.append({infos[i].codepoint, qsizetype(infos[i].cluster), face.inEm(positions[i].x_advance),
                       face.inEm(positions[i].x_offset), face.inEm(positions[i].y_offset)});
    return glyphs;
}

// A cluster's text as readers take it back: they spread a cluster's
// characters over its glyphs from left to right and then read right-to-left
// text from the right, so the characters of a right-to-left cluster (a
// ligature, a letter and its marks) are given last first.
QString readingText(QStringView cluster, bool rightToLeft)
{
    if (!rightToLeft || cluster.size() < 2)
        return cluster.toString();
    QList<uint> characters = cluster.toUcs4();
    std::reverse(characters.begin(), characters.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), characters.size());
}

// What each glyph of a cluster (in visual order) stands for alone: offsets
// give where in the cluster's text the characters each was shaped from begin,
// and a glyph stands for those up to the next such start (a conjunct or a
// reph its letters, a vowel sign drawn before its consonant the sign). Glyphs
// that share their characters (a vowel drawn in two parts) are known by their
// own characters in the face's map, and one that has none by what is left.
QStringList glyphPieces(QStringView cluster, QList<qsizetype> offsets, const QList<quint32> &glyphs,
                        const Face &face, bool rightToLeft)
{
    for (qsizetype &offset : offsets)
        offset = std::clamp<qsizetype>(offset, 0, cluster.size() - 1);
    QList<qsizetype> starts = offsets;
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    QStringList texts(glyphs.size());
    for (qsizetype p = 0; p < starts.size(); ++p) {
        const qsizetype from = p == 0 ? 0 : starts[p];
        const qsizetype to = p + 1 < starts.size() ? starts[p + 1] : cluster.size();
        const QStringView piece = cluster.mid(from, to - from);
        QList<qsizetype> sharing;
        for (qsizetype i = 0; i < offsets.size(); ++i) {
            if (offsets[i] == starts[p])
                sharing.append(i);
        }
        if (sharing.size() == 1) {
            texts[sharing.first()] = readingText(piece, rightToLeft);
            continue;
        }
        QList<uint> left = piece.toString().normalized(QString::NormalizationForm_D).toUcs4();
        QList<qsizetype> unnamed;
        for (const qsizetype i : std::as_const(sharing)) {
            const auto nominal = face.nominal.constFind(glyphs[i]);
            if (nominal == face.nominal.cend()) {
                unnamed.append(i);
                continue;
            }
            texts[i] = QString::fromUcs4(&nominal.value(), 1);
            left.removeOne(uint(nominal.value()));
        }
        for (const qsizetype i : std::as_const(unnamed)) {
            const bool rest = i == unnamed.first() && !left.isEmpty();
            texts[i] =
                rest ? readingText(QString::fromUcs4(reinterpret_cast<const char32_t *>(left.constData()),
                                                     left.size()),
                                   rightToLeft)
                     : readingText(piece, rightToLeft);
        }
    }
    return texts;
}

using Bidi = std::unique_ptr<UBiDi, decltype(&ubidi_close)>;

Bidi openBidi(qsizetype length)
{
    UErrorCode error = U_ZERO_ERROR;
    Bidi bidi(ubidi_openSized(int32_t(length), 0, &error), &ubidi_close);
    if (U_FAILURE(error) || !bidi)
        throw PdfError("the text's directions cannot be resolved");
    return bidi;
}

// A stretch of text in one face, script and direction.
struct Run {
    qsizetype from = 0, to = 0;
    int face = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    bool rightToLeft = false;
};

// What the layout knows of each UTF-16 unit of the text.
struct Units {
    QList<int> face;
    QList<hb_script_t> script;
    const UBiDiLevel *level = nullptr;

    // text[from, to) cut where the face, script or direction changes.
    QList<Run> runs(qsizetype from, qsizetype to) const
    {
        QList<Run> out;
        for (qsizetype i = from; i < to; ++i) {
            const bool rightToLeft = level[i] & 1;
            if (out.isEmpty() || face[i] != out.last().face || script[i] != out.last().script ||
                rightToLeft != out.last().rightToLeft)
                out.append({i, i, face[i], script[i], rightToLeft});
            out.last().to = i + 1;
        }
        return out;
    }
};

// Where text[from, to) (no line separator in it) breaks into lines of width:
// at line-breaking opportunities, or between clusters in a word wider than the
// line. Spaces that end a line may stand beyond the width.
QList<qsizetype> lineEnds(const QString &text, qsizetype from, qsizetype to, const Units &units,
                          const QList<FacePtr> &faces, double width)
{
    const qsizetype length = to - from;
    QList<double> advance(length + 1, 0);
    QList<bool> clusterStart(length + 1, false);
    clusterStart[length] = true;
    for (const Run &run : units.runs(from, to)) {
        for (const ShapedGlyph &glyph :
             shape(text, run.from, run.to, *faces[run.face], run.script, run.rightToLeft)) {
            advance[glyph.cluster - from] += glyph.advance;
            clusterStart[glyph.cluster - from] = true;
        }
    }
    QList<bool> opportunity(length + 1, false);
    const QString part = text.mid(from, length);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, part);
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at <= length; at = breaks.toNextBoundary())
        opportunity[at] = true;

    QList<qsizetype> ends;
    qsizetype start = 0;
    while (start < length) {
        double used = 0, spaces = 0;
        qsizetype lastBreak = -1, end = length;
        for (qsizetype at = start; at < length;) {
            qsizetype next = at + 1;
            while (!clusterStart[next])
                ++next;
            if (at > start && opportunity[at])
                lastBreak = at;
            if (isSpace(part, at, next)) {
                spaces += advance[at];
            } else if (at > start && used + spaces + advance[at] > width) {
                end = lastBreak > start ? lastBreak : at;
                break;
            } else {
                used += spaces + advance[at];
                spaces = 0;
            }
            at = next;
        }
        ends.append(from + end);
        start = end;
    }
    return ends;
}

// The characters of text[from, to), a cluster drawn with face's missing-glyph
// box, that the box stands for: those the face lacks, else all of them.
void markMissing(const QString &text, qsizetype from, qsizetype to, const Face &face, QList<bool> &missing)
{
    bool named = false;
    for (qsizetype i = from; i < to; i += lengthAt(text, i)) {
        const char32_t character = codePointAt(text, i);
        if (!drawsNothing(character) && !face.covers(character))
            named = missing[i] = true;
    }
    for (qsizetype i = from; !named && i < to; i += lengthAt(text, i))
        missing[i] = !drawsNothing(codePointAt(text, i));
}

// Lays text[from, to) out as one line of the paragraph, its glyphs left to
// right into result (y up from the baseline), each cluster's text with them;
// marks the characters drawn as the missing-glyph box and notes the faces
// (of faceList) drawn with. Gives the line's width.
double placeLine(const QString &text, qsizetype from, qsizetype to, UBiDi *paragraph, const Units &units,
                 const QList<FacePtr> &faceList, LaidOutText &result, QList<bool> &missing, QSet<int> &faces)
{
    double x = 0;
    UErrorCode error = U_ZERO_ERROR;
    Bidi line = openBidi(to - from);
    ubidi_setLine(paragraph, int32_t(from), int32_t(to), line.get(), &error);
    const int32_t visualRuns = ubidi_countRuns(line.get(), &error);
    if (U_FAILURE(error))
        throw PdfError("the text's directions cannot be resolved");
    for (int32_t r = 0; r < visualRuns; ++r) {
        int32_t start = 0, runLength = 0;
        const bool rightToLeft = ubidi_getVisualRun(line.get(), r, &start, &runLength) == UBIDI_RTL;
        QList<Run> runs = units.runs(from + start, from + start + runLength);
        for (Run &run : runs)
            run.rightToLeft = rightToLeft;
        if (rightToLeft)
            std::reverse(runs.begin(), runs.end());
        for (const Run &run : std::as_const(runs)) {
            const Face &face = *faceList[run.face];
            const QList<ShapedGlyph> glyphs =
                shape(text, run.from, run.to, face, run.script, run.rightToLeft);
            const QList<ShapedGlyph> byCharacter = shape(text, run.from, run.to, face, run.script,
                                                         run.rightToLeft, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
            const bool sameGlyphs =
                std::equal(glyphs.begin(), glyphs.end(), byCharacter.begin(), byCharacter.end(),
                           [](const ShapedGlyph &a, const ShapedGlyph &b) { return a.glyph == b.glyph; });
            // A cluster's text runs from its first character to the next cluster's.
            QList<qsizetype> starts;
            for (const ShapedGlyph &glyph : glyphs)
                starts.append(glyph.cluster);
            std::sort(starts.begin(), starts.end());
            starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
            const qsizetype firstCluster = result.clusters.size();
            for (qsizetype c = 0; c < starts.size(); ++c) {
                const qsizetype end = c + 1 < starts.size() ? starts[c + 1] : run.to;
                result.clusters.append(
                    readingText(QStringView(text).mid(starts[c], end - starts[c]), run.rightToLeft));
            }
            for (qsizetype first = 0; first < glyphs.size();) {
                // The glyphs of one cluster, which stand together.
                qsizetype last = first + 1;
                while (last < glyphs.size() && glyphs[last].cluster == glyphs[first].cluster)
                    ++last;
                const qsizetype c =
                    std::lower_bound(starts.begin(), starts.end(), glyphs[first].cluster) - starts.begin();
                const qsizetype end = c + 1 < starts.size() ? starts[c + 1] : run.to;
                QList<qsizetype> offsets;
                QList<quint32> ids;
                for (qsizetype g = first; g < last; ++g) {
                    offsets.append(sameGlyphs ? byCharacter[g].cluster - starts[c] : 0);
                    ids.append(glyphs[g].glyph);
                }
                const QStringList pieces = glyphPieces(QStringView(text).mid(starts[c], end - starts[c]),
                                                       offsets, ids, face, run.rightToLeft);
                for (qsizetype g = first; g < last; ++g) {
                    const ShapedGlyph &glyph = glyphs[g];
                    result.glyphs.append({run.face, glyph.glyph, x + glyph.xOffset, glyph.yOffset,
                                          int(firstCluster + c), pieces[g - first]});
                    x += glyph.advance;
                    faces.insert(run.face);
                    if (glyph.glyph == 0)
                        markMissing(text, glyph.cluster, end, face, missing);
                }
                first = last;
            }
        }
    }
    return x;
}

} // namespace

int TextLayout::_faceFor(QStringView cluster, int current)
{
    QList<char32_t> needed;
    for (const char32_t c : cluster.toUcs4()) {
        if (!drawsNothing(c))
            needed.append(c);
    }
    if (needed.isEmpty())
        return current >= 0 ? current : 0;
    const auto coversAll = [&](const Face &face) {
        return std::all_of(needed.begin(), needed.end(), [&](char32_t c) { return face.covers(c); });
    };
    // Digits, punctuation and spaces stay in the face of the text around them.
    const bool allNeutral =
        std::all_of(needed.begin(), needed.end(), [](char32_t c) { return neutral(scriptOf(c)); });
    if (allNeutral && current >= 0 && coversAll(*_faces[current]))
        return current;
    const auto firstCovering = [&]() -> int {
        for (int f = 0; f < _faces.size(); ++f) {
            if (coversAll(*_faces[f]))
                return int(f);
        }
        return -1;
    };
    if (const int f = firstCovering(); f >= 0)
        return f;
    if (_installedFallback) {
        for (const char32_t c : needed) {
            const bool somewhere = std::any_of(_faces.begin(), _faces.end(),
                                               [c](const FacePtr &face) { return face->covers(c); });
            if (somewhere)
                continue;
            const QString file = installedFaceFile(c, _faces.first()->weight);
            const FacePtr face = file.isEmpty() ? nullptr : loadFace(file);
            if (face && face->covers(c) && !_faces.contains(face))
                _faces.append(face);
            break;
        }
        if (const int f = firstCovering(); f >= 0)
            return f;
    }
    // No face has all of it: the one with its first character (a mark it lacks
    // shows as a box), else the box of the face around it.
    for (int f = 0; f < _faces.size(); ++f) {
        if (_faces[f]->covers(needed.first()))
            return f;
    }
    return current >= 0 ? current : 0;
}

bool startsRightToLeft(QStringView paragraph)
{
    return ubidi_getBaseDirection(reinterpret_cast<const UChar *>(paragraph.utf16()),
                                  int32_t(paragraph.size())) == UBIDI_RTL;
}

LaidOutText TextLayout::layOut(QString text, double width, BaseDirection direction)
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
    const qsizetype length = text.size();

    // A face for each grapheme: one that has all of it where there is one.
    Units units;
    units.face = QList<int>(length, 0);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int current = -1;
    for (qsizetype from = 0; from < length;) {
        graphemes.setPosition(from);
        qsizetype to = graphemes.toNextBoundary();
        if (to <= from || to > length)
            to = from + lengthAt(text, from);
        if (text[from] != QChar::LineSeparator) {
            current = _faceFor(QStringView(text).mid(from, to - from), current);
            std::fill(units.face.begin() + from, units.face.begin() + to, current);
        }
        from = to;
    }
    units.script = scripts(text);

    // The whole text is one paragraph: its direction from its first strong
    // letter unless one is given, a line separator only ending a line.
    const UBiDiLevel level = direction == BaseDirection::rightToLeft   ? UBiDiLevel(1)
                             : direction == BaseDirection::leftToRight ? UBiDiLevel(0)
                                                                       : UBiDiLevel(UBIDI_DEFAULT_LTR);
    Bidi paragraph = openBidi(length);
    UErrorCode error = U_ZERO_ERROR;
    ubidi_setPara(paragraph.get(), reinterpret_cast<const UChar *>(text.utf16()), int32_t(length), level,
                  nullptr, &error);
    units.level = U_SUCCESS(error) && length > 0 ? ubidi_getLevels(paragraph.get(), &error) : nullptr;
    if (U_FAILURE(error))
        throw PdfError("the text's directions cannot be resolved");

    QList<std::pair<qsizetype, qsizetype>> lines;
    for (qsizetype from = 0; from <= length;) {
        qsizetype to = text.indexOf(QChar::LineSeparator, from);
        if (to < 0)
            to = length;
        if (width > 0 && to > from) {
            qsizetype start = from;
            for (const qsizetype end : lineEnds(text, from, to, units, _faces, width)) {
                lines.append({start, end});
                start = end;
            }
        } else {
            lines.append({from, to});
        }
        from = to + 1;
    }

    QList<bool> missing(length, false);
    double top = 0;
    for (auto [from, to] : lines) {
        while (to > from && text[to - 1].isSpace())
            --to;
        // The line's glyphs left to right, y up from its baseline for now.
        const qsizetype firstGlyph = result.glyphs.size();
        QSet<int> faces;
        const double x =
            to > from ? placeLine(text, from, to, paragraph.get(), units, _faces, result, missing, faces) : 0;
        LineMetrics metrics{top, 0, 0, x};
        if (faces.isEmpty())
            faces.insert(0);
        for (const int f : std::as_const(faces)) {
            metrics.ascent = std::max(metrics.ascent, _faces[f]->ascent);
            metrics.descent = std::max(metrics.descent, -_faces[f]->descent);
        }
        for (qsizetype g = firstGlyph; g < result.glyphs.size(); ++g) {
            result.glyphs[g].y = top + metrics.ascent - result.glyphs[g].y;
            result.glyphLines.append(int(result.lines.size()));
        }
        result.lines.append(metrics);
        result.naturalWidth = std::max(result.naturalWidth, x);
        top += metrics.ascent + metrics.descent;
    }
    for (qsizetype i = 0; i < length; i += lengthAt(text, i)) {
        const QString character = text.mid(i, lengthAt(text, i));
        if (missing[i] && !result.missing.contains(character))
            result.missing += character;
    }
    return result;
}

ShapedLine shapeLine(const QString &text, const QStringList &files, double size, BaseDirection direction)
{
    // Measuring and drawing a line lay it out more than once: the last few are kept.
    static QMutex mutex;
    static QCache<QString, ShapedLine> laidOut(256);
    const QString key = files.join(QLatin1Char('\n')) + QLatin1Char('\0') + QString::number(size, 'g', 17) +
                        QLatin1Char('\0') + QString::number(int(direction)) + QLatin1Char('\0') + text;
    {
        QMutexLocker lock(&mutex);
        if (const ShapedLine *known = laidOut.object(key))
            return *known;
    }
    TextLayout layout(facesOf(files, true), true);
    const LaidOutText laid = layout.layOut(text, 0, direction);
    auto line = std::make_unique<ShapedLine>();
    line->faces = layout.faces();
    line->missing = laid.missing;
    line->clusters = laid.clusters;
    const double scale = size / 1000.0;
    const double baseline = laid.lines.isEmpty() ? 0 : laid.lines.first().y + laid.lines.first().ascent;
    line->width = laid.naturalWidth * scale;
    for (const PlacedGlyph &glyph : laid.glyphs)
        line->glyphs.append({glyph.face, glyph.glyph, glyph.x * scale, (baseline - glyph.y) * scale,
                             glyph.cluster, glyph.text});
    const ShapedLine result = *line;
    QMutexLocker lock(&mutex);
    laidOut.insert(key, line.release());
    return result;
}

void addGlyphTexts(GlyphTexts &texts, const QList<FacePtr> &faces, const QList<PlacedGlyph> &glyphs)
{
    for (const PlacedGlyph &glyph : glyphs)
        texts.add(faces[glyph.face].get(), glyph.glyph, glyph.text);
}

} // namespace pdf::shaped
