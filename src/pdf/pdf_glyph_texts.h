#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// What the glyphs of the embedded faces stand for in one document, so that its
// text reads back (copy, search, extraction) as it was written. A cluster is
// the glyphs one piece of text was shaped into; each glyph stands for its own
// piece of the cluster's text (the characters it was shaped from). Every glyph
// is written with a code that its font's ToUnicode maps to that piece: a glyph
// drawn for several texts (a letter composed and decomposed, the missing-glyph
// box for different characters) gets a code for each. Readers that take the
// codes' texts then find every character even within a cluster; a cluster of
// several glyphs (whose pieces stand in the order they are drawn, not the
// order they were written) is marked with the text it came from (ActualText)
// for readers that take the mark instead.
namespace pdf::shaped {

struct Face;

// A glyph placed in a layout: face is an index into the layout's faces,
// cluster into its clusters; text is the piece of the cluster's text the glyph
// stands for (as readers take it back).
struct PlacedGlyph {
    int face = 0;
    quint32 glyph = 0;
    double x = 0, y = 0;
    int cluster = 0;
    QString text;
};

// The index past the glyphs of the cluster that starts at first (a cluster's
// glyphs stand together, all of one face).
qsizetype clusterEnd(const QList<PlacedGlyph> &glyphs, qsizetype first);

class GlyphTexts {
public:
    // A glyph of face drawn for text.
    void add(const Face *face, quint32 glyph, const QString &text);
    // Every use of other, as if added here.
    void merge(const GlyphTexts &other);
    // The glyph numbers of face's subset, where it numbers the glyphs anew;
    // a face without them keeps its own numbers.
    void renumber(const Face *face, const QHash<quint32, quint32> &numbers);

    struct Code {
        quint32 code = 0;
        QString text; // what the code reads as
    };
    // The code the glyph is written with where it stands for text. Its text is
    // text itself, unless the font had no room left for another code: then the
    // glyph's own code, which the caller must mark.
    Code code(const Face *face, quint32 glyph, const QString &text) const;

    struct Entry {
        quint32 glyph = 0; // of the face
        QString text;      // empty for a glyph that stands for nothing known
    };
    // Every code of face's font, for the used glyphs and what was added: each
    // glyph its own number for the text it stands for most (its character in
    // the face's map where it is one of them), and codes past every glyph's
    // number for its other texts. A used glyph that was never added reads as
    // its character in the face's map.
    QMap<quint32, Entry> codes(const Face &face, const QSet<quint32> &used) const;

private:
    struct Table {
        quint32 base = 0;            // the first code past every glyph's number
        QHash<quint32, QString> own; // the text of each glyph's own number
        QHash<QPair<quint32, QString>, quint32> more;
    };
    quint32 number(const Face *face, quint32 glyph) const;
    const Table &table(const Face *face) const;

    QHash<const Face *, QMap<quint32, QStringList>> _uses; // each glyph's texts, sorted
    QHash<const Face *, QHash<quint32, quint32>> _numbers;
    mutable QHash<const Face *, Table> _tables; // made on first use, dropped at any change
};

} // namespace pdf::shaped
