/*
 * Records which texts each glyph of a face was drawn for and gives every such pair a code. Uses
 * and subset numbers come in through add, merge and renumber; table() derives the codes on first
 * request, and code() and codes() both read that table, so page content and ToUnicode agree. Ask
 * for codes only when the uses are complete: a change drops the face's table, and the next one may
 * number the extra texts differently.
 */
#include "pdf/pdf_glyph_texts.h"

#include "pdf/pdf_shaped_text.h"

#include <algorithm>

namespace pdf::shaped {

namespace {

// Codes are two bytes (Identity-H).
constexpr quint32 kLastCode = 0xFFFF;

} // namespace

// A valid first matches itself, so the result is at least first + 1 and a loop over clusters moves
// on. At the list's end first comes back unchanged.
qsizetype clusterEnd(const QList<PlacedGlyph> &glyphs, qsizetype first)
{
    qsizetype end = first;
    while (end < glyphs.size() && glyphs[end].cluster == glyphs[first].cluster &&
           glyphs[end].face == glyphs[first].face)
        ++end;
    return end;
}

void GlyphTexts::add(const Face *face, quint32 glyph, const QString &text)
{
    // The entry is made even for an empty text, so that table() counts the glyph when it looks for
    // the first free code.
    QStringList &texts = _uses[face][glyph];
    _tables.remove(face);
    if (text.isEmpty())
        return;
    const auto at = std::lower_bound(texts.begin(), texts.end(), text);
    if (at != texts.end() && *at == text)
        return;
    texts.insert(at, text);
}

void GlyphTexts::merge(const GlyphTexts &other)
{
    for (auto face = other._uses.cbegin(); face != other._uses.cend(); ++face) {
        for (auto glyph = face->cbegin(); glyph != face->cend(); ++glyph) {
            for (const QString &text : glyph.value())
                add(face.key(), glyph.key(), text);
        }
    }
    for (auto it = other._numbers.cbegin(); it != other._numbers.cend(); ++it)
        renumber(it.key(), it.value());
}

void GlyphTexts::renumber(const Face *face, const QHash<quint32, quint32> &numbers)
{
    _numbers.insert(face, numbers);
    _tables.remove(face);
}

quint32 GlyphTexts::number(const Face *face, quint32 glyph) const
{
    const auto numbers = _numbers.constFind(face);
    // In a renumbered face, a glyph that the map lacks gets number 0.
    return numbers == _numbers.cend() ? glyph : numbers->value(glyph, 0);
}

const GlyphTexts::Table &GlyphTexts::table(const Face *face) const
{
    if (const auto made = _tables.constFind(face); made != _tables.cend())
        return made.value();
    Table table;
    const QMap<quint32, QStringList> uses = _uses.value(face);
    // With glyphs 5 and 9 under their own numbers, base is 10; two further texts of glyph 9 then
    // take codes 10 and 11.
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        table.base = std::max(table.base, number(face, it.key()) + 1);
    // The glyphs in order, each text in order: the same codes whatever order
    // the texts were drawn in.
    quint32 next = table.base;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
        const QStringList &texts = it.value();
        QString own = texts.value(0);
        if (const auto nominal = face->nominal.constFind(it.key()); nominal != face->nominal.cend()) {
            const QString character = QString::fromUcs4(&nominal.value(), 1);
            if (texts.isEmpty() || texts.contains(character))
                own = character;
        }
        table.own.insert(it.key(), own);
        for (const QString &text : texts) {
            if (text != own && next <= kLastCode)
                table.more.insert({it.key(), text}, next++);
        }
    }
    // The reference points into the hash, which a call for another face may grow and move: finish
    // with it before then.
    return _tables.insert(face, table).value();
}

GlyphTexts::Code GlyphTexts::code(const Face *face, quint32 glyph, const QString &text) const
{
    const Table &codes = table(face);
    // Extra codes are looked up first; the glyph's own number serves both its own text and a text
    // that got no code.
    if (const auto more = codes.more.constFind({glyph, text}); more != codes.more.cend())
        return {more.value(), text};
    return {number(face, glyph), codes.own.value(glyph)};
}

QMap<quint32, GlyphTexts::Entry> GlyphTexts::codes(const Face &face, const QSet<quint32> &used) const
{
    const Table &codes = table(&face);
    QMap<quint32, Entry> entries;
    for (const quint32 glyph : used) {
        QString text = codes.own.value(glyph);
        if (const auto nominal = face.nominal.constFind(glyph);
            text.isEmpty() && nominal != face.nominal.cend())
            text = QString::fromUcs4(&nominal.value(), 1);
        entries.insert(number(&face, glyph), {glyph, text});
    }
    for (auto it = codes.more.cbegin(); it != codes.more.cend(); ++it)
        entries.insert(it.value(), {it.key().first, it.key().second});
    return entries;
}

} // namespace pdf::shaped
